// `import --from LIST`: the cues of a list file written into each WAV file, with the window's
// in-place, journalled write; `--dry-run` shows what would be written.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstring>
#include <memory>

#include "app/interrupted_writes.h"
#include "app/list_import.h"
#include "cli/commands.h"
#include "cli/dry_run.h"
#include "cli/output_file.h"
#include "cli/output_paths.h"
#include "cli/wav_session.h"
#include "core/text_util.h"
#include "fileio/whole_file.h"
#include "riff/wav_cue_reader.h"
#include "riff/wav_header.h"

namespace ms::cli {
namespace {

constexpr int32_t kRateWithoutFile = 44100;

struct ImportOptions {
    std::string from;
    std::optional<ListFormat> format;
    std::optional<std::string> prefix;
    bool append = false;
    bool allowPastEnd = false;
    DryRunOptions dryRun;
    std::vector<std::string> files;
};

std::optional<std::string> ReadStandardInput()
{
    std::string bytes;
    char buffer[65536];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, stdin)) > 0;) bytes.append(buffer, got);
    if (std::ferror(stdin)) return std::nullopt;
    return bytes;
}

class ImportRun {
public:
    ImportRun(CliContext& context, const ImportOptions& options) : context_(context), options_(options) {}

    int Run()
    {
        source_.Path = options_.from;
        const auto format = options_.format ? options_.format : ListFormatOfPath(options_.from);
        if (!format) {
            context_.ui.ReportError("cannot tell the kind of '" + options_.from + "' from its name; give --as");
            return kExitUsage;
        }
        source_.Format = *format;
        source_.Prefix = options_.prefix;
        int error = 0;
        const auto bytes = options_.from == kStandardStream ? ReadStandardInput() : ReadWholeFile(options_.from, &error);
        if (!bytes) {
            context_.ui.ReportError("cannot read '" + options_.from + "'" + (error ? std::string(": ") + std::strerror(error) : ""));
            return kExitFailure;
        }
        source_.Bytes = *bytes;
        if (!options_.dryRun.enabled && RefuseRepeatedOutput(context_, InPlaceOutputs(options_.files))) return kExitUsage;
        return ForEachFile(context_, options_.files, [&](const std::string& file) { return ImportInto(file); });
    }

private:
    bool ImportInto(const std::string& wavFile)
    {
        WavSession session(context_.ui, context_.settings);
        session.wav.SetPastEndCues(options_.allowPastEnd ? PastEndCues::Note : PastEndCues::Refuse);
        if (UndoInterruptedWrite(session.ws, wavFile) == InterruptedWrite::Kept) return false;
        const AudioFileInfo info = ReadAudioFileInfo(wavFile);
        // Without a readable header the write below says what is wrong with the file.
        const int32_t rate = info.SampleRate > 0 ? info.SampleRate : kRateWithoutFile;
        ImportedList list = ImportList(source_, rate, ReadWavCodePage(wavFile), session.state().settings);
        if (!list.Error.empty()) {
            context_.ui.ReportError("'" + options_.from + "': " + list.Error);
            return false;
        }
        for (const std::string& note : list.Notes) session.ws.Note(note);
        if (list.Cues.empty()) {
            context_.ui.ReportError("'" + options_.from + "' holds no cues; nothing was written");
            return false;
        }
        session.ws.ReplaceCueList(std::move(list.Cues), list.CodePage);
        session.ws.SetListSampleRate(list.SampleRate);
        session.ws.SortCueList();
        const FileCues fileCues = options_.append ? FileCues::Keep : FileCues::Drop;
        if (options_.dryRun.enabled) return ShowPlannedWrite(context_, session, wavFile, fileCues, options_.dryRun.json);
        return Write(session, wavFile);
    }

    bool Write(WavSession& session, const std::string& wavFile)
    {
        if (options_.append) {
            session.wav.WriteCueList(wavFile);
            context_.ui.ReportOutcome(context_.ui.LastStatus());
            return !context_.ui.ErrorShown();
        }
        if (!session.ReplaceCues(wavFile)) return false;
        context_.ui.ReportOutcome(StrPrintf("%d Cues have been written to '%s'", session.state().CueCount(),
                                            wavFile.c_str()));
        return true;
    }

    CliContext& context_;
    const ImportOptions& options_;
    ImportSource source_;
};

}  // namespace

Command AddImportCommand(CLI::App& app, CliContext& context)
{
    auto options = std::make_shared<ImportOptions>();
    CLI::App* command = app.add_subcommand("import", "Write the cues of a list file into each WAV file");
    command->add_option("--from", options->from, "A .clt, .cue, .json, .csv or label track (.txt) file, or -")
        ->required();
    AddListFormatOption(*command, "--as", [options](ListFormat format) { options->format = format; },
                        "The kind of the --from file when its name does not tell");
    command->add_flag("--append", options->append, "Keep the file's own cues behind the imported ones");
    AddAllowPastEndFlag(*command, options->allowPastEnd);
    AddDryRunOptions(*command, options->dryRun);
    command->add_option("--prefix", options->prefix, "Owner prefix for a cue list file without one");
    command->add_option("FILE", options->files, "WAV files")->required();
    return {command, [&context, options] { return ImportRun(context, *options).Run(); }};
}

}  // namespace ms::cli
