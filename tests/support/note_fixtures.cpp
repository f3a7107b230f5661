/*
 * Makes damaged or unusual input files as byte strings. The WAV files are built whole and then
 * shortened, while the cue list files come from the program's own renderer with chosen fields.
 */
#include "note_fixtures.h"

#include "files/cue_list_file.h"
#include "wav_builder.h"

namespace ms::test {

std::string WavWithCutList()
{
    const std::string whole = WavBuilder()
                                  .Fmt()
                                  .Data(SampleBytes(176400))
                                  .Add(CueChunk({{1, 100, 100}, {2, 2000, 2000}}))
                                  .Add(ListChunk("adtl", LablChunk(1, "One") + LablChunk(2, "Two")))
                                  .Build();
    // Cutting after Build leaves the sizes in the headers as they were, so they still count the
    // six missing bytes.
    return whole.substr(0, whole.size() - 6);
}

std::string WavCutInsideItsSamples()
{
    const std::string whole = WavBuilder().Fmt().Data(SampleBytes(176400)).Build();
    // At 4 bytes a frame this removes 250 frames: 176,400 - 1,000 = 175,400 bytes, or 43,850
    // frames.
    return whole.substr(0, whole.size() - 1000);
}

std::string CueListFileWithCueAt(int32_t begin, const std::string& label)
{
    return RenderCueListFile("", 44100, {{begin, 0, 0, label, "", "rgn"}});
}

std::string CueListFileWithLongLabel()
{
    // The short second cue lets a test see whether reading goes on after the long field.
    return RenderCueListFile("", 44100,
                             {{500, 0, 0, std::string(70000, 'x'), "", "rgn"}, {1000, 0, 0, "Listed", "", "rgn"}});
}

}  // namespace ms::test
