#pragma once
// Draws one picture of the waveform strip: the time ruler along the top,
// one lane per channel with each pixel column's minimum to maximum and the
// RMS inside (or, zoomed in far enough, a line through the samples), and
// the cues over it. Only what is in view is touched.

#include <QRect>

#include "ui/waveform/waveform_scene.h"

class QFontMetrics;
class QPainter;

namespace ms {

// Where the parts of the picture go inside the widget.
struct WaveformLayout {
    QRect Ruler;
    QRect Wave;
    int LabelHeight = 0;
};

WaveformLayout LayOutWaveform(const QRect& area, const QFontMetrics& metrics);

void PaintWaveform(QPainter& painter, const WaveformScene& scene, const WaveformLayout& layout);

// The parts, each in its own file.
void PaintLanes(QPainter& painter, const WaveformScene& scene, const QRect& wave);
void PaintRuler(QPainter& painter, const WaveformScene& scene, const QRect& ruler);
void PaintCueMarks(QPainter& painter, const WaveformScene& scene, const WaveformLayout& layout);
void PaintPreviewMarks(QPainter& painter, const WaveformScene& scene, const QRect& wave);

}  // namespace ms
