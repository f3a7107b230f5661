#include "ui/window/waveform_splitter.h"

#include <QStyle>
#include <algorithm>
#include <cmath>

namespace ms {
namespace {

// A hand-edited share outside these is taken as the nearest of them: the
// strip and the tabs both stay usable.
constexpr int kLeastShare = 5;
constexpr int kMostShare = 90;
// Thin styles draw a 1 to 3 pixel handle that is hard to hit.
constexpr int kLeastHandleWidth = 6;

}  // namespace

WaveformSplitter::WaveformSplitter(int32_t& sharePercent, QWidget* parent)
    : QSplitter(Qt::Vertical, parent), sharePercent_(sharePercent)
{
    setObjectName(QStringLiteral("WaveformSplitter"));
    setChildrenCollapsible(false);
    setHandleWidth(std::max(style()->pixelMetric(QStyle::PM_SplitterWidth, nullptr, this), kLeastHandleWidth));
    connect(this, &QSplitter::splitterMoved, this, &WaveformSplitter::TakeShare);
}

void WaveformSplitter::ApplyShare()
{
    if (count() < 2 || !widget(0)->isVisible()) return;
    const QList<int> now = sizes();
    const int total = now[0] + now[1];
    if (total <= 0) return;
    const int share = std::clamp<int>(sharePercent_, kLeastShare, kMostShare);
    const int strip = static_cast<int>(std::lround(total * share / 100.0));
    // Laying the two out again costs a good part of showing the window.
    if (now[0] == strip) return;
    applying_ = true;
    setSizes({strip, total - strip});
    applying_ = false;
}

void WaveformSplitter::TakeShare()
{
    if (applying_ || count() < 2 || !widget(0)->isVisible()) return;
    const QList<int> now = sizes();
    const int total = now[0] + now[1];
    if (total > 0) sharePercent_ = static_cast<int32_t>(std::lround(100.0 * now[0] / total));
}

void WaveformSplitter::resizeEvent(QResizeEvent* event)
{
    QSplitter::resizeEvent(event);
    ApplyShare();
}

void WaveformSplitter::showEvent(QShowEvent* event)
{
    QSplitter::showEvent(event);
    ApplyShare();
}

}  // namespace ms
