#include "core/cue_sort.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <numeric>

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

// Cue texts are bytes in the locale's 8-bit encoding; ICU's default
// converter follows that encoding. Bytes it cannot map become U+FFFD, which
// only affects ordering, never the stored text.
icu::UnicodeString ToUnicode(const std::string& bytes)
{
    return icu::UnicodeString(bytes.data(), static_cast<int32_t>(bytes.size()), nullptr);
}

std::vector<uint8_t> CollationKey(const icu::Collator& collator, const std::string& key)
{
    const icu::UnicodeString text = ToUnicode(key);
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
    char numbers[32];
    std::snprintf(numbers, sizeof numbers, "%010d%010d", cue.Begin, cue.Length);
    std::string key(numbers);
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
        LocaleCollator().compare(ToUnicode(CueSortKey(a)), ToUnicode(CueSortKey(b)), status);
    return r == UCOL_LESS ? -1 : r == UCOL_GREATER ? 1 : 0;
}

void SortCues(std::vector<CUEARRAY>& cues)
{
    if (cues.size() < 2) return;
    const icu::Collator& collator = LocaleCollator();
    std::vector<std::vector<uint8_t>> keys;
    keys.reserve(cues.size());
    for (const auto& cue : cues) keys.push_back(CollationKey(collator, CueSortKey(cue)));

    std::vector<size_t> order(cues.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t x, size_t y) { return keys[x] < keys[y]; });

    std::vector<CUEARRAY> sorted;
    sorted.reserve(cues.size());
    for (size_t i : order) sorted.push_back(std::move(cues[i]));
    cues = std::move(sorted);
}

}  // namespace ms
