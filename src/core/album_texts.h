#pragma once
// The album performer and title guessed from a file name of the form
// "Performer - Title.wav".

#include <string>

namespace ms {

// Sets `cdPerformer` and `cdTitle` from the name of `cueSheetAudioFile`
// without folder and extension: the parts before and after the first "-",
// trimmed; without a "-" the whole name is the title and the performer is
// empty. A name that is empty without its extension changes nothing.
void DerivePerformerAndTitle(const std::string& cueSheetAudioFile, std::string& cdPerformer, std::string& cdTitle);

}  // namespace ms
