/*
 * Runs marksmith-cli and python3 as child processes for the tests and builds WAV bytes for them to
 * start from. A test writes its input with Make, runs the tool on it by relative name in the same
 * folder, then reads the result back with CuesInFile or DataChunkOf. Those two read the file
 * without the tool, so a fault in the tool's own output can't hide there.
 */
#include "cli_fixture.h"

#include <filesystem>

#include "riff/wav_cue_reader.h"
#include "wav_builder.h"

namespace ms::test {

CapturedRun CliE2e::Cli(const std::vector<std::string>& arguments, const std::string& input) const
{
    // A settings file named on the command line must exist; an empty one holds every default.
    if (!std::filesystem::exists(folder.File("marksmith.ini"))) WriteFileBytes(folder.File("marksmith.ini"), "");
    // timeout ends a tool that is still running after 120 s, so a hang fails one test instead of
    // stalling the whole run.
    std::vector<std::string> command{"env", "-C", folder.path(), "timeout", "120", MARKSMITH_BINARY_DIR "/marksmith-cli",
                                     "--settings", folder.File("marksmith.ini")};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return RunCaptured(command, folder.path(), input);
}

std::string CliE2e::Make(const std::string& name, const std::string& bytes) const
{
    WriteFileBytes(folder.File(name), bytes);
    return folder.File(name);
}

CapturedRun CliE2e::Python(const std::string& script, const std::vector<std::string>& arguments) const
{
    std::vector<std::string> command{"python3", "-c", script};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return RunCaptured(command, folder.path());
}

std::vector<CUEARRAY> CuesInFile(const std::string& path)
{
    return ReadWavCueFile(path, {0, 1'000'000, false}).Cues;
}

std::string DataChunkOf(const std::string& path)
{
    for (const FoundChunk& chunk : TopLevelChunks(ReadFileBytes(path)))
        if (chunk.id == "data") return chunk.data;
    return {};
}

std::string TakeWithThreeCues()
{
    // The first argument of each chunk is the cue id that ties the text to its point in the cue
    // chunk below. Those points aren't in time order (300000, 1000, 44100); ThreeCuesSorted lists
    // them by begin.
    const std::string list = LablChunk(1, "Bridge") + LablChunk(2, "Intro \"quoted\", with comma") +
                             LablChunk(3, "Verse \xC3\xBC") + NoteChunk(2, "First note") +
                             LtxtChunk(1, 0, "trak") + LtxtChunk(2, 0, "rgn ") + LtxtChunk(3, 22050, "rgn ");
    return WavBuilder()
        .Fmt()
        .Data(SampleBytes(4 * 441000))
        .Add(CueChunk({{1, 300000, 1}, {2, 1000, 2}, {3, 44100, 3}}))
        .Add(ListChunk("adtl", list))
        .Build();
}

std::vector<CUEARRAY> ThreeCuesSorted()
{
    return {{1000, 0, 0, "Intro \"quoted\", with comma", "First note", "rgn"},
            {44100, 22050, 0, "Verse \xC3\xBC", "", "rgn"},
            {300000, 0, 0, "Bridge", "", "trak"}};
}

std::string PlainTake()
{
    return WavBuilder().Fmt().Data(SampleBytes(4 * 441000, 7)).Build();
}

}  // namespace ms::test
