#pragma once
// How a dialog asks the person a question of its own: through its owner's
// message boxes, so that whoever answers the window's boxes answers the
// dialog's too.

#include <functional>

#include "app/ui_port.h"

namespace ms {

using MessageAsker = std::function<MessageAnswer(const UserMessage&, MessageButtons)>;

}  // namespace ms
