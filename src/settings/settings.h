#pragma once
// Every preference of the program with its default. The in-force copies of
// the start-time values live in the working state, not here: these are the
// configured values that the settings file keeps.

#include <cstdint>
#include <string>

namespace ms {

struct Settings {
    int32_t MaxCues = 1000;
    std::string Prefix;
    bool UsePrefix = false;
    bool DeleteDuplicateCues = true;
};

}  // namespace ms
