// Where dialogs and the help window open over the main window at its default
// size: centred over it, then moved to lie inside the screen's available
// area, and at least as wide as their title with the caption's buttons. With
// MARKSMITH_SCREENSHOT_DIR set, each is also saved there as a picture
// (docs/screenshots is taken so, under Xvfb).
#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "main_window_fixture.h"
#include "modal_dialogs.h"
#include "ui/dialogs/about_dialog.h"
#include "ui/dialogs/burn_dialog.h"
#include "ui/dialogs/display_format_dialog.h"
#include "ui/dialogs/gen_cues_dialog.h"
#include "ui/dialogs/offset_dialog.h"
#include "ui/dialogs/prefix_dialog.h"
#include "ui/dialogs/save_cue_sheet_dialog.h"
#include "ui/dialogs/settings_dialog.h"
#include "ui/help/help_commands.h"
#include "ui/help/help_window.h"

namespace ms::test {
namespace {

MessageAnswer NoQuestions(const UserMessage&, MessageButtons)
{
    ADD_FAILURE() << "no question expected";
    return MessageAnswer::Ok;
}

struct DialogCase {
    const char* picture;
    std::function<std::unique_ptr<QDialog>(QWidget*)> make;
};

const DialogCase kDialogs[] = {
    {"about", [](QWidget* w) { return std::make_unique<TFormAbout>(w); }},
    {"burn", [](QWidget* w) { return std::make_unique<TFormBurn>(w); }},
    {"display-format", [](QWidget* w) { return std::make_unique<TFormDisplayFormat>(NoQuestions, w); }},
    {"generate-cues", [](QWidget* w) { return std::make_unique<TFormGenCues>(w); }},
    {"add-offset", [](QWidget* w) { return std::make_unique<TFormOffset>(w); }},
    {"prefix", [](QWidget* w) { return std::make_unique<TFormPrefix>(w); }},
    {"save-cue-sheet", [](QWidget* w) { return std::make_unique<TFormSaveCueSheet>(NoQuestions, w); }},
    {"settings", [](QWidget* w) { return std::make_unique<TFormSettings>(w); }},
};

void SavePicture(QWidget& shown, const char* name)
{
    const QByteArray folder = qgetenv("MARKSMITH_SCREENSHOT_DIR");
    if (folder.isEmpty()) return;
    QTest::qWait(50);
    const QString file = QDir(QString::fromLocal8Bit(folder)).filePath(QString::fromLatin1(name) + ".png");
    EXPECT_TRUE(shown.grab().save(file)) << file.toStdString();
}

// Inside the screen, centred over the owner wherever the screen allows it,
// and wide enough for the title text and the caption's close box.
void ExpectPlacedOver(const QWidget& shown, const QWidget& owner)
{
    const QRect frame = shown.frameGeometry();
    const QRect screen = owner.screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(frame)) << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                        << frame.height();
    const QRect over = owner.frameGeometry();
    const int centredLeft = over.left() + (over.width() - frame.width()) / 2;
    if (centredLeft >= screen.left() && centredLeft + frame.width() <= screen.right() + 1)
        EXPECT_EQ(frame.left(), centredLeft);
    const QFontMetrics title(QFontDatabase::systemFont(QFontDatabase::TitleFont));
    EXPECT_GE(frame.width(), title.horizontalAdvance(shown.windowTitle()) + 2 * title.height())
        << shown.windowTitle().toStdString();
}

class DialogPlacementTest : public MainWindowTest {
protected:
    // The default window at the screen's top left corner, where a dialog
    // taller than the window would stick out above the screen.
    void StartAtCorner()
    {
        Start();
        window->move(window->screen()->availableGeometry().topLeft());
        QTest::qWait(0);
    }
};

TEST_F(DialogPlacementTest, EveryDialogOpensOverTheWindowInsideTheScreen)
{
    StartAtCorner();
    for (const DialogCase& c : kDialogs) {
        SCOPED_TRACE(c.picture);
        std::unique_ptr<QDialog> dialog = c.make(window.get());
        dialog->show();
        QTest::qWait(0);
        ExpectPlacedOver(*dialog, *window);
        SavePicture(*dialog, c.picture);
        dialog->reject();
    }
}

TEST_F(DialogPlacementTest, HelpWindowOpensOverTheWindowInsideTheScreen)
{
    StartAtCorner();
    ShowManual(*window);
    auto* help = window->findChild<QWidget*>(QStringLiteral("HelpWindow"));
    ASSERT_NE(help, nullptr);
    QTest::qWait(0);
    ExpectPlacedOver(*help, *window);
    if (auto* manual = dynamic_cast<HelpWindow*>(help)) {
        manual->findChild<QLineEdit*>(QStringLiteral("EditFindManual"))->setText(QStringLiteral("Recent Files"));
        EXPECT_TRUE(manual->FindInManual(QStringLiteral("Recent Files")));
    }
    SavePicture(*help, "help-search");
}

}  // namespace
}  // namespace ms::test
