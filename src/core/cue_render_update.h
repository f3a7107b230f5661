#pragma once
// Bringing a rendering of the list up to date after a few cues were
// inserted, removed or changed, without rendering the cues that stayed as
// they were. An entry depends only on its cue, its number and the context,
// so only the edited entries are rendered again, plus the header and the
// footer (their totals), plus every entry after an insertion or removal when
// the templates number the cues. The result equals a full rendering byte for
// byte, and says which lines of the previous text gave way to which text, so
// a view can replace just those.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/cue.h"
#include "core/cue_render.h"

namespace ms {

// The cues a run of edits touched, as one stretch: the cues before `first`
// and those after the stretch are the cues the previous list held there,
// those after it moved by the net count of insertions and removals.
class RenderedCueEdits {
public:
    void Inserted(int32_t index);
    void Removed(int32_t index);
    void Changed(int32_t index);
    // An edit that no stretch describes (a sort, a shift, a new list, a new
    // rate): the next rendering starts from scratch.
    void WholeList() { whole_ = true; }

    bool Whole() const { return whole_; }
    bool Empty() const { return !whole_ && !any_; }
    // Cues [First(), PreviousEnd()) of the previous list are now cues
    // [First(), End()).
    int32_t First() const { return first_; }
    int32_t PreviousEnd() const { return previousEnd_; }
    int32_t End() const { return end_; }

private:
    // Widens the stretch so that it holds place `index` of the list as it
    // is now, and `after` places behind it.
    void Cover(int32_t index, int32_t after);

    bool whole_ = false;
    bool any_ = false;
    int32_t first_ = 0;
    int32_t previousEnd_ = 0;
    int32_t end_ = 0;
};

// Lines [FirstLine, FirstLine + RemovedLines) of the previous text were
// replaced by `Inserted` (whole lines, each with its line feed).
struct TextReplacement {
    int64_t FirstLine = 0;
    int64_t RemovedLines = 0;
    std::string Inserted;

    bool operator==(const TextReplacement&) const = default;
};

struct UpdatedRendering {
    CueListRendering Rendering;
    // From the end of the text towards its start, so that each one's lines
    // are counted as in the previous text when they are applied in order.
    std::vector<TextReplacement> Replacements;
};

// Whether `previous` can be brought up to date for `cues` by `edits` rather
// than rendered again: the context is the same, the list was and is not
// empty (an empty list shows no header or footer), and the edits can be
// told apart.
bool CanUpdateRendering(const CueListRendering& previous, std::span<const CUEARRAY> cues,
                        const RenderContext& context, const RenderedCueEdits& edits);

// The rendering of `cues`, which are `previous`'s cues after `edits`.
UpdatedRendering UpdateRendering(const CueListRendering& previous, std::span<const CUEARRAY> cues,
                                 const RenderedCueEdits& edits);

}  // namespace ms
