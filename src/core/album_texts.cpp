/*
 * Splits a file name at its first dash into album performer and title, so "A - B - C.wav" gives
 * "A" and "B - C".
 */
#include "core/album_texts.h"

#include "core/text_util.h"

namespace ms {
namespace {

// Blanks and control characters; bytes above 127 are letters of the code page.
bool IsTrimmed(char c)
{
    return static_cast<unsigned char>(c) <= ' ';
}

std::string Trimmed(const std::string& text)
{
    size_t first = 0, last = text.size();
    while (first < last && IsTrimmed(text[first])) ++first;
    while (last > first && IsTrimmed(text[last - 1])) --last;
    return text.substr(first, last - first);
}

}  // namespace

void DerivePerformerAndTitle(const std::string& cueSheetAudioFile, std::string& cdPerformer, std::string& cdTitle)
{
    std::string base = FileNameOnly(cueSheetAudioFile);
    // Only the last extension goes: "a.b.wav" leaves "a.b".
    const size_t dot = base.rfind('.');
    if (dot != std::string::npos) base.erase(dot);
    // A name such as ".wav" has nothing left here, and both outputs keep the values the caller
    // passed in.
    if (base.empty()) return;
    const size_t dash = base.find('-');
    if (dash == std::string::npos) {
        cdTitle = base;
        cdPerformer.clear();
        return;
    }
    cdPerformer = Trimmed(base.substr(0, dash));
    cdTitle = Trimmed(base.substr(dash + 1));
}

}  // namespace ms
