#include "cli/nearest_name.h"

#include <algorithm>
#include <cctype>

namespace ms::cli {
namespace {

char Lower(char c)
{
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Edits that turn `a` into `b`, a swap of two neighbours counting as one (ignoring case).
size_t EditDistance(std::string_view a, std::string_view b)
{
    std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
    for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t change = Lower(a[i - 1]) == Lower(b[j - 1]) ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
            if (i > 1 && j > 1 && Lower(a[i - 1]) == Lower(b[j - 2]) && Lower(a[i - 2]) == Lower(b[j - 1]))
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

bool BeginsWith(std::string_view name, std::string_view word)
{
    return word.size() >= 2 && word.size() < name.size() &&
           std::equal(word.begin(), word.end(), name.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

}  // namespace

std::string NearestName(std::string_view word, const std::vector<std::string>& names)
{
    // Two edits, or a third of a long word: further than that a hint is a guess.
    const size_t farthest = std::max<size_t>(2, word.size() / 3);
    std::string nearest;
    size_t best = farthest + 1;
    for (const std::string& name : names) {
        const size_t distance = BeginsWith(name, word) ? 1 : EditDistance(word, name);
        if (distance < best) {
            best = distance;
            nearest = name;
        }
    }
    return nearest;
}

}  // namespace ms::cli
