// The built program run from a folder with names relative to it, in every order: the cues reach
// the files that were named, as libsndfile reads them back, and no decoy at a doubled path is
// touched.

#include <gtest/gtest.h>

#include <filesystem>

#include "libsndfile_labels.h"
#include "relative_names_cases.h"
#include "run_program.h"
#include "temp_folder.h"

namespace ms {
namespace {

using namespace ms::test;
namespace fs = std::filesystem;

TEST(RelativeNamesE2e, CuesReachTheNamedFilesWhicheverNameComesFirst)
{
    for (const RelativeNamesCase& c : RelativeNamesCases()) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::map<std::string, std::string> before = MakeRelativeNamesFiles(folder.path());
        // Its own copy, so the settings file it saves beside itself is this run's own.
        const std::string program = folder.File("bin/marksmith");
        fs::create_directories(folder.File("bin"));
        fs::copy_file(MARKSMITH_BINARY_DIR "/marksmith", program);
        std::vector<std::string> command{"env", "-C", folder.path(), "QT_QPA_PLATFORM=offscreen", "timeout", "60",
                                         program};
        command.insert(command.end(), c.arguments.begin(), c.arguments.end());
        const ProgramRun run = RunProgram(command);
        ASSERT_EQ(run.exitCode, 0) << run.output;

        for (const auto& [relative, labels] : c.written)
            EXPECT_EQ(LabelsByLibsndfile(folder.File(relative)), labels) << relative;
        for (const auto& [relative, bytes] : before) {
            if (c.written.count(relative)) continue;
            EXPECT_TRUE(ReadFileBytes(folder.File(relative)) == bytes) << relative << " has been changed";
        }
    }
}

}  // namespace
}  // namespace ms
