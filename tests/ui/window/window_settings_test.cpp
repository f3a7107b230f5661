// The window takes its bounds, column widths, font and colours from the
// settings at start and gives bounds and widths back before the save at
// exit. The table keeps its place through edits.

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include "main_window_fixture.h"
#include "ui/common/font_scale.h"

namespace ms::test {
namespace {

std::string SettingsFile(bool restoreWindow)
{
    return std::string("[SETTINGS]\r\n") + "RestWinPos=" + (restoreWindow ? "1" : "0") +
           "\r\nSaveOnExit=1\r\n"
           "WindowPosLeft=40\r\nWindowPosTop=30\r\nWindowWidth=700\r\nWindowHeight=520\r\nWindowState=0\r\n"
           "ColWidth0=31\r\nColWidth1=41\r\nColWidth2=51\r\nColWidth3=61\r\nColWidth4=71\r\nColWidth5=81\r\n"
           "ColWidth6=91\r\n"
           "FontName=DejaVu Serif\r\nFontSize=13\r\nFontColor=255\r\nBackgroundColor=-2147483633\r\n";
}

std::vector<int> ColumnWidths(const QTableView& table)
{
    std::vector<int> widths;
    for (int column = 0; column < 7; ++column) widths.push_back(table.horizontalHeader()->sectionSize(column));
    return widths;
}

TEST_F(MainWindowTest, StartsWithTheStoredBoundsWidthsAndFont)
{
    Start(SettingsFile(true));
    EXPECT_EQ(window->geometry(), QRect(40, 30, 700, 520));
    EXPECT_EQ(ColumnWidths(*window->cueTable()), (std::vector<int>{31, 41, 51, 61, 71, 81, 91}));
    for (QWidget* view : {static_cast<QWidget*>(window->textView()), static_cast<QWidget*>(window->cueTable())}) {
        EXPECT_EQ(view->font().family(), "DejaVu Serif");
        EXPECT_EQ(view->font().pointSize(), 13);
        EXPECT_EQ(view->palette().color(QPalette::Text), QColor(255, 0, 0));
        // System colour 15, the button face.
        EXPECT_EQ(view->palette().color(QPalette::Base), QPalette().color(QPalette::Button));
    }
}

// The designed size grows with the window's font, so that its texts stay
// whole with the fonts of this platform.
TEST_F(MainWindowTest, WithoutRestoreTheWindowKeepsItsDefaultSize)
{
    Start(SettingsFile(false));
    EXPECT_EQ(window->size(), ScaledSize({569, 446}, window->font()));
    EXPECT_GE(window->width(), 569);
    EXPECT_GE(window->height(), 446);
    EXPECT_EQ(ColumnWidths(*window->cueTable()), (std::vector<int>{31, 41, 51, 61, 71, 81, 91}));
}

TEST_F(MainWindowTest, ExitWritesBoundsAndWidthsBackEvenWithoutRestore)
{
    Start(SettingsFile(false));
    window->setGeometry(60, 50, 640, 480);
    window->cueTable()->horizontalHeader()->resizeSection(5, 222);
    ASSERT_TRUE(window->close());
    const std::string saved = ReadFileBytes(folder.File("marksmith.ini"));
    for (const char* line : {"WindowPosLeft=60\r\n", "WindowPosTop=50\r\n", "WindowWidth=640\r\n",
                             "WindowHeight=480\r\n", "ColWidth5=222\r\n", "ColWidth6=91\r\n",
                             "BackgroundColor=-2147483633\r\n"})
        EXPECT_NE(saved.find(line), std::string::npos) << line << " missing from\n" << saved;
}

// A run that never shows the Edit tab (a batch run with -x) never builds
// the table; the widths it read are the widths it writes.
TEST_F(MainWindowTest, ExitWithoutTheTableShownWritesTheWidthsAsRead)
{
    Start(SettingsFile(true));
    ASSERT_TRUE(window->close());
    const std::string saved = ReadFileBytes(folder.File("marksmith.ini"));
    for (const char* line : {"ColWidth0=31\r\n", "ColWidth1=41\r\n", "ColWidth2=51\r\n", "ColWidth3=61\r\n",
                             "ColWidth4=71\r\n", "ColWidth5=81\r\n", "ColWidth6=91\r\n", "WindowWidth=700\r\n"})
        EXPECT_NE(saved.find(line), std::string::npos) << line << " missing from\n" << saved;
}

TEST_F(MainWindowTest, EditsKeepTheTablesPlaceANewListKeepsItsRow)
{
    Start();
    window->resize(700, 500);
    window->pages()->setCurrentWidget(window->editPage());
    window->program().dispatch.OpenFileByExtension(CueListFile("long.clt", 300));
    QTableView& table = *window->cueTable();
    table.selectRow(150);
    table.verticalScrollBar()->setValue(140);

    std::vector<CUEARRAY> shorter = window->workspace().state().CueArray().ToVector();
    shorter.resize(120);
    window->workspace().ReplaceCueList(std::move(shorter));
    window->workspace().RenderCueList(true);
    EXPECT_EQ(table.currentIndex().row(), 119);
    EXPECT_EQ(table.verticalScrollBar()->value(), std::min(119, table.verticalScrollBar()->maximum()));
    EXPECT_EQ(table.selectionModel()->selectedRows().size(), 1);

    table.selectRow(60);
    table.verticalScrollBar()->setValue(55);
    window->workspace().RenderCueList(true);
    EXPECT_EQ(table.currentIndex().row(), 60);
    EXPECT_EQ(table.verticalScrollBar()->value(), 55);

    // Renderings that are not edits leave the table on its row, within the
    // rows the new list has.
    window->program().dispatch.OpenFileByExtension(CueListFile("other.clt", 200));
    EXPECT_EQ(table.currentIndex().row(), 60);
    window->program().dispatch.OpenFileByExtension(CueListFile("short.clt", 30));
    EXPECT_EQ(table.currentIndex().row(), 29);
    EXPECT_EQ(table.selectionModel()->selectedRows().size(), 1);
}

TEST_F(MainWindowTest, ARenderedListReplacesTheWelcomeAndStopsWrapping)
{
    Start();
    EXPECT_TRUE(window->textView()->Text().startsWith("Welcome to MarkerSmith"));
    EXPECT_TRUE(window->textView()->WrapsLines());
    window->program().dispatch.OpenFileByExtension(CueListFile("set.clt", 1));
    EXPECT_FALSE(window->textView()->WrapsLines());
    EXPECT_EQ(window->textView()->Text().toStdString(), window->workspace().textLines().WholeText());
    EXPECT_EQ(window->ShownText(), window->workspace().textLines().WholeText());
}

}  // namespace
}  // namespace ms::test
