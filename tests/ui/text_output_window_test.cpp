// The window's text output commands on a list long enough to be laid out
// on a worker: they act on the list while the view is still empty.
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

#include "files/rtf_writer.h"
#include "main_window_fixture.h"
#include "ui/text_codec.h"
#include "ui/text_view_filler.h"

namespace ms {
namespace {

using test::ChooseTypeAndName;
using test::MainWindowTest;
using test::ReadFileBytes;
using test::WhenFileDialogOpens;

TEST_F(MainWindowTest, CopyAndSaveGiveALongListWhileTheViewIsStillBeingFilled)
{
    constexpr int kCues = 130000;
    Start("[SETTINGS]\r\nMaxCues=" + std::to_string(kCues) + "\r\n");
    window->program().dispatch.OpenFileByExtension(CueListFile("long.clt", kCues));
    const std::string& rendered = window->workspace().rendering().Text;
    ASSERT_GE(rendered.size(), TextViewFiller::kDefaultBackgroundBytes) << "the list is laid out at once";
    ASSERT_TRUE(window->textFiller()->Pending());
    ASSERT_TRUE(window->textView()->toPlainText().isEmpty());

    window->RunCommand(Command::CopyAll);
    EXPECT_EQ(QApplication::clipboard()->text(), ToQString(rendered));
    EXPECT_EQ(MessagePanel(), "Contents of text window have been copied to clipboard");

    WhenFileDialogOpens([this](QFileDialog& dialog) { ChooseTypeAndName(dialog, 2, ToQString(folder.File("long"))); });
    window->RunCommand(Command::SaveTextFile);
    EXPECT_EQ(ReadFileBytes(folder.File("long.txt")), RenderPlainText(rendered));

    // The view shows the list once it is laid out.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window->textFiller()->Pending(); }, 60000));
    EXPECT_EQ(FromQString(window->textView()->toPlainText()), rendered);
}

}  // namespace
}  // namespace ms
