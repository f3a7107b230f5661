#pragma once
// Colours as the settings file keeps them, turned into what Qt paints with.
// A stored value has red in bits 0-7, green in 8-15 and blue in 16-23; with
// bit 31 set it names a system colour by the index in its low byte, which
// follows the desktop's palette instead of a fixed colour.

#include <QColor>
#include <QFont>
#include <QPalette>
#include <cstdint>

#include "settings/settings.h"

class QWidget;

namespace ms {

// The palette role a system colour index stands for; `fallback` for an
// index without one.
QPalette::ColorRole SystemColorRole(int index, QPalette::ColorRole fallback);

// The colour of a stored value; system colours come from `palette`, and
// `fallback` is the role an unknown system index shows.
QColor SettingColor(int32_t value, const QPalette& palette, QPalette::ColorRole fallback);

QFont SettingFont(const FontSetting& font);

// The stored value of a plain colour (never a system colour).
int32_t SettingColorValue(const QColor& color);
// `font` with the face, size and style of `chosen`; its colours and
// character set stay.
FontSetting WithChosenFont(FontSetting font, const QFont& chosen);

// Gives a field the background of a text field, or of a button face where
// it takes no typing at the moment.
void ShowFieldBackground(QWidget& field, bool likeTextField);

// Shows `widget`'s text in the font, text colour and background of `font`.
// The stored values themselves stay as they are.
void ApplyTextAppearance(QWidget& widget, const FontSetting& font);

}  // namespace ms
