// What split's pieces carry besides samples and cues, read back by libsndfile and by the bytes:
// the broadcast extension with its time moved to each piece's start, the INFO list, and a
// floating-point file's sample count. And the progress a person at a terminal sees.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <filesystem>

#include "cli_fixture.h"
#include "riff/little_endian.h"
#include "wav_builder.h"

namespace ms::test {
namespace {

namespace fs = std::filesystem;

// Not 0, so that each mistake shows: the second piece must read 1,008,000, where a plain copy
// would leave 1,000,000 and the piece's offset alone would be 8,000.
constexpr uint64_t kTimeReference = 1'000'000;

// A BWF version 1 `bext` chunk: description, originator, reference, date, time, TimeReference,
// version, UMID and the reserved bytes.
std::string BextChunk(uint64_t timeReference)
{
    // The fields have fixed widths, so the short texts are filled up with NULs: 256 + 32 + 32 + 10
    // + 8 = 338 bytes come before TimeReference, the offset the test reads it from.
    std::string body = "Take 5";
    body.resize(256, '\0');
    body += std::string("MarkerSmith tests").append(15, '\0');
    body += std::string(32, '\0') + "2026-12-16" + "05:30:00";
    AppendLe64(body, timeReference);
    // With 8 bytes of time, 2 of version, 64 of UMID and 190 reserved, the body comes to the 602
    // bytes the test expects.
    return Chunk("bext", body + Le16(1) + std::string(64 + 190, '\0'));
}

// The three cues cut the take at frames 0, 8000 and 16000, and their labels become part of the
// pieces' names. What extra holds goes in ahead of the sound data; an empty string adds nothing.
std::string DescribedTake(const FmtSpec& format, const std::string& samples, const std::string& extra)
{
    // The lengths 10 and 9 are one more than the visible characters, so each text keeps its
    // closing NUL.
    const std::string info = Chunk("INAM", std::string("Session 7", 10)) + Chunk("IART", std::string("The Band", 9));
    const std::string list = LablChunk(1, "One") + LablChunk(2, "Two") + LablChunk(3, "Three");
    return WavBuilder()
        .Fmt(format)
        .Add(extra)
        .Add(BextChunk(kTimeReference))
        .Data(samples)
        .Add(CueChunk({{1, 0}, {2, 8000}, {3, 16000}}))
        .Add(ListChunk("adtl", list))
        .Add(ListChunk("INFO", info))
        .Build();
}

// Gives the first chunk with that id. A missing chunk and an empty one both come back as an empty
// string, so check the size before reading at an offset.
std::string ChunkOf(const std::string& path, const std::string& id)
{
    for (const FoundChunk& chunk : TopLevelChunks(ReadFileBytes(path)))
        if (chunk.id == id) return chunk.data;
    return {};
}

// What libsndfile reads from a piece: its frames, the bext time, the INFO texts, its log.
struct SndfileView {
    // Stays at -1 when the file cannot be opened, which no expected frame count matches, so a
    // failed open fails the test without a check of its own.
    sf_count_t frames = -1;
    uint64_t timeReference = 0;
    std::string description, title, artist, log;
};

SndfileView ReadWithSndfile(const std::string& path)
{
    SndfileView view;
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) return view;
    view.frames = info.frames;
    SF_BROADCAST_INFO bext{};
    if (sf_command(file, SFC_GET_BROADCAST_INFO, &bext, sizeof bext) == SF_TRUE) {
        // libsndfile hands the time over as two 32-bit halves; the high one is widened first,
        // because shifting a 32-bit value by 32 is undefined.
        view.timeReference = (uint64_t{bext.time_reference_high} << 32) | bext.time_reference_low;
        view.description = bext.description;
    }
    const char* title = sf_get_string(file, SF_STR_TITLE);
    const char* artist = sf_get_string(file, SF_STR_ARTIST);
    // sf_get_string gives null for a text the file lacks, and a std::string must not be built from
    // null. The texts are copied here because they belong to the file, which is closed below.
    view.title = title ? title : "";
    view.artist = artist ? artist : "";
    char log[8192] = {};
    sf_command(file, SFC_GET_LOG_INFO, log, sizeof log);
    view.log = log;
    sf_close(file);
    return view;
}

TEST_F(CliE2e, EachPieceCarriesTheBroadcastExtensionFromItsOwnStartAndTheInfoList)
{
    // 16-bit mono PCM at 8 kHz: 2 bytes a frame and 24000 frames make three pieces of 8000 each.
    Make("take.wav", DescribedTake({1, 1, 8000, 16}, SampleBytes(2 * 24000), ""));
    fs::create_directory(folder.File("pieces"));
    const CapturedRun run = Cli({"split", "--out", "pieces", "take.wav"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    struct Piece {
        const char* name;
        uint64_t first;
    };
    for (const Piece& piece : {Piece{"01 One.wav", 0}, Piece{"02 Two.wav", 8000}, Piece{"03 Three.wav", 16000}}) {
        const std::string path = folder.File("pieces/" + std::string(piece.name));
        const SndfileView view = ReadWithSndfile(path);
        EXPECT_EQ(view.frames, 8000) << piece.name;
        EXPECT_EQ(view.timeReference, kTimeReference + piece.first) << piece.name;
        EXPECT_EQ(view.description, "Take 5") << piece.name;
        EXPECT_EQ(view.title, "Session 7") << piece.name;
        EXPECT_EQ(view.artist, "The Band") << piece.name;
        const std::string bext = ChunkOf(path, "bext");
        // An assertion, not an expectation: the next line reads 8 bytes at offset 338, which must
        // not happen in a shorter chunk.
        ASSERT_EQ(bext.size(), 602u) << piece.name;
        EXPECT_EQ(ReadLe64(bext.data() + 338), kTimeReference + piece.first) << piece.name;
        EXPECT_EQ(CuesInFile(path).size(), 1u) << piece.name;
    }
}

TEST_F(CliE2e, EachPieceOfAFloatingPointFileHasAFactChunkOfItsOwnSampleCount)
{
    // Not a multiple of 8000, so the last piece has 20001 - 16000 = 4001 frames. A fact chunk
    // copied from the take would say 20001, and one count used for every piece would fail on the
    // first or the last.
    const uint32_t frames = 20001;
    Make("take.wav", DescribedTake({3, 1, 8000, 32, 18}, SampleBytes(4 * frames), Chunk("fact", Le32(frames))));
    fs::create_directory(folder.File("pieces"));
    ASSERT_EQ(Cli({"split", "--out", "pieces", "take.wav"}).exitCode, 0);
    struct Piece {
        const char* name;
        uint32_t frames;
    };
    for (const Piece& piece : {Piece{"01 One.wav", 8000}, Piece{"03 Three.wav", 4001}}) {
        const std::string path = folder.File("pieces/" + std::string(piece.name));
        EXPECT_EQ(ChunkOf(path, "fact"), Le32(piece.frames)) << piece.name;
        const SndfileView view = ReadWithSndfile(path);
        EXPECT_EQ(view.frames, piece.frames) << piece.name;
        // libsndfile notes what it finds odd about the chunks in this log, even when the file
        // opens and reads well.
        EXPECT_EQ(view.log.find("****"), std::string::npos) << piece.name << ":\n" << view.log;
    }
}

// The tool's standard error on a terminal (a pseudo-terminal python opens), as a person sees it.
const char* const kOnATerminal = R"(
import os, pty, subprocess, sys
master, slave = pty.openpty()
child = subprocess.Popen(sys.argv[1:], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=slave)
os.close(slave)
seen = b""
while True:
    try:
        chunk = os.read(master, 65536)
    except OSError:
        break
    if not chunk:
        break
    seen += chunk
sys.stdout.write(seen.decode("utf-8", "replace"))
sys.exit(child.wait())
)";

// The same split runs twice, once with standard error on a pseudo-terminal and once captured as
// usual; only the first may show progress. Each run has a folder of its own, so neither meets the
// other's pieces.
TEST_F(CliE2e, SplitShowsProgressOnATerminalAndNowhereElse)
{
    Make("take.wav", DescribedTake({1, 1, 8000, 16}, SampleBytes(2 * 24000), ""));
    fs::create_directory(folder.File("tty"));
    // The settings file named must exist; an empty one holds every default.
    Make("marksmith.ini", "");
    // The script passes the tool's standard error on through its own standard output, so the
    // progress is found in terminal.out, and it ends with the tool's exit code.
    const CapturedRun terminal =
        Python(kOnATerminal, {MARKSMITH_BINARY_DIR "/marksmith-cli", "--settings", folder.File("marksmith.ini"), "split",
                              "--out", folder.File("tty"), folder.File("take.wav")});
    ASSERT_EQ(terminal.exitCode, 0) << terminal.out << terminal.err;
    for (const char* shown : {"cutting piece 1 of 3: 01 One.wav", "cutting piece 3 of 3: 03 Three.wav",
                              "has been cut into 3 pieces"})
        EXPECT_NE(terminal.out.find(shown), std::string::npos) << terminal.out;

    fs::create_directory(folder.File("pipe"));
    const CapturedRun piped = Cli({"split", "--out", "pipe", "take.wav"});
    ASSERT_EQ(piped.exitCode, 0) << piped.err;
    EXPECT_EQ(piped.err.find("cutting piece"), std::string::npos) << piped.err;
    // A carriage return is how a progress line goes back to overwrite itself; in a log or a pipe
    // it would only be clutter.
    EXPECT_EQ(piped.err.find('\r'), std::string::npos) << piped.err;
}

}  // namespace
}  // namespace ms::test
