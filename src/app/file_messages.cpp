/*
 * Builds error messages for list files, taking the system's own text for an errno value and the
 * track limit wording from the cue sheet checks.
 */
#include "app/file_messages.h"

#include <cstring>

#include "core/text_util.h"
#include "files/cue_sheet_checks.h"

namespace ms {

UserMessage CannotCreateMessage(const std::string& path, int error)
{
    return ErrorMessage(StrPrintf("Cannot create file \"%s\". %s", path.c_str(), std::strerror(error)));
}

UserMessage TooManyTracksMessage(int tracks)
{
    return ErrorMessage(TooManyCdTracksText(tracks));
}

}  // namespace ms
