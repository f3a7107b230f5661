// Runs the built program with command line switches, the way a batch job
// would, and checks the files it leaves behind byte for byte. Each run gets
// its own folder with its own copy of the program, so the settings file
// beside the program is that run's own.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "peer_wav_makers.h"
#include "run_program.h"
#include "temp_folder.h"
#include "wav_builder.h"

namespace ms {
namespace {

using namespace ms::test;
namespace fs = std::filesystem;

class CommandLineE2e : public ::testing::Test {
protected:
    TempFolder folder;
    std::string program = folder.File("marksmith");

    void SetUp() override
    {
        fs::copy_file(MARKSMITH_BINARY_DIR "/marksmith", program, fs::copy_options::overwrite_existing);
    }

    // Runs the program with `arguments` and returns its exit status; a run
    // that waits for a person is killed by the timeout and fails the test.
    int Run(const std::vector<std::string>& arguments)
    {
        std::string command = "cd '" + folder.path() + "' && QT_QPA_PLATFORM=offscreen timeout 60 ./marksmith";
        for (const auto& a : arguments) command += " '" + a + "'";
        command += " >'" + folder.File("output.log") + "' 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

std::string TakeWithTwoCues()
{
    const std::string labels = LablChunk(1, "Verse") + LablChunk(2, "Intro");
    return WavBuilder()
        .Fmt()
        .Data(SampleBytes(4 * 88200))
        .Add(CueChunk({{1, 44100, 44100}, {2, 100, 100}}))
        .Add(ListChunk("adtl", labels + LtxtChunk(1, 22050, "rgn ")))
        .Build();
}

// A batch run never plays: it starts no sound system, and the sound
// libraries' device probing never reaches the terminal.
TEST_F(CommandLineE2e, BatchRunPrintsNoSoundDeviceProbing)
{
    ASSERT_EQ(Run({"-x"}), 0);
    const std::string output = ReadFileBytes(folder.File("output.log"));
    for (const char* chatter : {"ALSA", "jack", "Jack", "JACK"})
        EXPECT_EQ(output.find(chatter), std::string::npos) << output;
}

TEST_F(CommandLineE2e, ReadsCuesAndSavesTheListBesideTheWavThenEnds)
{
    WriteFileBytes(folder.File("take1.wav"), TakeWithTwoCues());
    ASSERT_EQ(Run({"take1.wav", "-r", "-s", "-x"}), 0) << ReadFileBytes(folder.File("output.log"));

    const std::string expected = std::string("\x03") +
                                 " MarkerSmith 1.3 file - do not edit unless you know exactly what you do!\r\n"
                                 "Prefix=\r\n"
                                 "44100\r\n"
                                 "100\r\n0\r\nIntro\r\n\r\nrgn\r\n"
                                 "44100\r\n22050\r\nVerse\r\n\r\nrgn\r\n";
    EXPECT_EQ(ReadFileBytes(folder.File("take1.clt")), expected);
    // Autosave at exit wrote the settings beside the program.
    EXPECT_NE(ReadFileBytes(folder.File("marksmith.ini")).find("[SETTINGS]"), std::string::npos);
}

TEST_F(CommandLineE2e, WritesALoadedListIntoAnotherWavLeavingItsSamplesAlone)
{
    WriteFileBytes(folder.File("take1.wav"), TakeWithTwoCues());
    ASSERT_EQ(Run({"take1.wav", "-r", "-s", "-x"}), 0);
    const std::string samples = SampleBytes(2 * 4 * 1000, 9);
    const std::string plain = WavBuilder().Fmt().Data(samples).Build();
    WriteFileBytes(folder.File("take2.wav"), plain);

    ASSERT_EQ(Run({"take1.clt", "take2.wav", "-w", "-x"}), 0) << ReadFileBytes(folder.File("output.log"));

    const std::string written = ReadFileBytes(folder.File("take2.wav"));
    ASSERT_GT(written.size(), plain.size());
    EXPECT_EQ(written.substr(0, plain.size()).substr(8), plain.substr(8));  // all but the RIFF size
    std::vector<std::string> labels;
    for (const auto& chunk : TopLevelChunks(written))
        if (chunk.id == "LIST")
            for (const auto& sub : SubChunks(chunk.data.substr(4)))
                if (sub.id == "labl") labels.push_back(sub.data.substr(4, sub.data.find('\0', 4) - 4));
    EXPECT_EQ(labels, (std::vector<std::string>{"Intro", "Verse"}));
}

// `path` with a cue chunk and its list appended after everything the maker wrote.
void AppendCues(const std::string& path, uint32_t first, uint32_t second)
{
    std::string bytes = ReadFileBytes(path);
    if (bytes.size() % 2) bytes.push_back('\0');
    const std::string list = LablChunk(1, "Verse") + LablChunk(2, "Intro") + LtxtChunk(1, 0, "rgn ") +
                             LtxtChunk(2, 0, "rgn ");
    bytes += CueChunk({{1, first, first}, {2, second, second}}) + ListChunk("adtl", list);
    bytes.replace(4, 4, Le32(static_cast<uint32_t>(bytes.size() - 8)));
    WriteFileBytes(path, bytes);
}

// sox and ffmpeg write every 24-bit file and every file of more than two channels as
// WAVE_FORMAT_EXTENSIBLE; -r reads their cues and -w writes a list into them, samples untouched.
TEST_F(CommandLineE2e, ReadsAndWritesTheExtensibleFilesOfSoxAndFfmpeg)
{
    if (!Installed("ffmpeg") || !Installed("ffprobe")) GTEST_SKIP() << "ffmpeg is not installed";
    for (const PeerWavMaker& maker : ExtensibleWavMakers()) {
        SCOPED_TRACE(maker.what);
        if (!Installed(maker.program)) continue;
        const std::string take = folder.File("take.wav"), fresh = folder.File("fresh.wav");
        for (const std::string& path : {take, fresh}) {
            const auto failed = MakePeerWav(maker, path);
            ASSERT_FALSE(failed) << *failed;
            ASSERT_EQ(StoredFormatTag(path), 0xFFFE) << "the maker no longer writes an extensible record";
        }
        const uint32_t verse = maker.rate / 2, intro = maker.rate / 10;
        AppendCues(take, verse, intro);

        ASSERT_EQ(Run({"take.wav", "-r", "-s", "-x"}), 0) << ReadFileBytes(folder.File("output.log"));
        const std::string rate = std::to_string(maker.rate);
        EXPECT_EQ(ReadFileBytes(folder.File("take.clt")),
                  std::string("\x03") + " MarkerSmith 1.3 file - do not edit unless you know exactly what you do!\r\n" +
                      "Prefix=\r\n" + rate + "\r\n" + std::to_string(intro) + "\r\n0\r\nIntro\r\n\r\nrgn\r\n" +
                      std::to_string(verse) + "\r\n0\r\nVerse\r\n\r\nrgn\r\n");

        const std::string audioBefore = DecodedAudioMd5(fresh);
        ASSERT_FALSE(audioBefore.empty());
        ASSERT_EQ(Run({"take.clt", "fresh.wav", "-w", "-x"}), 0) << ReadFileBytes(folder.File("output.log"));
        const std::vector<std::pair<std::string, std::string>> chapters{{std::to_string(intro), "Intro"},
                                                                        {std::to_string(verse), "Verse"}};
        EXPECT_EQ(FfprobeChapters(fresh), chapters);
        EXPECT_EQ(DecodedAudioMd5(fresh), audioBefore);
    }
}

// A second write of an unchanged list leaves the file as one write does, and another reader
// finds each marker once.
TEST_F(CommandLineE2e, PlainMarkersReadAndWrittenTwiceLeaveTheFileAsOneWriteDoes)
{
    const std::vector<std::string> labels = {"Intro", "Breath", "Verse", "Fade start", "Rhythm",
                                             "Click", "Chorus", "Outro", "End"};
    WriteFileBytes(folder.File("once.wav"), PlainMarkerWav(labels));
    WriteFileBytes(folder.File("twice.wav"), PlainMarkerWav(labels));
    ASSERT_EQ(Run({"once.wav", "-r", "-w", "-x"}), 0) << ReadFileBytes(folder.File("output.log"));
    ASSERT_EQ(Run({"twice.wav", "-r", "-w", "-w", "-x"}), 0) << ReadFileBytes(folder.File("output.log"));
    EXPECT_EQ(RunProgram({"cmp", folder.File("once.wav"), folder.File("twice.wav")}).exitCode, 0);

    if (RunProgram({"ffprobe", "-version"}).exitCode != 0) GTEST_SKIP() << "ffprobe is not installed";
    const ProgramRun run = RunProgram({"ffprobe", "-v", "error", "-show_entries", "chapter_tags=title", "-of",
                                       "default=noprint_wrappers=1", folder.File("twice.wav")});
    ASSERT_EQ(run.exitCode, 0);
    std::string expected;
    for (const auto& label : labels) expected += "TAG:title=" + label + "\n";
    EXPECT_EQ(run.output, expected);
}

}  // namespace
}  // namespace ms
