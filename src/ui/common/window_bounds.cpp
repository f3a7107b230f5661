/*
 * Carries the window's bounds and the table's column widths between the widgets and a Settings
 * object. Restoring replaces a size that is missing or still the designed one with the designed
 * size scaled to the font. Storing writes sizes as they stand on screen, so one that has grown
 * with the font counts as chosen at the next restore.
 */
#include "ui/common/window_bounds.h"

#include <QHeaderView>
#include <QWidget>

#include "ui/common/font_scale.h"

namespace ms {
namespace {

// A stored size that is still the designed one was never chosen by the
// person; it grows with the font like every designed size.
int StoredOrScaled(int stored, int designed, int scaled)
{
    // With a designed 569 scaled to 683, a stored 0 or 569 gives 683, while a stored 600 stays
    // 600.
    return stored > 0 && stored != designed ? stored : scaled;
}

}  // namespace

QSize DefaultWindowSize(const QWidget& window)
{
    return ScaledSize({kDesignedWindowWidth, kDesignedWindowHeight}, window.font());
}

void RestoreWindowBounds(QWidget& window, const Settings& settings)
{
    if (!settings.RestWinPos) return;
    const QSize scaled = DefaultWindowSize(window);
    const int width = StoredOrScaled(settings.WindowWidth, kDesignedWindowWidth, scaled.width());
    const int height = StoredOrScaled(settings.WindowHeight, kDesignedWindowHeight, scaled.height());
    if (settings.WindowPosLeft >= 0 && settings.WindowPosTop >= 0)
        window.setGeometry(settings.WindowPosLeft, settings.WindowPosTop, width, height);
    else
        window.resize(width, height);
    // Comes after the geometry, so that the maximised window has bounds to return to.
    if (settings.WindowState == kWindowStateMaximised) window.setWindowState(Qt::WindowMaximized);
}

void StoreWindowBounds(const QWidget& window, Settings& settings)
{
    const bool maximised = window.isMaximized();
    const QRect bounds = maximised || window.isMinimized() ? window.normalGeometry() : window.geometry();
    // An empty rectangle leaves the bounds stored earlier in place.
    if (bounds.isValid()) {
        settings.WindowPosLeft = bounds.x();
        settings.WindowPosTop = bounds.y();
        settings.WindowWidth = bounds.width();
        settings.WindowHeight = bounds.height();
    }
    // Maximised wins where both states are set, so a window minimised from full size is stored as
    // maximised.
    settings.WindowState = maximised ? kWindowStateMaximised : window.isMinimized() ? 1 : 0;
}

void ApplyColumnWidths(QHeaderView& header, const Settings& settings, const QFont& cellFont)
{
    // A fresh Settings holds the defaults, which serve here as the designed widths.
    const Settings designed;
    const double scale = WidthScale(cellFont);
    for (size_t column = 0; column < settings.ColWidth.size(); ++column) {
        const int width = StoredOrScaled(settings.ColWidth[column], designed.ColWidth[column],
                                         ScaledBy(designed.ColWidth[column], scale));
        // The header's least width follows its font; a narrower stored
        // column is still shown as narrow as it was left.
        if (width < header.minimumSectionSize()) header.setMinimumSectionSize(width);
        header.resizeSection(static_cast<int>(column), width);
    }
}

void StoreColumnWidths(const QHeaderView& header, Settings& settings)
{
    for (size_t column = 0; column < settings.ColWidth.size(); ++column)
        settings.ColWidth[column] = header.sectionSize(static_cast<int>(column));
}

}  // namespace ms
