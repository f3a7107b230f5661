#pragma once
// Every command that opens a WAV file first undoes a cue write that was interrupted there (the
// program was killed, the machine lost power), so no command ever reads or extends a file left
// half-written.

#include <string>

#include "app/workspace.h"
#include "riff/rollback_journal.h"

namespace ms {

enum class InterruptedWrite {
    None,    // no journal beside the file
    Undone,  // the journal was applied and removed: the file is as before that write
    Kept,    // a journal is still there (it does not match, or could not be applied): do not write
};

// Puts back what the rollback journal beside `fileName` saved and says so in the status line; a
// journal that does not match the file is reported and left alone.
InterruptedWrite UndoInterruptedWrite(Workspace& ws, const std::string& fileName,
                                      UnnamedJournal unnamed = UnnamedJournal::Remove);

// The status line after an interrupted write to `fileName` was undone.
std::string InterruptedWriteUndoneText(const std::string& fileName);

}  // namespace ms
