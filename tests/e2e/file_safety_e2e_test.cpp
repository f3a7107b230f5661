// The built program in batch runs where a user's files are at stake: names given relative to
// another folder, a FIFO where a file is expected, and a write that was interrupted earlier.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "riff/rollback_journal.h"
#include "riff/wav_cue_file.h"
#include "run_program.h"
#include "temp_folder.h"
#include "wav_builder.h"

namespace ms {
namespace {

using namespace ms::test;
namespace fs = std::filesystem;

class FileSafetyE2e : public ::testing::Test {
protected:
    TempFolder folder;
    std::string program = folder.File("marksmith");

    void SetUp() override
    {
        fs::copy_file(MARKSMITH_BINARY_DIR "/marksmith", program, fs::copy_options::overwrite_existing);
    }

    // Runs the program in `workingFolder`; a run that waits for a person (or hangs on a FIFO)
    // is ended by the timeout and fails.
    ProgramRun Run(const std::string& workingFolder, const std::vector<std::string>& arguments)
    {
        std::vector<std::string> command{"env", "-C", workingFolder, "QT_QPA_PLATFORM=offscreen", "timeout", "30",
                                         program};
        command.insert(command.end(), arguments.begin(), arguments.end());
        return RunProgram(command);
    }

    std::string Make(const std::string& relative, const std::string& bytes)
    {
        const std::string path = folder.File(relative);
        fs::create_directories(fs::path(path).parent_path());
        WriteFileBytes(path, bytes);
        return path;
    }
};

std::string TakeWithCues(uint32_t firstOffset)
{
    return WavBuilder()
        .Fmt()
        .Data(SampleBytes(4 * 44100))
        .Add(CueChunk({{1, firstOffset}, {2, firstOffset + 100}}))
        .Add(ListChunk("adtl", LablChunk(1, "Verse") + LablChunk(2, "Intro")))
        .Build();
}

TEST_F(FileSafetyE2e, RelativeNamesActOnTheNamedFilesFromAnyFolder)
{
    // Read and save a list and a cue sheet of a file named relative to the folder the program runs in.
    Make("sub/take1.wav", TakeWithCues(1000));
    ASSERT_EQ(Run(folder.path(), {"sub/take1.wav", "-r", "-s", "-h", "-x"}).exitCode, 0);
    EXPECT_TRUE(fs::exists(folder.File("sub/take1.clt")));
    EXPECT_TRUE(fs::exists(folder.File("sub/take1.cue")));

    // Run from sub/ with a list from another folder: the cues go into sub/take1.wav, and nothing
    // appears beside the list.
    fs::create_directory(folder.File("elsewhere"));
    fs::copy_file(folder.File("sub/take1.clt"), folder.File("elsewhere/list.clt"));
    const std::string plain = WavBuilder().Fmt().Data(SampleBytes(4 * 4000, 3)).Build();
    Make("sub/take2.wav", plain);
    ASSERT_EQ(Run(folder.File("sub"), {"take2.wav", "../elsewhere/list.clt", "-w", "-x"}).exitCode, 0);
    const WavCueReadResult written = WavCueFile(folder.File("sub/take2.wav")).Read({.MaxCues = 1000});
    ASSERT_EQ(written.Cues.size(), 2u);
    EXPECT_EQ(written.Cues[0].Label, "Verse");
    EXPECT_EQ(ReadFileBytes(folder.File("sub/take2.wav")).substr(0, plain.size()).substr(8),
              plain.substr(8));
    std::vector<std::string> beside;
    for (const auto& entry : fs::directory_iterator(folder.File("elsewhere")))
        beside.push_back(entry.path().filename().string());
    EXPECT_EQ(beside, std::vector<std::string>{"list.clt"});
}

TEST_F(FileSafetyE2e, FifoNamedLikeAWavIsNeverOpened)
{
    const std::string fifo = folder.File("take.wav");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Selecting it asks nothing of it; opening it for reading would wait for a writer for ever.
    EXPECT_EQ(Run(folder.path(), {"take.wav", "-x"}).exitCode, 0);
}

CueWriteStep stopBefore = CueWriteStep::Cut;
int StopAtStep(CueWriteStep step)
{
    if (step == stopBefore) ::raise(SIGKILL);
    return 0;
}

TEST_F(FileSafetyE2e, InterruptedWriteIsUndoneWhenTheProgramNextOpensTheFile)
{
    const std::string path = Make("take1.wav", TakeWithCues(500));
    const std::string before = ReadFileBytes(path);
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        SetCueWriteStepHook(StopAtStep);
        WavCueFile file(path);
        const WavCueReadResult layout = file.Read({.MaxCues = 1000});
        std::vector<CUEARRAY> cues(3);
        file.Write(layout, cues);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_NE(ReadFileBytes(path), before);
    ASSERT_TRUE(fs::exists(JournalPathFor(path)));

    ASSERT_EQ(Run(folder.path(), {"take1.wav", "-x"}).exitCode, 0);
    EXPECT_EQ(ReadFileBytes(path), before);
    EXPECT_FALSE(fs::exists(JournalPathFor(path)));
}

}  // namespace
}  // namespace ms
