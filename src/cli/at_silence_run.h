#pragma once
// `generate --at-silence`: a cue at each track of a long recording, found at its silences, written
// into the file in place of its cues (or in front of them with --append), or only shown
// (--dry-run); --json prints the proposal.

#include "cli/cli_context.h"
#include "cli/generate_options.h"

namespace ms::cli {

// Runs on every file of `options`; returns the exit status.
int RunGenerateAtSilences(CliContext& context, const GenerateOptions& options);

}  // namespace ms::cli
