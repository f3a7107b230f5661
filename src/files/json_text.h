#pragma once
// JSON text written straight into a string: a listing of a hundred thousand cues is one pass
// over the cues, without a document tree of its own in between.

#include <cstdint>
#include <string>
#include <string_view>

namespace ms {

// `text` as a quoted JSON string. Bytes that are not valid UTF-8 become U+FFFD, as the window
// shows them; control characters are escaped.
void AppendJsonString(std::string& out, std::string_view text);
// The shortest decimal that reads back as the same double ("0.5", "200.0").
void AppendJsonNumber(std::string& out, double value);
// A whole number as JSON writes it ("-12").
void AppendJsonInteger(std::string& out, int64_t value);

}  // namespace ms
