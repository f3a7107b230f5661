/*
 * Turns the chosen audio file, the cue list and the user's zooming and scrolling into the scene
 * that PaintWaveform draws. FollowAudioFile starts a PeakJob for a new file, and a timer calls
 * PollJob until FinishJob ends it, so the waveform grows while the file is read. Changes to the
 * view, the cues or the summary clear cacheValid_ and ask for an update; the next paintEvent then
 * refreshes scene_ and redraws the cached pixmap. The play line is painted over that pixmap and is
 * not part of it.
 */
#include "ui/waveform/waveform_strip.h"

#include <QApplication>
#include <QFileInfo>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <cmath>

#include "peaks/peak_job.h"
#include "peaks/sample_reader.h"
#include "ui/common/text_codec.h"

namespace ms {
namespace {

// How often a running summary is looked at, and the play line moved.
constexpr int kJobPollMs = 30;
constexpr int kPlayFrameMs = 16;
// A summary done sooner than this never shows progress: no flicker in the
// status line for small files.
constexpr qint64 kQuietJobMs = 250;
constexpr double kZoomStep = 1.5;
// The scroll bar counts in steps of at least this share of the file, so its
// range fits in an int at any zoom.
constexpr double kScrollSteps = 1e9;

}  // namespace

WaveformStrip::WaveformStrip(const WorkingState& state, QWidget* parent) : QWidget(parent), state_(state)
{
    setObjectName(QStringLiteral("WaveformStrip"));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setMinimumHeight(90);
    scrollBar_ = new QScrollBar(Qt::Horizontal, this);
    scrollBar_->setObjectName(QStringLiteral("WaveformScrollBar"));
    connect(scrollBar_, &QScrollBar::valueChanged, this, &WaveformStrip::ScrollBarMoved);
    jobTimer_ = new QTimer(this);
    jobTimer_->setInterval(kJobPollMs);
    connect(jobTimer_, &QTimer::timeout, this, &WaveformStrip::PollJob);
    playTimer_ = new QTimer(this);
    playTimer_->setInterval(kPlayFrameMs);
    connect(playTimer_, &QTimer::timeout, this, &WaveformStrip::AnimatePlayLine);
    scene_.Cues = state_.CueArray();
    // The scene points at the strip's own index, so the Invalidate in CuesChanged also reaches the
    // painter.
    scene_.Positions = &positions_;
    scene_.Message = QStringLiteral("No audio file selected");
    SyncScrollBar();
    qApp->installEventFilter(this);
}

// Defaulted here because deleting the job and the reader needs their complete types, which this
// file includes.
WaveformStrip::~WaveformStrip() = default;

bool WaveformStrip::Summarising() const { return job_ && !job_->Finished(); }

void WaveformStrip::FollowAudioFile()
{
    if (state_.AudioFileName == fileName_) return;
    fileName_ = state_.AudioFileName;
    // Destroying the job before starting the next cancels it at once.
    job_.reset();
    summary_.reset();
    reader_.reset();
    // SampleWindow::Holds compares frame numbers only, so samples left from the previous file
    // would pass for the new one's.
    samples_ = {};
    scene_.Summary = nullptr;
    scene_.FileRate = 0;
    scene_.Message = QStringLiteral("No audio file selected");
    scene_.Viewport.Reset(0, WaveArea().width());
    if (progressShown_) emit progressChanged(QString());
    progressShown_ = false;
    if (!fileName_.empty()) {
        job_ = std::make_unique<PeakJob>(fileName_);
        summary_ = job_->Summary();
        scene_.Summary = summary_.get();
        scene_.FileRate = static_cast<int32_t>(job_->Layout().SampleRate);
        if (summary_) scene_.Viewport.Reset(summary_->TotalFrames(), WaveArea().width());
        framesShown_ = 0;
        jobClock_.start();
        // Polled once at once, so a job that has already ended is handled here and the timer is
        // never started for it.
        PollJob();
        if (!job_->Finished()) jobTimer_->start();
    }
    ViewChanged();
}

void WaveformStrip::PollJob()
{
    if (!job_) return;
    const uint64_t done = summary_ ? summary_->FramesDone() : 0;
    // The picture is redrawn only when more frames are done, so a poll without progress costs no
    // repaint.
    if (done != framesShown_) {
        framesShown_ = done;
        cacheValid_ = false;
        update();
    }
    if (job_->Finished()) {
        FinishJob();
        return;
    }
    // Returns before progressShown_ is set, so a quick job has no progress text to clear; the test
    // for zero frames also guards the division below.
    if (jobClock_.elapsed() < kQuietJobMs || !summary_ || summary_->TotalFrames() == 0) return;
    const auto percent = static_cast<int>(done * 100 / summary_->TotalFrames());
    const QString name = QFileInfo(ToQString(fileName_)).fileName();
    emit progressChanged(QStringLiteral("Reading the waveform of '%1'... %2%").arg(name).arg(percent));
    progressShown_ = true;
}

void WaveformStrip::FinishJob()
{
    jobTimer_->stop();
    if (!job_->Error().empty()) {
        // The scene keeps its summary if at least one frame was done; with none, Summary becomes
        // null and the message can take its place.
        scene_.Message = ToQString(job_->Error());
        // A read that failed half way still shows what was read.
        if (summary_ && summary_->FramesDone() == 0) scene_.Summary = nullptr;
    }
    if (progressShown_) emit progressChanged(QString());
    progressShown_ = false;
    cacheValid_ = false;
    update();
}

void WaveformStrip::CuesChanged()
{
    positions_.Invalidate();
    cacheValid_ = false;
    update();
}

void WaveformStrip::SetPreviewCues(CueSequence cues)
{
    if (cues.empty() && preview_.empty()) return;
    preview_ = cues.ToVector();
    // No cues become nullopt instead of an empty sequence, since PaintPreviewMarks dereferences
    // Preview without testing it.
    scene_.Preview = preview_.empty() ? std::nullopt : std::optional<CueSequence>(preview_);
    cacheValid_ = false;
    update();
}

void WaveformStrip::SetSelectedCue(int32_t index)
{
    if (scene_.SelectedCue == index) return;
    scene_.SelectedCue = index;
    cacheValid_ = false;
    update();
}

void WaveformStrip::ShowCue(int32_t index)
{
    const auto& cues = state_.CueArray();
    if (index < 0 || static_cast<size_t>(index) >= cues.size() || !summary_) return;
    const double frame = scene_.FileFrameOf(cues[static_cast<size_t>(index)].Begin);
    const WaveformViewport& view = scene_.Viewport;
    // A cue that already starts in view leaves the view alone; otherwise its start is placed in
    // the middle. Only the start counts, not the end of a range.
    if (frame >= view.FirstFrame() && frame < view.FirstFrame() + view.VisibleFrames()) return;
    scene_.Viewport.PlaceFrameAt(frame, view.Width() / 2.0);
    ViewChanged();
}

void WaveformStrip::ZoomToCue(int32_t index)
{
    const auto& cues = state_.CueArray();
    if (index < 0 || static_cast<size_t>(index) >= cues.size() || !summary_) return;
    const CUEARRAY& cue = cues[static_cast<size_t>(index)];
    const double begin = scene_.FileFrameOf(cue.Begin);
    if (cue.Length >= 1) {
        // Begin and end are converted separately from list to file frames. For a cue from file
        // frame 1000 to 1500 the span starts at 950 and is 600 long, so it ends at 1550 with 50
        // frames free on each side.
        const double length = scene_.FileFrameOf(int64_t{cue.Begin} + cue.Length) - begin;
        // A little room on both sides, so both edges can be taken.
        scene_.Viewport.ShowSpan(begin - length / 10, length * 1.2);
    } else {
        // A second around a point.
        const double second = scene_.FileRate > 0 ? scene_.FileRate : 1.0;
        scene_.Viewport.ShowSpan(begin - second / 2, second);
    }
    ViewChanged();
}

void WaveformStrip::ZoomIn() { ZoomAround(1 / kZoomStep); }
void WaveformStrip::ZoomOut() { ZoomAround(kZoomStep); }

void WaveformStrip::ShowWholeFile()
{
    scene_.Viewport.Reset(scene_.Viewport.TotalFrames(), WaveArea().width());
    ViewChanged();
}

// A factor below 1 zooms in, as it scales the frames per pixel; ZoomIn and ZoomOut pass reciprocal
// values.
void WaveformStrip::ZoomAround(double factor)
{
    scene_.Viewport.Zoom(factor, ZoomAnchorX());
    ViewChanged();
}

// The x that zooming holds on to, relative to the wave area: the mouse if it is over the area,
// else the play line if it is in view, else the middle.
double WaveformStrip::ZoomAnchorX() const
{
    if (mouseAt_ && WaveArea().contains(*mouseAt_)) return mouseAt_->x() - WaveArea().left();
    if (const std::optional<double> frame = PlayFrameNow()) {
        const double x = scene_.Viewport.XOfFrame(*frame);
        if (x >= 0 && x < scene_.Viewport.Width()) return x;
    }
    return scene_.Viewport.Width() / 2.0;
}

int WaveformStrip::XOfFileFrame(double fileFrame) const
{
    return WaveArea().left() + static_cast<int>(std::floor(scene_.Viewport.XOfFrame(fileFrame)));
}

// Adding 0.5 takes the frame under the pixel's centre instead of its left edge.
double WaveformStrip::FileFrameAtX(int x) const { return scene_.Viewport.FrameAtX(x - WaveArea().left() + 0.5); }

QSize WaveformStrip::sizeHint() const
{
    return QSize(400, 8 * fontMetrics().height() + scrollBar_->sizeHint().height());
}

QRect WaveformStrip::WaveArea() const
{
    return QRect(0, 0, width(), std::max(height() - scrollBar_->sizeHint().height(), 1));
}

WaveformLayout WaveformStrip::Layout() const { return LayOutWaveform(WaveArea(), fontMetrics()); }

void WaveformStrip::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int barHeight = scrollBar_->sizeHint().height();
    scrollBar_->setGeometry(0, height() - barHeight, width(), barHeight);
    scene_.Viewport.SetWidth(WaveArea().width());
    ViewChanged();
}

void WaveformStrip::ViewChanged()
{
    cacheValid_ = false;
    SyncScrollBar();
    update();
}

void WaveformStrip::SyncScrollBar()
{
    const WaveformViewport& view = scene_.Viewport;
    // At one frame per pixel, a file of 3,000,000,000 frames would need more steps than an int
    // holds; the unit becomes 3 frames and the range stays within 1e9 steps.
    scrollUnit_ = std::max(view.FramesPerPixel(), static_cast<double>(view.TotalFrames()) / kScrollSteps);
    const double hidden = std::max(static_cast<double>(view.TotalFrames()) - view.VisibleFrames(), 0.0);
    // setRange and setValue can emit valueChanged. Without this flag ScrollBarMoved would write
    // the rounded bar position back into the viewport and shift the view.
    syncingScrollBar_ = true;
    scrollBar_->setRange(0, static_cast<int>(std::ceil(hidden / scrollUnit_)));
    scrollBar_->setPageStep(std::max(static_cast<int>(view.VisibleFrames() / scrollUnit_), 1));
    scrollBar_->setSingleStep(std::max(scrollBar_->pageStep() / 10, 1));
    scrollBar_->setValue(static_cast<int>(std::lround(view.FirstFrame() / scrollUnit_)));
    syncingScrollBar_ = false;
}

void WaveformStrip::ScrollBarMoved(int value)
{
    if (syncingScrollBar_) return;
    // Doesn't go through ViewChanged, which would set the bar again while it is being moved.
    scene_.Viewport.SetFirstFrame(value * scrollUnit_);
    cacheValid_ = false;
    update();
}

void WaveformStrip::PrepareScene()
{
    scene_.ListRate = state_.ListSampleRate();
    scene_.CodePage = state_.ListCodePage();
    scene_.Time = TimeFormat::From(state_.settings.ActiveDisplayFormat);
    ReadSamplesForView();
}

// Zoomed in past the summary's finest blocks, the frames in view are read
// from the file; the frames of one more screen on each side come along, so
// small scrolls need no new read.
void WaveformStrip::ReadSamplesForView()
{
    const WaveformViewport& view = scene_.Viewport;
    scene_.Samples = nullptr;
    // With Samples null the painter takes its columns from the summary alone.
    if (!summary_ || view.FramesPerPixel() >= PeakSummary::kFineBlockFrames) return;
    const auto first = static_cast<uint64_t>(std::max(std::floor(view.FirstFrame()), 0.0));
    // The sample line reads one frame past the rounded-up right edge, so the window must reach at
    // least that far, short of the file's end.
    const uint64_t end = std::min(static_cast<uint64_t>(std::ceil(view.FrameAtX(view.Width()))) + 2,
                                  summary_->TotalFrames());
    if (!samples_.Holds(first, end)) {
        if (!reader_) reader_ = std::make_unique<SampleReader>(fileName_);
        if (!reader_->IsOpen()) return;
        // With frames 10000 to 12000 in view the margin is 2000, and 8000 to 14000 are read, cut
        // off at the file's start and end.
        const uint64_t margin = end - first;
        samples_.First = first > margin ? first - margin : 0;
        const uint64_t want = std::min(end + margin, summary_->TotalFrames()) - samples_.First;
        samples_.Channels = reader_->Layout().Channels;
        samples_.Values.resize(static_cast<size_t>(want) * samples_.Channels);
        // Frames is what was really read, not what was wanted. After a short read Holds refuses
        // the missing frames, and PaintColumns falls back to the summary for them.
        samples_.Frames = reader_->Read(samples_.First, static_cast<size_t>(want), samples_.Values.data());
    }
    scene_.Samples = &samples_;
}

void WaveformStrip::paintEvent(QPaintEvent*)
{
    const qreal ratio = devicePixelRatioF();
    // The pixmap is measured in device pixels, so a resize or a move to a screen with another
    // pixel ratio also forces a redraw.
    if (!cacheValid_ || cache_.size() != size() * ratio) {
        PrepareScene();
        cache_ = QPixmap(size() * ratio);
        cache_.setDevicePixelRatio(ratio);
        cache_.fill(palette().color(QPalette::Window));
        QPainter painter(&cache_);
        painter.setFont(font());
        PaintWaveform(painter, scene_, Layout());
        cacheValid_ = true;
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, cache_);
    PaintPlayLine(painter);
}

}  // namespace ms
