/*
 * Carries the window's bounds and the column widths between the widgets and the settings. Stored
 * values of zero or less are not used as sizes when restoring: the window falls back to its
 * designed size, and a column keeps the width it has.
 */
#include "ui/window_bounds.h"

#include <QHeaderView>
#include <QWidget>

namespace ms {

void RestoreWindowBounds(QWidget& window, const Settings& settings)
{
    if (!settings.RestWinPos) return;
    // Each side falls back on its own: a stored 0 by 600 opens as 569 by 600.
    const int width = settings.WindowWidth > 0 ? settings.WindowWidth : kDesignedWindowWidth;
    const int height = settings.WindowHeight > 0 ? settings.WindowHeight : kDesignedWindowHeight;
    if (settings.WindowPosLeft >= 0 && settings.WindowPosTop >= 0)
        window.setGeometry(settings.WindowPosLeft, settings.WindowPosTop, width, height);
    else
        window.resize(width, height);
    // Set after the bounds, so that leaving the maximised state returns to them.
    if (settings.WindowState == kWindowStateMaximised) window.setWindowState(Qt::WindowMaximized);
}

void StoreWindowBounds(const QWidget& window, Settings& settings)
{
    const bool maximised = window.isMaximized();
    const QRect bounds = maximised || window.isMinimized() ? window.normalGeometry() : window.geometry();
    // Without valid bounds the position and size stored earlier are kept.
    if (bounds.isValid()) {
        settings.WindowPosLeft = bounds.x();
        settings.WindowPosTop = bounds.y();
        settings.WindowWidth = bounds.width();
        settings.WindowHeight = bounds.height();
    }
    settings.WindowState = maximised ? kWindowStateMaximised : window.isMinimized() ? 1 : 0;
}

void ApplyColumnWidths(QHeaderView& header, const Settings& settings)
{
    for (size_t column = 0; column < settings.ColWidth.size(); ++column)
        if (settings.ColWidth[column] > 0) header.resizeSection(static_cast<int>(column), settings.ColWidth[column]);
}

void StoreColumnWidths(const QHeaderView& header, Settings& settings)
{
    // A hidden column reports 0, which ApplyColumnWidths later skips.
    for (size_t column = 0; column < settings.ColWidth.size(); ++column)
        settings.ColWidth[column] = header.sectionSize(static_cast<int>(column));
}

}  // namespace ms
