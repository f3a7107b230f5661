// `list`: the cues of each WAV file, as a table, JSON, JSON Lines, CSV or the text a display
// format preset makes of them.

#include <CLI/CLI.hpp>

#include <algorithm>
#include <memory>

#include "cli/commands.h"
#include "cli/cue_table.h"
#include "cli/output_file.h"
#include "cli/wav_session.h"
#include "files/cue_csv.h"
#include "files/cue_json.h"

namespace ms::cli {
namespace {

struct ListOptions {
    bool json = false;
    bool jsonLines = false;
    bool csv = false;
    std::string preset;
    std::vector<std::string> files;
};

// The match is exact, case included. The pointer leads into settings and holds only while its list
// of presets is unchanged.
const DISPLAYFORMAT* FindPreset(const Settings& settings, const std::string& name)
{
    const auto& presets = settings.DisplayFormatPresets;
    const auto found = std::find_if(presets.begin(), presets.end(),
                                    [&](const DISPLAYFORMAT& preset) { return preset.FormatName == name; });
    return found == presets.end() ? nullptr : &*found;
}

class ListRun {
public:
    ListRun(CliContext& context, const ListOptions& options) : context_(context), options_(options) {}

    int Run()
    {
        Settings settings = context_.settings;
        if (!options_.preset.empty()) {
            const DISPLAYFORMAT* preset = FindPreset(settings, options_.preset);
            if (!preset) {
                context_.ui.ReportError("no display format preset \"" + options_.preset + "\" in '" +
                                        context_.settingsPath + "'");
                return kExitUsage;
            }
            settings.ActiveDisplayFormat = *preset;
        }
        const bool jsonArray = options_.json && options_.files.size() > 1;
        if (jsonArray) Print("[");
        if (options_.csv) Print(CueCsvHeader());
        const int status = ForEachFile(context_, options_.files, [&](const std::string& file) {
            const bool listed = ListFile(file, settings);
            return Flush() && listed;
        });
        if (jsonArray) Print("\n]\n");
        Flush();
        return status;
    }

private:
    bool ListFile(const std::string& fileName, const Settings& settings)
    {
        WavSession session(context_.ui, settings);
        if (!session.ReadCues(fileName)) return false;
        const WorkingState& state = session.state();
        const ListedFile file{fileName, state.ListSampleRate(), state.AudioFrameCount, state.CueArray(),
                              state.ListCodePage()};
        if (options_.json || options_.jsonLines) return PrintJson(file);
        if (options_.csv) return PrintPieces([&](const auto& write) { WriteCueCsvRows(file, write); });
        if (!options_.preset.empty()) {
            session.ws.RenderCueList();
            return Print(session.ws.textLines().WholeText());
        }
        if (options_.files.size() > 1 && !Print("==> " + fileName + " <==\n")) return false;
        // The table is laid out as the window's text would be rendered, without rendering it.
        const RenderContext context = session.ws.CurrentRenderContext();
        return PrintPieces([&](const auto& write) { WriteCueTable(file, context, write); });
    }

    // Prints what `writeAll` hands to the writer it is given, piece by piece; after a failed piece
    // nothing more is printed.
    template <typename WriteAll>
    bool PrintPieces(const WriteAll& writeAll)
    {
        bool printed = true;
        const std::function<void(std::string_view)> write = [&](std::string_view piece) {
            printed = printed && Print(piece);
        };
        writeAll(write);
        return printed;
    }

    // One object a line, or for --json one object for one file and for several the elements of
    // the array Run opens and closes.
    bool PrintJson(const ListedFile& file)
    {
        const bool element = options_.json && options_.files.size() > 1;
        bool printed = !element || Print(filesListed_++ > 0 ? ",\n" : "\n");
        printed = printed && PrintPieces([&](const auto& write) { WriteCueJson(file, write); });
        return printed && (element || Print("\n"));
    }

    // Output waits in `pending_` until a file's listing ends or a megabyte has gathered, so that
    // listing many small files costs one write each.
    bool Print(std::string_view text)
    {
        if (pending_.empty() && text.size() >= kPendingBytes) return Write(text);
        pending_ += text;
        return pending_.size() < kPendingBytes || Flush();
    }

    bool Flush()
    {
        if (pending_.empty()) return true;
        const bool written = Write(pending_);
        pending_.clear();
        return written;
    }

    bool Write(std::string_view text)
    {
        const std::string error = WriteOutput(kStandardStream, text);
        if (!error.empty()) context_.ui.ReportError(error);
        return error.empty();
    }

    static constexpr size_t kPendingBytes = size_t{1} << 20;

    CliContext& context_;
    const ListOptions& options_;
    size_t filesListed_ = 0;
    std::string pending_;
};

}  // namespace

Command AddListCommand(CLI::App& app, CliContext& context)
{
    // Lives on in the callback, as the parser fills the fields after this function has returned.
    auto options = std::make_shared<ListOptions>();
    CLI::App* list = app.add_subcommand("list", "Print the cues of each WAV file");
    auto* json = list->add_flag("--json", options->json, "One JSON object per file (an array for several files)");
    auto* jsonl = list->add_flag("--jsonl", options->jsonLines, "JSON Lines: one object per file on its own line");
    auto* csv = list->add_flag("--csv", options->csv, "CSV (RFC 4180) with a header row");
    auto* format = list->add_option("--format", options->preset,
                                    "Render through the display format preset of this name in the settings file");
    // An exclusion works in both directions, so each pair of the four output forms is named just
    // once. The code above can therefore test them in turn without caring about combinations.
    json->excludes(jsonl)->excludes(csv)->excludes(format);
    jsonl->excludes(csv)->excludes(format);
    csv->excludes(format);
    list->add_option("FILE", options->files, "WAV files")->required();
    return {list, [&context, options] { return ListRun(context, *options).Run(); }};
}

}  // namespace ms::cli
