// Names on the command line are relative to the folder the program started in, every one of them,
// whichever file is opened first: opening a file moves the current folder to the file's folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "app/program.h"
#include "fake_ui.h"
#include "files/cue_list_file.h"
#include "relative_names_cases.h"
#include "temp_folder.h"
#include "wav_builder.h"

namespace ms {
namespace {

using namespace ms::test;
namespace fs = std::filesystem;

// Runs the test with `folder` as the current folder and puts the old one back (the temporary
// folder when an earlier test left the process in a folder that is gone).
class CurrentFolder {
public:
    explicit CurrentFolder(const std::string& folder)
    {
        std::error_code gone;
        old_ = fs::current_path(gone);
        if (gone) old_ = fs::temp_directory_path();
        fs::current_path(folder);
    }
    ~CurrentFolder()
    {
        std::error_code ignored;
        fs::current_path(old_, ignored);
    }

private:
    fs::path old_;
};

std::vector<std::string> LabelsIn(const std::string& wav)
{
    FakeUi ui;
    Program reader(ui);
    reader.wavCues.ReadCueList(wav);
    std::vector<std::string> labels;
    for (const auto& cue : reader.workspace.state().CueArray()) labels.push_back(cue.Label.str());
    return labels;
}

TEST(RelativeNamesTest, EveryNameIsTakenFromTheStartingFolderInEveryOrder)
{
    for (const RelativeNamesCase& c : RelativeNamesCases()) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::map<std::string, std::string> before = MakeRelativeNamesFiles(folder.path());
        {
            CurrentFolder inRoot(folder.path());
            FakeUi ui;
            Program program(ui);
            program.dispatch.ProcessCommandLine(c.arguments);
            EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{});
        }
        for (const auto& [relative, labels] : c.written)
            EXPECT_EQ(LabelsIn(folder.File(relative)), labels) << relative;
        for (const auto& [relative, bytes] : before) {
            if (c.written.count(relative)) continue;
            EXPECT_TRUE(ReadFileBytes(folder.File(relative)) == bytes) << relative << " has been changed";
        }
    }
}

}  // namespace
}  // namespace ms
