#pragma once
// WAV files made at test time by the programs people record and convert with (sox, ffmpeg),
// in the forms those programs choose themselves, and what ffmpeg and ffprobe make of a file.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ms::test {

struct PeerWavMaker {
    const char* what;
    const char* program;
    // The command that writes the file; "%OUT%" stands for its path.
    std::vector<std::string> command;
    uint32_t rate;
    int64_t frames;
};

// sox -b 24, ffmpeg -c:a pcm_s24le and ffmpeg -ac 6: each writes WAVE_FORMAT_EXTENSIBLE.
const std::vector<PeerWavMaker>& ExtensibleWavMakers();

// True when `program` can be run (a test peer that may not be installed).
bool Installed(const std::string& program);

// Runs the maker's command for `path`; its error output when it failed, nothing on success.
std::optional<std::string> MakePeerWav(const PeerWavMaker& maker, const std::string& path);

// The format tag stored in the file's `fmt ` chunk (the first chunk of the files the makers write).
uint16_t StoredFormatTag(const std::string& path);

// The MD5 of the decoded audio by ffmpeg (`-f md5`); empty when ffmpeg could not read it.
std::string DecodedAudioMd5(const std::string& path);

// The chapters ffprobe reads from a WAV's cue data: start (in samples) and title.
std::vector<std::pair<std::string, std::string>> FfprobeChapters(const std::string& path);

}  // namespace ms::test
