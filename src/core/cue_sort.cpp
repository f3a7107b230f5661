#include "core/cue_sort.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <numeric>

#include "core/text_decoding.h"

namespace ms {
namespace {

// One collator for the process, created for the default locale on first
// use. ICU collators are safe for concurrent const use.
const icu::Collator& LocaleCollator()
{
    static const std::unique_ptr<icu::Collator> collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> c(icu::Collator::createInstance(icu::Locale::getDefault(), status));
        if (U_FAILURE(status) || !c) {
            status = U_ZERO_ERROR;
            c.reset(icu::Collator::createInstance(icu::Locale::getRoot(), status));
        }
        // Case matters: "a" and "A" must not collate equal.
        status = U_ZERO_ERROR;
        c->setStrength(icu::Collator::TERTIARY);
        return c;
    }();
    return *collator;
}

// "%010d%010d" of Begin and Length.
std::string SortNumbers(const CUEARRAY& cue)
{
    char numbers[32];
    std::snprintf(numbers, sizeof numbers, "%010d%010d", cue.Begin, cue.Length);
    return numbers;
}

// The collator compares what the person reads, so a Windows-1252 label sorts with its UTF-8 twin
// and a label in a file's code page sorts as it is shown.
std::string SortText(const CUEARRAY& cue, uint16_t codePage)
{
    std::string text = SortNumbers(cue);
    std::string scratch;
    text += DisplayText(cue.Label, LabelCodePage(cue, codePage), scratch);
    text += DisplayText(cue.Note, NoteCodePage(cue, codePage), scratch);
    text += DisplayText(cue.Type, codePage, scratch);
    return text;
}

std::vector<uint8_t> CollationKey(const icu::Collator& collator, const std::string& key)
{
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(key);
    std::vector<uint8_t> out(64 + key.size() * 4);
    int32_t needed = collator.getSortKey(text, out.data(), static_cast<int32_t>(out.size()));
    if (needed > static_cast<int32_t>(out.size())) {
        out.resize(static_cast<size_t>(needed));
        needed = collator.getSortKey(text, out.data(), needed);
    }
    out.resize(static_cast<size_t>(std::max(needed, 0)));
    return out;
}

}  // namespace

std::string CueSortKey(const CUEARRAY& cue)
{
    std::string key = SortNumbers(cue);
    key.reserve(key.size() + cue.Label.size() + cue.Note.size() + cue.Type.size());
    key += cue.Label;
    key += cue.Note;
    key += cue.Type;
    return key;
}

int CompareCues(const CUEARRAY& a, const CUEARRAY& b)
{
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult r =
        LocaleCollator().compare(icu::UnicodeString::fromUTF8(SortText(a, kNoCodePage)),
                                 icu::UnicodeString::fromUTF8(SortText(b, kNoCodePage)), status);
    return r == UCOL_LESS ? -1 : r == UCOL_GREATER ? 1 : 0;
}

namespace {

// Both numbers print as exactly ten digits, so the key's first twenty
// characters are digits; digits carry primary weights in every collation,
// so two such keys whose numbers differ are ordered by the numbers alone.
bool HasPlainDigitPrefix(const CUEARRAY& cue)
{
    return cue.Begin >= 0 && cue.Length >= 0;
}

// Stable sort of `order` by the collation keys of the cues' whole sort keys.
void SortByCollation(CueSequence cues, uint16_t codePage,
                     std::vector<size_t>::iterator first, std::vector<size_t>::iterator last)
{
    const icu::Collator& collator = LocaleCollator();
    std::vector<std::pair<std::vector<uint8_t>, size_t>> keyed;
    keyed.reserve(static_cast<size_t>(last - first));
    for (auto it = first; it != last; ++it)
        keyed.emplace_back(CollationKey(collator, SortText(cues[*it], codePage)), *it);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (auto& entry : keyed) *first++ = entry.second;
}

// Numbers first; only cues that share begin and length need the collator.
void SortByNumbersThenTexts(CueSequence cues, uint16_t codePage, std::vector<size_t>& order)
{
    auto numbers = [&](size_t i) { return std::pair(cues[i].Begin, cues[i].Length); };
    const auto byNumbers = [&](size_t x, size_t y) { return numbers(x) < numbers(y); };
    // Lists read from files are nearly always in order already; a check costs far less than a sort.
    if (!std::is_sorted(order.begin(), order.end(), byNumbers)) std::stable_sort(order.begin(), order.end(), byNumbers);
    for (auto run = order.begin(); run != order.end();) {
        auto end = std::find_if(run, order.end(), [&](size_t i) { return numbers(i) != numbers(*run); });
        if (end - run > 1) SortByCollation(cues, codePage, run, end);
        run = end;
    }
}

}  // namespace

// Follows each cycle of the permutation with swaps, so a million cues are
// not copied into a second vector.
void ApplyCueOrder(std::vector<CUEARRAY>& cues, std::vector<size_t>& order)
{
    for (size_t start = 0; start < order.size(); ++start) {
        size_t place = start;
        while (order[place] != start) {
            const size_t from = order[place];
            std::swap(cues[place], cues[from]);
            order[place] = place;
            place = from;
        }
        order[place] = place;
    }
}

bool InSortedOrderByNumbers(CueSequence cues)
{
    const auto numbers = [](const CUEARRAY& cue) { return std::pair(cue.Begin, cue.Length); };
    for (size_t i = 0; i < cues.size(); ++i) {
        if (!HasPlainDigitPrefix(cues[i])) return false;
        if (i > 0 && !(numbers(cues[i - 1]) < numbers(cues[i]))) return false;
    }
    return true;
}

std::vector<size_t> SortedCueOrder(CueSequence cues, uint16_t codePage)
{
    std::vector<size_t> order(cues.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // A negative number prints with a sign (and may be eleven characters
    // wide), so such lists are ordered by collating the whole keys.
    if (std::all_of(cues.begin(), cues.end(), HasPlainDigitPrefix))
        SortByNumbersThenTexts(cues, codePage, order);
    else
        SortByCollation(cues, codePage, order.begin(), order.end());
    return order;
}

void SortCues(std::vector<CUEARRAY>& cues, uint16_t codePage)
{
    if (cues.size() < 2) return;
    std::vector<size_t> order = SortedCueOrder(cues, codePage);
    ApplyCueOrder(cues, order);
}

}  // namespace ms
