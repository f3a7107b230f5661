#pragma once
// The window's bounds and the table's column widths, taken from the settings
// at start and written back before the settings are saved at exit.

#include "settings/settings.h"

class QFont;
class QHeaderView;
class QSize;
class QWidget;

namespace ms {

inline constexpr int kDesignedWindowWidth = 569;
inline constexpr int kDesignedWindowHeight = 446;
inline constexpr int32_t kWindowStateMaximised = 2;

// The designed size, grown with the window's font.
QSize DefaultWindowSize(const QWidget& window);

// Stored sizes are used as stored; one that is still the designed size (or
// none) gives the designed size grown with the font, as at the first start.
// Only when RestWinPos is on; otherwise the window keeps its designed size
// and the place the system gives it. A negative left or top lets the system
// place it too; a stored minimised state opens normally, so the window is
// never started out of sight.
void RestoreWindowBounds(QWidget& window, const Settings& settings);
// Always, whatever RestWinPos says; a maximised window keeps the bounds it
// returns to.
void StoreWindowBounds(const QWidget& window, Settings& settings);

// Each column as stored; one still at its designed width gets that width
// grown with the font of the cells.
void ApplyColumnWidths(QHeaderView& header, const Settings& settings, const QFont& cellFont);
void StoreColumnWidths(const QHeaderView& header, Settings& settings);

}  // namespace ms
