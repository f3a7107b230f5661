// The time ruler along the top of the strip: ticks at a round step that
// leaves room for each time, written in the display format's units.

#include <QFontMetrics>
#include <QPainter>
#include <array>
#include <cmath>

#include "ui/waveform/waveform_painter.h"

namespace ms {
namespace {

const QColor kRulerColor(0xe4, 0xe8, 0xee);
const QColor kTickColor(0x40, 0x48, 0x55);

// Round steps in seconds, from a hundred-thousandth to an hour.
constexpr std::array kSteps{1e-5, 2e-5, 5e-5, 1e-4, 2e-4, 5e-4, 1e-3, 2e-3, 5e-3, 1e-2, 2e-2, 5e-2, 0.1, 0.2,
                            0.5,  1.0,  2.0,  5.0,  10.0, 15.0, 30.0, 60.0, 120.0, 300.0, 600.0, 900.0, 1800.0, 3600.0};

QString TimeText(const WaveformScene& scene, double seconds)
{
    return QString::fromStdString(FormatCueTime(seconds, scene.Time, scene.FileRate));
}

// The smallest round step whose times do not run into each other.
double StepFor(double secondsPerPixel, int labelWidth)
{
    for (double step : kSteps)
        if (step / secondsPerPixel >= labelWidth) return step;
    return kSteps.back() * std::ceil(labelWidth * secondsPerPixel / kSteps.back());
}

}  // namespace

void PaintRuler(QPainter& painter, const WaveformScene& scene, const QRect& ruler)
{
    painter.fillRect(ruler, kRulerColor);
    painter.setPen(kTickColor);
    painter.drawLine(ruler.bottomLeft(), ruler.bottomRight());
    if (scene.FileRate <= 0 || scene.Viewport.TotalFrames() == 0) return;
    const WaveformViewport& view = scene.Viewport;
    const double secondsPerPixel = view.FramesPerPixel() / scene.FileRate;
    const double lastSecond = static_cast<double>(view.TotalFrames()) / scene.FileRate;
    const QFontMetrics metrics = painter.fontMetrics();
    const int labelWidth = metrics.horizontalAdvance(TimeText(scene, lastSecond)) + metrics.averageCharWidth() * 3;
    const double step = StepFor(secondsPerPixel, labelWidth);
    const double firstSecond = view.FirstFrame() / scene.FileRate;
    const double minor = step / 5 / secondsPerPixel >= 4 ? step / 5 : step;
    const double rightSecond = firstSecond + ruler.width() * secondsPerPixel;
    for (auto k = static_cast<int64_t>(std::floor(firstSecond / minor)); k * minor <= rightSecond; ++k) {
        const double seconds = k * minor;
        const int x = ruler.left() + static_cast<int>(std::lround((seconds - firstSecond) / secondsPerPixel));
        const bool major = std::fabs(std::remainder(seconds, step)) < minor / 2;
        painter.drawLine(x, ruler.bottom() - (major ? 6 : 3), x, ruler.bottom());
        if (major && seconds >= 0 && seconds <= lastSecond)
            painter.drawText(x + 3, ruler.top() + metrics.ascent() + 2, TimeText(scene, seconds));
    }
}

}  // namespace ms
