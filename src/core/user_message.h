#pragma once
// What the person must be told, as data. Readers and writers return these;
// only the app layer decides when and how they are shown.

#include <string>
#include <vector>

namespace ms {

enum class MessageIcon { None, Error, Warning, Information, Question };

struct UserMessage {
    std::string text;
    std::string caption;
    MessageIcon icon = MessageIcon::Error;

    bool operator==(const UserMessage&) const = default;
};

inline UserMessage ErrorMessage(std::string text)
{
    return {std::move(text), "Error", MessageIcon::Error};
}

using UserMessages = std::vector<UserMessage>;

}  // namespace ms
