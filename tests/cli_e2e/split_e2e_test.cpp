// split through the built tool: every piece byte-identical to its range of the source's sample
// data, the pieces together the whole, the source's format chunk kept, each piece's own cues.
#include <gtest/gtest.h>

#include <filesystem>

#include "cli_fixture.h"
#include "cue_expectations.h"
#include "wav_builder.h"

namespace ms::test {
namespace {

namespace fs = std::filesystem;

// 8-bit mono with an 18-byte format chunk carrying extra bytes, and an odd number of frames, so
// pad bytes and the copied format chunk both show.
const FmtSpec kMonoFormat{1, 1, 8000, 8, 20};
// One frame is one byte in this format, so frame positions serve directly as string offsets. The
// odd total also leaves the last piece, 3001 frames, with a data chunk of odd size.
const std::string kSamples = SampleBytes(12001, 5);

// Cues stand at 1000, 5000 and 9000; only cue 2 has a length, so it is a range over frames 5000 to
// 8000. No cue stands at 0, which leaves 1000 frames ahead of the first one. The inputs are all
// constants, so a second call yields the same bytes and the tests can compare against it.
std::string TakeToSplit()
{
    // The slash in the first label cannot stand in a file name, so the label and the name of its
    // piece have to differ. Cue 1 gets no ltxt chunk, yet its piece is expected to give the type
    // rgn too.
    const std::string list = LablChunk(1, "Intro/Start") + LablChunk(2, "Middle") + LablChunk(3, "End") +
                             LtxtChunk(2, 3000, "rgn ") + LtxtChunk(3, 0, "rgn ");
    return WavBuilder()
        .Fmt(kMonoFormat)
        .Data(kSamples)
        .Add(CueChunk({{1, 1000}, {2, 5000}, {3, 9000}}))
        .Add(ListChunk("adtl", list))
        .Build();
}

// Without a data chunk the result is empty, so a comparison with the expected samples fails
// instead of crashing.
std::string DataOf(const std::string& path)
{
    for (const FoundChunk& chunk : TopLevelChunks(ReadFileBytes(path)))
        if (chunk.id == "data") return chunk.data;
    return {};
}

// Takes bytes rather than a path because the source's format chunk is read from the take built in
// memory, the pieces' from disk.
std::string FmtOf(const std::string& bytes)
{
    for (const FoundChunk& chunk : TopLevelChunks(bytes))
        if (chunk.id == "fmt ") return chunk.data;
    return {};
}

TEST_F(CliE2e, SplitPiecesAreTheSourcesSampleBytesAndTogetherTheWhole)
{
    Make("take.wav", TakeToSplit());
    fs::create_directory(folder.File("pieces"));
    const CapturedRun run = Cli({"split", "--out", "pieces", "take.wav"});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    struct Piece {
        const char* name;
        size_t first, count;
        std::vector<CUEARRAY> cues;
    };
    // A piece runs from its cue to the next one or to the end of the data: 1000 + 4000 + 4000 +
    // 3001 = 12001. Middle is therefore 4000 frames long although its range covers only 3000. Cue
    // positions count from the piece's own start, so 5000 becomes 0, and the lead-in numbered 00
    // holds no cue.
    const std::vector<Piece> pieces{{"00 take.wav", 0, 1000, {}},
                                    {"01 Intro_Start.wav", 1000, 4000, {{0, 0, 0, "Intro/Start", "", "rgn"}}},
                                    {"02 Middle.wav", 5000, 4000, {{0, 3000, 0, "Middle", "", "rgn"}}},
                                    {"03 End.wav", 9000, 3001, {{0, 0, 0, "End", "", "rgn"}}}};
    std::string joined;
    for (const Piece& piece : pieces) {
        const std::string path = folder.File("pieces/" + std::string(piece.name));
        ASSERT_TRUE(fs::exists(path)) << piece.name;
        EXPECT_EQ(DataOf(path), kSamples.substr(piece.first, piece.count)) << piece.name;
        EXPECT_EQ(FmtOf(ReadFileBytes(path)), FmtOf(TakeToSplit())) << piece.name;
        ExpectSameCues(CuesInFile(path), piece.cues);
        joined += DataOf(path);
    }
    EXPECT_EQ(joined, kSamples);
    // Counts the folder's entries, so an extra piece or a leftover temporary file fails here.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.File("pieces")), fs::directory_iterator()), 4);

    // Python's own WAV reader takes every piece as it is.
    const CapturedRun check = Python(R"(
import sys, wave
for path, frames in zip(sys.argv[1::2], sys.argv[2::2]):
    with wave.open(path) as w:
        assert (w.getnchannels(), w.getsampwidth(), w.getframerate()) == (1, 1, 8000), path
        assert w.getnframes() == int(frames), (path, w.getnframes())
)",
                                     {folder.File("pieces/00 take.wav"), "1000", folder.File("pieces/03 End.wav"),
                                      "3001"});
    EXPECT_EQ(check.exitCode, 0) << check.err;
}

// Only cue 2 has a length, so its range becomes piece 01 although it is the second cue. The cut
// ends with the range at 8000 instead of running on to the cue at 9000.
TEST_F(CliE2e, SplitByRangesCutsOnlyTheRanges)
{
    Make("take.wav", TakeToSplit());
    fs::create_directory(folder.File("pieces"));
    ASSERT_EQ(Cli({"split", "--ranges", "--out", "pieces", "take.wav"}).exitCode, 0);
    const std::string path = folder.File("pieces/01 Middle.wav");
    EXPECT_EQ(DataOf(path), kSamples.substr(5000, 3000));
    ExpectSameCues(CuesInFile(path), {{0, 3000, 0, "Middle", "", "rgn"}});
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.File("pieces")), fs::directory_iterator()), 1);
}

TEST_F(CliE2e, SplitOfAFileThatIsNoWavFailsAndLeavesNothingBehind)
{
    Make("take.wav", TakeToSplit());
    Make("broken.wav", "RIFF");
    fs::create_directory(folder.File("pieces"));
    // The broken file comes first: its failure sets the exit code to 1 but must not stop take.wav,
    // whose four pieces are the ones counted below.
    const CapturedRun run = Cli({"split", "--out", "pieces", "broken.wav", "take.wav"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("broken.wav"), std::string::npos) << run.err;
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.File("pieces")), fs::directory_iterator()), 4);
}

TEST_F(CliE2e, SplitNeverReplacesTheFileItCuts)
{
    fs::create_directory(folder.File("pieces"));
    // The source lies in the output folder under the very name its range would get, so the input
    // and the output are the same path.
    const std::string path = Make("pieces/01 Middle.wav", TakeToSplit());
    const CapturedRun run = Cli({"split", "--ranges", "--out", "pieces", "pieces/01 Middle.wav"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(ReadFileBytes(path), TakeToSplit());
}

// Another take that happens to bear a piece's name is the person's, perhaps its only copy.
TEST_F(CliE2e, SplitReplacesAnExistingFileOnlyWithForce)
{
    Make("take.wav", TakeToSplit());
    fs::create_directory(folder.File("pieces"));
    const std::string other = Make("pieces/01 Middle.wav", "another take");
    const CapturedRun refused = Cli({"split", "--ranges", "--out", "pieces", "take.wav"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("'pieces/01 Middle.wav' already exists; nothing was written (--force replaces it)"),
              std::string::npos)
        << refused.err;
    EXPECT_EQ(ReadFileBytes(other), "another take");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.File("pieces")), fs::directory_iterator()), 1)
        << "no piece of the refused file was written";
    // The other take is still in the way here, so exit code 0 shows that a dry run is not refused
    // because of an existing file.
    EXPECT_EQ(Cli({"split", "--ranges", "--dry-run", "--out", "pieces", "take.wav"}).exitCode, 0)
        << "a dry run only shows what would be written";

    const CapturedRun forced = Cli({"split", "--ranges", "--force", "--out", "pieces", "take.wav"});
    EXPECT_EQ(forced.exitCode, 0) << forced.err;
    EXPECT_EQ(DataOf(other), kSamples.substr(5000, 3000)) << "the range's samples replaced the other take";
}

}  // namespace
}  // namespace ms::test
