#pragma once
// Four-character codes: the identifiers and form types of RIFF chunks, held
// as the 32-bit value whose bytes, lowest first, are the characters as they
// stand in the file.

#include <cstdint>
#include <string>
#include <string_view>

namespace ms {

using FourCC = uint32_t;

// The text extended by four blanks, its first four bytes taken: "cue" gives
// `cue `.
constexpr FourCC MakeFourCC(std::string_view text)
{
    FourCC code = 0;
    for (size_t i = 0; i < 4; ++i) {
        const unsigned char c = i < text.size() ? static_cast<unsigned char>(text[i]) : ' ';
        code |= FourCC{c} << (8 * i);
    }
    return code;
}

// The four bytes as text, lowest first, with trailing bytes of code 32 or
// less (blanks, zero bytes, control characters) removed.
std::string FourCCToText(FourCC code);

inline constexpr FourCC kFourCCRiff = MakeFourCC("RIFF");
inline constexpr FourCC kFourCCWave = MakeFourCC("WAVE");
inline constexpr FourCC kFourCCFmt = MakeFourCC("fmt");
inline constexpr FourCC kFourCCData = MakeFourCC("data");
inline constexpr FourCC kFourCCCue = MakeFourCC("cue");
inline constexpr FourCC kFourCCList = MakeFourCC("LIST");
inline constexpr FourCC kFourCCAdtl = MakeFourCC("adtl");
inline constexpr FourCC kFourCCLtxt = MakeFourCC("ltxt");
inline constexpr FourCC kFourCCLabl = MakeFourCC("labl");
inline constexpr FourCC kFourCCNote = MakeFourCC("note");
// The code page of the file's texts.
inline constexpr FourCC kFourCCCset = MakeFourCC("CSET");
// Filler that every reader steps over.
inline constexpr FourCC kFourCCJunk = MakeFourCC("JUNK");

}  // namespace ms
