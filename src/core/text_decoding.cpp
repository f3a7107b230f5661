/*
 * Decodes stored cue bytes to UTF-8 for display and encodes typed UTF-8 into the bytes a list
 * holds. SingleByteConverterName steers both directions: the code pages it names go through ICU
 * or, when Latin-1 and Windows-1252 are decoded, through direct loops. For other numbers
 * IsValidUtf8 chooses between UTF-8 and Windows-1252. The storing functions report through InUtf8
 * when their result departs from the list's single-byte code page. The only state kept between
 * calls is the transliterator behind FoldToLatin1.
 */
#include "core/text_decoding.h"

#include <unicode/translit.h>
#include <unicode/ucnv.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "core/text_util.h"

namespace ms {
namespace {

// Windows-1252's 0x80..0x9F; the five bytes it leaves undefined show as U+FFFD.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

// Has no four-byte form: its callers pass byte values or entries of the table above, which end at
// U+FFFD.
void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        // U+20AC becomes E2 82 AC: the top four bits, then twice six bits.
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string Windows1252ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 2);
    // The bytes must be unsigned, or those from 0x80 up could turn negative. Only 0x80..0x9F need
    // the table: 0x80 takes entry 0, U+20AC, while 0xE9 is already U+00E9.
    for (const unsigned char b : bytes)
        AppendUtf8(out, b >= 0x80 && b < 0xA0 ? kWindows1252High[b - 0x80] : char32_t{b});
    return out;
}

std::string Latin1ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 2);
    for (const unsigned char b : bytes) AppendUtf8(out, b);
    return out;
}

// The ICU name of a single-byte Windows code page, or nothing.
std::optional<std::string> SingleByteConverterName(uint16_t codePage)
{
    if (codePage == kCodePageLatin1) return "ISO-8859-1";
    if (codePage == 874 || (codePage >= 1250 && codePage <= 1258)) return StrPrintf("windows-%u", codePage);
    return std::nullopt;
}

struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

Converter OpenConverter(const std::string& name)
{
    UErrorCode status = U_ZERO_ERROR;
    Converter converter(ucnv_open(name.c_str(), &status));
    // The move is needed because a unique_ptr cannot be copied out of the conditional. ICU
    // warnings count as success.
    return U_SUCCESS(status) ? std::move(converter) : Converter();
}

// What ICU does with a character the target has no byte for.
enum class Unmapped { Substitute, Fail };

// Through ICU, for the code pages without a table of our own; nothing when ICU lacks one of the
// two, and with Unmapped::Fail nothing for a text the target cannot hold.
std::optional<std::string> ConvertWithIcu(std::string_view text, const std::string& from, const std::string& to,
                                          Unmapped unmapped = Unmapped::Substitute)
{
    const Converter source = OpenConverter(from);
    const Converter target = OpenConverter(to);
    if (!source || !target) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    // ICU substitutes by default; the stop callback turns an unmappable character into a failure
    // status instead.
    if (unmapped == Unmapped::Fail)
        ucnv_setFromUCallBack(target.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    // Room for the worst growth, since a byte of these code pages needs at most three in UTF-8.
    // The extra four keep the buffer from being empty for an empty text.
    std::string out(text.size() * 4 + 4, '\0');
    char* outCursor = out.data();
    const char* inCursor = text.data();
    // Without a pivot buffer from the caller ICU uses its own, which it allows only when the whole
    // input is flushed in this one call.
    ucnv_convertEx(target.get(), source.get(), &outCursor, out.data() + out.size(), &inCursor,
                   text.data() + text.size(), nullptr, nullptr, nullptr, nullptr, true, true, &status);
    if (U_FAILURE(status)) return std::nullopt;
    // The cursor stands after the last byte written, so this drops the unused padding.
    out.resize(static_cast<size_t>(outCursor - out.data()));
    return out;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes)
{
    size_t i = 0;
    while (i < bytes.size()) {
        // Rendered lists run to tens of megabytes of mostly ASCII: eight bytes at a time.
        uint64_t word;
        if (bytes.size() - i >= sizeof word) {
            // Copied rather than read through a cast pointer, because the position need not be
            // aligned for a 64-bit read.
            std::memcpy(&word, bytes.data() + i, sizeof word);
            // One set top bit means a byte outside ASCII is among the eight, so the character at i
            // is checked by itself and the fast path is tried again after it.
            if ((word & 0x8080808080808080ULL) == 0) {
                i += sizeof word;
                continue;
            }
        }
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        size_t extra = 0;
        char32_t c = 0;
        // C0 and C1 could only begin overlong forms and F5 upward only values past U+10FFFF, so
        // neither is accepted as a lead byte.
        if (b >= 0xC2 && b <= 0xDF) extra = 1, c = b & 0x1F;
        else if (b >= 0xE0 && b <= 0xEF) extra = 2, c = b & 0x0F;
        else if (b >= 0xF0 && b <= 0xF4) extra = 3, c = b & 0x07;
        else return false;
        // Keeps the loop below within the text: E2 82 at the end leaves two bytes where the lead
        // and its two followers need three.
        if (bytes.size() - i <= extra) return false;
        for (size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            // For E2 82 AC the value grows from 0x2 to 0x82 to 0x20AC.
            c = (c << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if ((extra == 2 && c < 0x800) || (extra == 3 && (c < 0x10000 || c > 0x10FFFF)) ||
            (c >= 0xD800 && c <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

// The result points into either the caller's bytes or `scratch`, so it holds only while both stay
// alive and unchanged.
std::string_view DisplayText(std::string_view bytes, uint16_t codePage, std::string& scratch)
{
    const bool bytesDecide = codePage == kNoCodePage || codePage == kCodePageUtf8;
    if (bytesDecide && IsValidUtf8(bytes)) return bytes;
    scratch = DecodeCueText(bytes, codePage);
    return scratch;
}

std::string DecodeCueText(std::string_view bytes, uint16_t codePage)
{
    if (codePage == kCodePageLatin1) return Latin1ToUtf8(bytes);
    if (codePage == kCodePageWindows1252) return Windows1252ToUtf8(bytes);
    // Latin-1 and Windows-1252 have returned by now, so ICU serves only the others. When it lacks
    // the converter, the bytes are judged as if no code page were named.
    if (const auto name = SingleByteConverterName(codePage))
        if (auto text = ConvertWithIcu(bytes, *name, "UTF-8")) return *text;
    if (IsValidUtf8(bytes)) return std::string(bytes);
    return Windows1252ToUtf8(bytes);
}

std::string_view CutWithoutSplitting(std::string_view text, size_t maxBytes)
{
    if (text.size() <= maxBytes) return text;
    // Bytes in another encoding have no boundaries this function knows, so the limit applies as it
    // is.
    if (!IsValidUtf8(text)) return text.substr(0, maxBytes);
    // text[cut] is the first byte left out, and a continuation byte there means its character
    // began earlier. For 61 C3 A9 and a limit of 2, the cut moves from A9 to C3 and only 61 is
    // kept.
    size_t cut = maxBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut);
}

bool IsSingleByteCodePage(uint16_t codePage)
{
    return SingleByteConverterName(codePage).has_value();
}

std::string CodePageName(uint16_t codePage)
{
    // Has to precede the single-byte test, which Latin-1 also passes and which would print
    // "Windows-28591".
    if (codePage == kCodePageLatin1) return "ISO 8859-1";
    if (codePage == kCodePageUtf8) return "UTF-8";
    if (IsSingleByteCodePage(codePage)) return StrPrintf("Windows-%u", codePage);
    return StrPrintf("code page %u", codePage);
}

TypedText StoreTypedText(std::string_view utf8, uint16_t codePage)
{
    // The flag stays false because such lists recognise UTF-8 from the bytes themselves.
    if (!IsSingleByteCodePage(codePage)) return {std::string(utf8), false};
    if (auto bytes = EncodeInCodePage(utf8, codePage)) return {std::move(*bytes), false};
    // Also reached when ICU lacks the code page's converter, not only for a character without a
    // byte.
    return {std::string(utf8), true};
}

TypedText PrependTypedText(std::string_view typed, std::string_view held, uint16_t codePage)
{
    const bool bytesDecide = !IsSingleByteCodePage(codePage);
    // Empty and plain ASCII `held` count as UTF-8 too, so the joined text is UTF-8 without
    // conversion.
    if (bytesDecide && IsValidUtf8(held)) return {std::string(typed).append(held), false};
    // Bytes that are not UTF-8 read as Windows-1252 where no code page is named.
    const uint16_t reading = bytesDecide ? kCodePageWindows1252 : codePage;
    // `held` is appended untouched: with no code page named, a typed "é" before the byte E9 gives
    // E9 E9.
    if (auto bytes = EncodeInCodePage(typed, reading)) return {bytes->append(held), false};
    // Mixing encodings would garble one half, so `held` is decoded before joining. The flag is
    // needed only under a single-byte code page, which would misread the result.
    return {std::string(typed).append(DecodeCueText(held, reading)), !bytesDecide};
}

std::optional<std::string> EncodeInCodePage(std::string_view utf8, uint16_t codePage)
{
    const auto name = SingleByteConverterName(codePage);
    if (!name) return std::nullopt;
    // A character without a byte in the code page must fail the conversion, not become '?'.
    return ConvertWithIcu(utf8, "UTF-8", *name, Unmapped::Fail);
}

// Expects a single-byte code page: for another number each encoding attempt yields nothing, so all
// characters would be listed.
std::vector<std::string> CharactersOutside(std::string_view utf8, uint16_t codePage)
{
    std::vector<std::string> outside;
    const icu::UnicodeString text =
        icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    // Steps by two units over a surrogate pair, so a character beyond U+FFFF is tested whole.
    for (int32_t i = 0; i < text.length(); i += U16_LENGTH(text.char32At(i))) {
        std::string character;
        icu::UnicodeString(text.char32At(i)).toUTF8String(character);
        if (!EncodeInCodePage(character, codePage) && std::find(outside.begin(), outside.end(), character) == outside.end())
            outside.push_back(std::move(character));
    }
    return outside;
}

namespace {

// Built once: creating a transliterator parses its rules.
const icu::Transliterator* LatinLetters()
{
    // A failed creation is kept as null and not tried again.
    static const std::unique_ptr<icu::Transliterator> transliterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> t(
            icu::Transliterator::createInstance("Any-Latin; Latin-ASCII", UTRANS_FORWARD, status));
        return U_SUCCESS(status) ? std::move(t) : nullptr;
    }();
    return transliterator.get();
}

}  // namespace

std::string FoldToLatin1(std::string_view utf8)
{
    const icu::UnicodeString text =
        icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    std::string out;
    for (int32_t i = 0; i < text.length();) {
        const UChar32 c = text.char32At(i);
        i += U16_LENGTH(c);
        // Latin-1 characters bypass the transliterator, which would strip their accents: "é" stays
        // E9 instead of becoming "e".
        if (c <= 0xFF) {
            out.push_back(static_cast<char>(c));
            continue;
        }
        icu::UnicodeString letters(c);
        if (const icu::Transliterator* latin = LatinLetters()) latin->transliterate(letters);
        // Without a transliterator the character keeps its value above 0xFF and fails the next
        // check, so it ends as '?' like one whose letters do not fit.
        bool fits = !letters.isEmpty();
        for (int32_t k = 0; k < letters.length() && fits; ++k) fits = letters.charAt(k) <= 0xFF;
        if (!fits) {
            out.push_back('?');
            continue;
        }
        for (int32_t k = 0; k < letters.length(); ++k) out.push_back(static_cast<char>(letters.charAt(k)));
    }
    return out;
}

}  // namespace ms
