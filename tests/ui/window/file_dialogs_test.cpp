// The window's file dialogs as Qt sees them: which files each type lists,
// and which extension a name typed without one gets.
#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <gtest/gtest.h>

#include "app/file_dialogs.h"
#include "files/rtf_writer.h"
#include "main_window_fixture.h"
#include "ui/dialogs/file_dialog_filter.h"
#include "ui/common/text_codec.h"
#include "ui/window/text_output.h"

namespace ms {
namespace {

using test::MainWindowTest;
using test::ChooseTypeAndName;
using test::ReadFileBytes;
using test::WhenFileDialogOpens;

// The patterns Qt's own dialog filters with once an entry is chosen.
QStringList PatternsQtUses(const QString& qtFilters, int entry)
{
    QFileDialog dialog;
    // The file system model looked up below is a child of Qt's own dialog widget; a native dialog
    // would offer none to inspect.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters(qtFilters.split(QStringLiteral(";;")));
    dialog.selectNameFilter(dialog.nameFilters().at(entry));
    const auto* model = dialog.findChild<QFileSystemModel*>();
    // Without a model the result is a readable marker that matches none of the expected patterns,
    // so the comparison fails with an explanation instead of a null pointer being followed.
    return model ? model->nameFilters() : QStringList{QStringLiteral("no file model")};
}

TEST(FileDialogFilter, EveryDialogListsTheFilesOfEachType)
{
    struct Case {
        const char* filter;
        std::vector<QStringList> patterns;
    };
    const QStringList all{QStringLiteral("*.*")};
    const Case cases[] = {
        {kAudioFileFilter, {{"*.wav", "*.wv"}, all}},
        {kCueListFileFilter, {{"*.clt"}, {"*.cue"}, all}},
        {kCueSheetFilter, {{"*.cue"}, all}},
        {kTextFileFilter, {{"*.rtf"}, {"*.doc"}, {"*.txt"}, all}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        const QString qtFilters = ToQtNameFilters(c.filter);
        // Entries are joined by ";;", so there is one more entry than separators: the audio filter
        // has one separator and two entries. This has to hold before the loop, which picks each
        // entry by its index.
        ASSERT_EQ(qtFilters.count(QStringLiteral(";;")) + 1, static_cast<qsizetype>(c.patterns.size()));
        for (size_t entry = 0; entry < c.patterns.size(); ++entry)
            EXPECT_EQ(PatternsQtUses(qtFilters, static_cast<int>(entry)), c.patterns[entry]) << entry;
    }
}

TEST(FileDialogFilter, PatternsAreSplitAtSemicolonsWithBlanksDropped)
{
    // The description loses its bracketed pattern list, the blanks around each pattern go, and the
    // empty piece after the last semicolon yields no pattern. What remains is "Sound" with *.wav
    // and *.wv, which Qt wants separated by a space in brackets.
    const std::vector<NameFilter> filters = ParseFileDialogFilter("Sound (*.wav; *.wv)| *.wav ; *.wv ;|Any|*");
    ASSERT_EQ(filters.size(), 2u);
    EXPECT_EQ(filters[0].description, "Sound");
    EXPECT_EQ(filters[0].patterns, (QStringList{"*.wav", "*.wv"}));
    EXPECT_EQ(ToQtNameFilter(filters[0]), "Sound (*.wav *.wv)");
    EXPECT_EQ(filters[1].description, "Any");
    EXPECT_EQ(ToQtNameFilter(filters[1]), "Any (*)");
}

TEST(FileDialogFilter, TypedNamesTakeTheChosenTypesExtension)
{
    struct Case {
        const char* pattern;
        const char* suffix;
    };
    // The first pattern decides, so "*.txt;*.text" gives txt. Where the extension is missing or
    // holds a wildcard, as in "*", "*.t?t" or "notes.*", there is nothing definite to append and
    // the fallback rtf is used.
    for (const Case& c : {Case{"*.txt;*.text", "txt"}, Case{"*.*", "rtf"}, Case{"*", "rtf"}, Case{"*.t?t", "rtf"},
                          Case{"notes.*", "rtf"}}) {
        // The parser expects pairs of description and patterns divided by a bar, hence the made-up
        // description in front.
        const NameFilter filter = ParseFileDialogFilter(std::string("Some|") + c.pattern).at(0);
        EXPECT_EQ(DefaultSuffixOf(filter, QStringLiteral("rtf")), c.suffix) << c.pattern;
    }
}

TEST_F(MainWindowTest, SavingTextUnderANameWithoutExtensionFollowsTheChosenType)
{
    Start();
    window->program().dispatch.OpenFileByExtension(CueListFile("set.clt", 2));
    const std::string rendered = window->workspace().textLines().WholeText();
    struct Case {
        int typeEntry;
        const char* written;
        bool plain;
    };
    // The entry numbers follow the order of kTextFileFilter, counted from zero: rtf, doc, txt, all
    // files. The last has no extension of its own, so that name ends in .rtf.
    for (const Case& c : {Case{2, "plainname.txt", true}, Case{0, "richname.rtf", false}, Case{1, "docname.doc", false},
                          Case{3, "anyname.rtf", false}}) {
        SCOPED_TRACE(c.written);
        // Drops only what follows the last dot, so ".../plainname.txt" is typed as ".../plainname"
        // and dots elsewhere in the folder's path survive.
        const QString typed = ToQString(folder.File(c.written)).section(QLatin1Char('.'), 0, -2);
        WhenFileDialogOpens([&](QFileDialog& dialog) { ChooseTypeAndName(dialog, c.typeEntry, typed); });
        window->RunCommand(Command::SaveTextFile);
        const std::string bytes = ReadFileBytes(folder.File(c.written));
        // The .doc file is expected to hold RTF as well; only the .txt type is written as plain
        // text.
        EXPECT_EQ(bytes.starts_with("{\\rtf1"), !c.plain);
        if (c.plain) {
            EXPECT_EQ(bytes, RenderPlainText(rendered));
        }
        EXPECT_EQ(MessagePanel().toStdString(), std::string("Text window has been saved to '") + c.written + "'");
    }
}

}  // namespace
}  // namespace ms
