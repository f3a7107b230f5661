// A FIFO, a folder or a device where the person named a file: refused with the program's own
// message before it is opened. Opening a FIFO for reading would wait for a writer for ever, so a
// regression here hangs; the alarm turns that into a failure.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "app/program.h"
#include "fake_ui.h"
#include "temp_folder.h"

namespace ms {
namespace {

using namespace ms::test;

class NotAFileTest : public ::testing::Test {
protected:
    void SetUp() override { ::alarm(30); }
    void TearDown() override { ::alarm(0); }

    std::string Fifo(const std::string& name)
    {
        const std::string path = folder.File(name);
        EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
        return path;
    }

    TempFolder folder;
    FakeUi ui;
    Program program{ui};
};

TEST_F(NotAFileTest, EveryKindOfFileNamedByAFifoOrFolderIsRefused)
{
    const std::string folderWav = folder.File("folder.wav");
    std::filesystem::create_directory(folderWav);
    const struct {
        std::string path;
        std::string message;
    } cases[] = {
        {Fifo("take.wav"), "Can't open WAV file '" + folder.File("take.wav") + "' for reading (not a regular file)."},
        {folderWav, "Can't open WAV file '" + folderWav + "' for reading (Is a directory)."},
        {Fifo("list.clt"), "Can't open Cue List file '" + folder.File("list.clt") + "' for reading."},
        {Fifo("sheet.cue"), "Can't open Cue Sheet '" + folder.File("sheet.cue") + "' for reading."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        ui.messages.clear();
        ui.answers = {MessageAnswer::Cancel};
        program.dispatch.ProcessCommandLine({c.path, "-r"});
        ASSERT_FALSE(ui.messages.empty());
        EXPECT_EQ(ui.messages[0].message.text, c.message);
    }
}

TEST_F(NotAFileTest, CueSheetNamingAFifoLoadsWithoutPlayableAudio)
{
    Fifo("album.wav");
    const std::string sheet = folder.File("album.cue");
    WriteFileBytes(sheet, "FILE \"album.wav\" WAVE\r\n  TRACK 01 AUDIO\r\n    INDEX 01 00:01:00\r\n");
    program.cueSheet.LoadCueSheet(sheet);
    EXPECT_EQ(program.workspace.state().CueCount(), 1);
    EXPECT_FALSE(program.workspace.state().AudioPlayable);
}

}  // namespace
}  // namespace ms
