#include "app/wav_cue_commands.h"

#include <algorithm>
#include <iterator>

#include "core/cue_duplicates.h"
#include "core/text_util.h"
#include "riff/wav_cue_reader.h"
#include "riff/wav_cue_writer.h"

namespace ms {
namespace {

// value × to / from in 64 bits, truncated toward zero.
int32_t ConvertRate(int32_t value, int64_t from, int64_t to)
{
    return static_cast<int32_t>(int64_t{value} * to / from);
}

}  // namespace

int32_t WavCueCommands::ReadWavCues(const std::string& fileName, int32_t startIndex, bool countOnly)
{
    WavCueReadResult read;
    const int32_t stored = ReadInto(fileName, startIndex, countOnly, read);
    if (stored != -1 && !countOnly) ws_.ReplaceCueList(std::move(read.Cues));
    return stored;
}

int32_t WavCueCommands::ReadInto(const std::string& fileName, int32_t startIndex, bool countOnly,
                                 WavCueReadResult& read)
{
    WorkingState& state = ws_.state();
    startIndex = std::clamp(startIndex, 0, state.CueCount());
    read = ReadWavCueFile(fileName, {startIndex, state.MaxCues, countOnly});
    if (read.HasExtent) {
        state.WavFormat = read.Format;
        state.DataEndOffset = static_cast<uint32_t>(read.Extent.DataEndOffset);
        state.LengthShortfall = static_cast<int32_t>(read.Extent.LengthShortfall);
    }
    if (read.Error) {
        ws_.Show(*read.Error);
        return -1;
    }
    for (const auto& warning : read.Warnings) ws_.Show(warning);
    if (countOnly) return static_cast<int32_t>(read.PointCount);

    const Settings& settings = state.settings;
    if (settings.UsePrefix && !settings.Prefix.empty())
        for (auto& cue : read.Cues) cue.Label = ApplyOwnerPrefix(cue.Label, settings.Prefix);
    if (startIndex > 0) {
        std::vector<CUEARRAY> kept(state.CueArray().begin(), state.CueArray().begin() + startIndex);
        kept.insert(kept.end(), std::make_move_iterator(read.Cues.begin()), std::make_move_iterator(read.Cues.end()));
        read.Cues = std::move(kept);
    }
    if (settings.DeleteDuplicateCues) RemoveDuplicateCues(read.Cues, static_cast<size_t>(startIndex));
    return static_cast<int32_t>(read.Cues.size()) - startIndex;
}

void WavCueCommands::ReadCueList(const std::string& fileName)
{
    if (!ws_.ConfirmDiscardChanges()) return;
    const int32_t n = ReadWavCues(fileName, 0, false);
    if (n != -1) {
        ws_.SortCueList();
        ws_.SetListSampleRate(static_cast<int32_t>(ws_.state().WavFormat.SamplesPerSec));
        ws_.FinishUneditedStep("Read Cue List");
        ws_.ShowStatus(StrPrintf("%d Cues have been loaded from '%s'", n, FileNameOnly(fileName).c_str()));
    }
    ws_.RenderCueList();
}

int32_t WavCueCommands::WriteWavCues(const std::string& fileName, bool remove)
{
    return remove ? RemoveCueData(fileName) : WriteMerged(fileName);
}

// The file's cues are read behind a copy of the list only to be written
// after it; the list itself is not touched.
int32_t WavCueCommands::WriteMerged(const std::string& fileName)
{
    WorkingState& state = ws_.state();
    const int32_t listCount = state.CueCount();
    if (listCount == 0) return -1;
    WavCueReadResult layout;
    const int32_t fileCues = ReadInto(fileName, listCount, false, layout);
    if (fileCues == -1) return -1;

    std::vector<CUEARRAY> merged = std::move(layout.Cues);
    layout.Cues.clear();

    const int64_t fileRate = state.WavFormat.SamplesPerSec;
    const int64_t listRate = state.ListSampleRate();
    if (listRate > 0 && listRate != fileRate) {
        for (int32_t i = 0; i < listCount; ++i) {
            merged[i].Begin = ConvertRate(merged[i].Begin, listRate, fileRate);
            merged[i].Length = ConvertRate(merged[i].Length, listRate, fileRate);
        }
    }
    if (!WriteTail(fileName, layout, merged)) return -1;
    return listCount + fileCues;
}

int32_t WavCueCommands::RemoveCueData(const std::string& fileName)
{
    WavCueReadResult layout;
    const int32_t points = ReadInto(fileName, 0, true, layout);
    if (points <= 0) return points;
    if (!WriteTail(fileName, layout, {})) return -1;
    return points;
}

bool WavCueCommands::WriteTail(const std::string& fileName, const WavCueReadResult& layout,
                               const std::vector<CUEARRAY>& cues)
{
    const CueWriteResult result = WriteWavCueTail(fileName, layout, cues);
    for (const auto& message : result.Messages) ws_.Show(message);
    return result.Written;
}

void WavCueCommands::WriteCueList(const std::string& fileName)
{
    const int32_t written = WriteWavCues(fileName, false);
    if (written == -1) return;
    const int32_t listCount = ws_.state().CueCount();
    ws_.ShowStatus(StrPrintf("%d Cues (%d new + %d existing) have been written to '%s'", written, listCount,
                             written - listCount, FileNameOnly(fileName).c_str()));
    ws_.SetCueListEdited(false);
}

void WavCueCommands::DeleteCueList(const std::string& fileName)
{
    const UserMessage question{"Are you sure you want to delete the Cue List from the selected WAV file?", "Warning",
                               MessageIcon::Warning};
    if (ws_.Show(question, MessageButtons::YesNo) != MessageAnswer::Yes) return;
    const int32_t removed = WriteWavCues(fileName, true);
    if (removed != -1)
        ws_.ShowStatus(StrPrintf("%d Cues have been deleted from '%s'", removed, FileNameOnly(fileName).c_str()));
}

}  // namespace ms
