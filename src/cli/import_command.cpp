// `import --from LIST`: the cues of a list file, or of another WAV file, written into each WAV file
// (or with --by-path into each file the list names), with the window's in-place, journalled write;
// `--dry-run` shows what would be written.

#include <CLI/CLI.hpp>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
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
#include "core/frame_count.h"
#include "core/text_util.h"
#include "fileio/regular_file.h"
#include "fileio/whole_file.h"
#include "riff/wav_cue_reader.h"
#include "riff/wav_header.h"

namespace ms::cli {
namespace {

// The rate used where no WAV file gives one: when a list is read only for the paths it names, and
// for a target whose header shows no rate.
constexpr int32_t kRateWithoutFile = 44100;

// Filled by the parser and then completed by ImportRun, which sets the format from the source's
// name and, with --by-path, the files from the list.
struct ImportOptions {
    std::string from;
    std::optional<ListFormat> format;
    std::optional<std::string> prefix;
    std::optional<std::string> offset;
    bool append = false;
    bool allowPastEnd = false;
    DryRunOptions dryRun;
    bool byPath = false;
    std::vector<std::string> files;
};

// Input that ends at once gives an empty string; nothing is returned only after a read error.
std::optional<std::string> ReadStandardInput()
{
    std::string bytes;
    char buffer[65536];
    // A read of 0 bytes ends the loop both at the end of the input and on an error, so ferror has
    // to tell them apart afterwards.
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, stdin)) > 0;) bytes.append(buffer, got);
    if (std::ferror(stdin)) return std::nullopt;
    return bytes;
}

// What the options ask that no file can give: the WAV files to write, or --by-path on a list that
// names them.
std::string OptionsProblem(const ImportOptions& options, bool fromWav)
{
    if (options.byPath && !options.files.empty()) return "--by-path writes the files the list names; name no FILE";
    if (!options.byPath && options.files.empty()) return "give the WAV files to import into (or --by-path)";
    // A format that is not set equals neither kind. For a list source Run has already settled the
    // format; for a WAV source --as may still have set one, so fromWav is tested as well.
    const bool listNamesFiles = options.format == ListFormat::Csv || options.format == ListFormat::Json;
    if (options.byPath && (fromWav || !listNamesFiles))
        return "--by-path needs a CSV, JSON or JSON Lines list, whose rows name their files";
    return {};
}

// One import from one source into any number of targets. The source is read once, before any
// target is touched, and ListFor then makes a list from it for each file at that file's rate. The
// last target may take the source's data with it, so an object serves a single Run.
class ImportRun {
public:
    ImportRun(CliContext& context, ImportOptions& options) : context_(context), options_(options) {}

    // Problems with the options end in the usage code, a source that cannot be read in the failure
    // code, and after that ForEachFile decides the result.
    int Run()
    {
        // A source that cannot be opened says why, before its name is asked what kind it is.
        if (!SourceOpens()) return kExitFailure;
        // A WAV source is known by its content, not its name. Standard input is not looked into,
        // and is always taken as a list.
        const bool fromWav = options_.from != kStandardStream && HoldsRiffWave(options_.from);
        if (!fromWav && !options_.format) options_.format = ListFormatOfPath(options_.from);
        if (!fromWav && !options_.format) {
            context_.ui.ReportError("cannot tell the kind of '" + options_.from + "' from its name; give --as");
            return kExitUsage;
        }
        // Comes after the format is settled, because --by-path is allowed only for some kinds of
        // list.
        if (const std::string problem = OptionsProblem(options_, fromWav); !problem.empty()) {
            context_.ui.ReportError(problem);
            return kExitUsage;
        }
        if (!(fromWav ? ReadWavSource() : ReadListSource())) return kExitFailure;
        // Fills the file names, so it has to come before the check for repeats and the loop over
        // the files.
        if (options_.byPath && !TakeFilesFromList()) return kExitFailure;
        if (!options_.dryRun.enabled && RefuseRepeatedOutput(context_, InPlaceOutputs(options_.files))) return kExitUsage;
        return ForEachFile(context_, options_.files, [&](const std::string& file) { return ImportInto(file); });
    }

private:
    bool SourceOpens()
    {
        if (options_.from == kStandardStream) return true;
        // Opened only to learn whether it can be, and closed again at once; the reading is done
        // later by the function for the source's kind.
        const int fd = OpenRegularFile(options_.from, O_RDONLY);
        if (fd < 0) {
            context_.ui.ReportError("cannot read '" + options_.from + "': " + std::strerror(errno));
            return false;
        }
        ::close(fd);
        return true;
    }

    bool ReadListSource()
    {
        source_.Path = options_.from;
        source_.Format = *options_.format;
        source_.Prefix = options_.prefix;
        // Stays 0 for standard input, where the message then ends without a reason.
        int error = 0;
        auto bytes = options_.from == kStandardStream ? ReadStandardInput() : ReadWholeFile(options_.from, &error);
        if (!bytes) {
            context_.ui.ReportError("cannot read '" + options_.from + "'" +
                                    (error ? std::string(": ") + std::strerror(error) : ""));
            return false;
        }
        source_.Bytes = std::move(*bytes);
        return true;
    }

    // Another take's cues, as a Read of it gives them to the window's list.
    bool ReadWavSource()
    {
        context_.ui.BeginFile(options_.from);
        WavSession session(context_.ui, context_.settings);
        if (!session.ReadCues(options_.from)) return false;
        // The session ends with this function, so the cues are copied out together with the rate
        // and code page they need to be understood.
        wavCues_ = ImportedList{session.state().CueArray().ToVector(), session.state().ListSampleRate(), {},
                                session.state().ListCodePage()};
        return true;
    }

    // Replaces the file names with the paths in the list. False means an error has been reported
    // and no target has been touched.
    bool TakeFilesFromList()
    {
        // Only the paths and the error are used from this reading. The cues are dropped, since
        // each target needs them made again at its own rate and length.
        const ImportedList list = ImportList(source_, {kRateWithoutFile, 0, 0}, context_.settings);
        // An error is final here only if the list names fewer than two files. With more, ListFor
        // reads the list again for each path, and ImportInto reports an error that remains.
        if (!list.Error.empty() && list.Paths.size() < 2) {
            context_.ui.ReportError("'" + options_.from + "': " + list.Error);
            return false;
        }
        if (list.Paths.empty()) {
            context_.ui.ReportError("'" + options_.from + "' names no file in a \"path\" column or field; nothing "
                                    "was written");
            return false;
        }
        options_.files = list.Paths;
        return true;
    }

    // Has to be called at most once for each target, since the calls are counted to find the last
    // one. A target given up before this call leaves the count short, and the source is then kept
    // to the end instead of being released too early.
    ImportedList ListFor(const std::string& wavFile, const AudioFileInfo& info)
    {
        // The last target's list is the last one made from the source: the source (as large as a
        // million cues) is handed over or let go rather than kept beside the write.
        const bool last = ++listsMade_ >= options_.files.size();
        // With three targets the first two get copies and the third takes the cues themselves,
        // leaving nothing usable behind.
        if (wavCues_) return last ? std::move(*wavCues_) : *wavCues_;
        // Without a readable header the write below says what is wrong with the file.
        const int32_t rate = info.SampleRate > 0 ? info.SampleRate : kRateWithoutFile;
        // Set anew for each target, before the source is used below, so that only the rows naming
        // this file are taken.
        if (options_.byPath) source_.OnlyPath = wavFile;
        // The target's code page is read only if the source's texts depend on it; otherwise none
        // is passed on.
        const uint16_t codePage = TextsTakeTargetCodePage(source_) ? ReadWavCodePage(wavFile) : kNoCodePage;
        ImportedList list = ImportList(source_, {rate, info.FrameCount, codePage}, context_.settings);
        // Swapping with an empty string gives the memory back, where clear would usually keep it
        // reserved.
        if (last) std::string().swap(source_.Bytes);
        // Several paths without --by-path are a refusal, and the message then also names the
        // option that would accept such a list.
        if (list.Paths.size() > 1 && !options_.byPath) list.Error += "; --by-path writes each file's cues into it";
        return list;
    }

    // Brings one target's list into a fresh session, shifts and sorts it, and then shows or writes
    // it. False means that this file was not done; the other targets do not depend on its session.
    bool ImportInto(const std::string& wavFile)
    {
        WavSession session(context_.ui, context_.settings);
        session.wav.SetPastEndCues(options_.allowPastEnd ? PastEndCues::Note : PastEndCues::Refuse);
        // Has to come before the header is read, as undoing an unfinished write can change the
        // file. If the interrupted write is kept, this file is left alone.
        if (UndoInterruptedWrite(session.ws, wavFile) == InterruptedWrite::Kept) return false;
        const AudioFileInfo info = ReadAudioFileInfo(wavFile);
        ImportedList list = ListFor(wavFile, info);
        if (!list.Error.empty()) {
            context_.ui.ReportError("'" + options_.from + "': " + list.Error);
            return false;
        }
        for (const std::string& note : list.Notes) session.ws.Note(note);
        // An empty list is refused because writing it in place of the file's cues would remove
        // them all.
        if (list.Cues.empty()) {
            context_.ui.ReportError("'" + options_.from + "' holds no cues; nothing was written");
            return false;
        }
        session.ws.ReplaceCueList(std::move(list.Cues), list.CodePage);
        session.ws.SetListSampleRate(list.SampleRate);
        // Shifted before the sorting, so the list is put in order with its final times.
        if (options_.offset && !Shift(session, info)) return false;
        session.ws.SortCueList();
        const FileCues fileCues = options_.append ? FileCues::Keep : FileCues::Drop;
        if (options_.dryRun.enabled) return ShowPlannedWrite(context_, session, wavFile, fileCues, options_.dryRun.json);
        return Write(session, wavFile);
    }

    // The offset counts at the file's rate (a frame count is the file's frames), so the list is
    // taken to that rate first, as the write would take it.
    bool Shift(WavSession& session, const AudioFileInfo& info)
    {
        // A cue at 44100 in a list at 44100 moves to 48000 for a file at 48000, still one second
        // in. An offset of 4410f then means 4410 of the file's frames. If the file's rate is
        // unknown, the list keeps its own.
        const int32_t listRate = session.state().ListSampleRate();
        if (info.SampleRate > 0 && info.SampleRate != listRate) {
            std::vector<CUEARRAY> cues = session.state().CueArray().ToVector();
            for (CUEARRAY& cue : cues) {
                cue.Begin = ConvertFrames(cue.Begin, listRate, info.SampleRate);
                cue.Length = ConvertFrames(cue.Length, listRate, info.SampleRate);
            }
            session.ws.ReplaceCueList(std::move(cues), session.state().ListCodePage());
            session.ws.SetListSampleRate(info.SampleRate);
        }
        // AddOffset takes no arguments, so the offset is laid out as the dialog's answer first.
        // The text was checked when the command line was parsed.
        context_.ui.answers().offset = AsOffsetValues(*ParseTimeArgument(*options_.offset));
        session.generation.AddOffset();
        return !context_.ui.ErrorShown();
    }

    // With --append the outcome is the status the write itself leaves; otherwise it is put
    // together here from the session's count of cues.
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
    // A reference to the options the command holds, not a copy: what Run fills in stays there.
    ImportOptions& options_;
    // Used only for a list source. Its bytes serve every target and are let go once the last list
    // is made.
    ImportSource source_;
    // Set only when the source is a WAV file; ListFor takes its presence as the sign to skip the
    // reading of a list.
    std::optional<ImportedList> wavCues_;
    // Compared with the number of files, so it means something only once --by-path has filled them
    // in.
    size_t listsMade_ = 0;
};

}  // namespace

Command AddImportCommand(CLI::App& app, CliContext& context)
{
    auto options = std::make_shared<ImportOptions>();
    CLI::App* command = app.add_subcommand("import", "Write the cues of a list file or another WAV file into each WAV file");
    command->add_option("--from", options->from,
                        "A .clt, .cue, .json, .jsonl, .csv, label track or ffmpeg chapters (.txt) file, a WAV file, "
                        "or -")
        ->required();
    // Given through a callback because the format is optional: left out, it stays empty and Run
    // goes by the source's name.
    AddListFormatOption(*command, "--as", [options](ListFormat format) { options->format = format; },
                        "The kind of the --from file when its name does not tell");
    command->add_flag("--by-path", options->byPath,
                      "Write each file a CSV/JSON list names (its path column) with that file's rows");
    command->add_option("--offset", options->offset, "Move the imported cues by this time (2s, -500ms, 4410f)")
        ->check(TimeCheck(TimeSign::AnySign));
    command->add_flag("--append", options->append, "Keep the file's own cues behind the imported ones");
    AddAllowPastEndFlag(*command, options->allowPastEnd);
    AddDryRunOptions(*command, options->dryRun);
    command->add_option("--prefix", options->prefix, "Owner prefix for a cue list file without one");
    // Not marked as required, since --by-path takes the names from the list. OptionsProblem asks
    // for them once the source's kind is known.
    command->add_option("FILE", options->files, "WAV files (none with --by-path)");
    command->footer("Examples:\n  marksmith-cli import --from edits.labels.txt --dry-run take1.wav\n"
                    "  marksmith-cli import --from album.cue album.wav\n"
                    "  marksmith-cli import --from take1.wav --offset 1.5s take2.wav\n"
                    "  marksmith-cli list --csv g1.wav g2.wav > all.csv; marksmith-cli import --from all.csv --by-path");
    // Each call makes a new ImportRun, so the count of lists and the source start afresh. The
    // context is held by reference and has to outlive the command.
    return {command, [&context, options] { return ImportRun(context, *options).Run(); }};
}

}  // namespace ms::cli
