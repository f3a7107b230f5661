#pragma once
// The known name a mistyped word most likely meant, for "did you mean" hints.

#include <string>
#include <string_view>
#include <vector>

namespace ms::cli {

// The name of `names` closest to `word` (letters added, dropped, changed or swapped; a name that
// begins with the word counts as close), or empty when none is close enough to be a likely typo.
std::string NearestName(std::string_view word, const std::vector<std::string>& names);

}  // namespace ms::cli
