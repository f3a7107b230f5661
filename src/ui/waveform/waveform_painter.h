#pragma once
// Draws one picture of the waveform strip: the time ruler along the top,
// a thin band of the cues under it, one lane per channel with each pixel
// column's minimum to maximum and the RMS inside (or, zoomed in far
// enough, a line through the samples), and the cues over it while they
// are few enough to leave the audio in sight. Only what is in view is
// touched.

#include <QRect>
#include <QString>
#include <vector>

#include "ui/waveform/waveform_scene.h"

class QFontMetrics;
class QPainter;

namespace ms {

// Where the parts of the picture go inside the widget.
struct WaveformLayout {
    QRect Ruler;
    // Where each cue shows however many there are: ranges as shading,
    // points and edges as darker columns.
    QRect CueBand;
    QRect Wave;
    int LabelHeight = 0;
};

// One tick of the ruler; a major one carries the time.
struct RulerTick {
    int X = 0;
    bool Major = false;
    QString Text;
};

WaveformLayout LayOutWaveform(const QRect& area, const QFontMetrics& metrics);

void PaintWaveform(QPainter& painter, const WaveformScene& scene, const WaveformLayout& layout);

// The parts, each in its own file.
void PaintLanes(QPainter& painter, const WaveformScene& scene, const QRect& wave);
void PaintRuler(QPainter& painter, const WaveformScene& scene, const QRect& ruler);
// The ruler's ticks at a round step whose times differ from each other:
// zoomed in past the display format's decimals they get more of them.
std::vector<RulerTick> RulerTicks(const WaveformScene& scene, const QRect& ruler, const QFontMetrics& metrics);
void PaintCueMarks(QPainter& painter, const WaveformScene& scene, const WaveformLayout& layout);
void PaintPreviewMarks(QPainter& painter, const WaveformScene& scene, const QRect& wave);

}  // namespace ms
