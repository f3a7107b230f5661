#pragma once
// What the burn dialog shows and hands back: the burning program and its
// argument template, as the settings keep them.

#include <string>

namespace ms {

struct BurnValues {
    std::string ApplPath;
    std::string ApplArguments;

    bool operator==(const BurnValues&) const = default;
};

}  // namespace ms
