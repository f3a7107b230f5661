#pragma once
// The two help commands: the manual, shown in the program's own help window
// from the pages compiled into the program, and the web site, handed to the
// desktop's browser.

#include <QString>
#include <string>

class QWidget;

namespace ms {

// Where the manual's first page lies among the program's resources.
inline constexpr const char* kManualStartPage = "qrc:/manual/index.html";

// Shows the help window over `owner`, opening it at the manual's first page
// the first time; later calls bring it back where the person left it.
void ShowManual(QWidget& owner);

// Hands `address` (the WebSite setting) to the desktop's browser; false,
// with the text for the status line in `why`, when the desktop cannot open
// it.
bool GotoWebsite(const std::string& address, std::string& why);

}  // namespace ms
