// The play position on the strip: the player reports it each time a buffer
// comes back, which is several times a second; between reports the line
// moves on by the clock, never further than the sound can have got, so it
// glides instead of jumping. Only the two columns it leaves and enters are
// repainted; the timer runs only while the player plays.

#include <QPainter>
#include <QTimer>
#include <cmath>

#include "ui/waveform/waveform_strip.h"

namespace ms {
namespace {

const QColor kPlayLineColor(0x10, 0x9a, 0x30);

}  // namespace

void WaveformStrip::PlayerMoved()
{
    lastPlayPoint_ = playPoint_ ? playPoint_() : std::nullopt;
    playClock_.start();
    if (lastPlayPoint_ && !playTimer_->isActive()) playTimer_->start();
    if (!lastPlayPoint_) playTimer_->stop();
    AnimatePlayLine();
}

std::optional<double> WaveformStrip::PlayFrameNow() const
{
    if (!lastPlayPoint_) return std::nullopt;
    const PlayPoint& point = *lastPlayPoint_;
    double frame = static_cast<double>(point.Frame);
    if (!point.Paused && point.Rate > 0)
        frame += std::min(static_cast<double>(playClock_.elapsed()) * point.Rate / 1000.0,
                          static_cast<double>(point.FramesAhead));
    // The player counts at the file's rate, as the strip does.
    return frame;
}

void WaveformStrip::AnimatePlayLine()
{
    const std::optional<double> frame = PlayFrameNow();
    int x = -1;
    if (frame && summary_) {
        const int candidate = XOfFileFrame(*frame);
        if (candidate >= 0 && candidate < WaveArea().width()) x = candidate;
    }
    if (x == playLineX_) return;
    const QRect wave = WaveArea();
    if (playLineX_ >= 0) update(QRect(playLineX_ - 1, wave.top(), 3, wave.height()));
    playLineX_ = x;
    if (playLineX_ >= 0) update(QRect(playLineX_ - 1, wave.top(), 3, wave.height()));
}

void WaveformStrip::PaintPlayLine(QPainter& painter)
{
    if (playLineX_ < 0) return;
    const QRect wave = Layout().Wave;
    painter.setPen(QPen(kPlayLineColor, 2));
    painter.drawLine(playLineX_, wave.top(), playLineX_, wave.bottom());
}

}  // namespace ms
