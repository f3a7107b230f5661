#pragma once
// What the text view shows until the first list is rendered.

#include <QString>

namespace ms {

inline QString WelcomeText()
{
    return QString::fromUtf8(
        "Welcome to MarkerSmith! Press F1 or choose \"Manual\" from the \"Help\" menu to read how it works.\n"
        "\n"
        "Willkommen bei MarkerSmith! Dr\u00fccken Sie F1 oder w\u00e4hlen Sie \"Manual\" im Men\u00fc \"Help\", "
        "um zu lesen, wie es funktioniert.");
}

}  // namespace ms
