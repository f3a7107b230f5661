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

std::optional<GenerateCuesValues> MainWindow::AskGenerateCues(const GenerateCuesValues& values)
{
    TFormGenCues dialog(this);
    dialog.SetValues(values);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Values();
}

std::optional<OffsetValues> MainWindow::AskOffset(const OffsetValues& values)
{
    TFormOffset dialog(this);
    dialog.SetValues(values);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Values();
}

}  // namespace ms
