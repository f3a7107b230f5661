#pragma once
// Positions of names in a list (the keys of a section, the sections of a
// document), found by a hash that ignores ASCII case. The first position
// recorded for a name is the one found, as the profile-file functions find
// the first of two equal keys. The table holds only hashes and positions;
// the names stay in the caller's list and are read through `nameAt`.

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace ms {

bool EqualsNoCase(std::string_view a, std::string_view b);

class NoCaseIndex {
public:
    // The position recorded for `name`, if any; `nameAt(position)` gives the
    // name the list holds at a recorded position.
    template <class NameAt>
    std::optional<size_t> Find(std::string_view name, const NameAt& nameAt) const
    {
        return FindHashed(name, Hash(name), nameAt);
    }

    // Records `position` for `name`, unless the name has a position already.
    template <class NameAt>
    void Add(std::string_view name, size_t position, const NameAt& nameAt)
    {
        const size_t hash = Hash(name);
        if (FindHashed(name, hash, nameAt)) return;
        if ((count_ + 1) * 2 > slots_.size()) Grow();
        Place({hash, position});
        ++count_;
    }

    void Clear();

private:
    static constexpr size_t kFree = static_cast<size_t>(-1);
    struct Slot {
        size_t hash = 0;
        size_t position = kFree;
    };

    template <class NameAt>
    std::optional<size_t> FindHashed(std::string_view name, size_t hash, const NameAt& nameAt) const
    {
        if (slots_.empty()) return std::nullopt;
        for (size_t i = hash & Mask(); slots_[i].position != kFree; i = (i + 1) & Mask())
            if (slots_[i].hash == hash && EqualsNoCase(nameAt(slots_[i].position), name)) return slots_[i].position;
        return std::nullopt;
    }

    static size_t Hash(std::string_view name);
    size_t Mask() const { return slots_.size() - 1; }
    void Place(Slot slot);
    void Grow();

    std::vector<Slot> slots_;  // a power of two long, at most half full
    size_t count_ = 0;
};

}  // namespace ms
