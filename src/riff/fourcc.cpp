/*
 * Takes a four-character code apart by shifts, lowest byte first, so the host's byte order plays
 * no part.
 */
#include "riff/fourcc.h"

namespace ms {

std::string FourCCToText(FourCC code)
{
    std::string text(4, '\0');
    for (size_t i = 0; i < 4; ++i) text[i] = static_cast<char>((code >> (8 * i)) & 0xFF);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32) text.pop_back();
    return text;
}

}  // namespace ms
