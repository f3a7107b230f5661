/*
 * Words the remarks that go with reading and writing the cues of a WAV file. The functions work
 * only from what they are handed and return text, or nothing when there is nothing to say.
 * TextCuts alone keeps state: Compare is called for each cue of a write, and Note afterwards turns
 * what was gathered into one sentence.
 */
#include "app/cue_write_notes.h"

#include <algorithm>

#include "core/frame_count.h"
#include "core/text_util.h"

namespace ms {
namespace {

// A long list of cut texts is named by its first few; the rest are counted.
constexpr size_t kCutTextsNamed = 5;

}  // namespace

int64_t AudioFramesHeld(const WavCueReadResult& read)
{
    // A frame size of 0 would divide by zero, so it gives 0 frames. The division drops an
    // incomplete last frame: 1003 bytes at 4 bytes a frame are 250 frames.
    const uint32_t bytesPerFrame = BytesPerFrame(read.Format);
    return bytesPerFrame > 0 ? static_cast<int64_t>(read.Extent.SampleBytes() / bytesPerFrame) : 0;
}

std::optional<std::string> SampleDataReadNote(const WavDataExtent& extent, const std::string& fileName)
{
    if (!extent.DataSizeNeedsFix()) return std::nullopt;
    // Asked first because the message below subtracts the bytes held from the declared size, which
    // means something only when the header declares one.
    if (extent.UnfinishedHeader)
        return "The 'data' chunk of WAV file '" + fileName +
               "' declares no size (its header was never finished): its sample data is taken to the end of the file.";
    return StrPrintf("WAV file '%s' ends %llu bytes before the end of its 'data' chunk: only the %llu bytes of sample "
                     "data it holds are used.",
                     fileName.c_str(), static_cast<unsigned long long>(extent.DeclaredDataSize - extent.SampleBytes()),
                     static_cast<unsigned long long>(extent.SampleBytes()));
}

std::optional<std::string> SampleDataWriteNote(const WavDataExtent& extent, const std::string& fileName)
{
    // Looks at the extent as handed in, so it must be the one found before the size was set.
    if (!extent.DataSizeNeedsFix()) return std::nullopt;
    return StrPrintf("The size of the 'data' chunk of WAV file '%s' has been set to the %llu bytes of sample data "
                     "the file holds.",
                     fileName.c_str(), static_cast<unsigned long long>(extent.SampleBytes()));
}

bool BeginsPastEnd(const CUEARRAY& cue, int64_t audioFrames)
{
    return cue.Begin > audioFrames;
}

std::string CuesPastEndNote(size_t count, const std::string& fileName)
{
    return StrPrintf("%zu %s past the end of the audio of '%s'.", count, count == 1 ? "Cue lies" : "Cues lie",
                     fileName.c_str());
}

UserMessage CuePastEndRefusal(size_t number, const CUEARRAY& cue, int64_t audioFrames, uint32_t fileRate,
                              const std::string& fileName)
{
    const auto rate = static_cast<int>(fileRate);
    return ErrorMessage(StrPrintf("Cue %zu ('%s') begins at %.3Lf s, after the end of the audio at %.3Lf s; the Cue "
                                  "List was not written to '%s'.",
                                  number, cue.Label.c_str(), FramesToSeconds(cue.Begin, rate),
                                  FramesToSeconds(audioFrames, rate), fileName.c_str()));
}

void TextCuts::Compare(size_t number, const CUEARRAY& listCue, size_t labelBytesWritten, size_t noteBytesWritten)
{
    // Label and note count separately, so one cue can add two cuts.
    Count("label", number, listCue.Label.size(), labelBytesWritten);
    Count("note", number, listCue.Note.size(), noteBytesWritten);
}

void TextCuts::Count(const char* what, size_t number, size_t bytesBefore, size_t bytesAfter)
{
    // An empty label is not cut: the write gives it a name of its own.
    if (bytesBefore == 0 || bytesAfter >= bytesBefore) return;
    // Past the limit only the count goes on, which keeps the memory used small however many texts
    // are cut.
    if (named_.size() < kCutTextsNamed)
        named_.push_back(StrPrintf("the %s of Cue %zu from %zu to %zu bytes", what, number, bytesBefore, bytesAfter));
    ++count_;
}

std::optional<std::string> TextCuts::Note() const
{
    if (count_ == 0) return std::nullopt;
    std::string text = "Texts cut to fit the file: ";
    for (size_t i = 0; i < named_.size(); ++i) text += (i > 0 ? ", " : "") + named_[i];
    // Seven cuts name five and end in "and 2 more". The test also keeps the unsigned subtraction
    // from wrapping.
    if (count_ > kCutTextsNamed) text += StrPrintf(" and %zu more", count_ - kCutTextsNamed);
    return text + ".";
}

}  // namespace ms
