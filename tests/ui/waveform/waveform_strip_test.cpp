// The waveform strip in the window as the person uses it: dragging a cue or
// with Shift a whole range, Escape, clicking near a cue, the table and the
// strip following each other, the keys with the focus or the mouse on the
// strip, the wheel, Ins, the right-click menu and double click on the strip, and the View menu's
// toggle with its setting.

#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSplitter>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include "fake_audio_output.h"
#include "main_window_fixture.h"
#include "ui/waveform/waveform_strip.h"
#include "wav_builder.h"

namespace ms::test {
namespace {

// Drives the main window with synthetic mouse, wheel and key events, then compares the strip with
// the cue table, the cue list, the undo history, the title and the message panel. The fixture
// writes a small WAV with two points and a range, opens and reads it, and waits until the strip
// has finished summarising before a test acts. Positions are given in file frames and turned into
// pixels by X(), so expectations hold at whatever scale the strip has, with a tolerance of a pixel
// or so. At 1000 frames a second a frame number is also a time in milliseconds.
constexpr int32_t kRate = 1000;
constexpr int32_t kFrames = 10000;

class WaveformStripTest : public MainWindowTest {
protected:
    FakeAudioOutput output;

    // A 10 s stereo file at 1000 frames a second, read into the list:
    // "Intro" at 2 s, "Verse" from 5 s to 7 s, "Outro" at 8 s.
    void StartWithFile(const std::string& settings = {})
    {
        Start(settings);
        // A fixed window size, because the tests drag by fixed pixel counts and how many frames
        // those cover depends on the strip's width.
        window->resize(900, 600);
        // Two channels of 16 bits make 4 bytes a frame, so 10000 frames need 40000 bytes of data.
        // Only cue 2 gets an ltxt length: 5000 + 2000 puts the end of "Verse" at 7000, while the
        // other two stay points with length 0.
        const std::string wav = WavBuilder()
                                    .Fmt({1, 2, kRate, 16})
                                    .Data(SampleBytes(size_t{kFrames} * 4))
                                    .Add(CueChunk({{1, 2000, 2000}, {2, 5000, 5000}, {3, 8000, 8000}}))
                                    .Add(ListChunk("adtl", LablChunk(1, "Intro") + LablChunk(2, "Verse") +
                                                               LablChunk(3, "Outro") + LtxtChunk(2, 2000, "rgn ")))
                                    .WriteTo(folder.File("song.wav"));
        window->program().dispatch.OpenFileByExtension(wav);
        window->RunCommand(Command::Read);
        // A failed ASSERT leaves only this helper, not the test that called it, so later failures
        // in the same test can be mere consequences of this one.
        ASSERT_EQ(CueCountPanel(), "3 Cues loaded");
        // qWaitFor keeps the event loop running while it polls, so the summary can finish. A test
        // that went on earlier would act on a strip still busy with the file.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !Strip()->Summarising(); }));
        QApplication::processEvents();
    }

    // The tests attach output to the window's player, and members of this class are destroyed
    // before those of the base. Resetting the window here makes the player go while output still
    // exists.
    void TearDown() override
    {
        MainWindowTest::TearDown();
        window.reset();
    }

    // Looked up by object name at each call instead of being kept, so it still finds the right
    // strip after a test has replaced the window.
    WaveformStrip* Strip() const { return window->findChild<WaveformStrip*>(QStringLiteral("WaveformStrip")); }
    int X(double frame) const { return Strip()->XOfFileFrame(frame); }
    int Y() const { return Strip()->height() / 2; }
    double FramesPerPixel() const { return Strip()->viewport().FramesPerPixel(); }
    // Returns a reference into the live cue array. Copy the cue if its values are needed after an
    // edit.
    const CUEARRAY& CueAt(int index) const
    {
        return window->workspace().state().CueArray().at(static_cast<size_t>(index));
    }
    int UndoSteps() const { return static_cast<int>(window->workspace().history().Place()); }

    // Presses and moves but leaves the button down, so a caller can press Escape before the
    // release. Multiplying before dividing makes the last step land exactly on toX: 25 pixels go
    // 6, 12, 18, 25.
    void Drag(int fromX, int toX)
    {
        QTest::mousePress(Strip(), Qt::LeftButton, {}, QPoint(fromX, Y()));
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(Strip(), QPoint(fromX + (toX - fromX) * step / 4, Y()));
    }
    // Qt counts 120 units of angle for one wheel notch, so 3 notches send 360 and a negative count
    // turns the wheel towards the person.
    void Wheel(int x, int notches, Qt::KeyboardModifiers modifiers)
    {
        const QPointF at(x, Y());
        QWheelEvent event(at, Strip()->mapToGlobal(at), {}, QPoint(0, 120 * notches), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(Strip(), &event);
    }
};

TEST_F(WaveformStripTest, DraggingACueMovesItByThePixelsDraggedAndOneUndoPutsItBack)
{
    struct Case {
        const char* name;
        int cue;
        int32_t edgeFrame;
        int pixels;
        bool endEdge;
    };
    // Cue is the zero-based row and edgeFrame the edge that is grabbed. Each case ends with an
    // undo, so the next one starts from the positions in the file again.
    const Case cases[] = {
        {"a point to the right", 0, 2000, 60, false},
        {"a point to the left", 2, 8000, -40, false},
        {"a range's begin, its end staying", 1, 5000, 25, false},
        {"a range's end, its begin staying", 1, 7000, -30, true},
    };
    StartWithFile();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy on purpose: the drag changes the array that CueAt refers to.
        const CUEARRAY before = CueAt(c.cue);
        const int steps = UndoSteps();
        Drag(X(c.edgeFrame), X(c.edgeFrame) + c.pixels);
        QTest::mouseRelease(Strip(), Qt::LeftButton, {}, QPoint(X(c.edgeFrame) + c.pixels, Y()));

        const double expected = c.edgeFrame + c.pixels * FramesPerPixel();
        // For a range's end the edge is Begin + Length, here 5000 + 2000 = 7000. The sum is made
        // in 64 bits, so it can't overflow the 32-bit fields.
        const int64_t edge = c.endEdge ? int64_t{CueAt(c.cue).Begin} + CueAt(c.cue).Length : CueAt(c.cue).Begin;
        EXPECT_NEAR(static_cast<double>(edge), expected, FramesPerPixel());
        // The edge that was not dragged has to stay. Moving the begin of "Verse" right by some
        // frames must therefore shorten Length by as many. Points have no second edge and skip
        // both checks.
        if (c.endEdge) {
            EXPECT_EQ(CueAt(c.cue).Begin, before.Begin);
        } else if (before.Length > 0) {
            EXPECT_EQ(int64_t{CueAt(c.cue).Begin} + CueAt(c.cue).Length, int64_t{before.Begin} + before.Length);
        }
        EXPECT_EQ(UndoSteps(), steps + 1) << "one edit";
        EXPECT_EQ(window->windowTitle(), "song.wav* - MarkerSmith 1.7");

        Action("MenuUndo")->trigger();
        EXPECT_EQ(CueAt(c.cue).Begin, before.Begin);
        EXPECT_EQ(CueAt(c.cue).Length, before.Length);
        // The star has to go again with the undo, since the list is back to what was loaded.
        EXPECT_EQ(window->windowTitle(), "song.wav - MarkerSmith 1.7");
    }
}

TEST_F(WaveformStripTest, EscapeCancelsADrag)
{
    StartWithFile();
    const int steps = UndoSteps();
    Drag(X(2000), X(2000) + 80);
    QTest::keyClick(Strip(), Qt::Key_Escape);
    // The button is still down after Escape. Its release at the dragged place must not bring the
    // cancelled move back as an edit.
    QTest::mouseRelease(Strip(), Qt::LeftButton, {}, QPoint(X(2000) + 80, Y()));
    EXPECT_EQ(CueAt(0).Begin, 2000);
    EXPECT_EQ(UndoSteps(), steps);
    EXPECT_EQ(window->windowTitle(), "song.wav - MarkerSmith 1.7");
}

TEST_F(WaveformStripTest, AClickSelectsTheNearestCueWithinAFewPixelsAndTheTableFollows)
{
    struct Case {
        const char* name;
        double frame;
        int offset;
        int expectedRow;
    };
    // The order matters: the last case clicks 1500 frames from the nearest cues, and its row 1 is
    // the selection left by the case before it.
    const Case cases[] = {
        {"on a point", 8000, 0, 2},
        {"beside a point", 2000, 3, 0},
        {"on a range's end", 7000, -2, 1},
        {"far from any cue: the selection stays", 3500, 0, 1},
    };
    StartWithFile();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTest::mouseClick(Strip(), Qt::LeftButton, {}, QPoint(X(c.frame) + c.offset, Y()));
        EXPECT_EQ(window->cueTable()->currentIndex().row(), c.expectedRow);
        EXPECT_EQ(Strip()->selectedCue(), c.expectedRow);
        EXPECT_EQ(window->findChild<QLineEdit*>(QStringLiteral("EditCueLabel"))->text(),
                  QString::fromStdString(CueAt(c.expectedRow).Label.str()));
    }
}

TEST_F(WaveformStripTest, SelectingARowScrollsTheStripToThatCue)
{
    StartWithFile();
    // Zooming to "Intro" pushes "Outro" out of view. Without this the strip might show frame 8000
    // already and the test would pass with no scrolling.
    Strip()->ZoomToCue(0);
    const WaveformViewport& view = Strip()->viewport();
    ASSERT_LT(view.FirstFrame() + view.VisibleFrames(), 8000) << "the last cue starts out of view";
    window->cueTable()->selectRow(2);
    EXPECT_GE(8000, view.FirstFrame());
    EXPECT_LT(8000, view.FirstFrame() + view.VisibleFrames());
    EXPECT_EQ(Strip()->selectedCue(), 2);
}

TEST_F(WaveformStripTest, ZoomKeysAndTheWheelZoomAroundTheMouse)
{
    StartWithFile();
    // A reference, so each later call reads the viewport as it is after the latest zoom or scroll.
    const WaveformViewport& view = Strip()->viewport();
    const double whole = view.VisibleFrames();
    const int mouseX = X(4000);
    // The zoom keys carry no position of their own, so the mouse has to be placed before the first
    // key is pressed.
    QTest::mouseMove(Strip(), QPoint(mouseX, Y()));
    Strip()->setFocus();

    QTest::keyClick(Strip(), Qt::Key_Plus);
    EXPECT_NEAR(view.VisibleFrames(), whole / 1.5, 1);
    EXPECT_NEAR(view.FrameAtX(mouseX), 4000, 2 * view.FramesPerPixel()) << "the frame under the mouse stays";
    Wheel(mouseX, 3, Qt::ControlModifier);
    // The factors multiply: one key press divides the visible frames by 1.5 and each notch with
    // Ctrl by 1.25. Starting from 10000 frames that gives about 6667 and then about 3413.
    EXPECT_NEAR(view.VisibleFrames(), whole / 1.5 / std::pow(1.25, 3), 1);
    EXPECT_NEAR(view.FrameAtX(mouseX), 4000, 2 * view.FramesPerPixel());

    const double first = view.FirstFrame();
    // One notch towards the person moves the view on by a tenth of what it shows, and the zoom
    // stays as it is.
    Wheel(mouseX, -1, Qt::NoModifier);
    EXPECT_NEAR(view.FirstFrame(), first + 0.1 * view.VisibleFrames(), 1) << "the wheel alone scrolls";

    // Far more presses than needed: the zoom so far is about 2.9 times, and twelve presses would
    // undo about 130 times. The surplus shows that zooming out stops at the whole file.
    for (int i = 0; i < 12; ++i) QTest::keyClick(Strip(), Qt::Key_Minus);
    EXPECT_TRUE(view.ShowsWholeFile());
    EXPECT_EQ(view.FirstFrame(), 0);
}

TEST_F(WaveformStripTest, InsAddsACueWhereTheMousePoints)
{
    StartWithFile();
    QTest::mouseMove(Strip(), QPoint(X(3000), Y()));
    Strip()->setFocus();
    QTest::keyClick(Strip(), Qt::Key_Insert);
    ASSERT_EQ(window->workspace().state().CueCount(), 4);
    // The new cue gets index 1 because 3000 lies between 2000 and 5000: the list stays in order of
    // time. The message counts from one and so says "Cue 2".
    EXPECT_NEAR(CueAt(1).Begin, 3000, FramesPerPixel());
    EXPECT_EQ(CueAt(1).Label, "New Cue");
    EXPECT_EQ(MessagePanel(), "Cue 2 has been added.");
    EXPECT_EQ(window->cueTable()->currentIndex().row(), 1);
}

TEST_F(WaveformStripTest, TheRightClickMenuOffersItsEntriesAndAddsACueWhereItWasOpened)
{
    StartWithFile();
    const int32_t selectedBefore = Strip()->selectedCue();
    QStringList captions;
    bool zoomToCueEnabled = false;
    // Queued before the menu is opened, because the results are checked as soon as sendEvent
    // returns. The lambda has to run while the menu is up inside that call.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions())
            if (!action->isSeparator()) captions << action->text() + "\t" + action->shortcut().toString();
        zoomToCueEnabled = menu->findChild<QAction*>(QStringLiteral("PopupMenuWaveform_ZoomToCue"))->isEnabled();
        menu->findChild<QAction*>(QStringLiteral("PopupMenuWaveform_AddCue"))->trigger();
        // Triggering an action from code doesn't close its menu, so it is closed here to let
        // sendEvent return.
        menu->close();
    });
    const QPoint at(X(3000), Y());
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, Strip()->mapToGlobal(at));
    QApplication::sendEvent(Strip(), &event);
    // Each entry is its text, a tab and its shortcut, so an entry without a shortcut ends in the
    // tab.
    EXPECT_EQ(captions, (QStringList{"&Add cue here\tIns", "Zoom to &cue\t", "Zoom &in\t+", "Zoom &out\t-",
                                     "&Whole file\t"}));
    EXPECT_TRUE(selectedBefore >= 0);
    EXPECT_EQ(zoomToCueEnabled, selectedBefore >= 0);
    ASSERT_EQ(window->workspace().state().CueCount(), 4);
    EXPECT_NEAR(CueAt(1).Begin, 3000, FramesPerPixel());
}

TEST_F(WaveformStripTest, KeysWorkWithTheFocusOnTheStripOrTheMouseOverIt)
{
    struct Case {
        const char* name;
        Qt::Key key;
        int expectedCue;
    };
    // From "Verse" (the middle cue), in the order the keys are pressed.
    const Case cases[] = {
        {"Right: the next cue", Qt::Key_Right, 2},
        {"Right at the last stays", Qt::Key_Right, 2},
        {"Home: the first", Qt::Key_Home, 0},
        {"Left at the first stays", Qt::Key_Left, 0},
        {"End: the last", Qt::Key_End, 2},
        {"Left: the one before", Qt::Key_Left, 1},
    };
    StartWithFile();
    Activate();
    for (const bool mouseOver : {false, true}) {
        SCOPED_TRACE(mouseOver ? "mouse over the strip, focus in the table" : "focus on the strip");
        QWidget* focus = mouseOver ? static_cast<QWidget*>(window->cueTable()) : Strip();
        if (mouseOver) {
            window->pages()->setCurrentWidget(window->editPage());
            QTest::mouseMove(Strip(), QPoint(Strip()->width() / 2, Y()));
        } else {
            // Tells the strip the mouse is gone, so that in this round only the focus can bring it
            // the keys.
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(Strip(), &leave);
        }
        window->cueTable()->selectRow(1);
        focus->setFocus();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // Brings the view back to "Verse" before each key, so reaching another cue takes a
            // scroll. The selection must not change with it: the last case goes from 2 to 1, and
            // would end at 0 if it started from "Verse".
            Strip()->ZoomToCue(1);
            QTest::keyClick(focus, c.key);
            EXPECT_EQ(Strip()->selectedCue(), c.expectedCue);
            EXPECT_EQ(window->cueTable()->currentIndex().row(), c.expectedCue);
            const double begin = CueAt(c.expectedCue).Begin;
            const WaveformViewport& view = Strip()->viewport();
            EXPECT_TRUE(begin >= view.FirstFrame() && begin < view.FirstFrame() + view.VisibleFrames())
                << "scrolled to the cue";
        }
        const double shown = Strip()->viewport().VisibleFrames();
        QTest::keyClick(focus, Qt::Key_Plus);
        EXPECT_NEAR(Strip()->viewport().VisibleFrames(), shown / 1.5, 1);
    }
}

TEST_F(WaveformStripTest, DelWithTheMouseOverTheStripDeletesTheSelectedCueAsOneUndoStep)
{
    StartWithFile();
    Activate();
    window->cueTable()->selectRow(1);
    window->cueTable()->setFocus();
    // Frame 3500 is away from all cues, so the deleted one has to come from the selection and not
    // from the mouse position.
    QTest::mouseMove(Strip(), QPoint(X(3500), Y()));
    const int steps = UndoSteps();
    QTest::keyClick(window->cueTable(), Qt::Key_Delete);
    ASSERT_EQ(window->workspace().state().CueCount(), 2);
    EXPECT_EQ(CueAt(1).Label, "Outro");
    EXPECT_EQ(UndoSteps(), steps + 1);
    EXPECT_EQ(MessagePanel(), "Cue 2 has been deleted.");
    Action("MenuUndo")->trigger();
    ASSERT_EQ(window->workspace().state().CueCount(), 3);
    EXPECT_EQ(CueAt(1).Label, "Verse");
}

TEST_F(WaveformStripTest, KeysTypedIntoAFieldStayThereWithTheMouseOverTheStrip)
{
    StartWithFile();
    Activate();
    window->pages()->setCurrentWidget(window->editPage());
    window->cueTable()->selectRow(0);
    auto* label = window->findChild<QLineEdit*>(QStringLiteral("EditCueLabel"));
    label->setFocus();
    label->end(false);
    QTest::mouseMove(Strip(), QPoint(X(3500), Y()));
    const double shown = Strip()->viewport().VisibleFrames();
    // The text becomes "Intro-+", Left puts the cursor before the plus and Del removes it. On the
    // strip these same keys would zoom, change the selection or delete the cue.
    QTest::keyClicks(label, "-+");
    QTest::keyClick(label, Qt::Key_Left);
    QTest::keyClick(label, Qt::Key_Delete);
    EXPECT_EQ(label->text(), "Intro-");
    EXPECT_EQ(Strip()->viewport().VisibleFrames(), shown);
    EXPECT_EQ(window->workspace().state().CueCount(), 3);
    QTest::keyClick(label, Qt::Key_Escape);
    EXPECT_EQ(label->text(), "Intro");
}

TEST_F(WaveformStripTest, ShiftDragOnARangesInsideMovesTheWholeRangeAsOneUndoStep)
{
    StartWithFile();
    const int steps = UndoSteps();
    // The middle of "Verse", 1000 frames from either end, so the press can't be taken for grabbing
    // an edge.
    const int from = X(6000);
    QTest::mousePress(Strip(), Qt::LeftButton, Qt::ShiftModifier, QPoint(from, Y()));
    // mouseMove takes no modifiers, so only the press and the release carry Shift.
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(Strip(), QPoint(from + 60 * step / 4, Y()));
    QTest::mouseRelease(Strip(), Qt::LeftButton, Qt::ShiftModifier, QPoint(from + 60, Y()));
    EXPECT_NEAR(CueAt(1).Begin, 5000 + 60 * FramesPerPixel(), FramesPerPixel());
    EXPECT_EQ(CueAt(1).Length, 2000) << "the whole range moved";
    EXPECT_EQ(UndoSteps(), steps + 1);
    Action("MenuUndo")->trigger();
    EXPECT_EQ(CueAt(1).Begin, 5000);

    // Without Shift the inside of a range takes nothing.
    Drag(from, from + 60);
    QTest::mouseRelease(Strip(), Qt::LeftButton, {}, QPoint(from + 60, Y()));
    EXPECT_EQ(CueAt(1).Begin, 5000);
    EXPECT_EQ(CueAt(1).Length, 2000);
}

TEST_F(WaveformStripTest, ADoubleClickPlaysFromThereToTheNextCue)
{
    StartWithFile();
    window->program().player.AttachOutput(output);
    const int x = X(3000);
    // Asks for the frame of the pixel actually clicked. A pixel spans several frames, so it may
    // not be 3000 exactly, and the check below allows only one frame of difference.
    const double from = Strip()->FileFrameAtX(x);
    QTest::mouseDClick(Strip(), Qt::LeftButton, {}, QPoint(x, Y()));
    output.PlayToEnd();
    // Four bytes make one stereo 16-bit frame, so about 8000 bytes are expected for the 2000
    // frames up to "Verse".
    const double heard = static_cast<double>(output.played.size()) / 4;
    EXPECT_NEAR(heard, 5000 - from, 1) << "from the click to the next cue at 5 s";
}

TEST_F(WaveformStripTest, ThePlayLineFollowsThePlayerAndGoesWhenItStops)
{
    StartWithFile();
    // Buffers of 256 frames, so the player reports its place often.
    window->workspace().state().WaveBufferSize = 1024;
    window->program().player.AttachOutput(output);
    EXPECT_EQ(Strip()->playLineX(), -1);
    window->program().player.PlayCueAtCursor(true, 0);
    output.Play(2);
    output.DeliverCompletions();
    const CuePlayerState& s = window->program().player.player()->State();
    ASSERT_TRUE(s.Playing);
    const int64_t heard = int64_t{s.PlayStart} + s.PlayedFrames;
    // The buffer size is in bytes: 1024 / 4 = 256 frames. The line may run ahead of the last
    // reported place by up to one buffer, and the upper bound adds a pixel for rounding.
    const int64_t ahead = window->program().player.player()->WaveBufferSize() / s.FrameBytes;
    EXPECT_GE(Strip()->playLineX(), X(static_cast<double>(heard)));
    EXPECT_LE(Strip()->playLineX(), X(static_cast<double>(heard + ahead)) + 1);
    window->program().player.ButtonStopClick();
    output.DeliverCompletions();
    EXPECT_EQ(Strip()->playLineX(), -1);
}

TEST_F(WaveformStripTest, TheViewMenuHidesTheStripAndTheSettingKeepsIt)
{
    StartWithFile();
    QAction* toggle = Action("MenuWaveform");
    ASSERT_TRUE(toggle->isChecked());
    EXPECT_TRUE(Strip()->isVisible());
    toggle->trigger();
    EXPECT_FALSE(Strip()->isVisible());
    // Closing the window is what writes the settings, so the ini file is read only after this.
    ASSERT_TRUE(window->close());
    const std::string saved = ReadFileBytes(folder.File("marksmith.ini"));
    EXPECT_NE(saved.find("WaveformVisible=0\r\n"), std::string::npos) << saved;

    window.reset();
    // The second window gets the saved text as its settings and opens no file, so the strip's
    // visibility can come only from the setting.
    Start(saved);
    EXPECT_FALSE(Strip()->isVisible());
    EXPECT_FALSE(Action("MenuWaveform")->isChecked());
    Action("MenuWaveform")->trigger();
    EXPECT_TRUE(Strip()->isVisible());
}

TEST_F(WaveformStripTest, AFileThatCannotBeShownSaysWhy)
{
    Start();
    const std::string wv = folder.File("take.wv");
    WriteFileBytes(wv, "wvpk not a wav");
    window->program().dispatch.OpenFileByExtension(wv);
    // The reason is known only once the attempt to summarise has ended. Just the start of the
    // message is compared, as the explanation after the path may vary.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Strip()->Summarising(); }));
    EXPECT_TRUE(Strip()->message().startsWith(QString::fromStdString("Can't show the waveform of '" + wv + "'")))
        << Strip()->message().toStdString();
    EXPECT_EQ(MessagePanel(), "Audio file 'take.wv' has been selected") << "the status line is given back";
}

}  // namespace
}  // namespace ms::test
