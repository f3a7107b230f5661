// A cue write stopped at any point (the process killed, the disk full, a failing device) leaves
// the old file, the new file, or a file that the rollback journal beside it takes back to the old
// one, byte for byte.
#include <gtest/gtest.h>

#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>

#include "core/cue_sequence.h"
#include "riff/rollback_journal.h"
#include "riff/wav_cue_file.h"
#include "riff/wav_cue_writer.h"
#include "temp_folder.h"
#include "wav_builder.h"

namespace ms {
namespace {

using namespace ms::test;

std::vector<CUEARRAY> Cues(int count, const std::string& stem)
{
    std::vector<CUEARRAY> cues(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        cues[i].Begin = i * 7;
        cues[i].Label = stem + std::to_string(i);
        cues[i].Type = "rgn";
    }
    return cues;
}

// Files whose writes touch every kind of byte a write changes: a tail that grows, one that
// shrinks (so the file is cut), a `data` size to correct, old cue data before the samples.
struct Shape {
    const char* what;
    std::string bytes;
    std::vector<CUEARRAY> cues;
};

std::vector<Shape> Shapes()
{
    const std::string samples = SampleBytes(4001);
    const std::string oldCues = CueChunk({{1, 3}, {2, 9}}) +
                                ListChunk("adtl", LablChunk(1, "old one") + LablChunk(2, std::string(200, 'o')));
    const std::string info = ListChunk("INFO", Chunk("INAM", "Take"));
    const std::string longComment = ListChunk("INFO", Chunk("ICMT", std::string((5 << 20) / 2 + 3, 'c')));
    const std::string full = WavBuilder().Fmt().Data(samples).Add(oldCues + info).Build();
    return {
        {"tail grows", full, Cues(40, "new ")},
        {"tail shrinks", full, Cues(1, "n")},
        {"cut inside the samples", full.substr(0, full.find("data") + 8 + 3000), Cues(3, "c")},
        {"cue data before the samples", WavBuilder().Fmt().Add(oldCues).Data(samples).Build(), Cues(2, "b")},
        // The journal copies the old tail through a buffer of 1 MiB: this one takes several pieces.
        {"old tail larger than the journal's buffer", WavBuilder().Fmt().Data(samples).Add(oldCues + longComment).Build(),
         Cues(5, "l")},
    };
}

CueWriteResult WriteThroughOneFile(const std::string& path, CueSequence cues)
{
    WavCueFile file(path);
    const WavCueReadResult layout = file.Read({.MaxCues = 1000});
    return file.Write(layout, cues);
}

// The file as a write that runs to its end leaves it.
std::string CompletelyWritten(const Shape& shape, const std::string& path)
{
    WriteFileBytes(path, shape.bytes);
    EXPECT_TRUE(WriteThroughOneFile(path, shape.cues).Written);
    return ReadFileBytes(path);
}

CueWriteStep killBefore;
int KillAtStep(CueWriteStep step)
{
    if (step == killBefore) ::raise(SIGKILL);
    return 0;
}

// A real writing process, killed just before `step`.
void WriteInProcessKilledBefore(CueWriteStep step, const std::string& path, CueSequence cues)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        killBefore = step;
        SetCueWriteStepHook(KillAtStep);
        WriteThroughOneFile(path, cues);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer was not stopped";
}

bool Exists(const std::string& path)
{
    return std::filesystem::exists(path);
}

constexpr CueWriteStep kSteps[] = {CueWriteStep::SaveJournal, CueWriteStep::ReserveSpace,
                                   CueWriteStep::WriteTail,   CueWriteStep::WriteHeaderFields,
                                   CueWriteStep::Flush,       CueWriteStep::Cut,
                                   CueWriteStep::RemoveJournal};

TEST(InterruptedWriteTest, KilledBeforeAnyStepTheFileComesBackWhole)
{
    TempFolder folder;
    const std::string path = folder.File("take1.wav");
    const std::string journal = JournalPathFor(path);
    for (const Shape& shape : Shapes()) {
        const std::string written = CompletelyWritten(shape, path);
        ASSERT_NE(written, shape.bytes) << shape.what;
        for (const CueWriteStep step : kSteps) {
            SCOPED_TRACE(std::string(shape.what) + ", killed before step " + std::to_string(static_cast<int>(step)));
            WriteFileBytes(path, shape.bytes);
            WriteInProcessKilledBefore(step, path, shape.cues);
            // Before the journal is in place the file has not been touched; after, the journal
            // is there until the very end.
            EXPECT_EQ(Exists(journal), step != CueWriteStep::SaveJournal);
            const RecoveryResult recovery = RecoverInterruptedWrite(path);
            EXPECT_EQ(recovery.Outcome, step == CueWriteStep::SaveJournal ? RecoveryOutcome::NoJournal
                                                                          : RecoveryOutcome::Undone);
            EXPECT_EQ(ReadFileBytes(path), shape.bytes);
            EXPECT_FALSE(Exists(journal));
            EXPECT_FALSE(Exists(journal + ".tmp"));
        }
        // And a write that nothing stops gives the new file and leaves no journal.
        WriteFileBytes(path, shape.bytes);
        ASSERT_TRUE(WriteThroughOneFile(path, shape.cues).Written);
        EXPECT_EQ(ReadFileBytes(path), written);
        EXPECT_FALSE(Exists(journal));
    }
}

// Killed part-way through the tail or the header fields: any mix of new and old bytes, at any
// length between the old and the new one, goes back to the old file.
TEST(InterruptedWriteTest, KilledInsideTheWritesTheFileComesBackWhole)
{
    TempFolder folder;
    const std::string path = folder.File("take1.wav");
    for (const Shape& shape : Shapes()) {
        const std::string written = CompletelyWritten(shape, path);
        WriteFileBytes(path, shape.bytes);
        const size_t tailStart = WavCueFile(path).Read({}).Extent.DataEndOffset;
        const size_t newTail = written.size() - tailStart;
        for (const size_t newBytes : {size_t{1}, size_t{17}, newTail / 2, newTail - 1}) {
            SCOPED_TRACE(std::string(shape.what) + ", " + std::to_string(newBytes) + " bytes of the new tail");
            WriteFileBytes(path, shape.bytes);
            WriteInProcessKilledBefore(CueWriteStep::WriteTail, path, shape.cues);
            // What a write that stopped after `newBytes` bytes of the tail leaves, with the new
            // RIFF size already in place.
            std::string partial = ReadFileBytes(path);
            ASSERT_GE(partial.size(), tailStart + newBytes);
            partial.replace(tailStart, newBytes, written, tailStart, newBytes);
            partial.replace(4, 4, written, 4, 4);
            WriteFileBytes(path, partial);
            EXPECT_EQ(RecoverInterruptedWrite(path).Outcome, RecoveryOutcome::Undone);
            EXPECT_EQ(ReadFileBytes(path), shape.bytes);
        }
    }
}

int feignedError = 0;
CueWriteStep feignedStep;
int FailAtStep(CueWriteStep step)
{
    return step == feignedStep ? feignedError : 0;
}

TEST(InterruptedWriteTest, FailingStepsLeaveTheOldFileAndNoJournal)
{
    TempFolder folder;
    const std::string path = folder.File("take1.wav");
    const Shape shape = Shapes().front();
    const struct {
        CueWriteStep step;
        int error;
        std::string message;
    } cases[] = {
        {CueWriteStep::SaveJournal, EACCES,
         "Can't save the rollback journal '" + JournalPathFor(path) + "' (Permission denied); WAV file '" + path +
             "' was not changed."},
        {CueWriteStep::ReserveSpace, ENOSPC,
         "There is not enough space on the disk to write the cues into WAV file '" + path +
             "'; the file was not changed."},
        {CueWriteStep::WriteTail, EIO,
         "Can't write to wav file '" + path + "' (Input/output error); the file was not changed."},
        {CueWriteStep::Flush, EIO,
         "Can't write to wav file '" + path + "' (Input/output error); the file was not changed."},
        {CueWriteStep::Cut, EPERM,
         "Can't write to wav file '" + path + "' (Operation not permitted); the file was not changed."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        WriteFileBytes(path, shape.bytes);
        feignedStep = c.step;
        feignedError = c.error;
        SetCueWriteStepHook(FailAtStep);
        const CueWriteResult result = WriteThroughOneFile(path, shape.cues);
        SetCueWriteStepHook(nullptr);
        EXPECT_FALSE(result.Written);
        EXPECT_EQ(result.Messages, (UserMessages{ErrorMessage(c.message)}));
        EXPECT_EQ(ReadFileBytes(path), shape.bytes);
        EXPECT_FALSE(Exists(JournalPathFor(path)));
    }
}

// A journal is applied only to the file it was made for, and only when it is whole.
TEST(InterruptedWriteTest, JournalThatDoesNotMatchIsLeftAloneAndBlocksWrites)
{
    TempFolder folder;
    const std::string path = folder.File("take1.wav");
    const std::string journal = JournalPathFor(path);
    const Shape shape = Shapes().front();
    const std::string otherRecording = WavBuilder().Fmt().Data(SampleBytes(4001, 7)).Build();
    const struct {
        const char* what;
        std::function<void()> spoil;
        std::string fileAfter;
    } cases[] = {
        {"the file was replaced by another recording", [&] { WriteFileBytes(path, otherRecording); }, otherRecording},
        {"the journal was damaged",
         [&] {
             std::string bytes = ReadFileBytes(journal);
             bytes[bytes.size() / 2] ^= 0x20;
             WriteFileBytes(journal, bytes);
         },
         ""},
        {"the journal was cut short",
         [&] { WriteFileBytes(journal, ReadFileBytes(journal).substr(0, 40)); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFileBytes(path, shape.bytes);
        WriteInProcessKilledBefore(CueWriteStep::Cut, path, shape.cues);
        c.spoil();
        const std::string fileBefore = ReadFileBytes(path);
        const std::string journalBefore = ReadFileBytes(journal);
        const RecoveryResult recovery = RecoverInterruptedWrite(path);
        EXPECT_EQ(recovery.Outcome, RecoveryOutcome::Refused);
        ASSERT_TRUE(recovery.Message);
        EXPECT_NE(recovery.Message->text.find(journal), std::string::npos);
        EXPECT_EQ(ReadFileBytes(path), fileBefore);
        EXPECT_EQ(ReadFileBytes(journal), journalBefore);
        if (!c.fileAfter.empty()) {
            EXPECT_EQ(fileBefore, c.fileAfter);
        }
        const CueWriteResult write = WriteThroughOneFile(path, shape.cues);
        EXPECT_FALSE(write.Written);
        EXPECT_EQ(ReadFileBytes(path), fileBefore);
        std::filesystem::remove(journal);
    }
}

// A real full disk: a small tmpfs in a mount namespace of a child process of its own, so nothing
// stays mounted whatever happens. Skipped where mounting is not allowed.
TEST(InterruptedWriteTest, FullDiskLeavesTheOldFileAndNoJournal)
{
    TempFolder folder;
    const std::string mountPoint = folder.File("small-disk");
    std::filesystem::create_directory(mountPoint);
    const std::string samples = SampleBytes(180 * 1024);
    enum : int { kPassed = 0, kSkipped = 77, kSetUpFailed = 10, kWrittenAnyway, kFileChanged, kJournalLeft, kNoMessage };
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=256k") != 0)
            ::_exit(kSkipped);
        const std::string path = mountPoint + "/take1.wav";
        const std::string before = WavBuilder().Fmt().Data(samples).Build();
        WriteFileBytes(path, before);
        if (ReadFileBytes(path) != before) ::_exit(kSetUpFailed);
        const CueWriteResult result = WriteThroughOneFile(path, Cues(3000, "a label that takes room "));
        if (result.Written) ::_exit(kWrittenAnyway);
        if (ReadFileBytes(path) != before) ::_exit(kFileChanged);
        if (Exists(JournalPathFor(path)) || Exists(JournalPathFor(path) + ".tmp")) ::_exit(kJournalLeft);
        if (result.Messages.size() != 1 ||
            result.Messages[0].text != "There is not enough space on the disk to write the cues into WAV file '" +
                                           path + "'; the file was not changed.")
            ::_exit(kNoMessage);
        ::_exit(kPassed);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == kSkipped) GTEST_SKIP() << "cannot mount a small tmpfs here";
    EXPECT_EQ(WEXITSTATUS(status), kPassed);
}

}  // namespace
}  // namespace ms
