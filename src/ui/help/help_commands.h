#pragma once
// The two help commands: the manual, shown in the program's own help window
// from the pages compiled into the program, and the web site, handed to the
// desktop's browser.

#include <QString>

class QWidget;

namespace ms {

// The program's web site, where new versions are published.
inline constexpr const char* kWebsiteAddress = "https://marksmith.example.org/";
// Where the manual's first page lies among the program's resources.
inline constexpr const char* kManualStartPage = "qrc:/manual/index.html";

// Shows the help window over `owner`, opening it at the manual's first page
// the first time; later calls bring it back where the person left it.
void ShowManual(QWidget& owner);

void GotoWebsite();

}  // namespace ms
