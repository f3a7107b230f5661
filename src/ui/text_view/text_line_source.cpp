/*
 * Serves the cue list's lines and whole text by converting CueTextLines' byte strings to QString
 * on each call.
 */
#include "ui/text_view/text_line_source.h"

#include "core/cue_text_lines.h"
#include "ui/common/text_codec.h"

namespace ms {

int64_t CueListTextLines::LineCount() const
{
    return lines_.LineCount();
}

QString CueListTextLines::Line(int64_t line) const
{
    return ToQString(lines_.Line(line));
}

QString CueListTextLines::Text() const
{
    return ToQString(lines_.WholeText());
}

}  // namespace ms
