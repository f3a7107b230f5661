/*
 * Gives subcommands sample command lines at the foot of their help, by looking up each registered
 * name in a fixed table.
 */
#include "cli/command_examples.h"

#include <CLI/CLI.hpp>

#include <map>
#include <string>

namespace ms::cli {
namespace {

const std::map<std::string, std::string>& Examples()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // Each key must equal a subcommand's registered name to have an effect.
    static const std::map<std::string, std::string> examples{
        {"list", R"(Examples:
  marksmith-cli list take1.wav
  marksmith-cli list --jsonl takes/*.wav > markers.jsonl
)"},
        {"export", R"(Examples:
  marksmith-cli export --to cue --title "Live at the Hall" album.wav
  marksmith-cli export --to chapters -o - book.wav
)"},
        {"clear", R"(Examples:
  marksmith-cli clear --dry-run take1.wav take2.wav
)"},
        {"shift", R"(Examples:
  marksmith-cli shift --by -250ms take1.wav take2.wav
  marksmith-cli shift --by 4410f --dry-run take1.wav
)"},
        {"sort", R"(Examples:
  marksmith-cli sort takes/*.wav
)"},
        {"help", R"(Examples:
  marksmith-cli help export
)"},
    };
    return examples;
}

}  // namespace

void AddCommandExamples(CLI::App& app)
{
    for (CLI::App* command : app.get_subcommands({})) {
        const auto found = Examples().find(command->get_name());
        // A footer set at registration wins over the table, and a command without an entry is left
        // as it is.
        if (found != Examples().end() && command->get_footer().empty()) command->footer(found->second);
    }
}

}  // namespace ms::cli
