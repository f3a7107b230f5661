#pragma once
// The window's bounds and the table's column widths, taken from the settings
// at start and written back before the settings are saved at exit.

#include "settings/settings.h"

class QHeaderView;
class QWidget;

namespace ms {

inline constexpr int kDesignedWindowWidth = 569;
inline constexpr int kDesignedWindowHeight = 446;
inline constexpr int32_t kWindowStateMaximised = 2;

// Only when RestWinPos is on; otherwise the window keeps its designed size
// and the place the system gives it. A negative left or top lets the system
// place it too; a stored minimised state opens normally, so the window is
// never started out of sight.
void RestoreWindowBounds(QWidget& window, const Settings& settings);
// Always, whatever RestWinPos says; a maximised window keeps the bounds it
// returns to.
void StoreWindowBounds(const QWidget& window, Settings& settings);

void ApplyColumnWidths(QHeaderView& header, const Settings& settings);
void StoreColumnWidths(const QHeaderView& header, Settings& settings);

}  // namespace ms
