#include "ui/help_commands.h"

#include <QDesktopServices>
#include <QUrl>
#include <filesystem>

#include "ui/text_codec.h"

namespace ms {

std::string ManualPath(const std::string& executableFolder)
{
    return (std::filesystem::path(executableFolder) / kManualFileName).string();
}

void ShowManual(UiPort& ui, const std::string& executableFolder)
{
    const std::string path = ManualPath(executableFolder);
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        ui.ShowMessage(ErrorMessage("The manual '" + path + "' could not be found."), MessageButtons::Ok);
        return;
    }
    // Whether a viewer took it is not examined: the desktop reports its own
    // failures, and there is nothing the program could do instead.
    QDesktopServices::openUrl(QUrl::fromLocalFile(ToQString(path)));
}

void GotoWebsite()
{
    QDesktopServices::openUrl(QUrl(QString::fromLatin1(kWebsiteAddress)));
}

}  // namespace ms
