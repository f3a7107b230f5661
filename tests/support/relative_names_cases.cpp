/*
 * Supplies a table of command lines and the folder tree they run in. The files the names should
 * reach give the labels "Listed" or "Sheet", while the decoys give "Decoy", so the labels in a
 * written WAV show which files were read. MakeRelativeNamesFiles must fill the folder before a
 * case is run in it, and the bytes it returns let a test check which files stayed unchanged.
 */
#include "relative_names_cases.h"

#include <filesystem>

#include "files/cue_list_file.h"
#include "temp_folder.h"
#include "wav_builder.h"

namespace ms::test {
namespace {

const std::vector<std::string> kListed{"Listed"};
const std::vector<std::string> kSheet{"Sheet"};

std::string CueListFileWith(const std::string& label)
{
    return RenderCueListFile("", 44100, {{1000, 0, 0, label, "", "rgn"}});
}

std::string CueSheetWith(const std::string& title)
{
    // INDEX counts minutes, seconds and 1/75 s frames, so 00:01:00 is one second, or sample 44,100
    // at 44,100 Hz.
    return "FILE \"take.wav\" WAVE\r\n  TRACK 01 AUDIO\r\n    TITLE \"" + title + "\"\r\n    INDEX 01 00:01:00\r\n";
}

std::string WavWithDecoyCue()
{
    // Unlike the plain WAV files, a decoy already holds a cue, so opening it by mistake shows up
    // even before a list is read. Its 4 x 88,200 bytes are 88,200 stereo frames of 16 bits.
    return WavBuilder()
        .Fmt()
        .Data(SampleBytes(4 * 88200, 5))
        .Add(CueChunk({{1, 500, 500}}))
        .Add(ListChunk("adtl", LablChunk(1, "Decoy")))
        .Build();
}

}  // namespace

std::vector<RelativeNamesCase> RelativeNamesCases()
{
    // `written` names only the files a run should write. In "WAV of another folder, list, WAV" the
    // only "-w" comes after sub/take.wav, so other/take2.wav is named on the command line but not
    // expected. In the last case the first "-w" comes before any list, yet both WAV files must end
    // up with the sheet's label.
    return {
        {"list first", {"sub/in.clt", "sub/take.wav", "-w", "-x"}, {{"sub/take.wav", kListed}}},
        {"WAV first", {"sub/take.wav", "sub/in.clt", "-w", "-x"}, {{"sub/take.wav", kListed}}},
        {"cue sheet first", {"sub/in.cue", "sub/take.wav", "-w", "-x"}, {{"sub/take.wav", kSheet}}},
        {"WAV first, then a cue sheet", {"sub/take.wav", "sub/in.cue", "-w", "-x"}, {{"sub/take.wav", kSheet}}},
        {"list, WAV, WAV of another folder",
         {"sub/in.clt", "sub/take.wav", "-w", "other/take2.wav", "-w", "-x"},
         {{"sub/take.wav", kListed}, {"other/take2.wav", kListed}}},
        {"WAV of another folder, list, WAV", {"other/take2.wav", "sub/in.clt", "sub/take.wav", "-w", "-x"},
         {{"sub/take.wav", kListed}}},
        {"two WAVs, then a cue sheet", {"sub/take.wav", "other/take2.wav", "sub/in.cue", "-w", "-x"},
         {{"other/take2.wav", kSheet}}},
        {"a write that waits for the list", {"other/take2.wav", "-w", "sub/in.cue", "sub/take.wav", "-w", "-x"},
         {{"other/take2.wav", kSheet}, {"sub/take.wav", kSheet}}},
    };
}

std::map<std::string, std::string> MakeRelativeNamesFiles(const std::string& root)
{
    const std::string plain = PlainWav(88200);
    // For example, "sub/take.wav" taken relative to the folder of "sub/in.clt" becomes
    // "sub/sub/take.wav", and "other/take2.wav" becomes "sub/other/take2.wav". A new case with
    // other names needs its own decoys here.
    std::map<std::string, std::string> files{
        {"sub/in.clt", CueListFileWith("Listed")},  {"sub/in.cue", CueSheetWith("Sheet")},
        {"sub/take.wav", plain},                    {"other/take2.wav", plain},
        // Where a name lands when taken relative to the folder of another name.
        {"sub/sub/in.clt", CueListFileWith("Decoy")}, {"sub/sub/in.cue", CueSheetWith("Decoy")},
        {"sub/sub/take.wav", WavWithDecoyCue()},     {"sub/other/take2.wav", WavWithDecoyCue()},
        {"other/sub/in.clt", CueListFileWith("Decoy")}, {"other/sub/in.cue", CueSheetWith("Decoy")},
        {"other/sub/take.wav", WavWithDecoyCue()},
    };
    for (const auto& [relative, bytes] : files) {
        const std::string path = root + "/" + relative;
        // Opening a file for writing does not create its folder. Folders shared by several files
        // are no problem, since an existing one is accepted.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        WriteFileBytes(path, bytes);
    }
    return files;
}

}  // namespace ms::test
