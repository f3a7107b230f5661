// The generate dialog's "At silences" page in the window, on a recording of four tracks: the
// count and the dashed preview on the waveform follow the options, OK is one undo step, Cancel
// leaves everything as it was.

#include <QAction>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QTabWidget>
#include <QTest>

#include "list_dump.h"
#include "main_window_fixture.h"
#include "modal_dialogs.h"
#include "tracks_recording.h"
#include "ui/dialogs/gen_cues_dialog.h"
#include "ui/waveform/waveform_strip.h"

namespace ms::test {
namespace {

const RecordingFormat kStereo{"16-bit stereo", 1, 16, 2, 8000};

class SilenceCuesWindowTest : public MainWindowTest {
protected:
    // The recording selected with its waveform made, and a list of two cues of the person's own.
    void StartWithRecording()
    {
        Start();
        window->resize(900, 600);
        const std::string wav = folder.File("take.wav");
        WriteFileBytes(wav, MakeTracksRecording(kStereo).Wav);
        window->program().dispatch.OpenFileByExtension(wav);
        ASSERT_TRUE(QTest::qWaitFor([this] { return Strip()->summary() && !Strip()->Summarising(); }));
        Workspace& ws = window->workspace();
        ws.SetListSampleRate(8000);
        ws.ReplaceCueList({CUEARRAY{4000, 0, 0, "mine", "a note", "beat"}, CUEARRAY{9000, 800, 0, "two", "", "rgn"}});
        ws.FinishStep("Edit");
        ws.RenderCueList();
    }
    void TearDown() override
    {
        MainWindowTest::TearDown();
        window.reset();
    }

    WaveformStrip* Strip() const { return window->findChild<WaveformStrip*>(QStringLiteral("WaveformStrip")); }
    const WorkingState& State() const { return window->workspace().state(); }

    // Shows the page and waits until its count reads `count`.
    static bool ShowPage(QWidget& dialog, const QString& count)
    {
        Child<QTabWidget>(dialog, "TabControlGenerate")->setCurrentIndex(1);
        return WaitForCount(dialog, count);
    }
    // Waits until the page's count reads `count`; otherwise fails the test and cancels the dialog,
    // so that the test ends.
    static bool WaitForCount(QWidget& dialog, const QString& count)
    {
        auto* label = Child<QLabel>(dialog, "LabelSilenceCount");
        if (QTest::qWaitFor([&] { return label->text().startsWith(count); })) return true;
        ADD_FAILURE() << "the count reads \"" << label->text().toStdString() << "\", not \"" << count.toStdString()
                      << "\"";
        Press(dialog, "ButtonCancel");
        return false;
    }
    // Whether the strip shows the preview's dashed colour in the pixel column of `frame`.
    bool PreviewDrawnAt(int64_t frame) const
    {
        const QImage picture = Strip()->grab().toImage();
        const int x = Strip()->XOfFileFrame(static_cast<double>(frame));
        for (int y = 0; y < picture.height(); ++y)
            if (picture.pixelColor(x, y) == QColor(0x00, 0x8a, 0x5c)) return true;
        return false;
    }
};

TEST_F(SilenceCuesWindowTest, OptionsChangeCountAndPreviewAndOkIsOneUndoStep)
{
    StartWithRecording();
    const std::string before = Dump(State());
    const size_t place = window->workspace().history().Place();
    std::vector<size_t> previewSizes;
    bool drawn = false;
    WhenModal<TFormGenCues>(*window, [&](QWidget& dialog) {
        if (!ShowPage(dialog, QStringLiteral("4 cues, shortest gap 2.500 s"))) return;
        previewSizes.push_back(Strip()->previewCues().size());
        drawn = PreviewDrawnAt(Strip()->previewCues().at(1).Begin);
        Type(dialog, "EditMinTrack", QStringLiteral("11.5"));
        if (!WaitForCount(dialog, QStringLiteral("2 cues"))) return;
        previewSizes.push_back(Strip()->previewCues().size());
        Type(dialog, "EditMinTrack", QStringLiteral("10"));
        if (!WaitForCount(dialog, QStringLiteral("4 cues"))) return;
        Press(dialog, "ButtonOK");
    });
    answers.push_back(QMessageBox::Yes);
    window->RunCommand(Command::GenerateCues);

    EXPECT_EQ(previewSizes, (std::vector<size_t>{4, 2}));
    EXPECT_TRUE(drawn) << "the proposed cue is drawn on the waveform";
    EXPECT_TRUE(Strip()->previewCues().empty()) << "the preview goes with the dialog";
    ASSERT_EQ(State().CueCount(), 4);
    EXPECT_EQ(State().CueArray()[0].Label, "Track 1");
    EXPECT_EQ(MessagePanel(), "4 cues placed, shortest gap 2.500 s");
    EXPECT_EQ(window->workspace().history().Place(), place + 1);

    Action("MenuUndo")->trigger();
    EXPECT_EQ(Dump(State()), before);
    EXPECT_EQ(window->workspace().history().Place(), place);
}

TEST_F(SilenceCuesWindowTest, CancelLeavesListHistoryTitleAndWaveformAsTheyWere)
{
    StartWithRecording();
    const std::string before = Dump(State());
    const size_t steps = window->workspace().history().StepCount();
    const QString title = window->windowTitle();
    size_t previewed = 0;
    int64_t previewFrame = 0;
    WhenModal<TFormGenCues>(*window, [&](QWidget& dialog) {
        if (!ShowPage(dialog, QStringLiteral("4 cues"))) return;
        Child<QCheckBox>(dialog, "CheckBoxAddToList")->setChecked(true);
        previewed = Strip()->previewCues().size();
        previewFrame = Strip()->previewCues().at(1).Begin;
        Press(dialog, "ButtonCancel");
    });
    window->RunCommand(Command::GenerateCues);

    EXPECT_EQ(previewed, 4u);
    EXPECT_TRUE(Strip()->previewCues().empty());
    EXPECT_FALSE(PreviewDrawnAt(previewFrame));
    EXPECT_EQ(Dump(State()), before);
    EXPECT_EQ(window->workspace().history().StepCount(), steps);
    EXPECT_TRUE(window->workspace().CueListEdited());
    EXPECT_EQ(window->windowTitle(), title);
    EXPECT_TRUE(boxes.empty());
}

}  // namespace
}  // namespace ms::test
