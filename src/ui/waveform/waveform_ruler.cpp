// The time ruler along the top of the strip: ticks at a round step that
// leaves room for each time, written in the display format's units; zoomed
// in past the format's last decimal, the times get the decimals it takes
// to tell them apart.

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
// Beyond these the steps are finer than a sample anyway.
constexpr int kMostExtraDecimals = 9;

QString TimeText(const TimeFormat& format, int32_t rate, double seconds)
{
    return QString::fromStdString(FormatCueTime(seconds, format, rate));
}

// The smallest round step whose times do not run into each other.
double StepFor(double secondsPerPixel, int labelWidth)
{
    for (double step : kSteps)
        if (step / secondsPerPixel >= labelWidth) return step;
    return kSteps.back() * std::ceil(labelWidth * secondsPerPixel / kSteps.back());
}

// One more decimal for the unit that carries them, and for a sample count.
void AddDecimal(TimeFormat& f)
{
    UnitDigits& smallest = f.Frames ? f.FramesDigits : f.Seconds ? f.SecondsDigits : f.Minutes ? f.MinutesDigits
                                                                                               : f.HoursDigits;
    ++smallest.fractional;
    if (f.Samples) ++f.SamplesDigits.fractional;
}

bool NeighboursDiffer(const TimeFormat& format, int32_t rate, double firstSecond, double step)
{
    const double first = std::floor(firstSecond / step) * step;
    for (int k = 0; k < 3; ++k)
        if (TimeText(format, rate, first + k * step) == TimeText(format, rate, first + (k + 1) * step)) return false;
    return true;
}

struct Scale {
    TimeFormat Format;
    double Step = 1;
};

// The display format's times, with the decimals the step needs, and the step.
Scale ScaleFor(const WaveformScene& scene, double secondsPerPixel, const QFontMetrics& metrics)
{
    const double lastSecond = static_cast<double>(scene.Viewport.TotalFrames()) / scene.FileRate;
    const double firstSecond = scene.Viewport.FirstFrame() / scene.FileRate;
    Scale scale{scene.Time, 1};
    for (int extra = 0;; ++extra) {
        const int labelWidth = metrics.horizontalAdvance(TimeText(scale.Format, scene.FileRate, lastSecond)) +
                               metrics.averageCharWidth() * 3;
        scale.Step = StepFor(secondsPerPixel, labelWidth);
        if (extra == kMostExtraDecimals || NeighboursDiffer(scale.Format, scene.FileRate, firstSecond, scale.Step))
            return scale;
        AddDecimal(scale.Format);
    }
}

}  // namespace

std::vector<RulerTick> RulerTicks(const WaveformScene& scene, const QRect& ruler, const QFontMetrics& metrics)
{
    std::vector<RulerTick> ticks;
    if (scene.FileRate <= 0 || scene.Viewport.TotalFrames() == 0) return ticks;
    const WaveformViewport& view = scene.Viewport;
    const double secondsPerPixel = view.FramesPerPixel() / scene.FileRate;
    const double lastSecond = static_cast<double>(view.TotalFrames()) / scene.FileRate;
    const Scale scale = ScaleFor(scene, secondsPerPixel, metrics);
    const double step = scale.Step;
    const double firstSecond = view.FirstFrame() / scene.FileRate;
    const double minor = step / 5 / secondsPerPixel >= 4 ? step / 5 : step;
    const double rightSecond = firstSecond + ruler.width() * secondsPerPixel;
    for (auto k = static_cast<int64_t>(std::floor(firstSecond / minor)); k * minor <= rightSecond; ++k) {
        const double seconds = k * minor;
        const int x = ruler.left() + static_cast<int>(std::lround((seconds - firstSecond) / secondsPerPixel));
        const bool major = std::fabs(std::remainder(seconds, step)) < minor / 2;
        const bool labelled = major && seconds >= 0 && seconds <= lastSecond;
        ticks.push_back({x, major, labelled ? TimeText(scale.Format, scene.FileRate, seconds) : QString()});
    }
    return ticks;
}

void PaintRuler(QPainter& painter, const WaveformScene& scene, const QRect& ruler)
{
    painter.fillRect(ruler, kRulerColor);
    painter.setPen(kTickColor);
    painter.drawLine(ruler.bottomLeft(), ruler.bottomRight());
    const QFontMetrics metrics = painter.fontMetrics();
    for (const RulerTick& tick : RulerTicks(scene, ruler, metrics)) {
        painter.drawLine(tick.X, ruler.bottom() - (tick.Major ? 6 : 3), tick.X, ruler.bottom());
        if (!tick.Text.isEmpty()) painter.drawText(tick.X + 3, ruler.top() + metrics.ascent() + 2, tick.Text);
    }
}

}  // namespace ms
