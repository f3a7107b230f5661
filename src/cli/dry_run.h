#pragma once
// --dry-run of the commands that rewrite a WAV file's cues: the checks and the planning of the
// write, then the cues the file would hold shown on standard output instead of written.

#include <optional>
#include <string>

#include "app/wav_cue_commands.h"
#include "cli/cli_context.h"
#include "cli/wav_session.h"

namespace CLI {
class App;
}

namespace ms::cli {

struct DryRunOptions {
    bool enabled = false;
    bool json = false;
};

// -n/--dry-run and, with `withJson`, --json to show the cues as JSON instead of a table.
void AddDryRunOptions(CLI::App& command, DryRunOptions& dryRun, bool withJson = true);

// Prints the cues a write of the session's list into `file` would leave there, as a table or JSON,
// the way `list` shows them once written; their number, or nothing after an error has been shown
// (the write would have failed the same way).
std::optional<size_t> PrintPlannedWrite(CliContext& context, WavSession& session, const std::string& file,
                                        FileCues fileCues, bool json);
// Prints them and says on standard error how many would be written; false after an error has been
// shown.
bool ShowPlannedWrite(CliContext& context, WavSession& session, const std::string& file, FileCues fileCues,
                      bool json);

// Writes the session's list into `file`: in place of its cues, or with FileCues::Keep in front of
// them, as the window's Write does. False after an error has been shown.
bool WriteList(CliContext& context, WavSession& session, const std::string& file, FileCues fileCues);

}  // namespace ms::cli
