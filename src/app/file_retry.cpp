/*
 * Repeats a whole-file read or write until it succeeds or the person stops it. Each Retry starts
 * again from the beginning, so a file freed by another program in the meantime can be opened.
 */
#include "app/file_retry.h"

#include "core/text_util.h"
#include "fileio/whole_file.h"

namespace ms {

std::optional<std::string> ReadFileWithRetry(Workspace& ws, const std::string& path, const char* cannotOpenFormat)
{
    for (;;) {
        auto bytes = ReadWholeFile(path);
        if (bytes) return bytes;
        const UserMessage cannotOpen = ErrorMessage(StrPrintf(cannotOpenFormat, path.c_str()));
        if (ws.Show(cannotOpen, MessageButtons::RetryCancel) != MessageAnswer::Retry) return std::nullopt;
    }
}

SaveOutcome SaveFileWithRetry(Workspace& ws, const std::string& path, const std::string& bytes,
                              const char* cannotOpenFormat)
{
    for (;;) {
        const FileWriteResult result = WriteFileWhole(path, bytes);
        if (result.ok()) return SaveOutcome::Saved;
        // Retry is offered only when the file could not be opened; a failure while writing ends
        // the save at once, and Failed lets the caller tell it from a cancelled one.
        if (result.status == FileWriteStatus::WriteFailed) {
            ws.Show(ErrorMessage("Error writing to file '" + path + "'."));
            return SaveOutcome::Failed;
        }
        const UserMessage cannotOpen = ErrorMessage(StrPrintf(cannotOpenFormat, path.c_str()));
        if (ws.Show(cannotOpen, MessageButtons::RetryCancel) != MessageAnswer::Retry) return SaveOutcome::Cancelled;
    }
}

}  // namespace ms
