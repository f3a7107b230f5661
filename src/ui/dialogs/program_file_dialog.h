#pragma once
// The chooser for a program file (the burning program, an external
// application): "Programs" lists the executable files whatever their name,
// "All files" everything. With no proposed file it starts in the folder of
// installed programs.

#include <QString>
#include <optional>

class QWidget;

namespace ms {

inline constexpr const char* kInstalledProgramsFolder = "/usr/bin";

// `objectName` names the dialog for tests. The chosen existing file, or
// nothing when cancelled.
std::optional<QString> ChooseProgramFile(QWidget* parent, const char* objectName, const QString& title,
                                         const QString& proposedFile);

}  // namespace ms
