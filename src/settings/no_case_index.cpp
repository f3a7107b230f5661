/*
 * Hashes names without regard to ASCII case and keeps their positions in a table searched slot by
 * slot from the hash; Add grows it before it is over half full, so every search meets a free slot.
 */
#include "settings/no_case_index.h"

#include <algorithm>

namespace ms {
namespace {

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

size_t NoCaseIndex::Hash(std::string_view name)
{
    // FNV-1a over the lower-case bytes.
    uint64_t hash = 14695981039346656037ull;
    for (const char c : name) hash = (hash ^ static_cast<unsigned char>(AsciiLower(c))) * 1099511628211ull;
    return static_cast<size_t>(hash);
}

void NoCaseIndex::Clear()
{
    slots_.clear();
    count_ = 0;
}

void NoCaseIndex::Place(Slot slot)
{
    size_t i = slot.hash & Mask();
    while (slots_[i].position != kFree) i = (i + 1) & Mask();
    slots_[i] = slot;
}

void NoCaseIndex::Grow()
{
    std::vector<Slot> old = std::move(slots_);
    // Doubling from 16 keeps the length a power of two, which Mask() needs. Stored hashes let
    // slots be placed again without reading names.
    slots_.assign(std::max<size_t>(16, old.size() * 2), Slot{});
    for (const Slot& slot : old)
        if (slot.position != kFree) Place(slot);
}

}  // namespace ms
