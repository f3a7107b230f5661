#pragma once
// The waveform of the selected audio file across the main window, with the
// cues on it. It summarises the file on a worker thread as soon as the file
// is selected (the newest file wins) and shows what is done so far; it
// zooms from the whole file down to single samples, scrolls, follows the
// player, and lets the person select, play, move and add cues with the
// mouse. It changes nothing itself: what the person does comes out as
// signals, which the window turns into the program's commands.

#include <QElapsedTimer>
#include <QPixmap>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/cue_edit_commands.h"
#include "app/working_state.h"
#include "ui/waveform/waveform_painter.h"
#include "ui/waveform/waveform_scene.h"

class QMenu;
class QScrollBar;
class QTimer;

namespace ms {

class PeakJob;
class SampleReader;

// Where the player is, as the strip draws it.
struct PlayPoint {
    int64_t Frame = 0;  // in the file, the last one reported as heard
    int32_t Rate = 0;
    bool Paused = false;
    // How far past Frame the sound may be before the next report.
    int64_t FramesAhead = 0;
};

class WaveformStrip : public QWidget {
    Q_OBJECT
public:
    explicit WaveformStrip(const WorkingState& state, QWidget* parent = nullptr);
    ~WaveformStrip() override;

    // Tells where the player is while it plays; nothing when it does not.
    void SetPlayPointSource(std::function<std::optional<PlayPoint>()> source) { playPoint_ = std::move(source); }

    // The selected audio file may have changed: another one is summarised
    // from the start, and the job of the one before is cancelled.
    void FollowAudioFile();
    // The list or the display format changed.
    void CuesChanged();
    void SetSelectedCue(int32_t index);
    // Cues proposed but not in the list (at the file's rate), drawn apart
    // from the list's own until replaced; none clears them.
    void SetPreviewCues(CueSequence cues);
    CueSequence previewCues() const { return preview_; }
    // Scrolls the cue into view when it is not, keeping the zoom.
    void ShowCue(int32_t index);
    void ZoomToCue(int32_t index);
    // Zooms around the mouse when it is over the strip, else around the
    // play position while playing, else around the middle.
    void ZoomIn();
    void ZoomOut();
    void ShowWholeFile();
    // The player started, moved or stopped.
    void PlayerMoved();

    const WaveformViewport& viewport() const { return scene_.Viewport; }
    int32_t selectedCue() const { return scene_.SelectedCue; }
    // What the strip shows in place of a waveform ("" while it shows one).
    QString message() const { return scene_.Summary ? QString() : scene_.Message; }
    bool Summarising() const;
    // The summary being drawn from; nothing without a file to show.
    std::shared_ptr<const PeakSummary> summary() const { return summary_; }
    // Made on the first right-click: a strip that is never clicked needs none.
    QMenu* contextMenu();
    // The column of the play line; -1 while none is drawn.
    int playLineX() const { return playLineX_; }
    QSize sizeHint() const override;
    // The x of the waveform's pixel column that shows `fileFrame`.
    int XOfFileFrame(double fileFrame) const;
    double FileFrameAtX(int x) const;

signals:
    void cueClicked(int32_t index);
    void playFromRequested(int32_t listPosition);
    void cueEdgeMoved(int32_t index, ms::CueBoundary edge, int32_t listPosition);
    void addCueRequested(int32_t fileFrame, int32_t fileRate);
    void deleteCueRequested(int32_t index);
    // A range dragged as a whole with Shift: its new begin (list frames).
    void cueMoved(int32_t index, int32_t listPosition);
    // A summary that takes a while tells how far it has come; "" when done.
    void progressChanged(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void leaveEvent(QEvent* event) override;
    // The strip's keys reach it while the mouse is over it, wherever the
    // focus is, unless the focus is in a field that takes typed text.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Grab {
        size_t Cue = 0;
        CueBoundary Edge = CueBoundary::Begin;
        QPoint PressedAt;
        bool Moving = false;
        // Shift on a range's inside takes the whole range.
        bool WholeCue = false;
    };

    QRect WaveArea() const;
    WaveformLayout Layout() const;
    void BuildMenu();
    void PollJob();
    void FinishJob();
    void ViewChanged();
    void SyncScrollBar();
    void ScrollBarMoved(int value);
    void PrepareScene();
    void ReadSamplesForView();
    void ZoomAround(double factor);
    double ZoomAnchorX() const;
    std::optional<double> PlayFrameNow() const;
    void AnimatePlayLine();
    void PaintPlayLine(QPainter& painter);
    std::optional<Grab> CueEdgeAt(const QPoint& at) const;
    std::optional<Grab> RangeInsideAt(const QPoint& at) const;
    std::optional<CueDrag> DragTo(const Grab& grab, const QPoint& at) const;
    bool IsStripKey(const QKeyEvent& key) const;
    bool TakesKeysFrom(QObject* watched) const;
    void HandleKey(const QKeyEvent& key);
    // Left/Right, Home/End: the cue before or after the selected one in
    // time, or the first or last.
    void SelectNeighbour(int key);
    void CancelDrag();
    void AddCueAtMouse();

    const WorkingState& state_;
    WaveformScene scene_;
    // Looked up (and rebuilt on demand) while drawing and hit-testing.
    mutable CuePositionIndex positions_;
    std::unique_ptr<PeakJob> job_;
    std::shared_ptr<const PeakSummary> summary_;
    std::unique_ptr<SampleReader> reader_;
    SampleWindow samples_;
    std::vector<CUEARRAY> preview_;
    std::string fileName_;
    uint64_t framesShown_ = 0;
    QElapsedTimer jobClock_;
    bool progressShown_ = false;
    QTimer* jobTimer_ = nullptr;

    QScrollBar* scrollBar_ = nullptr;
    double scrollUnit_ = 1;
    bool syncingScrollBar_ = false;
    QPixmap cache_;
    bool cacheValid_ = false;

    std::function<std::optional<PlayPoint>()> playPoint_;
    std::optional<PlayPoint> lastPlayPoint_;
    QElapsedTimer playClock_;
    QTimer* playTimer_ = nullptr;
    int playLineX_ = -1;

    std::optional<Grab> grab_;
    QMenu* menu_ = nullptr;
    // Where the context menu was opened, while it is open.
    std::optional<QPoint> menuAt_;
    // Where the mouse is over the strip; nothing while it is elsewhere.
    std::optional<QPoint> mouseAt_;
};

}  // namespace ms
