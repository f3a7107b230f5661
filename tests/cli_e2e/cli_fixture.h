#pragma once
// Runs the built marksmith-cli the way a script would, in a folder of its own with a settings
// file of its own, and hands the peers (python3, ffmpeg) what it wrote.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "captured_run.h"
#include "core/cue.h"
#include "peer_wav_makers.h"
#include "temp_folder.h"

namespace ms::test {

class CliE2e : public ::testing::Test {
protected:
    TempFolder folder;

    // The tool run in the test's folder (so relative names work) with its settings file there.
    CapturedRun Cli(const std::vector<std::string>& arguments, const std::string& input = {}) const;
    // Writes `bytes` as `name` in the test's folder and returns its path.
    std::string Make(const std::string& name, const std::string& bytes) const;
    // Runs a python3 script with arguments; its exit status and what it printed.
    CapturedRun Python(const std::string& script, const std::vector<std::string>& arguments = {}) const;
};

// The cues a WAV file holds, in file order, read by the data layer (not by the tool).
std::vector<CUEARRAY> CuesInFile(const std::string& path);

// The sample bytes of a WAV file's `data` chunk (empty when it has none).
std::string DataChunkOf(const std::string& path);

// 10 s of 16-bit stereo at 44,100 Hz with three cues: a point, a range and a track point, with
// labels that need quoting in CSV and escaping in JSON.
std::string TakeWithThreeCues();
// The cues of that file as the list holds them (sorted).
std::vector<CUEARRAY> ThreeCuesSorted();
// 10 s as above with no cues.
std::string PlainTake();

}  // namespace ms::test
