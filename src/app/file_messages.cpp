#include "app/file_messages.h"

#include <cstring>

#include "core/text_util.h"
#include "files/cue_sheet_writer.h"

namespace ms {

UserMessage CannotCreateMessage(const std::string& path, int error)
{
    return ErrorMessage(StrPrintf("Cannot create file \"%s\". %s", path.c_str(), std::strerror(error)));
}

UserMessage TooManyTracksMessage(int tracks)
{
    return ErrorMessage(StrPrintf("The Cue List makes %d tracks, but a CD holds at most %d.\nThe Cue Sheet has not "
                                  "been written; make some of the cues Index cues or remove them.",
                                  tracks, kMaxCdTracks));
}

}  // namespace ms
