// The window's text output commands on a long list: the view holds only the
// lines it shows, yet they give the whole text.
#include <QApplication>
#include <QClipboard>
#include <gtest/gtest.h>

#include "core/cue_render.h"
#include "files/rtf_writer.h"
#include "main_window_fixture.h"
#include "ui/common/text_codec.h"

namespace ms {
namespace {

using test::ChooseTypeAndName;
using test::MainWindowTest;
using test::ReadFileBytes;
using test::WhenFileDialogOpens;

// Renders the loaded cues once more through RenderCueList and holds that string as the reference:
// the clipboard and the selection must equal it unchanged, the saved file must equal what
// RenderPlainText makes of it.
TEST_F(MainWindowTest, CopyAndSaveGiveTheWholeTextOfALongList)
{
    constexpr int kCues = 130000;
    Start("[SETTINGS]\r\nMaxCues=" + std::to_string(kCues) + "\r\n");
    window->program().dispatch.OpenFileByExtension(CueListFile("long.clt", kCues));
    const Workspace& workspace = window->workspace();
    const std::string rendered = RenderCueList(workspace.state().CueArray(), workspace.CurrentRenderContext()).Text;
    // At least 130001 lines must be there; a shorter list ends the test here, since the
    // comparisons below would no longer cover a long text.
    ASSERT_GT(window->textView()->LineCount(), kCues);

    window->RunCommand(Command::CopyAll);
    EXPECT_EQ(QApplication::clipboard()->text(), ToQString(rendered));
    EXPECT_EQ(MessagePanel(), "Contents of text window have been copied to clipboard");
    EXPECT_TRUE(window->textView()->HasSelection()) << "Copy all selects the whole view";
    EXPECT_EQ(window->textView()->SelectedText(), ToQString(rendered));

    // Set up before the command that opens the dialog. The name is given as "long" but read back
    // as long.txt, so the extension has to be added on the way.
    WhenFileDialogOpens([this](QFileDialog& dialog) { ChooseTypeAndName(dialog, 2, ToQString(folder.File("long"))); });
    window->RunCommand(Command::SaveTextFile);
    EXPECT_EQ(ReadFileBytes(folder.File("long.txt")), RenderPlainText(rendered));
}

}  // namespace
}  // namespace ms
