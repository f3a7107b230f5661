#pragma once
// The window and its dialogs were laid out for a font whose letters are 5
// pixels wide on average and whose lines are 13 pixels high (8-point MS Sans
// Serif at 96 dpi). The fonts of this platform are larger: a designed size
// grows with the font it holds, so that every text stays whole; it never
// shrinks below the design.

#include <QFontMetrics>
#include <QRect>
#include <QSize>

namespace ms {

inline constexpr double kDesignedLetterWidth = 5.0;
inline constexpr double kDesignedLineHeight = 13.0;

double WidthScale(const QFontMetrics& metrics);
double HeightScale(const QFontMetrics& metrics);

int ScaledWidth(int designed, const QFontMetrics& metrics);
// For many sizes in one font: measuring the scale is the costly part.
int ScaledBy(int designed, double scale);
int ScaledHeight(int designed, const QFontMetrics& metrics);
QSize ScaledSize(const QSize& designed, const QFontMetrics& metrics);
QRect ScaledRect(const QRect& designed, const QFontMetrics& metrics);

}  // namespace ms
