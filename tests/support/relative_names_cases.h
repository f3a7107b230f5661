#pragma once
// Command lines that name a cue list file, a cue sheet and WAV files relative to the folder the
// program starts in, in every order, over a folder that also holds a decoy at each path a name
// would reach if it were taken relative to the folder of a name before it.

#include <map>
#include <string>
#include <vector>

namespace ms::test {

struct RelativeNamesCase {
    const char* what;
    std::vector<std::string> arguments;
    // The WAV files the run writes, each with the labels it must then hold (in list order).
    std::map<std::string, std::vector<std::string>> written;
};

std::vector<RelativeNamesCase> RelativeNamesCases();

// Writes the files and decoys of the cases into `root`; every file's bytes by its relative path.
std::map<std::string, std::string> MakeRelativeNamesFiles(const std::string& root);

}  // namespace ms::test
