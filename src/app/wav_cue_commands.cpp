/*
 * Reads the cues of a WAV file into the working list, writes the list into a WAV file beside or in
 * place of the cues already there, and removes a file's cues. Each read result passes through
 * TakeRead, which puts the file's format into the working state; the rate conversion before a
 * write depends on it. A write is first worked out as a plan, so that a refusal comes before any
 * cue is written, and then goes through WriteTail. The list's base, a file name with the cue
 * contents the list stood for, links reading and writing: it tells cues the person deleted from
 * cues the file gained.
 */
#include "app/wav_cue_commands.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <memory>

#include "app/cue_write_notes.h"
#include "app/interrupted_writes.h"
#include "core/cue_duplicates.h"
#include "core/frame_count.h"
#include "core/text_decoding.h"
#include "core/text_util.h"
#include "riff/cue_records.h"
#include "riff/wav_cue_file.h"
#include "riff/wav_cue_reader.h"

namespace ms {
namespace {

UserMessage CantOpenForWriting(const std::string& fileName)
{
    return ErrorMessage("Can't open WAV file '" + fileName + "' for writing.");
}

// A `cue ` chunk counts up to 2^32 - 1 frames, a Cue's position only to 2^31 - 1: a point past that
// (RF64 recordings run that long) read as a position would land before the start of the audio.
bool PastLastPosition(const CUEARRAY& cue)
{
    // Frame 2147483648 arrives in the signed Begin as -2147483648, so for a cue just read from a
    // file the sign alone tells. In the list itself a negative Begin means a cue before the start
    // of the audio, which RefuseNegativePositions handles.
    return cue.Begin < 0;
}

size_t CountPastLastPosition(CueSequence cues)
{
    return static_cast<size_t>(std::count_if(cues.begin(), cues.end(), PastLastPosition));
}

// The sentence has no end: the read and the write each add what follows from it for them.
std::string PastLastPositionText(size_t count, const std::string& fileName)
{
    return StrPrintf("%zu Cue point(s) of '%s' lie past frame %d, the last position a Cue can have", count,
                     fileName.c_str(), std::numeric_limits<int32_t>::max());
}

}  // namespace

bool WavCueCommands::TakeRead(const WavCueReadResult& read)
{
    WorkingState& state = ws_.state();
    // Taken over before the error check, so the state describes this file even when the read
    // failed after its extent was known.
    if (read.HasExtent) {
        state.WavFormat = read.Format;
        state.DataEndOffset = static_cast<uint32_t>(read.Extent.DataEndOffset);
        state.LengthShortfall = static_cast<int32_t>(read.Extent.LengthShortfall);
    }
    if (read.Error) {
        ws_.Show(*read.Error);
        return false;
    }
    for (const auto& warning : read.Warnings) ws_.Show(warning);
    for (const auto& note : read.Notes) ws_.Note(note);
    return true;
}

std::string WavCueCommands::OwnPrefix() const
{
    // Empty means "no marking" to the callers, so a prefix that is switched on but blank acts like
    // one switched off.
    const Settings& settings = ws_.state().settings;
    return settings.UsePrefix ? settings.Prefix : std::string();
}

void WavCueCommands::MarkWithOwner(std::vector<CUEARRAY>& cues, uint16_t codePage) const
{
    const std::string prefix = OwnPrefix();
    if (!prefix.empty())
        for (auto& cue : cues) ApplyOwnerPrefix(cue, prefix, codePage);
}

std::vector<CUEARRAY> WavCueCommands::FileCuesForList(WavCueReadResult& read, uint16_t codePage) const
{
    // The cues are moved out, so read.Cues must not be used afterwards; the format, extent and
    // code page in `read` stay usable. Whatever has to see the cues unmarked must come before this
    // call.
    MarkWithOwner(read.Cues, codePage);
    return std::move(read.Cues);
}

int32_t WavCueCommands::ReadWavCues(const std::string& fileName, int32_t startIndex, bool countOnly,
                                    JournalCheck check, const FileByteSource* opened)
{
    WorkingState& state = ws_.state();
    // Keeps the iterator arithmetic of the append below inside the list, whatever the caller
    // passes.
    startIndex = std::clamp(startIndex, 0, state.CueCount());
    if (check == JournalCheck::BeforeRead) UndoInterruptedWrite(ws_, fileName, UnnamedJournal::Leave);
    const WavCueReadOptions options{startIndex, state.MaxCues, countOnly};
    WavCueReadResult read = opened ? ReadWavCueFile(*opened, fileName, options) : ReadWavCueFile(fileName, options);
    if (!TakeRead(read)) return -1;
    // Counting ends here, with the list untouched; the count is that of the file's points, before
    // any are dropped as unreadable or duplicate.
    if (countOnly) return static_cast<int32_t>(read.PointCount);
    if (auto note = SampleDataReadNote(read.Extent, FileNameOnly(fileName))) ws_.Note(*note);
    if (const size_t past = CountPastLastPosition(read.Cues); past > 0) {
        // Dropped before the base is made, so the base holds no cue that the list never received.
        std::erase_if(read.Cues, PastLastPosition);
        ws_.Note(PastLastPositionText(past, fileName) + "; they have not been read.");
    }

    // Cues appended to a list keep being read in the list's code page.
    const uint16_t codePage = startIndex == 0 ? CodePageOfCueTexts(read.CodePage, read.Cues) : state.ListCodePage();
    // A list that replaces the old one stands for the file's cues as read, before any mark is added.
    std::shared_ptr<const CueListBase> base;
    if (startIndex == 0 && stoodFor_ == StoodForCues::Remember)
        base = std::make_shared<const CueListBase>(CueListBase{fileName, CueContentTable(read.Cues)});
    std::vector<CUEARRAY> cues = FileCuesForList(read, codePage);
    if (startIndex > 0) {
        // Appended behind the list's first `startIndex` cues.
        std::vector<CUEARRAY> kept(state.CueArray().begin(), state.CueArray().begin() + startIndex);
        kept.insert(kept.end(), std::make_move_iterator(cues.begin()), std::make_move_iterator(cues.end()));
        cues = std::move(kept);
    }
    // Runs over the joined list, so the new cues can be compared with the kept ones as well as
    // with each other.
    if (state.settings.DeleteDuplicateCues) RemoveDuplicateCues(cues, static_cast<size_t>(startIndex));
    // Counts what was really added: 3 kept cues and 5 from the file with one duplicate removed
    // make 7, so 4 are reported.
    const auto stored = static_cast<int32_t>(cues.size()) - startIndex;
    // After an append, `base` is null: the list no longer stands for one file's cues, and a later
    // write then takes none out of the file as deleted.
    ws_.ReplaceCueList(std::move(cues), codePage, std::move(base));
    return stored;
}

void WavCueCommands::ReadCueList(const std::string& fileName)
{
    if (!ws_.ConfirmDiscardChanges()) return;
    const int32_t n = ReadWavCues(fileName, 0, false);
    if (n != -1) {
        ws_.SortCueList();
        // The cues just read count frames at the file's rate, so the list takes that rate; a write
        // into a file of another rate converts from it.
        ws_.SetListSampleRate(static_cast<int32_t>(ws_.state().WavFormat.SamplesPerSec));
        ws_.FinishUneditedStep("Read Cue List");
        ws_.ShowStatus(StrPrintf("%d Cues have been loaded from '%s'", n, FileNameOnly(fileName).c_str()));
    }
    // Reached after a failed read too; only a refused discard question leaves before it.
    ws_.RenderCueList();
}

int32_t WavCueCommands::WriteWavCues(const std::string& fileName, bool remove, FileCues fileCues)
{
    // `fileCues` has no bearing on a removal. Both ways return the number of cues concerned, or -1
    // on failure.
    return remove ? RemoveCueData(fileName) : WriteMerged(fileName, fileCues);
}

WavCueReadResult WavCueCommands::ReadForWrite(const WavCueFile& file, const WavCueReadOptions& options) const
{
    // A file that could not be opened for writing is still read by name, so that problems with its
    // contents or with the list are reported before the missing write access.
    return file.IsOpen() ? file.Read(options) : ReadWavCueFile(file.Name(), options);
}

bool WavCueCommands::ListAtOtherRate() const
{
    const WorkingState& state = ws_.state();
    // A list rate of 0 means none is known, and the frames are then taken as they are. WavFormat
    // must already be that of the file to be written, so TakeRead has to come first.
    return state.ListSampleRate() > 0 && state.ListSampleRate() != int64_t{state.WavFormat.SamplesPerSec};
}

std::vector<CUEARRAY> WavCueCommands::ListAtFileRate() const
{
    const WorkingState& state = ws_.state();
    std::vector<CUEARRAY> cues = state.CueArray().ToVector();
    const int64_t fileRate = state.WavFormat.SamplesPerSec;
    const int64_t listRate = state.ListSampleRate();
    if (ListAtOtherRate()) {
        for (CUEARRAY& cue : cues) {
            // One second into a 44100 Hz list, Begin 44100, becomes 48000 for a 48000 Hz file.
            // Only this copy is converted; the list keeps its own rate.
            cue.Begin = ConvertFrames(cue.Begin, listRate, fileRate);
            cue.Length = ConvertFrames(cue.Length, listRate, fileRate);
        }
    }
    return cues;
}

// The list was read from this file (or written into it): of the cues it stood for, those it no
// longer holds were deleted or changed by the person. Cues that carry another owner's mark are that
// owner's to delete, and cues the file gained since are not the list's: both stay.
std::vector<CUEARRAY> WavCueCommands::TakeOutStoodFor(WavCueReadResult& read, const std::string& fileName) const
{
    const CueListBase* base = ws_.state().List.Base();
    // The names are compared as text, so the same file reached by another path counts as a
    // different file and none of its cues are taken out.
    if (!base || base->FileName != fileName) return {};
    const std::string ownPrefix = OwnPrefix();
    std::vector<CUEARRAY> kept, taken;
    for (CUEARRAY& cue : read.Cues) {
        // The base holds the cues as the file has them, without this owner's mark added on
        // reading, so this comparison must run before MarkWithOwner touches the cues. It must also
        // be finished before the cue is moved from.
        const bool taking = !CarriesOtherOwnersMark(cue, ownPrefix, read.CodePage) && base->Cues.Contains(cue);
        (taking ? taken : kept).push_back(std::move(cue));
    }
    read.Cues = std::move(kept);
    return taken;
}

void WavCueCommands::LearnListAsWritten(WavWritePlan& plan, bool asWritten, CueContentTable* marked,
                                        uint16_t codePage) const
{
    const CueSequence cues = plan.Cues();
    // The plan puts the list's cues first and the file's own behind them; only the first part is
    // learnt.
    const size_t listCount = std::min(cues.size(), static_cast<size_t>(ws_.state().CueCount()));
    const CueSequence list = cues.First(listCount);
    const std::string prefix = OwnPrefix();
    if (asWritten) plan.ListAsWritten.Reserve(list.size());
    if (marked) marked->Reserve(list.size());
    plan.ListLearnt = true;
    for (size_t i = 0; i < list.size(); ++i) {
        if (!asWritten && !marked) {
            // Only the cut texts are asked for: no cue is made for them.
            plan.Cuts.Compare(i + 1, list[i], TextBytesAsWritten(list[i].Label), TextBytesAsWritten(list[i].Note));
            continue;
        }
        CUEARRAY written = CueAsWritten(list[i], static_cast<uint32_t>(i + 1));
        plan.Cuts.Compare(i + 1, list[i], written.Label.size(), written.Note.size());
        // Inserted before the prefix is applied: ListAsWritten is what the file will hold,
        // `marked` what reading it back into a list would give.
        if (asWritten) plan.ListAsWritten.Insert(written);
        if (!marked) continue;
        ApplyOwnerPrefix(written, prefix, codePage);
        marked->Insert(written);
    }
}

WavWritePlan WavCueCommands::MergedForWrite(WavCueReadResult& read, FileCues keep, const std::string& fileName) const
{
    WavWritePlan plan;
    // At the same rate the list can be written without a converted copy. Keeping file cues needs
    // Merged in any case, as they are appended to it.
    if (keep == FileCues::Drop && !ListAtOtherRate()) plan.AsItStands = ws_.state().CueArray();
    else plan.Merged = ListAtFileRate();
    if (keep == FileCues::Drop) return plan;
    // A file cue is one of the list's when it is what the list's cue becomes in the file, read
    // as the list reads it (with the owner mark): so a second write of an unchanged list keeps
    // nothing twice, and leaves the file as the first one did.
    const bool marking = !OwnPrefix().empty();
    CueContentTable marked;
    LearnListAsWritten(plan, true, marking ? &marked : nullptr, read.CodePage);
    // Must precede FileCuesForList, which marks and empties read.Cues. Say the list was read as A,
    // B, C, C was then deleted, and the file has since gained D: A, B and C are taken out here,
    // and D alone stays to be appended.
    std::vector<CUEARRAY> stoodFor = TakeOutStoodFor(read, fileName);
    MarkWithOwner(stoodFor, read.CodePage);
    const CueContentTable& inList = marking ? marked : plan.ListAsWritten;
    const auto notInList = [&](const CUEARRAY& cue) { return !inList.Contains(cue); };
    // Cues taken out but still in the list are written again with it, so only the others count: in
    // that example C, giving 1. A changed cue counts too, as its old form goes.
    plan.Removed = static_cast<size_t>(std::count_if(stoodFor.begin(), stoodFor.end(), notInList));
    std::vector<CUEARRAY> fileCues = FileCuesForList(read, read.CodePage);
    if (ws_.state().settings.DeleteDuplicateCues) {
        // The list's copy wins over the file's. With the setting off, a file cue equal to a list
        // cue stays, unless it was already taken out as one the list stood for.
        std::erase_if(fileCues, [&](const CUEARRAY& cue) { return inList.Contains(cue); });
        RemoveDuplicateCues(fileCues, 0);
    }
    plan.Merged.insert(plan.Merged.end(), std::make_move_iterator(fileCues.begin()),
                       std::make_move_iterator(fileCues.end()));
    return plan;
}

// A position before the start of the audio has no place in a WAV file: written as an unsigned
// offset it would land hours after the end.
bool WavCueCommands::RefuseNegativePositions(const std::string& fileName)
{
    const auto& cues = ws_.state().CueArray();
    // Only the first such cue is named, by its number counted from 1.
    const auto negative = std::find_if(cues.begin(), cues.end(), [](const CUEARRAY& c) { return c.Begin < 0; });
    if (negative == cues.end()) return false;
    ws_.Show(ErrorMessage(StrPrintf("Cue %d begins before the start of the audio (%d); the Cue List was not written "
                                    "to '%s'.",
                                    static_cast<int>(negative - cues.begin()) + 1, negative->Begin, fileName.c_str())));
    return true;
}

// Writing a file's own cues back behind the list would lose those the list cannot hold.
bool WavCueCommands::RefuseLosingFileCues(const std::string& fileName, const WavCueReadResult& read, FileCues keep)
{
    // With FileCues::Drop the file's cues are to go anyway, so there is nothing to lose.
    const size_t past = keep == FileCues::Keep ? CountPastLastPosition(read.Cues) : 0;
    if (past == 0) return false;
    ws_.Show(ErrorMessage(PastLastPositionText(past, fileName) +
                          "; writing would lose them, so the Cue List was not written."));
    return true;
}

bool WavCueCommands::RefusePastEnd(const std::string& fileName, const WavCueReadResult& read,
                                   CueSequence merged)
{
    if (pastEnd_ != PastEndCues::Refuse) return false;
    const int64_t frames = AudioFramesHeld(read);
    // Only the list's part is searched: cues the file already had past its end do not block the
    // write.
    const auto listEnd = merged.begin() + std::min<ptrdiff_t>(ws_.state().CueCount(), std::ssize(merged));
    const auto past =
        std::find_if(merged.begin(), listEnd, [&](const CUEARRAY& c) { return BeginsPastEnd(c, frames); });
    if (past == listEnd) return false;
    ws_.Show(CuePastEndRefusal(static_cast<size_t>(past - merged.begin()) + 1, *past, frames,
                               read.Format.SamplesPerSec, fileName));
    return true;
}

void WavCueCommands::NotePastEnd(const std::string& fileName, const WavCueReadResult& read,
                                 CueSequence written)
{
    const int64_t frames = AudioFramesHeld(read);
    // Counts the kept file cues as well, unlike RefusePastEnd.
    const auto past =
        std::count_if(written.begin(), written.end(), [&](const CUEARRAY& c) { return BeginsPastEnd(c, frames); });
    if (past > 0) ws_.Note(CuesPastEndNote(static_cast<size_t>(past), FileNameOnly(fileName)));
}

// The file's cues are read behind the list only to be written after it; they
// do not become part of the list.
std::optional<WavWritePlan> WavCueCommands::CheckedWritePlan(const std::string& fileName, FileCues fileCues,
                                                             const std::function<WavCueReadResult(const WavCueReadOptions&)>& read,
                                                             WavCueReadResult& layout)
{
    const int32_t listCount = ws_.state().CueCount();
    // Both checks need only the list, so they come before the file is touched. An empty list ends
    // here without a message.
    if (listCount == 0 || RefuseNegativePositions(fileName)) return std::nullopt;
    // An interrupted write is undone before the read, or the layout would describe a half-written
    // file; if it had to be kept, nothing more is written.
    if (UndoInterruptedWrite(ws_, fileName) == InterruptedWrite::Kept) return std::nullopt;
    layout = read({.StartIndex = listCount,
                   .MaxCues = ws_.state().MaxCues,
                   .LayoutOnly = fileCues == FileCues::Drop});
    // The order matters: TakeRead sets the rate that MergedForWrite converts to, and the lost cues
    // must be counted before MergedForWrite moves them out of `layout`.
    if (!TakeRead(layout) || RefuseLosingFileCues(fileName, layout, fileCues)) return std::nullopt;
    WavWritePlan plan = MergedForWrite(layout, fileCues, fileName);
    if (RefusePastEnd(fileName, layout, plan.Cues())) return std::nullopt;
    return plan;
}

std::optional<std::vector<CUEARRAY>> WavCueCommands::PlanWavWrite(const std::string& fileName, FileCues fileCues)
{
    WavCueReadResult layout;
    const auto readOnly = [&](const WavCueReadOptions& options) { return ReadWavCueFile(fileName, options); };
    std::optional<WavWritePlan> plan = CheckedWritePlan(fileName, fileCues, readOnly, layout);
    if (!plan) return std::nullopt;
    // With FileCues::Keep the merge has already learnt the list; doing it again would compare the
    // cut texts twice.
    if (!plan->ListLearnt) LearnListAsWritten(*plan, false, nullptr, layout.CodePage);
    NoteCutTexts(*plan);
    // Gives the cues as the file would hold them, without writing them or changing the list's
    // base.
    return CuesAsWritten(plan->Cues());
}

void WavCueCommands::NoteCutTexts(const WavWritePlan& plan)
{
    if (auto note = plan.Cuts.Note()) ws_.Note(*note);
}

int32_t WavCueCommands::WriteMerged(const std::string& fileName, FileCues fileCues, size_t* removed)
{
    WavCueFile file(fileName);
    WavCueReadResult layout;
    // Layout and write go through the same open file, so the offsets in `layout` belong to what is
    // written to.
    const auto readForWrite = [&](const WavCueReadOptions& options) { return ReadForWrite(file, options); };
    std::optional<WavWritePlan> plan = CheckedWritePlan(fileName, fileCues, readForWrite, layout);
    if (!plan) return -1;
    if (!file.IsOpen()) {
        ws_.Show(CantOpenForWriting(fileName));
        return -1;
    }
    if (!WriteTail(file, layout, plan->Cues())) return -1;
    // The new base takes in the list's cues only, not the file cues kept behind them, so the next
    // write does not mistake those for cues the person deleted.
    const bool remember = stoodFor_ == StoodForCues::Remember;
    if (!plan->ListLearnt) LearnListAsWritten(*plan, remember, nullptr, layout.CodePage);
    // Noted only after WriteTail succeeded, since these notes speak of a write that went through.
    NoteCutTexts(*plan);
    NotePastEnd(fileName, layout, plan->Cues());
    if (removed) *removed = plan->Removed;
    // From now on the list stands for what the file holds of it.
    if (remember)
        ws_.SetListBase(std::make_shared<const CueListBase>(CueListBase{fileName, std::move(plan->ListAsWritten)}));
    return static_cast<int32_t>(plan->Cues().size());
}

int32_t WavCueCommands::RemoveCueData(const std::string& fileName)
{
    if (UndoInterruptedWrite(ws_, fileName) == InterruptedWrite::Kept) return -1;
    WavCueFile file(fileName);
    const WavCueReadResult layout = ReadForWrite(file, {.MaxCues = ws_.state().MaxCues, .CountOnly = true});
    if (!TakeRead(layout)) return -1;
    const auto points = static_cast<int32_t>(layout.PointCount);
    // A file without cues needs no write access, so this comes before the check that it is open.
    if (points == 0) return 0;
    if (!file.IsOpen()) {
        ws_.Show(CantOpenForWriting(fileName));
        return -1;
    }
    if (!WriteTail(file, layout, {})) return -1;
    // The file now holds none of the list's cues. An emptied base keeps a later write from taking
    // out equal cues that the file gains in the meantime.
    if (const CueListBase* base = ws_.state().List.Base(); base && base->FileName == fileName)
        ws_.SetListBase(std::make_shared<const CueListBase>(CueListBase{fileName, {}}));
    return points;
}

bool WavCueCommands::WriteTail(WavCueFile& file, const WavCueReadResult& layout, CueSequence cues)
{
    const CueWriteResult result = file.Write(layout, cues);
    // Shown whether or not the write succeeded; the return value alone tells which.
    for (const auto& message : result.Messages) ws_.Show(message);
    if (!result.Written) return false;
    if (auto note = SampleDataWriteNote(layout.Extent, FileNameOnly(file.Name()))) ws_.Note(*note);
    return true;
}

void WavCueCommands::WriteCueList(const std::string& fileName)
{
    size_t removed = 0;
    const int32_t written = WriteMerged(fileName, FileCues::Keep, &removed);
    if (written == -1) return;
    const int32_t listCount = ws_.state().CueCount();
    // With 2 cues in the list, 1 kept from the file and 1 taken out, the text reads "3 Cues (2 new
    // + 1 existing, 1 removed)". "New" is the whole list, including cues the file held before.
    std::string counts = StrPrintf("%d new + %d existing", listCount, written - listCount);
    if (removed > 0) counts += StrPrintf(", %zu removed", removed);
    ws_.ShowStatus(StrPrintf("%d Cues (%s) have been written to '%s'", written, counts.c_str(),
                             FileNameOnly(fileName).c_str()));
    ws_.CueListSaved();
}

void WavCueCommands::DeleteCueList(const std::string& fileName)
{
    const UserMessage question{"Are you sure you want to delete the Cue List from the selected WAV file?", "Warning",
                               MessageIcon::Warning};
    if (ws_.Show(question, MessageButtons::YesNo) != MessageAnswer::Yes) return;
    // Only the file changes; the cues in the list stay. A file that had none gives 0, which is
    // reported like any other count.
    const int32_t removed = WriteWavCues(fileName, true);
    if (removed != -1)
        ws_.ShowStatus(StrPrintf("%d Cues have been deleted from '%s'", removed, FileNameOnly(fileName).c_str()));
}

}  // namespace ms
