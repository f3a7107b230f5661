/*
 * Routes files from the command line, the recent list and drops to the command that suits their
 * extension, and runs the batch switches. The three entry points meet in OpenFileByExtension,
 * which stores pending edits and moves the current folder before it hands the file on. On the
 * command line, switches are collected as pending flags, and RunDueSwitches carries out those
 * whose audio file or cues are present. While switches are in use, readCuesOnOpen_ keeps an opened
 * audio file from filling the list by itself.
 */
#include "app/file_dispatch.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "files/path_text.h"

namespace ms {
namespace {

std::string Lower(std::string text)
{
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // bytes above 127 would be where char is signed.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}


}  // namespace

// Switches seen but not yet carried out. RunDueSwitches clears a flag when it acts on it; `exit`
// stays set until ProcessCommandLine returns it.
struct FileDispatch::PendingSwitches {
    bool read = false, write = false, saveList = false, saveSheetQuiet = false, saveSheet = false, exit = false;

    // Only looks the switch up, in either case, and sets nothing; null means the argument is a
    // file name.
    bool* FlagOf(const std::string& argument)
    {
        const std::string sw = Lower(argument);
        return sw == "-r" ? &read : sw == "-w" ? &write : sw == "-s" ? &saveList
             : sw == "-h" ? &saveSheetQuiet : sw == "-q" ? &saveSheet : sw == "-x" ? &exit : nullptr;
    }

    bool Take(const std::string& argument)
    {
        bool* flag = FlagOf(argument);
        if (flag) *flag = true;
        return flag != nullptr;
    }
};

void FileDispatch::OpenFileByExtension(const std::string& name)
{
    ws_.ui().StorePendingEdits();
    // Made absolute before the current folder moves, so every later command and message acts
    // on the file that was named, whichever folder is current by then.
    const std::string fileName = AbsolutePath(name);
    // Later dialogs start in the file's folder.
    const std::filesystem::path folder = std::filesystem::path(fileName).parent_path();
    if (!folder.empty()) {
        std::error_code ignored;
        // The error code overload does not throw for a folder that cannot be entered; the file is
        // still opened, since its name is absolute by now.
        std::filesystem::current_path(folder, ignored);
    }

    const std::string extension = Lower(ExtensionOf(fileName));
    if (extension == ".wav" || extension == ".wv")
        OpenAudioFile(fileName);
    else if (extension == ".clt")
        cueListFile_.LoadCueListFile(fileName);
    else if (extension == ".cue")
        cueSheet_.LoadCueSheet(fileName);
    else if (extension == ".txt" || extension == ".csv" || extension == ".json")
        exchange_.ImportCuesFrom(fileName);
}

void FileDispatch::OpenAudioFile(const std::string& fileName)
{
    // Taken before the selection, so the test is about the list as it was before the new file came
    // in.
    const bool listWasEmpty = ws_.state().CueCount() == 0;
    if (!audio_.SelectAudioFile(fileName)) return;
    const WorkingState& state = ws_.state();
    // Only a file whose header was read: a WavPack or damaged file would
    // answer an open with an error box.
    if (readCuesOnOpen_ && listWasEmpty && state.settings.ReadCuesOnOpen && state.AudioPlayable)
        wav_.ReadCueList(state.AudioFileName);
}

// The order counts: cues are read before anything is written or saved, and `state` is a reference,
// so the later tests see the list that the read filled.
void FileDispatch::RunDueSwitches(PendingSwitches& pending)
{
    const WorkingState& state = ws_.state();
    const bool haveAudio = !state.AudioFileName.empty();
    if (pending.read && haveAudio) {
        // Cleared before the command runs, so one mention of a switch acts once, whether or not
        // the command succeeds.
        pending.read = false;
        wav_.ReadCueList(state.AudioFileName);
    }
    if (pending.write && !state.AudioFileName.empty() && state.CueCount() > 0) {
        pending.write = false;
        wav_.WriteCueList(state.AudioFileName);
    }
    // Saving the list or a sheet needs cues but no audio file, unlike reading and writing.
    if (pending.saveList && state.CueCount() > 0) {
        pending.saveList = false;
        cueListFile_.SaveCueListFile(true);
    }
    if (pending.saveSheetQuiet && state.CueCount() > 0) {
        pending.saveSheetQuiet = false;
        cueSheet_.SaveCueSheet(true);
    }
    if (pending.saveSheet && state.CueCount() > 0) {
        pending.saveSheet = false;
        cueSheet_.SaveCueSheet(false);
    }
}

// With "take.wav -r -s" the file is opened without reading its cues, "-r" then reads them, and
// "-s" saves the list if it now holds any.
bool FileDispatch::ProcessCommandLine(const std::vector<std::string>& arguments)
{
    PendingSwitches pending;
    // Opening a file moves the current folder to the file's folder, so every name is made absolute
    // against the folder the program started in before the first one is opened.
    std::vector<std::string> named;
    named.reserve(arguments.size());
    bool anySwitch = false;
    for (const std::string& argument : arguments) {
        // A first pass without side effects: a switch anywhere, even after the files, must turn
        // off reading on open before the first file is opened.
        const bool isSwitch = pending.FlagOf(argument) != nullptr;
        anySwitch = anySwitch || isSwitch;
        named.push_back(isSwitch ? argument : AbsolutePath(argument));
    }
    readCuesOnOpen_ = !anySwitch;
    for (const std::string& argument : named) {
        pending.Take(argument);
        RunDueSwitches(pending);
        // Switches pass through here too; "-r" has no extension and so matches no file type.
        OpenFileByExtension(argument);
    }
    // Files dropped or reopened later follow the ReadCuesOnOpen setting again.
    readCuesOnOpen_ = true;
    return pending.exit;
}

void FileDispatch::OpenRecentFile(size_t index)
{
    std::vector<std::string>& files = ws_.state().settings.RecentFiles;
    if (index >= files.size()) return;
    // A copy, because erasing the entry would leave a reference to it invalid while the status
    // text still needs the path.
    const std::string path = files[index];
    std::error_code error;
    // A folder, or a path that cannot be queried, counts as gone too; the error code overload
    // keeps this from throwing.
    if (!std::filesystem::is_regular_file(path, error)) {
        files.erase(files.begin() + static_cast<std::ptrdiff_t>(index));
        ws_.ShowStatus("File '" + path + "' cannot be found; it has been removed from the recent files");
        return;
    }
    OpenFileByExtension(path);
}

void FileDispatch::OpenDroppedFiles(const std::vector<std::string>& fileNames)
{
    for (const std::string& name : fileNames) OpenFileByExtension(name);
}

}  // namespace ms
