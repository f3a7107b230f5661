#pragma once
// The tracks `split --tracks` picks: "3", "2-5", "1,4-6".

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ms::cli {

class TrackSelection {
public:
    // The selection a --tracks value names, or nothing when it is no list of numbers and
    // ascending ranges.
    static std::optional<TrackSelection> Parse(const std::string& text);

    bool Contains(int number) const;
    // Every number the selection names.
    std::vector<int> Numbers() const;

private:
    std::vector<std::pair<int, int>> ranges_;
};

// Why a --tracks value picks no tracks, or empty.
std::string TrackSelectionProblem(const std::string& text);

}  // namespace ms::cli
