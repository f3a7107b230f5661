#pragma once
// Messages about writing list files that more than one command shows, worded once.

#include <string>

#include "core/user_message.h"

namespace ms {

// `error` is the errno of the failed creation.
UserMessage CannotCreateMessage(const std::string& path, int error);
// Every track of a sheet is a track of the CD; readers and burners refuse the whole sheet when
// there are more than a CD holds.
UserMessage TooManyTracksMessage(int tracks);

}  // namespace ms
