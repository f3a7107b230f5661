#pragma once
// A standard icon of the application's style that is loaded when it is first
// painted or measured. The style decodes every size of each picture as soon
// as an icon is asked for, which cost a quarter of the program's start-up
// when a run of switches ends before the window is ever drawn.

#include <QIcon>
#include <QStyle>

namespace ms {

QIcon LazyStyleIcon(QStyle::StandardPixmap which);

}  // namespace ms
