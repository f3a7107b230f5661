#pragma once
// The two help commands: the manual beside the program and its web site.
// Both hand their target to the desktop, which opens it with the viewer the
// person chose for it.

#include <string>

#include "app/ui_port.h"

namespace ms {

// The program's web site, where new versions are published.
inline constexpr const char* kWebsiteAddress = "https://marksmith.example.org/";
inline constexpr const char* kManualFileName = "manual.chm";

// "manual.chm" in `executableFolder`.
std::string ManualPath(const std::string& executableFolder);

// Opens the manual; when it is not there, the person is told where it was
// expected instead of nothing happening.
void ShowManual(UiPort& ui, const std::string& executableFolder);

void GotoWebsite();

}  // namespace ms
