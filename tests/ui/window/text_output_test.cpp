/*
 * Checks that the text window's text leaves the program whole as a saved file, a printout and
 * clipboard contents. The tests build a view with MakeView and pass it to the output functions, in
 * most cases with the text as separate bytes. Saving runs against FakeUi, which answers the file
 * dialog from a queue filled beforehand and records dialogs, messages and status lines. Rich text
 * and PDF files are read back with unrtf, pdftotext and pdfinfo, which must be installed, and
 * NormalisedLines removes layout differences before comparing. The copy tests share the
 * application's one clipboard.
 */
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <string>

#include "fake_ui.h"
#include "temp_folder.h"
#include "ui/common/text_codec.h"
#include "ui/window/print_library.h"
#include "ui/window/text_output.h"
#include "ui/text_view/text_lines_view.h"

namespace ms {
namespace {

using test::FakeUi;
using test::ReadFileBytes;
using test::TempFolder;

// Markup characters, a non-ASCII letter and blank lines: what an RTF writer
// or a line-end conversion gets wrong first.
const QString kViewText = QString::fromUtf8(
    "Cues of take1.wav\n"
    "\n"
    "  1  00:00:01.000  Intro {A} \\ B\n"
    "  2  00:01:30.500  Verse caf\xc3\xa9\n"
    "Total 2 cues");

std::string ViewBytes()
{
    return FromQString(kViewText);
}

// The printing module of this build, beside the program as the build leaves it.
const PrintLibrary& BuiltPrintLibrary()
{
    // Opened on the first call and kept for the rest of the run, so the printing tests share one
    // loaded module.
    static const PrintLibrary library = OpenPrintLibrary(MARKSMITH_BINARY_DIR);
    return library;
}

std::unique_ptr<TextLinesView> MakeView(const QString& text = kViewText)
{
    auto view = std::make_unique<TextLinesView>();
    // Font and colours are set explicitly, so they do not come from the desktop's defaults.
    view->setFont(QFont(QStringLiteral("DejaVu Sans"), 11));
    QPalette palette = view->palette();
    palette.setColor(QPalette::Text, QColor(0, 0, 128));
    palette.setColor(QPalette::Base, QColor(255, 255, 224));
    view->setPalette(palette);
    view->SetSource(std::make_shared<FixedTextLines>(text));
    return view;
}

// The output of a peer tool, or a failed test when it does not run.
QString RunPeer(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A tool that cannot start, runs longer than 30 seconds or exits with an error ends here. The
    // empty result lets the caller carry on to its own comparison.
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Peers lay text out in their own way: runs of blanks count as one blank,
// and blanks at the ends of lines and empty lines do not count.
std::vector<std::string> NormalisedLines(const QString& text)
{
    std::vector<std::string> lines;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        // simplified() trims the line and turns inner runs of whitespace into one blank, so "  2
        // 00:01:30.500  Verse" becomes "2 00:01:30.500 Verse". It also removes the form feed that
        // pdftotext puts after a page. The sample text comes out as four lines, its blank one
        // dropped.
        const QString simplified = line.simplified();
        if (!simplified.isEmpty()) lines.push_back(simplified.toStdString());
    }
    return lines;
}

// The last extension decides, whatever its case: "list.TXT" is plain, while "list.txt.bak",
// "list.text" and a bare "list" become RTF. The name is used as answered, with no extension added
// to "list".
TEST(SaveTextAs, ChoosesPlainTextOnlyForTxtInAnyCase)
{
    struct Case {
        std::string name;
        bool plain;
    };
    const auto view = MakeView();
    // The expected bytes come from the renderers themselves, so this test is about which format is
    // chosen and not about how the format looks.
    const std::string plainBytes = RenderPlainText(FromQString(kViewText));
    TempFolder folder;
    for (const Case& c : {Case{"list.txt", true}, Case{"list.TXT", true}, Case{"list.Txt", true},
                          Case{"list.rtf", false}, Case{"list.doc", false}, Case{"list", false},
                          Case{"list.text", false}, Case{"list.txt.bak", false}}) {
        // A fresh FakeUi for each name, so the status check below sees exactly one line, with the
        // file name and no folder.
        FakeUi ui;
        ui.saveFileAnswers.push_back(folder.File(c.name));
        SaveTextAs(view.get(), ViewBytes(), WorkingState{}, ui);
        const std::string written = ReadFileBytes(folder.File(c.name));
        if (c.plain)
            EXPECT_EQ(written, plainBytes) << c.name;
        else
            EXPECT_EQ(written, RenderRtf(TextViewDocument(view.get(), ViewBytes()))) << c.name;
        EXPECT_EQ(ui.statuses, std::vector<std::string>{"Text window has been saved to '" + c.name + "'"});
        EXPECT_TRUE(ui.messages.empty()) << c.name;
    }
}

// The audio file wins when both names are set. Only the last extension goes, so "a.b.wav" gives
// "a.b", and the dot in the folder "v1.2" does not cut "mix" short. With neither name the proposal
// is empty.
TEST(SaveTextAs, ProposesTheAudioFileOrElseTheCueListFileWithoutFolderAndExtension)
{
    struct Case {
        std::string audioFile;
        std::string cueListFile;
        std::string proposed;
    };
    const auto view = MakeView();
    for (const Case& c : {Case{"/music/take1.wav", "/lists/other.clt", "take1"}, Case{"", "/lists/other.clt", "other"},
                          Case{"", "", ""}, Case{"/music/v1.2/mix", "", "mix"}, Case{"/music/a.b.wav", "", "a.b"}}) {
        WorkingState state;
        state.AudioFileName = c.audioFile;
        state.CueListDialogFileName = c.cueListFile;
        FakeUi ui;
        // An empty answer stands for a cancelled dialog. The request is recorded all the same, and
        // nothing is written.
        ui.saveFileAnswers.push_back(std::nullopt);
        SaveTextAs(view.get(), ViewBytes(), state, ui);
        ASSERT_EQ(ui.fileDialogs.size(), 1u);
        const FileDialogRequest expected{"Save Text file...",
                                         "Rich Text (*.rtf)|*.rtf|Rich Text (*.doc)|*.doc|Plain text (*.txt)|*.txt|"
                                         "All files (*.*)|*.*",
                                         "rtf", c.proposed, true};
        EXPECT_EQ(ui.fileDialogs[0], expected);
        EXPECT_TRUE(ui.statuses.empty()) << "a cancelled dialog says nothing";
        EXPECT_TRUE(ui.messages.empty());
    }
}

TEST(SaveTextAs, FailedWriteNamesTheFileAndKeepsTheOldOne)
{
    const auto view = MakeView();
    TempFolder folder;
    FakeUi ui;
    // The parent folder does not exist, so the file cannot be created whatever rights the test
    // runs with.
    const std::string missingFolderPath = folder.File("no such folder/list.rtf");
    ui.saveFileAnswers.push_back(missingFolderPath);
    SaveTextAs(view.get(), ViewBytes(), WorkingState{}, ui);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].message.caption, "Error");
    EXPECT_NE(ui.messages[0].message.text.find("\"" + missingFolderPath + "\""), std::string::npos)
        << ui.messages[0].message.text;
    // A failed save must not also claim success in the status line.
    EXPECT_TRUE(ui.statuses.empty());
}

// unrtf's HTML output names every character it read; its text output would
// pass bytes through without decoding them.
TEST(SaveTextAs, RichTextReadsBackAsTheViewsTextInAnRtfReader)
{
    const auto view = MakeView();
    TempFolder folder;
    // Both extensions hold RTF, so the same reader has to understand both.
    for (const std::string name : {"list.rtf", "list.doc"}) {
        FakeUi ui;
        ui.saveFileAnswers.push_back(folder.File(name));
        SaveTextAs(view.get(), ViewBytes(), WorkingState{}, ui);
        // QTextDocument turns the entities and tags of the HTML back into characters, which makes
        // the braces, the backslash and the accented letter comparable with the original.
        QTextDocument readBack;
        readBack.setHtml(RunPeer(QStringLiteral("unrtf"), {QStringLiteral("--html"), ToQString(folder.File(name))}));
        EXPECT_EQ(NormalisedLines(readBack.toPlainText()), NormalisedLines(kViewText)) << name;
    }
}

TEST(PrintText, PrintoutHoldsTheTextUnderTheJobTitle)
{
    TempFolder folder;
    struct Case {
        QString text;
        std::vector<std::string> lines;
    };
    // Each page ends with its number.
    std::vector<std::string> printedLines = NormalisedLines(kViewText);
    // The sample fits on one page, so one page number follows its text. An empty text still prints
    // a page, which holds just that number.
    printedLines.push_back("1");
    for (const Case& c : {Case{kViewText, printedLines}, Case{QString(), {"1"}}}) {
        const auto view = MakeView(c.text);
        const QString pdf = ToQString(folder.File("printout.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        ASSERT_EQ(PrintText(BuiltPrintLibrary(), view.get(), FromQString(c.text), QStringLiteral("take1.wav* - MarkerSmith 1.7"),
                            &printer),
                  std::nullopt);
        EXPECT_EQ(NormalisedLines(RunPeer(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})),
                  c.lines);
        const QString info = RunPeer(QStringLiteral("pdfinfo"), {pdf});
        // pdfinfo pads the label with blanks, hence the " +". The closing line end makes sure that
        // nothing follows the title.
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title: +take1\\.wav\\* - MarkerSmith 1\\.7\n"))))
            << info.toStdString();
    }
}

// The module loads here and the job itself fails, because the PDF cannot be created in a folder
// that does not exist. The message must differ from the one for a module that could not be loaded.
TEST(PrintText, PrinterThatCannotStartTheJobIsAFailure)
{
    TempFolder folder;
    const auto view = MakeView();
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(ToQString(folder.File("no such folder/printout.pdf")));
    const auto failure = PrintText(BuiltPrintLibrary(), view.get(), ViewBytes(), QStringLiteral("title"), &printer);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->caption, "Error");
    EXPECT_EQ(failure->text,
              "The text window could not be printed: no default printer is set up, or the printer did not accept "
              "the job.");
}

TEST(CopyText, ClipboardGetsPlainAndRichText)
{
    const auto view = MakeView();
    struct Case {
        bool all;
        TextPlace selectionStart;
        TextPlace selectionEnd;
        QString expected;
    };
    // Lines and columns count from 0, so "Intro" on the third line is place {2, 19}.
    const TextPlace intro{2, static_cast<int>(view->Line(2).indexOf(QStringLiteral("Intro")))};
    // The end lies just after the last selected letter: "caf" starts at column 25, and 25 + 4
    // gives 29. The accented letter is one QChar, though it takes two bytes in UTF-8.
    const TextPlace verseEnd{3, static_cast<int>(view->Line(3).indexOf(QStringLiteral("caf")) + 4)};
    const int from = static_cast<int>(kViewText.indexOf(QStringLiteral("Intro")));
    const QString acrossLines = kViewText.mid(from, kViewText.indexOf(QStringLiteral("caf")) + 4 - from);
    for (const Case& c : {Case{true, {}, {}, kViewText}, Case{false, intro, verseEnd, acrossLines}}) {
        // Emptied first, so that what the previous case copied cannot pass for this one's result.
        QApplication::clipboard()->clear();
        view->SetCaret(c.selectionStart);
        // The second call, with true, extends the selection from the first place to this one. For
        // the case that copies all, both places are the same and nothing is selected beforehand.
        view->SetCaret(c.selectionEnd, true);
        if (c.all)
            CopyAllText(view.get(), ViewBytes());
        else
            CopySelectedText(view.get());
        const QMimeData* data = QApplication::clipboard()->mimeData();
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->text(), c.expected);
        EXPECT_TRUE(data->hasHtml());
        const QByteArray rtf = data->data(QStringLiteral("text/rtf"));
        const RtfDocument document = TextViewDocument(view.get(), FromQString(c.expected));
        EXPECT_EQ(rtf.toStdString(), RenderRtf(document));
        // The same bytes are offered under both MIME names, since programs differ in which one
        // they ask for.
        EXPECT_EQ(data->data(QStringLiteral("application/rtf")), rtf);
        // After copying all, the whole text is selected, although the selection was empty before.
        // After copying a selection, it is unchanged.
        EXPECT_EQ(view->SelectedText(), c.expected) << "the selection stays";
    }
}

// The view holds only the lines it shows; the output takes the whole text
// it is given, whatever the view holds.
TEST(TextOutput, GivesTheWholeTextItIsGiven)
{
    TempFolder folder;
    // The view is empty on purpose: text found in the outputs below can come only from the bytes
    // passed beside it.
    const auto view = MakeView(QString());
    const std::string text = ViewBytes();

    CopyAllText(view.get(), text);
    EXPECT_EQ(QApplication::clipboard()->text(), kViewText);

    FakeUi ui;
    ASSERT_TRUE(SaveTextFile(view.get(), text, folder.File("list.txt"), ui));
    EXPECT_EQ(ReadFileBytes(folder.File("list.txt")), RenderPlainText(ViewBytes()));

    const QString pdf = ToQString(folder.File("printout.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    ASSERT_EQ(PrintText(BuiltPrintLibrary(), view.get(), text, QStringLiteral("title"), &printer), std::nullopt);
    std::vector<std::string> printed = NormalisedLines(RunPeer(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}));
    // pop_back on an empty vector is undefined, so the test has to stop here if nothing was read.
    ASSERT_FALSE(printed.empty());
    printed.pop_back();  // the page number
    EXPECT_EQ(printed, NormalisedLines(kViewText));
}

}  // namespace
}  // namespace ms
