// WAV files whose `CSET` chunk names Windows-1252, through the built tool: exports read their labels
// in that code page, and labels that come in as Unicode text (JSON, label tracks, a generate
// template) are written into such a file in that code page.
#include <gtest/gtest.h>

#include <filesystem>

#include "cli_fixture.h"
#include "fileio/whole_file.h"
#include "wav_builder.h"

namespace ms::test {
namespace {

// 2 s of 16-bit stereo that names Windows-1252 for its texts (or, with `named` false, holds them
// in Windows-1252 without saying so, as older Windows tools wrote them), with one cue labelled `label`.
std::string Windows1252Take(const std::string& label, bool named = true)
{
    WavBuilder wav;
    wav.Fmt();
    if (named) wav.Add(CsetChunk(1252));
    wav.Data(SampleBytes(2 * 44100 * 4));
    if (!label.empty()) wav.Add(CueChunk({{1, 4410}}) + ListChunk("adtl", LablChunk(1, label)));
    return wav.Build();
}

TEST_F(CliE2e, ExportsReadTheLabelsInTheFilesCodePage)
{
    const struct {
        const char* format;
        const char* listFile;
        const char* shown;
    } cases[] = {
        {"json", "source.json", "\"label\":\"Größe €\""},
        {"csv", "source.csv", ",Größe €,"},
        {"labels", "source.labels.txt", "\tGröße €\n"},
        {"cue", "source.cue", "TITLE \"Größe €\""},
    };
    for (bool named : {true, false}) {
        Make("source.wav", Windows1252Take("Gr\xf6\xdf" "e \x80", named));
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.format) + (named ? " with CSET" : " without CSET"));
            std::filesystem::remove(folder.File(c.listFile));
            const CapturedRun exported = Cli({"export", "--to", c.format, "source.wav"});
            ASSERT_EQ(exported.exitCode, 0) << exported.err;
            EXPECT_NE(ReadWholeFile(folder.File(c.listFile)).value_or("").find(c.shown), std::string::npos);
        }
    }
}

TEST_F(CliE2e, UnicodeLabelsGoIntoAWindows1252FileInWindows1252WhereTheyFit)
{
    Make("source.wav", Windows1252Take("Gr\xf6\xdf" "e"));
    ASSERT_EQ(Cli({"export", "--to", "json", "source.wav"}).exitCode, 0);
    const struct {
        const char* what;
        std::vector<std::string> arguments;
        std::string input;
        std::string label;
    } cases[] = {
        {"JSON exported from a Windows-1252 file", {"import", "--from", "source.json", "target.wav"}, "",
         "Gr\xf6\xdf" "e"},
        {"label track", {"import", "--from", "-", "--as", "labels", "target.wav"}, "0.5\t0.5\tCafé\n", "Caf\xe9"},
        {"a character Windows-1252 lacks", {"import", "--from", "-", "--as", "labels", "target.wav"},
         "0.5\t0.5\tŁódź\n", "Łódź"},
        {"generate", {"generate", "--count", "1", "--label", "Größe %d", "target.wav"}, "", "Gr\xf6\xdf" "e 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string target = Make("target.wav", Windows1252Take(""));
        const CapturedRun run = Cli(c.arguments, c.input);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::vector<CUEARRAY> cues = CuesInFile(target);
        ASSERT_EQ(cues.size(), 1u);
        EXPECT_EQ(cues[0].Label, c.label);
    }
}

}  // namespace
}  // namespace ms::test
