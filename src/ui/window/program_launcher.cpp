/*
 * Splits the argument template into words, fills in the file's path, and starts the program
 * directly through QProcess without a shell.
 */
#include "ui/window/program_launcher.h"

#include <QProcess>

#include "app/program_arguments.h"
#include "ui/common/text_codec.h"

namespace ms {

QStringList ProgramArguments(const std::string& argumentTemplate, const std::string& file)
{
    // Each word stays one list element, so a path with blanks cannot become two arguments.
    QStringList arguments;
    for (const std::string& word : SplitArgumentTemplate(argumentTemplate))
        arguments << ToQString(ExpandFilePlaceholder(word, file));
    return arguments;
}

std::optional<std::string> StartDetachedProgram(const std::string& program, const std::string& argumentTemplate,
                                                const std::string& file)
{
    const std::string path = UnquotedProgramPath(program);
    if (path.empty()) return std::string("no program is set");
    QProcess process;
    process.setProgram(ToQString(path));
    process.setArguments(ProgramArguments(argumentTemplate, file));
    // A program that reads its standard input gets end of file at once instead of waiting.
    process.setStandardInputFile(QProcess::nullDevice());
    if (process.startDetached()) return std::nullopt;
    const QString reason = process.errorString();
    // The fallback keeps a failure from being reported with an empty text.
    return reason.isEmpty() ? std::string("it could not be run") : FromQString(reason);
}

}  // namespace ms
