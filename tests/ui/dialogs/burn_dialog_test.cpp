// The burn dialog on its own: OK only with a program, the default template,
// and the program chooser that strips the quotes of the path it proposes.
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "modal_dialogs.h"
#include "temp_folder.h"
#include "ui/dialogs/burn_dialog.h"

namespace ms {
namespace {

using namespace ms::test;

TEST(BurnDialog, OkNeedsAProgramAndDefaultRestoresTheQuotedPlaceholder)
{
    TFormBurn dialog;
    // An empty path with parameters already set: OK has to depend on the path alone.
    dialog.SetValues({"", "--eject %s"});
    dialog.show();
    auto* ok = Child<QPushButton>(dialog, "ButtonOK");
    EXPECT_FALSE(ok->isEnabled());
    Type(dialog, "EditPath", QStringLiteral("/usr/bin/cdrdao"));
    EXPECT_TRUE(ok->isEnabled());
    Press(dialog, "Default");
    // Default replaces the parameters and leaves the typed path. The quotes around %s keep a file
    // name with spaces in one piece.
    EXPECT_EQ(dialog.Values(), (BurnValues{"/usr/bin/cdrdao", "\"%s\""}));
    Child<QLineEdit>(dialog, "EditPath")->clear();
    // OK follows each change of the field, so clearing it disables the button again.
    EXPECT_FALSE(ok->isEnabled());
    Press(dialog, "ButtonCancel");
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST(BurnDialog, BrowseOpensOnTheUnquotedPathAndQuotesThePick)
{
    TempFolder folder;
    // The space in the name makes the quoting matter.
    const std::string current = folder.File("old burner");
    const std::string picked = folder.File("new burner");
    for (const auto& program : {current, picked}) {
        WriteFileBytes(program, "#!/bin/sh\n");
        ::chmod(program.c_str(), 0755);
    }
    TFormBurn dialog;
    // Spaces outside the quotes must be stripped together with the quotes before the chooser can
    // find the file.
    dialog.SetValues({"  \"" + current + "\"  ", "\"%s\""});
    QString proposed;
    QStringList filters;
    // Set up before the press, because the checks right after the press read what this callback
    // captured from the open chooser.
    WhenModal<QFileDialog>(dialog, [&](QFileDialog& chooser) {
        proposed = chooser.selectedFiles().value(0);
        filters = chooser.nameFilters();
        EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Select executable file of burning software..."));
        ChooseFile(chooser, QString::fromStdString(picked));
    });
    Press(dialog, "ButtonBrowse");
    EXPECT_EQ(proposed, QString::fromStdString(current));
    EXPECT_EQ(filters, (QStringList{"Programs (*)", "All files (*)"}));
    // The pick comes back in quotes without the outer spaces of the old value.
    EXPECT_EQ(dialog.Values().ApplPath, "\"" + picked + "\"");
}

TEST(BurnDialog, BrowseWithoutAPathStartsAmongInstalledPrograms)
{
    TFormBurn dialog;
    QString startFolder;
    WhenModal<QFileDialog>(dialog, [&](QFileDialog& chooser) {
        startFolder = chooser.directory().absolutePath();
        // Leaving the chooser without a pick must keep the path as it was, here empty.
        chooser.reject();
    });
    Press(dialog, "ButtonBrowse");
    // With no path to open on, the chooser falls back to the folder of installed programs.
    EXPECT_EQ(startFolder, QStringLiteral("/usr/bin"));
    EXPECT_EQ(dialog.Values().ApplPath, "");
}

}  // namespace
}  // namespace ms
