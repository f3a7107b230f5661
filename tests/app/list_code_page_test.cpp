// Labels of a WAV file whose `CSET` chunk names a code page: what the person types goes in that
// code page when it fits, the list remembers the code page through undo, and a list from
// anywhere else lets the bytes decide.
#include <gtest/gtest.h>

#include <functional>

#include "app/program.h"
#include "core/cue_formatter.h"
#include "fake_ui.h"
#include "fileio/whole_file.h"
#include "files/cue_list_file.h"
#include "riff/wav_cue_reader.h"
#include "temp_folder.h"
#include "wav_builder.h"

namespace ms {
namespace {

using namespace ms::test;

class ListCodePageTest : public ::testing::Test {
protected:
    FakeUi ui;
    Program program{ui};
    TempFolder folder;

    WorkingState& state() { return program.workspace.state(); }

    // A WAV file with one cue labelled `label`, and a `CSET` chunk unless `codePage` is 0.
    std::string WavWithLabel(const std::string& name, const std::string& label, uint16_t codePage)
    {
        WavBuilder wav;
        wav.Fmt();
        if (codePage != kNoCodePage) wav.Add(CsetChunk(codePage));
        wav.Data(SampleBytes(400)).Add(CueChunk({{1, 10}}) + ListChunk("adtl", LablChunk(1, label)));
        return wav.WriteTo(folder.File(name));
    }

    // Reads the file, then types `text` into the first cue's label as the edit panel does.
    void ReadAndTypeLabel(const std::string& path, const std::string& text)
    {
        program.wavCues.ReadCueList(path);
        ASSERT_EQ(state().CueCount(), 1);
        ui.statuses.clear();
        ASSERT_TRUE(program.editing.StoreCueField(0, CueField::Label, text));
    }

    std::string LabelShown()
    {
        const CueFormatter formatter(program.workspace.CurrentRenderContext());
        return Cell(formatter.TableRow(state().CueArray()[0], 0), CueColumn::Label);
    }
};

TEST_F(ListCodePageTest, TypedLabelGoesInTheFilesCodePageWhenItFitsElseInUtf8WithANote)
{
    const struct {
        const char* what;
        uint16_t codePage;
        std::string typed;
        std::string stored;
        std::string status;  // empty: no note
    } cases[] = {
        {"Windows-1252", kCodePageWindows1252, "Größe €", "Gr\xf6\xdf" "e \x80", ""},
        {"ISO 8859-1", kCodePageLatin1, "Größe", "Gr\xf6\xdf" "e", ""},
        {"Windows-1250", 1250, "šč", "\x9a\xe8", ""},
        {"a character Windows-1252 lacks", kCodePageWindows1252, "Łódź", "Łódź",
         "The label of Cue 1 has characters that Windows-1252 lacks; it is stored as UTF-8."},
        {"a character ISO 8859-1 lacks", kCodePageLatin1, "5 €", "5 €",
         "The label of Cue 1 has characters that ISO 8859-1 lacks; it is stored as UTF-8."},
        {"UTF-8 named by the file", kCodePageUtf8, "Größe", "Größe", ""},
        {"no CSET chunk", kNoCodePage, "Größe", "Größe", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = WavWithLabel("take.wav", "old", c.codePage);
        ReadAndTypeLabel(path, c.typed);
        EXPECT_EQ(state().CueArray()[0].Label, c.stored);
        EXPECT_EQ(LabelShown(), c.typed);
        if (c.status.empty())
            EXPECT_EQ(ui.statuses, std::vector<std::string>{});
        else
            EXPECT_EQ(ui.statuses, std::vector<std::string>{c.status});

        // Written into the file, the label holds those bytes, and the next read shows it again
        // as typed wherever it fitted.
        program.wavCues.WriteCueList(path);
        EXPECT_FALSE(state().CueListEdited);
        EXPECT_EQ(ReadWavCueFile(path, {.MaxCues = 10}).Cues.at(0).Label, c.stored);
    }
}

TEST_F(ListCodePageTest, TypingTheTextAlreadyShownChangesNothing)
{
    const std::string path = WavWithLabel("take.wav", "Gr\xf6\xdf" "e", kCodePageWindows1252);
    program.wavCues.ReadCueList(path);
    EXPECT_FALSE(program.editing.StoreCueField(0, CueField::Label, "Größe"));
    EXPECT_EQ(state().CueArray()[0].Label, "Gr\xf6\xdf" "e");
    EXPECT_FALSE(state().CueListEdited);
}

TEST_F(ListCodePageTest, NoteFollowsTheSameRuleAndUndoBringsBackTheHeldBytes)
{
    const std::string path = WavWithLabel("take.wav", "x", kCodePageWindows1252);
    program.wavCues.ReadCueList(path);
    ui.steps.clear();
    ASSERT_TRUE(program.editing.StoreCueField(0, CueField::Note, "日本"));
    EXPECT_EQ(ui.LastStatus(), "The note of Cue 1 has characters that Windows-1252 lacks; it is stored as UTF-8.");
    const CueFormatter formatter(program.workspace.CurrentRenderContext());
    EXPECT_EQ(Cell(formatter.TableRow(state().CueArray()[0], 0), CueColumn::Note), "日本");

    ASSERT_EQ(ui.steps.size(), 1u);
    const ListStep redo = program.workspace.RevertStep(ui.steps.back());
    EXPECT_EQ(state().CueArray()[0].Note, "");
    EXPECT_FALSE(state().CueArray()[0].NoteInUtf8);
    program.workspace.RevertStep(redo);
    EXPECT_EQ(state().CueArray()[0].Note, "日本");
    EXPECT_TRUE(state().CueArray()[0].NoteInUtf8);
}

TEST_F(ListCodePageTest, UndoOfAReadBringsBackTheCodePageTheListHadBefore)
{
    const std::string central = WavWithLabel("central.wav", "\x9a\xe8", 1250);
    const std::string plain = WavWithLabel("plain.wav", "Größe", kNoCodePage);
    program.wavCues.ReadCueList(central);
    EXPECT_EQ(state().ListCodePage(), 1250);
    EXPECT_EQ(LabelShown(), "šč");

    ui.steps.clear();
    program.wavCues.ReadCueList(plain);
    EXPECT_EQ(state().ListCodePage(), kNoCodePage);
    ASSERT_EQ(ui.steps.size(), 1u);
    const ListStep redo = program.workspace.RevertStep(ui.steps.back());
    EXPECT_EQ(state().ListCodePage(), 1250);
    EXPECT_EQ(LabelShown(), "šč");
    program.workspace.RevertStep(redo);
    EXPECT_EQ(state().ListCodePage(), kNoCodePage);
    EXPECT_EQ(LabelShown(), "Größe");
}

TEST_F(ListCodePageTest, ListsFromCueListFilesCueSheetsAndGenerationLetTheBytesDecide)
{
    const std::string central = WavWithLabel("central.wav", "\x9a\xe8", 1250);
    const std::string clt = folder.File("list.clt");
    ASSERT_TRUE(WriteFileWhole(clt, RenderCueListFile("AB", 44100, {CUEARRAY{10, 0, 0, "Gr\xf6\xdf" "e", "", "rgn"}}))
                    .ok());
    const std::string sheet = folder.File("album.cue");
    ASSERT_TRUE(WriteFileWhole(sheet, "FILE \"a.wav\" WAVE\r\n  TRACK 01 AUDIO\r\n    TITLE \"Größe\"\r\n"
                                      "    INDEX 01 00:00:00\r\n").ok());
    state().settings.UsePrefix = false;
    const struct {
        const char* what;
        std::function<void()> replaceList;
    } cases[] = {
        {"cue list file", [&] { program.cueListFile.LoadCueListFile(clt); }},
        {"cue sheet", [&] { program.cueSheet.LoadCueSheet(sheet); }},
        {"generation", [&] {
             ui.generateCuesAnswers.push_back([](GenerateCuesValues& values) {
                 values.HowManyCues = "2";
                 return true;
             });
             program.generation.GenerateCues();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        program.wavCues.ReadCueList(central);
        ASSERT_EQ(state().ListCodePage(), 1250);
        c.replaceList();
        EXPECT_EQ(state().ListCodePage(), kNoCodePage);
        EXPECT_FALSE(state().CueListEdited);
    }
}

TEST_F(ListCodePageTest, GeneratedLabelsGoInTheCodePageOfTheSelectedFile)
{
    const struct {
        const char* what;
        uint16_t codePage;
        std::string labels;
        std::string firstLabel;
        std::string status;
    } cases[] = {
        {"fits Windows-1252", kCodePageWindows1252, "Größe %d", "Gr\xf6\xdf" "e 1", "2 Cues have been generated"},
        {"outside Windows-1252", kCodePageWindows1252, "Łódź %d", "Łódź 1",
         "2 Cues have been generated (their labels have characters that Windows-1252 lacks; they are stored as "
         "UTF-8)"},
        {"no CSET chunk", kNoCodePage, "Größe %d", "Größe 1", "2 Cues have been generated"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        program.dispatch.OpenFileByExtension(WavWithLabel("take.wav", "x", c.codePage));
        ASSERT_TRUE(state().AudioPlayable);
        ui.generateCuesAnswers.push_back([&c](GenerateCuesValues& values) {
            values.Distance = "0.001";
            values.HowManyCues = "2";
            values.CueLabels = c.labels;
            return true;
        });
        program.generation.GenerateCues();
        ASSERT_EQ(state().CueCount(), 2);
        EXPECT_EQ(state().ListCodePage(), c.codePage);
        EXPECT_EQ(state().CueArray()[0].Label, c.firstLabel);
        EXPECT_EQ(ui.LastStatus(), c.status);
        EXPECT_EQ(LabelShown(), c.labels.substr(0, c.labels.size() - 2) + "1");
    }
}

TEST_F(ListCodePageTest, OwnerPrefixGoesInTheCodePageOfTheLabelsItMarks)
{
    const std::string path = WavWithLabel("take.wav", "Gr\xf6\xdf" "e", kCodePageWindows1252);
    state().settings.UsePrefix = true;
    const struct {
        const char* prefix;
        std::string stored;
        bool inUtf8;
        std::string shown;
    } cases[] = {
        {"Jürgen", "<J\xfcrgen> Gr\xf6\xdf" "e", false, "<Jürgen> Größe"},
        // Windows-1252 has no Ł: the whole label becomes UTF-8 so neither part is misread.
        {"Łukasz", "<Łukasz> Größe", true, "<Łukasz> Größe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prefix);
        state().settings.Prefix = c.prefix;
        program.wavCues.ReadCueList(path);
        ASSERT_EQ(state().CueCount(), 1);
        EXPECT_EQ(state().CueArray()[0].Label, c.stored);
        EXPECT_EQ(state().CueArray()[0].LabelInUtf8, c.inUtf8);
        EXPECT_EQ(LabelShown(), c.shown);
    }
}

}  // namespace
}  // namespace ms
