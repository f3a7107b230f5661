#pragma once
// A standard icon of a style that is loaded when it is first painted or
// measured. The style decodes every size of each picture as soon as an icon
// is asked for, which cost a quarter of the program's start-up when a run of
// switches ends before the window is ever drawn.

#include <QIcon>
#include <QProxyStyle>
#include <QStyle>

namespace ms {

// `source` is the style that draws the picture; without one, the
// application's style at the time the picture is first needed.
QIcon LazyStyleIcon(QStyle::StandardPixmap which, const QStyle* source = nullptr);

// The application's style, except that the pictures Qt's own widgets ask for
// while they are built, yet seldom show (the menu bar's arrow for entries
// that do not fit), are loaded when first drawn.
class LazyIconStyle : public QProxyStyle {
public:
    explicit LazyIconStyle(QStyle* base) : QProxyStyle(base) {}

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

// Puts the application's own style, chosen as Qt chooses it (the -style
// switch, the desktop), behind a LazyIconStyle.
void UseLazyIconStyle();

}  // namespace ms
