// Labels of a WAV file are in one code page (the one its `CSET` chunk names, else Windows-1252
// when its labels are not UTF-8): what the person types goes in that code page or is refused,
// the list remembers the code page through undo, and a list from anywhere else lets the bytes
// decide.
#include <gtest/gtest.h>

#include <algorithm>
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

// Labels are checked in two forms: the raw bytes held in CueArray, and the text LabelShown takes
// from the table. A wrong code page can leave the bytes right and the text wrong, so many tests
// compare both. ui is declared before program because program is built from it.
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
        // The cue point and its label share id 1. The 400 bytes of samples are 100 stereo frames
        // of 16 bits, so the cue at 10 lies inside the audio.
        wav.Data(SampleBytes(400)).Add(CueChunk({{1, 10}}) + ListChunk("adtl", LablChunk(1, label)));
        return wav.WriteTo(folder.File(name));
    }

    // Reads the file, then types `text` into the first cue's label as the edit panel does.
    bool ReadAndTypeLabel(const std::string& path, const std::string& text)
    {
        program.wavCues.ReadCueList(path);
        EXPECT_EQ(state().CueCount(), 1);
        // Clears what the read itself reported, so that the messages checked afterwards come from
        // storing the label alone.
        ui.statuses.clear();
        ui.messages.clear();
        return program.editing.StoreCueField(0, CueField::Label, text);
    }

    std::string LabelShown()
    {
        // The formatter is built anew on each call, so it decodes with the code page the list has
        // now, also after an undo or another read.
        const CueFormatter formatter(program.workspace.CurrentRenderContext());
        return Cell(formatter.TableRow(state().CueArray()[0], 0), CueColumn::Label);
    }
};

// The labels of one file are in one code page: typed text goes in it when it fits and is refused
// otherwise, naming the characters, so that no reader shows one label of the file garbled.
TEST_F(ListCodePageTest, TypedLabelGoesInTheFilesCodePageOrIsRefused)
{
    // Typed text is UTF-8, while old and stored are the bytes in the file. Literals such as "\xdf"
    // "e" are split because a hex escape would otherwise take the following e as another digit. A
    // refusal names each character that does not fit: for "Łódź ł" it lists Ł, ź and ł but not ó,
    // which Windows-1252 has.
    const struct {
        const char* what;
        uint16_t codePage;
        std::string old;
        std::string typed;
        std::string stored;  // empty: refused, the old label stays
        std::string refusal;
    } cases[] = {
        {"Windows-1252", kCodePageWindows1252, "old", "Größe €", "Gr\xf6\xdf" "e \x80", ""},
        {"ISO 8859-1", kCodePageLatin1, "old", "Größe", "Gr\xf6\xdf" "e", ""},
        {"Windows-1250", 1250, "old", "šč", "\x9a\xe8", ""},
        {"no CSET, labels in Windows-1252 bytes", kNoCodePage, "Gr\xfc\xdf" "e", "Grüße – Teil 2",
         "Gr\xfc\xdf" "e \x96 Teil 2", ""},
        {"characters Windows-1252 lacks", kCodePageWindows1252, "old", "Łódź ł", "",
         "The label of Cue 1 has not been changed: Windows-1252, the code page of this file's texts, has no "
         "character for \"Ł\", \"ź\", \"ł\"."},
        {"a character ISO 8859-1 lacks", kCodePageLatin1, "old", "5 €", "",
         "The label of Cue 1 has not been changed: ISO 8859-1, the code page of this file's texts, has no "
         "character for \"€\"."},
        {"no CSET, Windows-1252 bytes, a character it lacks", kNoCodePage, "Gr\xfc\xdf" "e", "日本", "",
         "The label of Cue 1 has not been changed: Windows-1252, the code page of this file's texts, has no "
         "character for \"日\", \"本\"."},
        {"UTF-8 named by the file", kCodePageUtf8, "old", "Größe", "Größe", ""},
        {"no CSET chunk, UTF-8 labels", kNoCodePage, "Grüße", "日本", "日本", ""},
    };
    // The cases share one program. Each ends without unsaved edits, either because the label was
    // refused or because the list was written, so the next read replaces the list freely.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = WavWithLabel("take.wav", c.old, c.codePage);
        const bool stored = ReadAndTypeLabel(path, c.typed);
        EXPECT_EQ(stored, c.refusal.empty());
        EXPECT_EQ(ui.MessageTexts(), c.refusal.empty() ? std::vector<std::string>{} : std::vector{c.refusal});
        // A refused text must leave the old bytes exactly as they were and, as checked next, must
        // not mark the list as edited.
        EXPECT_EQ(state().CueArray()[0].Label, stored ? c.stored : c.old);
        EXPECT_EQ(program.workspace.CueListEdited(), stored);
        if (!stored) continue;
        EXPECT_EQ(LabelShown(), c.typed);

        // Written into the file, the label holds those bytes, and the next read shows it again.
        program.wavCues.WriteCueList(path);
        EXPECT_FALSE(program.workspace.CueListEdited());
        // Reads the file without going through the program, so the bytes on disk are compared
        // rather than the list in memory. A file without cues makes at(0) throw instead of reading
        // past the end.
        EXPECT_EQ(ReadWavCueFile(path, {.MaxCues = 10}).Cues.at(0).Label, c.stored);
        program.wavCues.ReadCueList(path);
        const auto& cues = state().CueArray();
        EXPECT_TRUE(std::any_of(cues.begin(), cues.end(), [&](const CUEARRAY& cue) {
            // Decoding uses the code page the list got from this second read, so the check also
            // fails if the written file leads the reader to a different one.
            return DecodeCueText(cue.Label, state().ListCodePage()) == c.typed;
        })) << "the label typed does not read back as typed";
    }
}

TEST_F(ListCodePageTest, TypingTheTextAlreadyShownChangesNothing)
{
    const std::string path = WavWithLabel("take.wav", "Gr\xf6\xdf" "e", kCodePageWindows1252);
    program.wavCues.ReadCueList(path);
    // The typed UTF-8 bytes differ from the held ones, f6 and df for ö and ß, yet both are the
    // same text. Comparing bytes alone would take this for a change and mark the list as edited.
    EXPECT_FALSE(program.editing.StoreCueField(0, CueField::Label, "Größe"));
    EXPECT_EQ(state().CueArray()[0].Label, "Gr\xf6\xdf" "e");
    EXPECT_FALSE(program.workspace.CueListEdited());
}

TEST_F(ListCodePageTest, NoteFollowsTheSameRuleAndUndoBringsBackTheHeldBytes)
{
    const std::string path = WavWithLabel("take.wav", "x", kCodePageWindows1252);
    program.wavCues.ReadCueList(path);
    // The note goes through the same check as the label, and the refusal says "note" instead of
    // "label".
    EXPECT_FALSE(program.editing.StoreCueField(0, CueField::Note, "日本"));
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"The note of Cue 1 has not been changed: Windows-1252, the "
                                                          "code page of this file's texts, has no character for "
                                                          "\"日\", \"本\"."});
    // The undo steps below need this note to have been stored, so the test stops here if it was
    // not.
    ASSERT_TRUE(program.editing.StoreCueField(0, CueField::Note, "Größe"));
    const CueFormatter formatter(program.workspace.CurrentRenderContext());
    EXPECT_EQ(Cell(formatter.TableRow(state().CueArray()[0], 0), CueColumn::Note), "Größe");

    ASSERT_EQ(program.workspace.history().UndoName(), "Change Note of Cue 1");
    program.workspace.Undo();
    EXPECT_EQ(state().CueArray()[0].Note, "");
    program.workspace.Redo();
    // Redo has to bring back the encoded bytes, not the UTF-8 text that was typed.
    EXPECT_EQ(state().CueArray()[0].Note, "Gr\xf6\xdf" "e");
}

TEST_F(ListCodePageTest, UndoOfAReadBringsBackTheCodePageTheListHadBefore)
{
    // In code page 1250 these two bytes are š and č; Windows-1252 would show the second as è, and
    // they are not valid UTF-8. The text šč therefore appears only when the right code page is in
    // force.
    const std::string central = WavWithLabel("central.wav", "\x9a\xe8", 1250);
    const std::string plain = WavWithLabel("plain.wav", "Größe", kNoCodePage);
    program.wavCues.ReadCueList(central);
    EXPECT_EQ(state().ListCodePage(), 1250);
    EXPECT_EQ(LabelShown(), "šč");

    program.wavCues.ReadCueList(plain);
    EXPECT_EQ(state().ListCodePage(), kNoCodePage);
    ASSERT_EQ(program.workspace.history().UndoName(), "Read Cue List");
    // The code page has to travel with the cues in the undo step. If only the cues came back, the
    // bytes 9a e8 would be decoded without 1250.
    program.workspace.Undo();
    EXPECT_EQ(state().ListCodePage(), 1250);
    EXPECT_EQ(LabelShown(), "šč");
    program.workspace.Redo();
    EXPECT_EQ(state().ListCodePage(), kNoCodePage);
    EXPECT_EQ(LabelShown(), "Größe");
}

TEST_F(ListCodePageTest, ListsFromCueListFilesCueSheetsAndGenerationLetTheBytesDecide)
{
    const std::string central = WavWithLabel("central.wav", "\x9a\xe8", 1250);
    const std::string clt = folder.File("list.clt");
    // This label is in Windows-1252 bytes, while the title in the cue sheet below is UTF-8.
    // Neither source may give the list a code page.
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
             // The answer is queued before GenerateCues runs, which then calls it with the
             // dialog's values; returning true accepts them.
             ui.generateCuesAnswers.push_back([](GenerateCuesValues& values) {
                 values.HowManyCues = "2";
                 return true;
             });
             program.generation.GenerateCues();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Gives the list code page 1250 before each replacement, so that a code page left over
        // from the old list would show up.
        program.wavCues.ReadCueList(central);
        ASSERT_EQ(state().ListCodePage(), 1250);
        c.replaceList();
        EXPECT_EQ(state().ListCodePage(), kNoCodePage);
        program.workspace.CueListSaved();  // the next read asks nothing
    }
}

TEST_F(ListCodePageTest, GeneratedLabelsGoInTheCodePageOfTheSelectedFile)
{
    // The list keeps the code page of the file even when a label does not fit it: "Łódź 1" is
    // stored as UTF-8 in a list that stays Windows-1252, and the status line says so. Without a
    // CSET chunk the label already in the file decides: a plain "x" gives no code page, the bytes
    // fc and df give Windows-1252.
    const struct {
        const char* what;
        uint16_t codePage;
        std::string existing;  // the label the file holds
        uint16_t listCodePage;
        std::string labels;
        std::string firstLabel;
        std::string status;
    } cases[] = {
        {"fits Windows-1252", kCodePageWindows1252, "x", kCodePageWindows1252, "Größe %d", "Gr\xf6\xdf" "e 1", "2 Cues have been generated"},
        {"outside Windows-1252", kCodePageWindows1252, "x", kCodePageWindows1252, "Łódź %d", "Łódź 1",
         "2 Cues have been generated (their labels have characters that Windows-1252 lacks; they are stored as "
         "UTF-8)"},
        {"no CSET chunk", kNoCodePage, "x", kNoCodePage, "Größe %d", "Größe 1", "2 Cues have been generated"},
        {"no CSET chunk, labels in Windows-1252", kNoCodePage, "Gr\xfc\xdf" "e", kCodePageWindows1252, "Größe %d",
         "Gr\xf6\xdf" "e 1", "2 Cues have been generated"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        program.workspace.CueListSaved();  // the generation asks nothing
        // From the second case on the list still holds the two cues generated before, so opening
        // only selects the file. The code page expected below then has to come from that file, not
        // from a list read from it.
        program.dispatch.OpenFileByExtension(WavWithLabel("take.wav", c.existing, c.codePage));
        ASSERT_TRUE(state().AudioPlayable);
        ui.generateCuesAnswers.push_back([&c](GenerateCuesValues& values) {
            // The file is only 100 frames long, about two milliseconds, so the distance has to be
            // tiny for two cues to fit.
            values.Distance = "0.001";
            values.HowManyCues = "2";
            values.CueLabels = c.labels;
            return true;
        });
        program.generation.GenerateCues();
        ASSERT_EQ(state().CueCount(), 2);
        EXPECT_EQ(state().ListCodePage(), c.listCodePage);
        EXPECT_EQ(state().CueArray()[0].Label, c.firstLabel);
        EXPECT_EQ(ui.LastStatus(), c.status);
        // Cuts the two characters of "%d" and puts the number in their place: "Größe %d" becomes
        // "Größe 1". Only ASCII is cut, so the UTF-8 letters before it stay whole.
        EXPECT_EQ(LabelShown(), c.labels.substr(0, c.labels.size() - 2) + "1");
    }
}

TEST_F(ListCodePageTest, OwnerPrefixGoesInTheCodePageOfTheLabelsItMarks)
{
    const std::string path = WavWithLabel("take.wav", "Gr\xf6\xdf" "e", kCodePageWindows1252);
    state().settings.UsePrefix = true;
    // The mark is the prefix in angle brackets and a space, put before the label. The ü of Jürgen
    // exists in Windows-1252 and becomes the byte fc, so the label's own bytes can stay as they
    // are.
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
        // The prefix has to be set before the read, because it is the read that puts the mark on
        // the label. The file is not written in between, so both cases start from the same
        // unmarked bytes.
        state().settings.Prefix = c.prefix;
        program.wavCues.ReadCueList(path);
        ASSERT_EQ(state().CueCount(), 1);
        EXPECT_EQ(state().CueArray()[0].Label, c.stored);
        // The flag belongs to the single cue: it tells that this label is UTF-8 although the file
        // it came from is in Windows-1252, and the shown text is right only if the decoding heeds
        // it.
        EXPECT_EQ(state().CueArray()[0].LabelInUtf8, c.inUtf8);
        EXPECT_EQ(LabelShown(), c.shown);
    }
}

}  // namespace
}  // namespace ms
