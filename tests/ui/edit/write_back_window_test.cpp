// Reading a WAV file's cues in the window, changing the list and writing it back with the keys a
// person uses: the file then holds the list, no more and no less.

#include <QComboBox>
#include <QTableView>
#include <QTest>

#include "main_window_fixture.h"
#include "riff/wav_cue_reader.h"
#include "ui/edit/cue_table_model.h"
#include "wav_builder.h"

namespace ms::test {
namespace {

constexpr uint32_t kRate = 44100;

// Keys go through the window's own shortcuts for reading and writing, while results are checked by
// parsing the file again, so a list that is right only in memory fails.
class WriteBackWindowTest : public MainWindowTest {
protected:
    std::string path;

    // Plain markers, as most editors and libsndfile write them: points and labels, no `ltxt`.
    void StartWithPlainMarkers()
    {
        Start();
        path = folder.File("take.wav");
        WriteFileBytes(path, PlainMarkerWav({"Intro", "Click", "Verse"}, kRate, 4));
        window->program().dispatch.OpenFileByExtension(path);
        Activate();
        // Opening the file does not fill the list here; Ctrl+R reads the cues, and the window must
        // be active first for the shortcut to reach it.
        QTest::keyClick(window.get(), Qt::Key_R, Qt::ControlModifier);
        ASSERT_EQ(CueCountPanel(), "3 Cues loaded");
    }
    std::vector<std::string> LabelsInFile() const
    {
        std::vector<std::string> labels;
        for (const CUEARRAY& cue : ReadWavCueFile(path, {}).Cues) labels.push_back(cue.Label.str());
        return labels;
    }
    void Write() { QTest::keyClick(window.get(), Qt::Key_W, Qt::ControlModifier); }
};

TEST_F(WriteBackWindowTest, PlainMarkersShowAsBasicAndWritingTwiceChangesNothingMore)
{
    StartWithPlainMarkers();
    QAbstractItemModel* table = window->cueTable()->model();
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(table->index(row, static_cast<int>(CueColumn::Type)).data().toString().toStdString(), "Basic") << row;
    // The lookup is dereferenced unchecked, so the Edit tab's contents must exist by now; the
    // cueTable() call above has to stay ahead of it.
    EXPECT_EQ(window->findChild<QComboBox*>("ComboBoxCueType")->currentText().toStdString(), "Basic");
    EXPECT_EQ(LineHolding(*window->textView(), "unknown"), -1);

    Write();
    EXPECT_EQ(MessagePanel().toStdString(), "3 Cues (3 new + 0 existing) have been written to 'take.wav'");
    const std::string afterFirst = ReadFileBytes(path);
    Write();
    EXPECT_EQ(MessagePanel().toStdString(), "3 Cues (3 new + 0 existing) have been written to 'take.wav'");
    // Both writes report the same counts, so the message cannot tell a clean rewrite from cues
    // piling up; comparing the bytes can.
    EXPECT_TRUE(ReadFileBytes(path) == afterFirst);
    EXPECT_EQ(LabelsInFile(), (std::vector<std::string>{"Intro", "Click", "Verse"}));
}

TEST_F(WriteBackWindowTest, ARowDeletedInTheTableStaysDeletedInTheFile)
{
    StartWithPlainMarkers();
    window->pages()->setCurrentWidget(window->editPage());
    // Row 1 is "Click", the middle cue, so the labels read back later show that both neighbours
    // survive.
    window->cueTable()->selectRow(1);
    window->cueTable()->setFocus();
    Activate();
    QTest::keyClick(window->cueTable(), Qt::Key_Delete);
    ASSERT_EQ(CueCountPanel(), "2 Cues loaded");

    Write();
    // The file held three cues and the list now has two, hence two written and one removed.
    EXPECT_EQ(MessagePanel().toStdString(), "2 Cues (2 new + 0 existing, 1 removed) have been written to 'take.wav'");
    EXPECT_EQ(LabelsInFile(), (std::vector<std::string>{"Intro", "Verse"}));
    EXPECT_EQ(window->windowTitle().toStdString(), "take.wav - MarkerSmith 1.7");
    // No answer was queued, so a question would also have failed in the responder.
    EXPECT_TRUE(boxes.empty());
}

}  // namespace
}  // namespace ms::test
