/*
 * Runs sox, ffmpeg and ffprobe through RunProgram to make WAV files and to get an independent
 * reading of them. A test picks a maker, checks with Installed that its program is there, and has
 * MakePeerWav write the file. The remaining functions look at a finished file, either in its raw
 * bytes or through ffmpeg's tools.
 */
#include "peer_wav_makers.h"

#include <sstream>

#include "run_program.h"
#include "temp_folder.h"

namespace ms::test {

const std::vector<PeerWavMaker>& ExtensibleWavMakers()
{
    // The frame counts follow from the 3 seconds in each command: 48,000 x 3 = 144,000 and 44,100
    // x 3 = 132,300. Change a duration or rate and the numbers after it must follow.
    static const std::vector<PeerWavMaker> makers{
        {"sox -b 24", "sox", {"sox", "-n", "-r", "48000", "-b", "24", "-c", "2", "%OUT%", "synth", "3", "sine", "440"},
         48000, 144000},
        {"ffmpeg -c:a pcm_s24le", "ffmpeg",
         {"ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", "sine=frequency=440:duration=3:sample_rate=44100",
          "-c:a", "pcm_s24le", "%OUT%"},
         44100, 132300},
        {"ffmpeg -ac 6", "ffmpeg",
         {"ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", "sine=frequency=440:duration=3:sample_rate=44100",
          "-ac", "6", "%OUT%"},
         44100, 132300},
    };
    return makers;
}

bool Installed(const std::string& program)
{
    // `command -v` is built into the shell, hence `sh`. The name becomes part of the shell text,
    // so it must be a plain program name.
    return RunProgram({"sh", "-c", "command -v " + program + " >/dev/null"}).exitCode == 0;
}

std::optional<std::string> MakePeerWav(const PeerWavMaker& maker, const std::string& path)
{
    std::vector<std::string> command = maker.command;
    for (auto& argument : command)
        if (argument == "%OUT%") argument = path;
    // RunProgram captures standard output only, so the shell joins the error output to it. The "-"
    // fills `$0`, which makes "$@" begin with the maker's program, and `exec` passes on that
    // program's own exit status.
    command.insert(command.begin(), {"sh", "-c", "exec \"$@\" 2>&1", "-"});
    const ProgramRun run = RunProgram(command);
    if (run.exitCode == 0) return std::nullopt;
    // A maker that fails silently still yields a text, such as "exit status 1".
    return run.output.empty() ? std::string("exit status ") + std::to_string(run.exitCode) : run.output;
}

uint16_t StoredFormatTag(const std::string& path)
{
    const std::string bytes = ReadFileBytes(path);
    // The RIFF header takes 12 bytes, then come the chunk's name (12 to 15), its size (16 to 19)
    // and the tag (20 and 21), so 22 bytes are the least needed. The tag is stored low byte first:
    // FE FF reads as 0xFFFE, the extensible format. A result of 0 means no tag was found there.
    if (bytes.size() < 22 || bytes.compare(12, 4, "fmt ") != 0) return 0;
    return static_cast<uint16_t>(static_cast<unsigned char>(bytes[20]) | static_cast<unsigned char>(bytes[21]) << 8);
}

std::string DecodedAudioMd5(const std::string& path)
{
    const ProgramRun run = RunProgram({"ffmpeg", "-v", "error", "-i", path, "-map", "0:a", "-f", "md5", "-"});
    return run.exitCode == 0 ? run.output : std::string();
}

std::vector<std::pair<std::string, std::string>> FfprobeChapters(const std::string& path)
{
    const ProgramRun run = RunProgram({"ffprobe", "-v", "error", "-show_entries", "chapter=start:chapter_tags=title",
                                       "-of", "default=noprint_wrappers=1", path});
    std::vector<std::pair<std::string, std::string>> chapters;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        // Each "start=" line opens a chapter and a title line fills the latest one: "start=100"
        // then "TAG:title=One" gives {"100", "One"}. A chapter without a title keeps an empty
        // text.
        if (line.rfind("start=", 0) == 0) chapters.emplace_back(line.substr(6), "");
        if (line.rfind("TAG:title=", 0) == 0 && !chapters.empty()) chapters.back().second = line.substr(10);
    }
    return chapters;
}

}  // namespace ms::test
