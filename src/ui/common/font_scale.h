#pragma once
// The window and its dialogs were laid out for a font whose letters are 5
// pixels wide on average and whose lines are 13 pixels high (8-point MS Sans
// Serif at 96 dpi). The fonts of this platform are larger: a designed size
// grows with the font it holds, so that every text stays whole; it never
// shrinks below the design.

#include <QFont>
#include <QRect>
#include <QSize>

namespace ms {

inline constexpr double kDesignedLetterWidth = 5.0;
inline constexpr double kDesignedLineHeight = 13.0;

// Measuring a font's letters is the costly part: the window asks for the
// scale of its one font several times while it is built, so the scales of
// the fonts measured last are kept.
double WidthScale(const QFont& font);
double HeightScale(const QFont& font);

int ScaledWidth(int designed, const QFont& font);
int ScaledBy(int designed, double scale);
int ScaledHeight(int designed, const QFont& font);
QSize ScaledSize(const QSize& designed, const QFont& font);
QRect ScaledRect(const QRect& designed, const QFont& font);

}  // namespace ms
