#include "app/cue_generation_commands.h"

#include <algorithm>
#include <limits>

#include "app/cue_generation.h"
#include "core/text_decoding.h"
#include "core/text_util.h"
#include "riff/wav_cue_reader.h"

namespace ms {
namespace {

const char* UnitName(OffsetUnit unit)
{
    return unit == OffsetUnit::Samples ? "samples" : "seconds";
}

// True when every begin stays a 32-bit position after adding `offset`.
bool OffsetKeepsPositions(CueSequence cues, int64_t offset)
{
    const auto [lowest, highest] = std::minmax_element(
        cues.begin(), cues.end(), [](const CUEARRAY& a, const CUEARRAY& b) { return a.Begin < b.Begin; });
    return lowest->Begin + offset >= std::numeric_limits<int32_t>::min() &&
           highest->Begin + offset <= std::numeric_limits<int32_t>::max();
}

}  // namespace

void CueGenerationCommands::GenerateCues()
{
    const WorkingState& state = ws_.state();
    lastGenerate_.AudioLengthFrames = state.AudioPlayable ? state.AudioFrameCount : 0;
    lastGenerate_.AudioSampleRate = state.AudioPlayable ? state.AudioFileRate : 0;
    const PreviewSilenceCues preview = [this](const SilenceCuesValues& values) { return silences_.Preview(values); };
    // What was typed stays for the next time, also when cancelled. The discard question comes
    // after OK: only then is it known whether the list is replaced or added to.
    if (!ws_.ui().AskGenerateCues(lastGenerate_, preview)) return;
    if (lastGenerate_.Page == GeneratePage::AtSilences) {
        silences_.PlaceCues(lastGenerate_.AtSilences);
        return;
    }
    GenerateEvenlySpaced();
}

void CueGenerationCommands::GenerateEvenlySpaced()
{
    const WorkingState& state = ws_.state();
    const int32_t rate = state.ListSampleRate() != 0 ? state.ListSampleRate() : kDefaultGenerateRate;
    const std::optional<CueGenerationPlan> plan = PlanCueGeneration(lastGenerate_, rate);
    if (!plan) {
        ws_.Show(ErrorMessage(kInvalidNumbersMessage));
        return;
    }
    // Cues beyond the capacity are refused one by one below; only those that
    // will be stored need 32-bit positions.
    const int64_t stored = std::min<int64_t>(plan->Count, state.MaxCues);
    const int64_t fitting = CuesWithinPositions(*plan);
    if (stored > fitting) {
        ws_.Show(ErrorMessage(StrPrintf("%lld of the %lld Cues would lie past frame %d, the last position a Cue "
                                        "can have; no Cue has been generated.",
                                        static_cast<long long>(stored - fitting), static_cast<long long>(stored),
                                        std::numeric_limits<int32_t>::max())));
        return;
    }
    if (!ws_.ConfirmDiscardChanges()) return;
    ws_.SetListSampleRate(rate);
    StoreGeneratedCues(*plan);
}

void CueGenerationCommands::StoreGeneratedCues(const CueGenerationPlan& plan)
{
    // The cues are meant for the selected audio file: the labels typed for them go in the code page
    // its `CSET` chunk names, as they will be read there.
    const WorkingState& state = ws_.state();
    const uint16_t codePage = state.AudioPlayable ? ReadWavCodePage(state.AudioFileName) : kNoCodePage;
    std::vector<CUEARRAY> cues;
    bool labelsInUtf8 = false;
    for (int64_t n = 0; n < plan.Count; ++n) {
        if (!ws_.CheckCueCapacity(static_cast<int32_t>(n))) break;
        CUEARRAY cue = GeneratedCue(plan, n);
        labelsInUtf8 = StoreTypedLabel(cue, codePage) || labelsInUtf8;
        cues.push_back(std::move(cue));
    }
    ws_.ReplaceCueList(std::move(cues), codePage);
    ws_.SortCueList();
    ws_.FinishStep("Generate Cues");
    std::string status = StrPrintf("%d Cues have been generated", state.CueCount());
    if (labelsInUtf8) status += LabelsInUtf8Note(codePage);
    ws_.ShowStatus(status);
    ws_.RenderCueList();
}

void CueGenerationCommands::AddOffset()
{
    if (ws_.state().CueCount() == 0) return;
    if (!ws_.ui().AskOffset(lastOffset_)) return;

    const std::optional<int64_t> offset = OffsetInFrames(lastOffset_, ws_.state().ListSampleRate());
    if (!offset) {
        ws_.Show(ErrorMessage(StrPrintf("\"%s\" is not a valid offset in %s.", lastOffset_.Offset.c_str(),
                                        UnitName(lastOffset_.Unit))));
        return;
    }
    if (*offset == 0) return;
    CueSequence cues = ws_.state().CueArray();
    const auto earliest = std::min_element(cues.begin(), cues.end(),
                                           [](const CUEARRAY& a, const CUEARRAY& b) { return a.Begin < b.Begin; });
    // A position before the start of the audio has no place in a WAV file or a cue sheet.
    if (*offset < 0 && earliest->Begin + *offset < 0) {
        ws_.Show(ErrorMessage(StrPrintf("An offset of %lld samples would move Cue %d before the start of the "
                                        "audio; no Cue has been moved.",
                                        static_cast<long long>(*offset),
                                        static_cast<int>(earliest - cues.begin()) + 1)));
        return;
    }
    if (!OffsetKeepsPositions(cues, *offset)) {
        ws_.Show(ErrorMessage(StrPrintf("An offset of %lld samples would move Cues outside the range of "
                                        "positions; no Cue has been moved.",
                                        static_cast<long long>(*offset))));
        return;
    }
    ShiftCues(*offset);
}

void CueGenerationCommands::ShiftCues(int64_t offset)
{
    ws_.ShiftCues(offset);
    ws_.FinishStep("Add Offset");
    ws_.ShowStatus(StrPrintf("Offset of %lld samples has been added to %d Cues", static_cast<long long>(offset),
                             ws_.state().CueCount()));
    ws_.RenderCueList();
}

}  // namespace ms
