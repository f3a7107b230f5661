/*
 * Measures a font against the letter width and line height of the original layout and enlarges
 * designed sizes by the ratio. Widths and heights have separate scales, neither of them below 1.
 */
#include "ui/common/font_scale.h"

#include <QString>
#include <algorithm>
#include <cmath>

namespace ms {

double WidthScale(const QFontMetrics& metrics)
{
    static const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // The cast keeps the fraction. If the 52 letters take 364 pixels, the average is 7.0 and the
    // scale 7.0 / 5.0 = 1.4.
    const double averageLetter = static_cast<double>(metrics.horizontalAdvance(letters)) / letters.size();
    return std::max(1.0, averageLetter / kDesignedLetterWidth);
}

double HeightScale(const QFontMetrics& metrics)
{
    return std::max(1.0, metrics.height() / kDesignedLineHeight);
}

int ScaledBy(int designed, double scale)
{
    // Rounds to the nearest pixel: 569 at 1.4 is 796.6 and gives 797.
    return static_cast<int>(std::lround(designed * scale));
}

int ScaledWidth(int designed, const QFontMetrics& metrics)
{
    return ScaledBy(designed, WidthScale(metrics));
}

int ScaledHeight(int designed, const QFontMetrics& metrics)
{
    return ScaledBy(designed, HeightScale(metrics));
}

QSize ScaledSize(const QSize& designed, const QFontMetrics& metrics)
{
    return {ScaledWidth(designed.width(), metrics), ScaledHeight(designed.height(), metrics)};
}

QRect ScaledRect(const QRect& designed, const QFontMetrics& metrics)
{
    const double width = WidthScale(metrics);
    const double height = HeightScale(metrics);
    // The position grows too, so neighbouring rectangles keep their arrangement.
    return {ScaledBy(designed.x(), width), ScaledBy(designed.y(), height), ScaledBy(designed.width(), width),
            ScaledBy(designed.height(), height)};
}

}  // namespace ms
