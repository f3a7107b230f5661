/*
 * Turns the result of replaying a rollback journal into what the person sees and what the caller
 * may do next: an undone write goes to the status line, while a refusal or failure is shown as a
 * message.
 */
#include "app/interrupted_writes.h"

#include "core/text_util.h"
#include "riff/rollback_journal.h"

namespace ms {

std::string InterruptedWriteUndoneText(const std::string& fileName)
{
    return "An interrupted write to '" + FileNameOnly(fileName) +
           "' was undone: the file is as it was before that write";
}

InterruptedWrite UndoInterruptedWrite(Workspace& ws, const std::string& fileName, UnnamedJournal unnamed)
{
    const RecoveryResult recovery = RecoverInterruptedWrite(fileName, unnamed);
    switch (recovery.Outcome) {
    case RecoveryOutcome::NoJournal: return InterruptedWrite::None;
    case RecoveryOutcome::Undone: ws.ShowStatus(InterruptedWriteUndoneText(fileName)); return InterruptedWrite::Undone;
    case RecoveryOutcome::Refused:
    // Either way the caller gets Kept, with or without a message.
    case RecoveryOutcome::Failed: break;
    }
    if (recovery.Message) ws.Show(*recovery.Message);
    return InterruptedWrite::Kept;
}

}  // namespace ms
