// Import and export of the list in every exchange format, as the window's File menu does them:
// the same readers and writers as marksmith-cli, one undo step per import.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/cue_exchange_commands.h"
#include "app/cue_exchange_formats.h"
#include "commands_fixture.h"
#include "core/cue_sequence.h"
#include "cue_expectations.h"
#include "files/list_export.h"
#include "list_dump.h"

namespace ms {
namespace {

using test::ExpectSameCues;
using test::ReadFileBytes;
using test::WriteFileBytes;

// The type is fixed to "rgn", so the CD track test below builds its "trak" cues without this
// helper. The note may be left out, because a label track brings none back.
CUEARRAY Cue(int32_t begin, int32_t length, std::string label, std::string note = "")
{
    return CUEARRAY{begin, length, 0, std::move(label), std::move(note), "rgn"};
}

class CueExchangeCommandsTest : public test::CommandsFixture<CueExchangeCommands> {
protected:
    // At 44,100 frames per second these lie at 0 s, at 1 s with a length of 0.5 s, and at 10 s.
    // The comma in the label and the quotes in the note are the characters a CSV writer has to
    // quote, so a round trip fails if the escaping and the parsing disagree.
    const std::vector<CUEARRAY> listed{Cue(0, 0, "Intro"), Cue(44100, 22050, "Verse, one", "a \"note\""),
                                       Cue(441000, 0, "Outro")};

    // `cues` written in `format` the way `marksmith-cli export` writes them.
    std::string ExportedFile(ListFormat format, CueSequence cues, const std::string& name)
    {
        const ListedFile file{folder.File(name), 44100, 441000, cues, 0};
        const std::string path = folder.File(name);
        WriteFileBytes(path, RenderListExport(format, file, {"", {}, {}}));
        return path;
    }

    // What comes back of `listed` through `format`: a label track has no notes.
    std::vector<CUEARRAY> ReadBack(ListFormat format) const
    {
        std::vector<CUEARRAY> cues = listed;
        if (format == ListFormat::Labels)
            for (CUEARRAY& cue : cues) cue.Note.clear();
        return cues;
    }
};

TEST(CueExchangeFormats, TheExtensionNamesTheFormatUnlessItIsTheSharedTxt)
{
    struct Case {
        const char* path;
        int filter;
        ExchangeDirection direction;
        std::optional<ListFormat> format;
    };
    using enum ExchangeDirection;
    const Case cases[] = {
        {"a.csv", 0, Import, ListFormat::Csv},         // "All cue lists": the extension decides
        {"a.JSON", 0, Import, ListFormat::Json},
        {"a.txt", 0, Import, ListFormat::Labels},
        {"a.csv", 5, Import, ListFormat::Csv},         // a named extension wins over the filter
        {"a.list", 4, Import, ListFormat::Csv},        // an unknown one takes the filter's
        {"a.list", 0, Import, std::nullopt},
        {"a.txt", 6, Import, ListFormat::Chapters},    // chapters are read as well as written
        {"a.list", 7, Import, std::nullopt},           // "All files"
        {"a.txt", 5, Export, ListFormat::Chapters},    // .txt is both: the filter tells
        {"a.txt", 2, Export, ListFormat::Labels},
        {"a.txt", 0, Export, ListFormat::Labels},       // a .clt filter does not make a .txt a cue list
        {"a", 3, Export, ListFormat::Csv},
        {"a.clt", 4, Export, ListFormat::Clt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExchangeFormatOf({c.path, c.filter, false}, c.direction), c.format) << c.path << " " << c.filter;
    EXPECT_TRUE(ExchangeFilter(Import).starts_with(
        "All cue lists (*.clt;*.cue;*.txt;*.csv;*.json)|*.clt;*.cue;*.txt;*.csv;*.json|Cue List files (*.clt)|"));
    EXPECT_TRUE(ExchangeFilter(Export).ends_with("ffmetadata chapters (*.txt)|*.txt|All files (*.*)|*.*"));
}

TEST_F(CueExchangeCommandsTest, AnImportReplacesTheListAsOneStepThatUndoBringsBack)
{
    // This list has to differ from `listed`, otherwise neither the replacement nor the undo would
    // show in the comparisons.
    SetList({Cue(5, 0, "old")});
    const std::string before = test::Dump(state());
    for (const ListFormat format : {ListFormat::Csv, ListFormat::Json, ListFormat::Labels, ListFormat::Clt}) {
        SCOPED_TRACE(static_cast<int>(format));
        // The file choice below carries filter 0, so the extension alone has to lead the import to
        // the right reader. Chapters is left out of the loop: it shares .txt with the label track,
        // and an import reads .txt as labels.
        const std::string path = ExportedFile(format, listed, "in" + ListFormatExtension(format));
        ui.answers = {MessageAnswer::Yes};  // discard the edited list
        // The last member is the dialog's check box: false replaces the list, true adds to it.
        ui.fileChoiceAnswers = {FileChoice{path, 0, false}};
        commands.ImportCues();
        ExpectSameCues(state().CueArray(), ReadBack(format));
        EXPECT_EQ(NewSteps(), std::vector<std::string>{"Import cues"});
        ws.Undo();
        EXPECT_EQ(test::Dump(state()), before);
        // The redo shows that the undone import can still be applied again. The second undo puts
        // the "old" list back, from which the next format starts.
        ws.Redo();
        ws.Undo();
    }
}

TEST_F(CueExchangeCommandsTest, ImportWithTheCheckBoxAddsInTimeOrderAndMarksTheListEdited)
{
    SetList({Cue(30000, 0, "kept")}, 48000);
    const std::string before = test::Dump(state());
    // The file is written at 44,100 and read into a list at 48,000. Verse goes from frame 44100 to
    // 1 s to frame 48000, its length from 22050 to 0.5 s to 24000, and Outro from 441000 to 10 s
    // to 480000. The cue already at 30000 (0.625 s) therefore belongs between Intro and Verse.
    const std::string path = ExportedFile(ListFormat::Labels, listed, "labels.txt");
    ui.fileChoiceAnswers = {FileChoice{path, 0, true}};
    commands.ImportCues();
    // Seconds at the list's own rate: 1 s is 48,000 frames here.
    ExpectSameCues(state().CueArray(), {Cue(0, 0, "Intro"), Cue(30000, 0, "kept"), Cue(48000, 24000, "Verse, one"),
                                        Cue(480000, 0, "Outro")});
    EXPECT_TRUE(ws.CueListEdited());
    EXPECT_EQ(ui.LastStatus(), "3 Cues have been added from 'labels.txt'");
    EXPECT_TRUE(ui.messages.empty());  // adding discards nothing: no question
    ws.Undo();
    EXPECT_EQ(test::Dump(state()), before);
}

TEST_F(CueExchangeCommandsTest, ExportWritesWhatTheCommandLineWritesAndReadsBackTheSame)
{
    SetList(listed);
    for (const ListFormat format : {ListFormat::Clt, ListFormat::Csv, ListFormat::Json, ListFormat::Labels}) {
        SCOPED_TRACE(static_cast<int>(format));
        const std::string path = folder.File("out" + ListFormatExtension(format));
        ui.fileChoiceAnswers = {FileChoice{path, 0, false}};
        commands.ExportCues();
        const ListedFile file{path, 44100, 441000, listed, 0};
        // Compared byte for byte, with the prefix taken from the settings, so a line ending or a
        // header that differs from the shared writer fails here even if the file would read back
        // well.
        EXPECT_EQ(ReadFileBytes(path), RenderListExport(format, file, {state().settings.Prefix, {}, {}}));
        ui.fileChoiceAnswers = {FileChoice{path, 0, false}};
        ui.answers = {MessageAnswer::Yes};
        commands.ImportCues();
        ExpectSameCues(state().CueArray(), ReadBack(format));
        // What was imported can have lost its notes, so each round ends by restoring the full
        // list.
        SetList(listed);
    }
}

// The window reads through the same door as marksmith-cli: ffmpeg chapters in a .txt, a text led
// by a byte order mark, and a list of several files refused with their names.
TEST_F(CueExchangeCommandsTest, ChaptersAndByteOrderMarkedTextsImportAndAListOfSeveralFilesIsRefused)
{
    const std::string chapters = ExportedFile(ListFormat::Chapters, listed, "book.chapters.txt");
    const std::string labels = ExportedFile(ListFormat::Labels, listed, "labels.txt");
    WriteFileBytes(labels, "\xEF\xBB\xBF" + ReadFileBytes(labels));
    for (const std::string& path : {chapters, labels}) {
        SCOPED_TRACE(path);
        SetList({Cue(5, 0, "old")});
        ui.answers = {MessageAnswer::Yes};
        ui.fileChoiceAnswers = {FileChoice{path, 0, false}};
        commands.ImportCues();
        ExpectSameCues(state().CueArray(), ReadBack(ListFormat::Labels));
    }
    const std::string csv = folder.File("two.csv");
    WriteFileBytes(csv, "path,begin\r\na.wav,1\r\nb.wav,2\r\n");
    SetList(listed);
    const std::string before = test::Dump(state());
    ui.fileChoiceAnswers = {FileChoice{csv, 0, true}};
    commands.ImportCues();
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages.back().message.text,
              "The cues of 'two.csv' could not be read: the list holds the cues of 2 files ('a.wav', 'b.wav')");
    EXPECT_EQ(test::Dump(state()), before);
}

TEST_F(CueExchangeCommandsTest, RefusalsNameTheFileAndChangeNothing)
{
    SetList(listed);
    const std::string before = test::Dump(state());
    const std::string garbage = folder.File("bad.json");
    WriteFileBytes(garbage, "{not json");
    // Both choices ask to add, so no discard question mixes with the two refusals counted below.
    // The file x.list is not created: its name alone must lead to the refusal, before anything is
    // read.
    ui.fileChoiceAnswers = {FileChoice{garbage, 0, true}, FileChoice{folder.File("x.list"), 0, true}};
    commands.ImportCues();
    commands.ImportCues();
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_TRUE(ui.messages[0].message.text.starts_with("The cues of 'bad.json' could not be read: "))
        << ui.messages[0].message.text;
    EXPECT_TRUE(ui.messages[1].message.text.starts_with("Can't tell the kind of cue list of 'x.list'"));
    EXPECT_EQ(test::Dump(state()), before);

    std::vector<CUEARRAY> tracks;
    // One track more than a CD holds, 5 s apart. The highest position is 99 * 220500 = 21,829,500
    // frames, well within 32 bits, so only the number of tracks can be the reason for the refusal.
    for (int k = 0; k < 100; ++k) tracks.push_back(CUEARRAY{k * 44100 * 5, 0, 0, "t", "", "trak"});
    SetList(tracks);
    ui.fileChoiceAnswers = {FileChoice{folder.File("cd.cue"), 1, false}};
    commands.ExportCues();
    EXPECT_TRUE(ui.messages.back().message.text.starts_with("The Cue List makes 100 tracks, but a CD holds at most 99."));
    // The check has to come before the file is opened for writing, or a refused export would leave
    // an empty or partial file behind.
    EXPECT_FALSE(std::filesystem::exists(folder.File("cd.cue")));
}

}  // namespace
}  // namespace ms
