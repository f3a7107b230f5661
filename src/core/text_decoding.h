#pragma once
// Texts of cues are byte strings as files hold them; this is the one place where they are decoded
// for the person to read. Nothing here changes what is stored: a text that is not edited is written
// back byte for byte, whatever it decodes to.
//
// The rule, first match wins: the code page a file names in its `CSET` chunk (65001 is UTF-8,
// single-byte Windows code pages and ISO 8859-1); valid UTF-8 as UTF-8; otherwise Windows-1252,
// which is what Windows tools wrote before UTF-8.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ms {

// No code page named: the bytes decide.
inline constexpr uint16_t kNoCodePage = 0;
inline constexpr uint16_t kCodePageUtf8 = 65001;
inline constexpr uint16_t kCodePageLatin1 = 28591;
inline constexpr uint16_t kCodePageWindows1252 = 1252;

bool IsValidUtf8(std::string_view bytes);

// The text as UTF-8 for display.
std::string DecodeCueText(std::string_view bytes, uint16_t codePage = kNoCodePage);

// The text as shown: `bytes` itself when they are already what is shown (valid UTF-8 under no
// other code page), otherwise the decoded text, kept in `scratch`. Spares a copy per cue when a
// long list is rendered.
std::string_view DisplayText(std::string_view bytes, uint16_t codePage, std::string& scratch);

// At most `maxBytes` of `text`; when the text is UTF-8 the cut moves back so no character is split.
std::string_view CutWithoutSplitting(std::string_view text, size_t maxBytes);

bool IsSingleByteCodePage(uint16_t codePage);
// "Windows-1250", "ISO 8859-1", "UTF-8": how the person knows a code page.
std::string CodePageName(uint16_t codePage);

// Typed text (UTF-8) in the single-byte `codePage` of a file, when every character has a byte
// there; nothing when one has not, or the code page is not a single-byte one.
std::optional<std::string> EncodeInCodePage(std::string_view utf8, uint16_t codePage);

// The characters of `utf8` that have no byte in the single-byte `codePage`, each once, in the
// order they first appear.
std::vector<std::string> CharactersOutside(std::string_view utf8, uint16_t codePage);

// The code page a file's cue texts are read in: the one its `CSET` chunk names; else Windows-1252
// when a label or note is not UTF-8 (what Windows tools wrote without naming a code page), so
// that text typed for that file goes in the bytes its other labels are in; else none: UTF-8.
template <class Cues>
uint16_t CodePageOfCueTexts(uint16_t named, const Cues& cues)
{
    if (named != kNoCodePage) return named;
    for (const auto& cue : cues)
        if (!IsValidUtf8(cue.Label) || !IsValidUtf8(cue.Note)) return kCodePageWindows1252;
    return kNoCodePage;
}

// What a text the person typed becomes in a list whose texts are read in a code page.
struct TypedText {
    std::string Bytes;
    // The code page lacked a character, so the bytes are UTF-8 although the list's single-byte
    // code page would read them otherwise: whoever holds them has to remember that.
    bool InUtf8 = false;
};

// Typed text (UTF-8) for a list whose texts are in `codePage`: in that single-byte code page when
// every character fits there, otherwise (and in any other list) UTF-8.
TypedText StoreTypedText(std::string_view utf8, uint16_t codePage);

// `typed` (UTF-8) put in front of `held`, bytes that are read in `codePage`: the typed part goes
// in the code page that reads `held` (where no code page is named, the one the bytes decide on)
// when it fits there; otherwise the whole text becomes UTF-8.
TypedText PrependTypedText(std::string_view typed, std::string_view held, uint16_t codePage);

// UTF-8 text as ISO 8859-1 bytes, which CD-Text on a disc holds: a character outside Latin-1
// becomes its closest Latin letters ("Ł" → "L", "œ" → "oe"), or "?" when it has none.
std::string FoldToLatin1(std::string_view utf8);

}  // namespace ms
