#include "ui/common/font_scale.h"

#include <QFontMetrics>
#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace ms {
namespace {

double MeasuredWidthScale(const QFont& font)
{
    static const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    const double averageLetter = static_cast<double>(QFontMetrics(font).horizontalAdvance(letters)) / letters.size();
    return std::max(1.0, averageLetter / kDesignedLetterWidth);
}

}  // namespace

double WidthScale(const QFont& font)
{
    // A few fonts at most take part (the window's, the table's, a dialog's);
    // the oldest entry gives way to a new font. Kept for the whole run and
    // never destroyed: a font must not outlive the application object.
    static auto& measured = *new std::array<std::pair<QFont, double>, 4>;
    static size_t filled = 0;
    static size_t next = 0;
    for (size_t index = 0; index < filled; ++index)
        if (measured[index].first == font) return measured[index].second;
    const double scale = MeasuredWidthScale(font);
    measured[next] = {font, scale};
    next = (next + 1) % measured.size();
    filled = std::min(filled + 1, measured.size());
    return scale;
}

double HeightScale(const QFont& font)
{
    return std::max(1.0, QFontMetrics(font).height() / kDesignedLineHeight);
}

int ScaledBy(int designed, double scale)
{
    // Rounds to the nearest pixel: 569 at 1.4 is 796.6 and gives 797.
    return static_cast<int>(std::lround(designed * scale));
}

int ScaledWidth(int designed, const QFont& font)
{
    return ScaledBy(designed, WidthScale(font));
}

int ScaledHeight(int designed, const QFont& font)
{
    return ScaledBy(designed, HeightScale(font));
}

QSize ScaledSize(const QSize& designed, const QFont& font)
{
    return {ScaledWidth(designed.width(), font), ScaledHeight(designed.height(), font)};
}

QRect ScaledRect(const QRect& designed, const QFont& font)
{
    const double width = WidthScale(font);
    const double height = HeightScale(font);
    return {ScaledBy(designed.x(), width), ScaledBy(designed.y(), height), ScaledBy(designed.width(), width),
            ScaledBy(designed.height(), height)};
}

}  // namespace ms
