#include "app/packed_cue_set.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>

#include "core/cue_duplicates.h"

namespace ms {
namespace {

// A packed content: Begin and Length (4 bytes each, little or big endian as the machine has them:
// the bytes never leave the process), then label, note and type, each as its length and its
// bytes. Texts read from a WAV file hold at most 255 bytes, so a length takes one byte; a longer
// one (typed or imported texts) takes the marker byte 255 and four bytes more.
constexpr unsigned char kLongLength = 255;

void AppendLength(std::string& out, size_t length)
{
    if (length < kLongLength) {
        out.push_back(static_cast<char>(length));
        return;
    }
    out.push_back(static_cast<char>(kLongLength));
    const auto wide = static_cast<uint32_t>(length);
    out.append(reinterpret_cast<const char*>(&wide), sizeof wide);
}

// The next text of a packed content, from `at` on; `at` moves past it.
std::string_view NextText(const std::string& packed, uint64_t& at)
{
    size_t length = static_cast<unsigned char>(packed[at++]);
    if (length == kLongLength) {
        uint32_t wide = 0;
        std::memcpy(&wide, packed.data() + at, sizeof wide);
        at += sizeof wide;
        length = wide;
    }
    const std::string_view text(packed.data() + at, length);
    at += length;
    return text;
}

struct ContentView {
    int32_t Begin = 0;
    int32_t Length = 0;
    std::string_view Label, Note, Type;
};

ContentView ViewAt(const std::string& packed, uint64_t at)
{
    ContentView view;
    std::memcpy(&view.Begin, packed.data() + at, sizeof view.Begin);
    std::memcpy(&view.Length, packed.data() + at + 4, sizeof view.Length);
    at += 8;
    view.Label = NextText(packed, at);
    view.Note = NextText(packed, at);
    view.Type = NextText(packed, at);
    return view;
}

size_t HashContent(const ContentView& c)
{
    return HashCueContent(c.Begin, c.Length, c.Label, c.Note, c.Type);
}

ContentView ViewOf(const CUEARRAY& cue)
{
    return {cue.Begin, cue.Length, cue.Label, cue.Note, cue.Type};
}

bool SameContent(const ContentView& a, const ContentView& b)
{
    return a.Begin == b.Begin && a.Length == b.Length && a.Label == b.Label && a.Note == b.Note && a.Type == b.Type;
}

}  // namespace

// The bytes a content packs into, at most: its fields and, for each text, the longer length form.
size_t PackedBytes(const CUEARRAY& cue)
{
    return 8 + 3 * (1 + sizeof(uint32_t)) + cue.Label.size() + cue.Note.size() + cue.Type.size();
}

PackedCueSet::PackedCueSet(CueSequence cues)
{
    Reserve(cues);
    // The slot of each cue is asked for a few cues ahead of its insert: at a million cues every
    // slot is a miss of the cache, and the misses then overlap instead of following each other.
    constexpr size_t kAhead = 16;
    std::array<size_t, kAhead> hashes{};
    const size_t mask = slots_.size() - 1;
    for (size_t i = 0; i < cues.size() + kAhead; ++i) {
        if (i >= kAhead) InsertHashed(cues[i - kAhead], hashes[i % kAhead]);
        if (i >= cues.size()) continue;
        hashes[i % kAhead] = HashContent(ViewOf(cues[i]));
        __builtin_prefetch(&slots_[hashes[i % kAhead] & mask]);
    }
}

void PackedCueSet::Reserve(CueSequence cues)
{
    size_t bytes = 0;
    for (const CUEARRAY& cue : cues) bytes += PackedBytes(cue);
    Reserve(cues.size(), bytes);
}

void PackedCueSet::ReserveAsWritten(CueSequence cues, size_t markBytes)
{
    // "Cue 4294967295" is the longest label a write gives an empty one.
    constexpr size_t kGeneratedLabelBytes = 14;
    size_t bytes = 0;
    for (const CUEARRAY& cue : cues) bytes += PackedBytes(cue) + markBytes + (cue.Label.empty() ? kGeneratedLabelBytes : 0);
    Reserve(cues.size(), bytes);
}

void PackedCueSet::Reserve(size_t count, size_t packedBytes)
{
    size_t slots = 16;
    while (slots < count * 2) slots *= 2;
    if (slots > slots_.size()) Grow(slots);
    places_.reserve(places_.size() + count);
    packed_.reserve(packed_.size() + packedBytes);
}

void PackedCueSet::Insert(const CUEARRAY& cue)
{
    if ((places_.size() + 1) * 2 > slots_.size()) Grow(std::max<size_t>(16, slots_.size() * 2));
    InsertHashed(cue, HashContent(ViewOf(cue)));
}

void PackedCueSet::InsertHashed(const CUEARRAY& cue, size_t hash)
{
    const size_t slot = FindSlot(cue, hash);
    if (slots_[slot] != kEmpty) return;
    slots_[slot] = SlotOf(hash, places_.size());
    places_.push_back(packed_.size());
    packed_.append(reinterpret_cast<const char*>(&cue.Begin), sizeof cue.Begin);
    packed_.append(reinterpret_cast<const char*>(&cue.Length), sizeof cue.Length);
    for (const CueText* text : {&cue.Label, &cue.Note, &cue.Type}) {
        AppendLength(packed_, text->size());
        packed_ += text->view();
    }
}

bool PackedCueSet::Contains(const CUEARRAY& cue) const
{
    return !slots_.empty() && slots_[FindSlot(cue, HashContent(ViewOf(cue)))] != kEmpty;
}

size_t PackedCueSet::Bytes() const
{
    return sizeof(PackedCueSet) + packed_.capacity() + places_.capacity() * sizeof(uint64_t) +
           slots_.capacity() * sizeof(uint64_t);
}

size_t PackedCueSet::FindSlot(const CUEARRAY& cue, size_t hash) const
{
    const size_t mask = slots_.size() - 1;
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        if (slots_[slot] == kEmpty) return slot;
        if (SameHashHalf(slots_[slot], hash) && HoldsAt(places_[IndexIn(slots_[slot])], cue)) return slot;
    }
}

bool PackedCueSet::HoldsAt(uint64_t place, const CUEARRAY& cue) const
{
    return SameContent(ViewAt(packed_, place), ViewOf(cue));
}

size_t PackedCueSet::HashAt(uint64_t place) const
{
    return HashContent(ViewAt(packed_, place));
}

// Rehashes from the packed bytes: no hash is stored per content, and a set that was reserved for
// its cues never grows.
void PackedCueSet::Grow(size_t slots)
{
    slots_.assign(slots, kEmpty);
    const size_t mask = slots - 1;
    for (size_t index = 0; index < places_.size(); ++index) {
        const size_t hash = HashAt(places_[index]);
        size_t slot = hash & mask;
        while (slots_[slot] != kEmpty) slot = (slot + 1) & mask;
        slots_[slot] = SlotOf(hash, index);
    }
}

}  // namespace ms
