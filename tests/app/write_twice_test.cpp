// Writing the same list twice leaves the file as the first write left it: every cue a write puts
// into the file is known again by the next write as the list's own, however the file format
// stores it (a plain marker, an empty label, a long text, a type code, another sample rate).

#include <gtest/gtest.h>

#include "app/program.h"
#include "fake_ui.h"
#include "riff/wav_cue_reader.h"
#include "temp_folder.h"
#include "wav_builder.h"

namespace ms {
namespace {

using namespace ms::test;

const std::vector<std::string> kPlainLabels = {"Intro", "Breath", "Verse", "Fade start", "Rhythm",
                                              "Click", "Chorus", "Outro", "End"};

std::string PlainMarkers(const std::string& path, uint32_t rate = 44100)
{
    WriteFileBytes(path, PlainMarkerWav(kPlainLabels, rate));
    return path;
}

// The file's cues, for a readable report when two files differ.
std::string CuesIn(const std::string& path)
{
    std::string shown;
    for (const CUEARRAY& c : ReadWavCueFile(path, {}).Cues)
        shown += std::to_string(c.Begin) + "/" + std::to_string(c.Length) + " '" + c.Label + "' '" + c.Type + "'; ";
    return shown;
}

CUEARRAY Cue(int32_t begin, std::string label, std::string type = "rgn", int32_t length = 0)
{
    return CUEARRAY{begin, length, 0, std::move(label), "", std::move(type)};
}

class WriteTwiceTest : public ::testing::Test {
protected:
    TempFolder folder;
    FakeUi ui;
    Program program{ui};
    std::string path = folder.File("take.wav");

    WorkingState& state() { return program.workspace.state(); }

};

TEST_F(WriteTwiceTest, PlainMarkersReadThenWrittenTwiceStayNine)
{
    PlainMarkers(path);
    program.audioFile.SelectAudioFile(path);
    program.wavCues.ReadCueList(path);
    // A marker without a purpose is a plain one, shown as such.
    EXPECT_EQ(program.workspace.textLines().WholeText().find("unknown: "), std::string::npos);
    EXPECT_EQ(program.workspace.textLines().Line(2), "1) Basic: 0:00.000 Intro");

    program.wavCues.WriteCueList(path);
    const std::string afterFirst = ReadFileBytes(path);
    EXPECT_EQ(ui.LastStatus(), "9 Cues (9 new + 0 existing) have been written to 'take.wav'");
    program.wavCues.WriteCueList(path);
    EXPECT_EQ(ui.LastStatus(), "9 Cues (9 new + 0 existing) have been written to 'take.wav'");
    EXPECT_TRUE(ReadFileBytes(path) == afterFirst) << CuesIn(path);

    // Read again, the file gives the list it was written from.
    const auto again = ReadWavCueFile(path, {}).Cues;
    ASSERT_EQ(again.size(), state().CueArray().size());
    for (size_t i = 0; i < again.size(); ++i)
        EXPECT_TRUE(SameCueContent(again[i], state().CueArray()[i])) << again[i].Label << " '" << again[i].Type << "'";
}

// Lists that were not read from the file: written twice by the same program, and written again by
// a program that does not remember the first write, the file stays as the first write left it.
TEST_F(WriteTwiceTest, ListsFromElsewhereWrittenTwiceLeaveTheFileAsTheFirstWriteDid)
{
    struct Case {
        const char* what;
        std::vector<CUEARRAY> list;
        int32_t listRate = 44100;
        uint32_t fileRate = 44100;
        bool fileHasMarkers = false;
        std::string prefix = {};
    };
    const Case cases[] = {
        {"empty type (a hand-edited list file)", {Cue(100, "a", ""), Cue(200, "b", "beat")}},
        {"empty label", {Cue(100, ""), Cue(200, "")}},
        {"label longer than a WAV file holds", {Cue(100, std::string(300, 'x'))}},
        {"type code longer than four characters", {Cue(100, "t", "toolong")}},
        {"list at 44100 Hz into a 48000 Hz file", {Cue(44101, "odd", "rgn", 3), Cue(7, "seven")}, 44100, 48000},
        {"the file's own plain markers kept behind the list", {Cue(100, "mine")}, 44100, 44100, true},
        {"owner prefix with an empty label", {Cue(100, "")}, 44100, 44100, true, "JD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool sameProgram : {true, false}) {
            SCOPED_TRACE(sameProgram ? "same program" : "a program that did not write first");
            if (c.fileHasMarkers) PlainMarkers(path, c.fileRate);
            else WavBuilder().Fmt({.rate = c.fileRate}).Data(SampleBytes(4000)).WriteTo(path);
            FakeUi firstUi, secondUi;
            Program first(firstUi), fresh(secondUi);
            for (Program* p : {&first, &fresh}) {
                p->workspace.state().settings.UsePrefix = !c.prefix.empty();
                p->workspace.state().settings.Prefix = c.prefix;
                p->audioFile.SelectAudioFile(path);
                p->workspace.ReplaceCueList(c.list);
                p->workspace.SetListSampleRate(c.listRate);
            }
            first.wavCues.WriteCueList(path);
            const std::string afterFirst = ReadFileBytes(path);
            const std::string firstStatus = firstUi.LastStatus();
            Program& second = sameProgram ? first : fresh;
            second.wavCues.WriteCueList(path);
            const FakeUi& secondShown = sameProgram ? firstUi : secondUi;
            EXPECT_EQ(secondShown.LastStatus(), firstStatus);
            EXPECT_TRUE(firstUi.messages.empty() && secondUi.messages.empty());
            EXPECT_TRUE(ReadFileBytes(path) == afterFirst) << CuesIn(path);
        }
    }
}

}  // namespace
}  // namespace ms
