// What the person does on the strip with the mouse: a click selects the
// nearest cue, a drag moves a cue's line or a range's edge, Shift+drag on a
// range's inside the whole range (one edit, on release; Escape puts it
// back), a double click plays from there, the wheel scrolls and with Ctrl
// zooms; and the strip's context menu.

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QWheelEvent>
#include <cmath>

#include "core/frame_count.h"
#include "ui/common/menu_entry.h"
#include "ui/waveform/waveform_strip.h"

namespace ms {
namespace {

// How near a cue's line the mouse must be to take it.
constexpr int kGrabPixels = 4;
constexpr double kWheelZoomPerNotch = 1.25;
// One notch of the wheel scrolls this share of the view.
constexpr double kWheelScrollShare = 0.1;

}  // namespace

QMenu* WaveformStrip::contextMenu()
{
    if (!menu_) BuildMenu();
    return menu_;
}

void WaveformStrip::BuildMenu()
{
    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("PopupMenuWaveform"));
    // The keys act through the strip's own key handling; here they are shown.
    const auto add = [this](const char* name, const char* caption, const char* key, auto handler) {
        connect(AddEntry(menu_, {name, caption, key}), &QAction::triggered, this, handler);
    };
    add("PopupMenuWaveform_AddCue", "&Add cue here", "Ins", [this] { AddCueAtMouse(); });
    add("PopupMenuWaveform_ZoomToCue", "Zoom to &cue", "", [this] { ZoomToCue(scene_.SelectedCue); });
    menu_->addSeparator();
    add("PopupMenuWaveform_ZoomIn", "Zoom &in", "+", [this] { ZoomIn(); });
    add("PopupMenuWaveform_ZoomOut", "Zoom &out", "-", [this] { ZoomOut(); });
    add("PopupMenuWaveform_WholeFile", "&Whole file", "", [this] { ShowWholeFile(); });
}

void WaveformStrip::contextMenuEvent(QContextMenuEvent* event)
{
    if (grab_) return;
    menuAt_ = event->pos();
    const bool file = summary_ != nullptr;
    const bool cue = scene_.SelectedCue >= 0 && static_cast<size_t>(scene_.SelectedCue) < state_.CueArray().size();
    QMenu* menu = contextMenu();
    menu->findChild<QAction*>(QStringLiteral("PopupMenuWaveform_AddCue"))->setEnabled(file);
    menu->findChild<QAction*>(QStringLiteral("PopupMenuWaveform_ZoomToCue"))->setEnabled(file && cue);
    menu->exec(event->globalPos());
    menuAt_.reset();
}

std::optional<WaveformStrip::Grab> WaveformStrip::CueEdgeAt(const QPoint& at) const
{
    if (!summary_ || !WaveArea().contains(at)) return std::nullopt;
    const int64_t first = scene_.ListFrameOf(FileFrameAtX(at.x() - kGrabPixels)) - 1;
    const int64_t end = scene_.ListFrameOf(FileFrameAtX(at.x() + kGrabPixels)) + 1;
    const auto& cues = state_.CueArray();
    std::optional<Grab> nearest;
    int best = kGrabPixels + 1;
    const auto consider = [&](size_t index, int64_t listFrame, CueBoundary edge) {
        const int distance = std::abs(XOfFileFrame(scene_.FileFrameOf(listFrame)) - at.x());
        // The selected cue wins a tie: it is the one the person is working on.
        if (distance < best || (distance == best && static_cast<int32_t>(index) == scene_.SelectedCue)) {
            best = distance;
            nearest = Grab{index, edge, at, false};
        }
    };
    positions_.ForEachIn(cues, first, end, [&](size_t index) {
        const CUEARRAY& cue = cues[index];
        consider(index, cue.Begin, CueBoundary::Begin);
        if (cue.Length >= 1) consider(index, int64_t{cue.Begin} + cue.Length, CueBoundary::End);
    });
    return nearest;
}

void WaveformStrip::mousePressEvent(QMouseEvent* event)
{
    mouseAt_ = event->pos();
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    grab_ = (event->modifiers() & Qt::ShiftModifier) ? RangeInsideAt(event->pos()) : std::nullopt;
    if (!grab_) grab_ = CueEdgeAt(event->pos());
    if (grab_) emit cueClicked(static_cast<int32_t>(grab_->Cue));
}

// The range under the mouse, the selected one first, else the shortest.
std::optional<WaveformStrip::Grab> WaveformStrip::RangeInsideAt(const QPoint& at) const
{
    if (!summary_ || !WaveArea().contains(at)) return std::nullopt;
    const int64_t frame = scene_.ListFrameOf(FileFrameAtX(at.x()));
    const auto& cues = state_.CueArray();
    std::optional<size_t> best;
    positions_.ForEachIn(cues, frame, frame + 1, [&](size_t index) {
        const CUEARRAY& cue = cues[index];
        if (!cue.IsRange() || frame < cue.Begin || frame >= int64_t{cue.Begin} + cue.Length) return;
        if (best && static_cast<int32_t>(*best) == scene_.SelectedCue) return;
        if (!best || static_cast<int32_t>(index) == scene_.SelectedCue || cue.Length < cues[*best].Length)
            best = index;
    });
    if (!best) return std::nullopt;
    return Grab{*best, CueBoundary::Begin, at, false, true};
}

// Where the grabbed cue would go with the mouse at `at`.
std::optional<CueDrag> WaveformStrip::DragTo(const Grab& grab, const QPoint& at) const
{
    const auto& cues = state_.CueArray();
    if (grab.Cue >= cues.size()) return std::nullopt;
    const CUEARRAY& cue = cues[grab.Cue];
    const int64_t position = scene_.ListFrameOf(FileFrameAtX(at.x()));
    if (grab.WholeCue) {
        const int64_t moved = position - scene_.ListFrameOf(FileFrameAtX(grab.PressedAt.x()));
        return CueDrag{grab.Cue, false, ClampToFrames(std::max<int64_t>(cue.Begin + moved, 0)), cue.Length};
    }
    const CUEARRAY moved = CueWithEdgeMoved(cue, grab.Edge, static_cast<int32_t>(position));
    return CueDrag{grab.Cue, grab.Edge == CueBoundary::End && cue.Length >= 1, moved.Begin, moved.Length};
}

void WaveformStrip::leaveEvent(QEvent* event)
{
    mouseAt_.reset();
    QWidget::leaveEvent(event);
}

void WaveformStrip::mouseMoveEvent(QMouseEvent* event)
{
    mouseAt_ = event->pos();
    if (!grab_ || !(event->buttons() & Qt::LeftButton)) return;
    if (!grab_->Moving && (event->pos() - grab_->PressedAt).manhattanLength() < QApplication::startDragDistance())
        return;
    grab_->Moving = true;
    scene_.Drag = DragTo(*grab_, event->pos());
    if (!scene_.Drag) return CancelDrag();
    cacheValid_ = false;
    update();
}

void WaveformStrip::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !grab_) return;
    const std::optional<Grab> grab = std::exchange(grab_, std::nullopt);
    if (!grab->Moving || !scene_.Drag) return;
    const std::optional<CueDrag> drop = DragTo(*grab, event->pos());
    scene_.Drag.reset();
    cacheValid_ = false;
    update();
    if (!drop) return;
    if (grab->WholeCue) {
        emit cueMoved(static_cast<int32_t>(grab->Cue), drop->Begin);
        return;
    }
    const auto position = static_cast<int32_t>(scene_.ListFrameOf(FileFrameAtX(event->pos().x())));
    emit cueEdgeMoved(static_cast<int32_t>(grab->Cue), grab->Edge, position);
}

void WaveformStrip::CancelDrag()
{
    grab_.reset();
    scene_.Drag.reset();
    cacheValid_ = false;
    update();
}

void WaveformStrip::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !summary_ || !WaveArea().contains(event->pos())) return;
    CancelDrag();
    emit playFromRequested(static_cast<int32_t>(scene_.ListFrameOf(FileFrameAtX(event->pos().x()))));
}

void WaveformStrip::wheelEvent(QWheelEvent* event)
{
    mouseAt_ = event->position().toPoint();
    const double notches = event->angleDelta().y() / 120.0;
    if (notches == 0 || !summary_) return;
    if (event->modifiers() & Qt::ControlModifier) {
        scene_.Viewport.Zoom(std::pow(kWheelZoomPerNotch, -notches), event->position().x() - WaveArea().left());
    } else {
        scene_.Viewport.ScrollBy(-notches * kWheelScrollShare * scene_.Viewport.Width());
    }
    ViewChanged();
    event->accept();
}

// At the place the context menu was opened for, or under the mouse.
void WaveformStrip::AddCueAtMouse()
{
    if (!menuAt_ && !mouseAt_) return;
    const QPoint at = menuAt_ ? *menuAt_ : *mouseAt_;
    if (!summary_ || !WaveArea().contains(at)) return;
    const double frame = std::clamp(FileFrameAtX(at.x()), 0.0, static_cast<double>(summary_->TotalFrames()));
    emit addCueRequested(static_cast<int32_t>(std::min(frame, 2147483647.0)), scene_.FileRate);
}

}  // namespace ms
