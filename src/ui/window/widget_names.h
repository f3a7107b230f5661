#pragma once
// Widgets carry the names tests and the manual know them by.

#include <QLabel>
#include <QString>

namespace ms {

template <class Widget>
Widget* Named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

inline QLabel* Caption(const char* text)
{
    return new QLabel(QString::fromLatin1(text));
}

}  // namespace ms
