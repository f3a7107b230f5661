// The window's doors to the small input dialogs: each runs its dialog
// modally over the window and hands the values back to the command.
#include "ui/gen_cues_dialog.h"
#include "ui/main_window.h"
#include "ui/offset_dialog.h"
#include "ui/prefix_dialog.h"
#include "ui/text_codec.h"

namespace ms {

std::optional<std::string> MainWindow::AskPrefix(const std::string& proposed)
{
    TFormPrefix prompt(this);
    prompt.SetPrefix(ToQString(proposed));
    if (prompt.exec() != QDialog::Accepted) return std::nullopt;
    return FromQString(prompt.Prefix());
}

bool MainWindow::AskGenerateCues(GenerateCuesValues& values)
{
    TFormGenCues dialog(this);
    dialog.SetValues(values);
    const bool confirmed = dialog.exec() == QDialog::Accepted;
    values = dialog.Values();
    return confirmed;
}

bool MainWindow::AskOffset(OffsetValues& values)
{
    TFormOffset dialog(this);
    dialog.SetValues(values);
    const bool confirmed = dialog.exec() == QDialog::Accepted;
    values = dialog.Values();
    return confirmed;
}

}  // namespace ms
