// The window at its default size with this platform's fonts: every text it
// shows is whole. With MARKSMITH_SCREENSHOT set to a file name, the test
// also saves what the window shows there (docs/screenshot.png is taken so,
// under Xvfb).
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "main_window_fixture.h"
#include "ui/dialogs/about_dialog.h"
#include "ui/window/command_table.h"
#include "ui/dialogs/prefix_dialog.h"
#include "wav_builder.h"

namespace ms::test {
namespace {

// The labels of the README's screenshot: what a real album looks like.
std::string AlbumWithTenCues(const TempFolder& folder)
{
    const char* const labels[] = {"Intro", "Anna - Verse 1", "Anna & Ben - Chorus", "Ben - Verse 2", "Bridge",
                                  "Carl - Solo", "Anna & Ben - Chorus", "Breakdown", "All - Outro", "End"};
    const uint32_t starts[] = {0, 12, 42, 62, 90, 105, 130, 160, 175, 228};
    const uint32_t lengths[] = {0, 30, 20, 28, 0, 25, 22, 0, 40, 0};
    std::vector<CuePointSpec> points;
    std::string adtl;
    for (uint32_t k = 0; k < 10; ++k) {
        points.push_back({k + 1, starts[k] * 44100, starts[k] * 44100});
        adtl += LablChunk(k + 1, labels[k]);
        if (lengths[k] > 0) adtl += LtxtChunk(k + 1, lengths[k] * 44100, "rgn ");
    }
    return WavBuilder()
        .Fmt()
        .Data(SampleBytes(size_t{232} * 44100 * 4))
        .Add(CueChunk(points))
        .Add(ListChunk("adtl", adtl))
        .WriteTo(folder.File("Artist - Album Name.wav"));
}

// A label shows its text whole when its contents are as wide and as high
// as the text's lines.
void ExpectWholeText(const QLabel& label)
{
    const QFontMetrics metrics(label.font());
    const QRect needed = metrics.boundingRect(QRect(0, 0, 10000, 10000), Qt::AlignLeft | Qt::AlignTop, label.text());
    EXPECT_GE(label.contentsRect().width(), needed.width()) << label.objectName().toStdString() << ": "
                                                            << label.text().toStdString();
    EXPECT_GE(label.contentsRect().height(), needed.height()) << label.objectName().toStdString();
}

// Room Qt's item delegate keeps on either side of a cell's text.
int CellMargins(const QTableView& table)
{
    return 2 * (table.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &table) + 1);
}

class LayoutTest : public MainWindowTest {};

TEST_F(LayoutTest, DefaultWindowShowsEveryTextWhole)
{
    Start();
    const QSize defaultSize = window->size();
    window->program().dispatch.OpenFileByExtension(AlbumWithTenCues(folder));
    window->RunCommand(Command::Read);
    window->RunCommand(Command::Write);
    ASSERT_EQ(MessagePanel(), "10 Cues (10 new + 0 existing) have been written to 'Artist - Album Name.wav'");
    EXPECT_EQ(window->size(), defaultSize);

    ExpectWholeText(*window->findChild<QLabel*>(QStringLiteral("StatusBarCueCount")));
    ExpectWholeText(*window->findChild<QLabel*>(QStringLiteral("StatusBarMessage")));
    for (QToolButton* button : window->findChildren<QToolButton*>()) {
        if (!button->isVisible()) continue;
        EXPECT_GE(button->width(), button->sizeHint().width()) << button->objectName().toStdString();
    }

    window->pages()->setCurrentWidget(window->cueTable());
    QTest::qWait(0);
    const QTableView& table = *window->cueTable();
    const QHeaderView& header = *table.horizontalHeader();
    const int headerMargins = 2 * table.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    for (int column = 0; column <= 4; ++column) {
        const QString heading = table.model()->headerData(column, Qt::Horizontal).toString();
        EXPECT_GE(header.sectionSize(column), header.fontMetrics().horizontalAdvance(heading) + headerMargins)
            << heading.toStdString();
        // The number and the times; types, labels and notes are texts read
        // from files, of any length.
        if (column == 1) continue;
        for (int row = 0; row < table.model()->rowCount(); ++row) {
            const QString text = table.model()->index(row, column).data().toString();
            EXPECT_GE(header.sectionSize(column), table.fontMetrics().horizontalAdvance(text) + CellMargins(table))
                << heading.toStdString() << " of row " << row << ": " << text.toStdString();
        }
    }

    if (const QByteArray path = qgetenv("MARKSMITH_SCREENSHOT"); !path.isEmpty()) {
        window->pages()->setCurrentWidget(window->textView());
        QTest::qWait(50);
        EXPECT_TRUE(window->grab().save(QString::fromLocal8Bit(path)));
    }
}

// The skip box is as wide for a long list as for an empty one: the button
// column, and with it the views, keep their size.
TEST_F(LayoutTest, ButtonColumnKeepsItsWidthWhateverTheListLength)
{
    Start("[SETTINGS]\r\nMaxCues=200000\r\n");
    auto* column = window->findChild<QWidget*>(QStringLiteral("Panel1"));
    ASSERT_NE(column, nullptr);
    QTest::qWait(0);  // the player's controls joined the column at start
    const int emptyWidth = column->width();
    const int viewWidth = window->pages()->width();
    window->program().dispatch.OpenFileByExtension(CueListFile("long.clt", 120000));
    QTest::qWait(0);
    EXPECT_EQ(window->findChild<QSpinBox*>(QStringLiteral("UpDownPlay"))->maximum(), 120000);
    EXPECT_EQ(column->width(), emptyWidth);

    EXPECT_EQ(window->pages()->width(), viewWidth);
}

// From 10,000 on a number needs more room than the designed column has.
TEST_F(LayoutTest, TheNumberColumnShowsTheLargestNumberWhole)
{
    Start("[SETTINGS]\r\nMaxCues=200000\r\n");
    window->program().dispatch.OpenFileByExtension(CueListFile("long.clt", 100000));
    window->pages()->setCurrentWidget(window->editPage());
    QTableView& table = *window->cueTable();
    table.scrollToBottom();
    QTest::qWait(0);
    ASSERT_EQ(table.model()->index(table.model()->rowCount() - 1, 0).data().toString(), "100000");
    // What the view itself would make the column to fit the rows in sight.
    EXPECT_GE(table.columnWidth(0), static_cast<const QAbstractItemView&>(table).sizeHintForColumn(0));
}

class WaveformSplitterTest : public MainWindowTest {
protected:
    QWidget* Strip() const { return window->findChild<QWidget*>(QStringLiteral("WaveformStrip")); }
    QSplitter* Splitter() const { return window->findChild<QSplitter*>(QStringLiteral("WaveformSplitter")); }
    double StripShare() const
    {
        const QList<int> sizes = Splitter()->sizes();
        return 100.0 * sizes[0] / (sizes[0] + sizes[1]);
    }
    void Resize(int width, int height)
    {
        window->resize(width, height);
        QTest::qWait(0);
    }
};

TEST_F(WaveformSplitterTest, TheStripKeepsItsShareOfTheHeightAndTheSettingKeepsTheShare)
{
    Start();
    window->program().dispatch.OpenFileByExtension(WavWithTwoCues("take.wav"));
    Resize(900, 600);
    EXPECT_NEAR(StripShare(), 30, 1) << "the default share";
    Resize(1900, 1400);
    EXPECT_NEAR(StripShare(), 30, 1) << "a maximised window gives the strip its share";
    EXPECT_GT(Strip()->height(), 300);
    EXPECT_GE(Splitter()->handleWidth(), 6) << "a handle the mouse can take";

    // The person moves the handle down.
    QSplitterHandle* handle = Splitter()->handle(1);
    const QPoint grip(handle->width() / 2, handle->height() / 2);
    QTest::mousePress(handle, Qt::LeftButton, {}, grip);
    QTest::mouseMove(handle, grip + QPoint(0, 200));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, grip + QPoint(0, 200));
    const double moved = StripShare();
    ASSERT_GT(moved, 40);
    Resize(900, 600);
    EXPECT_NEAR(StripShare(), moved, 1);
    ASSERT_TRUE(window->close());
    const std::string saved = ReadFileBytes(folder.File("marksmith.ini"));
    EXPECT_NE(saved.find("WaveformShare=" + std::to_string(std::lround(moved)) + "\r\n"), std::string::npos)
        << saved;

    window.reset();
    Start(saved);
    Resize(900, 600);
    EXPECT_NEAR(StripShare(), moved, 1);
}

// The pictures are loaded only when drawn; drawn, they are the style's own.
TEST_F(LayoutTest, ButtonsDrawTheStylesPictures)
{
    Start();
    const auto sameImage = [](const QIcon& shown, QStyle::StandardPixmap expected) {
        const QImage image = shown.pixmap(QSize(16, 16)).toImage();
        return !image.isNull() && image == QApplication::style()->standardIcon(expected).pixmap(QSize(16, 16)).toImage();
    };
    for (const ButtonSpec& entry : ToolButtonSpec()) {
        const auto* button = window->findChild<QToolButton*>(QString::fromLatin1(entry.objectName));
        ASSERT_NE(button, nullptr) << entry.objectName;
        EXPECT_TRUE(sameImage(button->icon(), entry.icon)) << entry.objectName;
    }
    QTest::qWait(0);  // the player's controls joined the column at start
    const auto* play = window->findChild<QToolButton*>(QStringLiteral("ButtonPlay"));
    ASSERT_NE(play, nullptr);
    EXPECT_TRUE(sameImage(play->icon(), QStyle::SP_MediaPlay));
    EXPECT_FALSE(sameImage(play->icon(), QStyle::SP_MediaPause));
}

void ExpectEveryTextWhole(const QDialog& dialog)
{
    for (const QLabel* label : dialog.findChildren<QLabel*>()) ExpectWholeText(*label);
    for (const QPushButton* button : dialog.findChildren<QPushButton*>()) {
        const QString text = QString(button->text()).remove(QLatin1Char('&'));
        const int margins = 2 * button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
        EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(text) + margins)
            << button->objectName().toStdString();
        EXPECT_GE(button->height(), button->minimumSizeHint().height()) << button->objectName().toStdString();
    }
    for (const QLineEdit* edit : dialog.findChildren<QLineEdit*>())
        EXPECT_GE(edit->height(), edit->minimumSizeHint().height()) << edit->objectName().toStdString();
    for (const QWidget* child : dialog.findChildren<QWidget*>())
        EXPECT_TRUE(dialog.rect().contains(child->geometry())) << child->objectName().toStdString();
}

// The two dialogs laid out by hand, as designed.
TEST(HandLaidDialogs, EveryTextIsWhole)
{
    TFormPrefix prompt;
    prompt.show();
    ExpectEveryTextWhole(prompt);
    TFormAbout about;
    about.show();
    ExpectEveryTextWhole(about);
}

}  // namespace
}  // namespace ms::test
