// A list read from a WAV file and written back into it: what the person deleted stays deleted,
// what they renamed or moved is replaced, and what the list never held (cues another program
// added since the read, cues of other owners) stays in the file.

#include <gtest/gtest.h>

#include <functional>

#include "app/program.h"
#include "files/cue_list_file.h"
#include "fileio/whole_file.h"
#include "fake_ui.h"
#include "riff/wav_cue_reader.h"
#include "temp_folder.h"
#include "wav_builder.h"

namespace ms {
namespace {

using namespace ms::test;

const std::vector<std::string> kTake = {"Intro", "Breath", "Verse", "Fade start", "Rhythm",
                                        "Click", "Chorus", "Outro", "End"};

// Labelled points one second apart, each with its `ltxt`.
void WriteTake(const std::string& path, std::vector<std::string> labels = kTake)
{
    std::vector<CuePointSpec> points;
    std::string list;
    for (uint32_t i = 0; i < labels.size(); ++i) {
        points.push_back({i + 1, i * 44100, i * 44100});
        list += LtxtChunk(i + 1, 0, "rgn ") + LablChunk(i + 1, labels[i]);
    }
    WavBuilder().Fmt().Data(SampleBytes(4 * 44100 * 10)).Add(CueChunk(points)).Add(ListChunk("adtl", list)).WriteTo(path);
}

std::vector<std::string> With(std::vector<std::string> labels, const std::string& added)
{
    labels.push_back(added);
    return labels;
}

std::vector<std::string> Without(std::vector<std::string> labels, const std::string& gone)
{
    std::erase(labels, gone);
    return labels;
}

std::vector<std::string> Renamed(std::vector<std::string> labels, const std::string& from, const std::string& to)
{
    std::replace(labels.begin(), labels.end(), from, to);
    return labels;
}

// One person's program working on the take.
struct Session {
    explicit Session(std::string wav, std::string prefix = {}) : path(std::move(wav))
    {
        state().settings.UsePrefix = !prefix.empty();
        state().settings.Prefix = std::move(prefix);
    }

    FakeUi ui;
    Program program{ui};
    std::string path;

    WorkingState& state() { return program.workspace.state(); }

    int32_t IndexOf(const std::string& label)
    {
        const auto& cues = state().CueArray();
        for (size_t i = 0; i < cues.size(); ++i)
            if (cues[i].Label == label) return static_cast<int32_t>(i);
        ADD_FAILURE() << "no cue labelled " << label;
        return -1;
    }
    void Rename(const std::string& from, const std::string& to)
    {
        program.editing.StoreCueField(IndexOf(from), CueField::Label, to);
    }
    void Delete(const std::string& label) { program.editing.DeleteCue(IndexOf(label)); }
    void Read()
    {
        program.audioFile.SelectAudioFile(path);
        program.wavCues.ReadCueList(path);
    }
    // The status line of a write, without the file name.
    std::string Write()
    {
        program.wavCues.WriteCueList(path);
        const std::string status = ui.LastStatus();
        const std::string tail = " have been written to '" + FileNameOf(path) + "'";
        if (status.size() < tail.size() || status.compare(status.size() - tail.size(), tail.size(), tail) != 0)
            return "not written: " + status;
        return status.substr(0, status.size() - tail.size());
    }
    static std::string FileNameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }
};

// The labels in the file, in the order written.
std::vector<std::string> LabelsIn(const std::string& path)
{
    std::vector<std::string> labels;
    for (const CUEARRAY& cue : ReadWavCueFile(path, {}).Cues) labels.push_back(cue.Label.str());
    return labels;
}

class ListBaseWriteTest : public ::testing::Test {
protected:
    TempFolder folder;
    std::string path = folder.File("take.wav");
};

// Each case reads the take, edits, writes once and reads the file again.
TEST_F(ListBaseWriteTest, ReadEditWriteRead)
{
    struct Case {
        const char* what;
        std::function<void(Session&)> edit;
        std::vector<std::string> fileAfter;
        std::string status;
        std::vector<std::string> fileBefore = kTake;
        std::string prefix = {};
    };
    const std::vector<std::string> marked = {"<JD> Intro", "<JD> Breath", "<JD> Verse", "<JD> Fade start",
                                             "<JD> Rhythm", "<JD> Chorus", "<JD> Outro", "<JD> End"};
    const Case cases[] = {
        {"no edit", [](Session&) {}, kTake, "9 Cues (9 new + 0 existing)"},
        {"rename", [](Session& s) { s.Rename("Rhythm", "Rhythm section"); },
         Renamed(kTake, "Rhythm", "Rhythm section"), "9 Cues (9 new + 0 existing, 1 removed)"},
        {"delete", [](Session& s) { s.Delete("Click"); }, Without(kTake, "Click"),
         "8 Cues (8 new + 0 existing, 1 removed)"},
        {"rename and delete",
         [](Session& s) {
             s.Rename("Rhythm", "Rhythm section");
             s.Delete("Click");
         },
         Without(Renamed(kTake, "Rhythm", "Rhythm section"), "Click"), "8 Cues (8 new + 0 existing, 2 removed)"},
        {"move", [](Session& s) { s.program.editing.MoveCueEdge(s.IndexOf("Verse"), CueBoundary::Begin, 90000); },
         kTake, "9 Cues (9 new + 0 existing, 1 removed)"},
        {"add", [](Session& s) { s.program.editing.AddCueAt(44100 * 9 + 5, 44100); }, With(kTake, "New Cue"),
         "10 Cues (10 new + 0 existing)"},
        {"another owner's cue stays when deleted from the list",
         [](Session& s) {
             s.Delete("<MK> Verse 2");
             s.Delete("<JD> Click");
         },
         With(marked, "<MK> Verse 2"), "9 Cues (8 new + 1 existing, 1 removed)", With(kTake, "<MK> Verse 2"), "JD"},
        {"a cue added behind our back stays",
         [](Session& s) {
             WriteTake(s.path, With(kTake, "Bridge"));
             s.Delete("Click");
         },
         With(Without(kTake, "Click"), "Bridge"), "9 Cues (8 new + 1 existing, 1 removed)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteTake(path, c.fileBefore);
        Session s(path, c.prefix);
        s.Read();
        c.edit(s);
        EXPECT_EQ(s.Write(), c.status);
        EXPECT_EQ(LabelsIn(path), c.fileAfter);
        EXPECT_TRUE(s.ui.messages.empty()) << s.ui.messages.front().message.text;
    }
}

// After a write the file holds the list; a later write after more edits removes what was deleted
// since, and keeps what the list never held.
TEST_F(ListBaseWriteTest, EachWriteStartsFromWhatTheFileNowHoldsOfTheList)
{
    WriteTake(path);
    Session s(path);
    s.Read();
    s.Delete("Click");
    EXPECT_EQ(s.Write(), "8 Cues (8 new + 0 existing, 1 removed)");
    {
        Session other(path);  // another program adds a cue
        other.Read();
        other.program.editing.AddCueAt(44100 * 9 + 3, 44100);
        other.Rename("New Cue", "Bridge");
        EXPECT_EQ(other.Write(), "9 Cues (9 new + 0 existing)");
    }
    s.Delete("Chorus");
    EXPECT_EQ(s.Write(), "8 Cues (7 new + 1 existing, 1 removed)");
    EXPECT_EQ(LabelsIn(path), With(Without(Without(kTake, "Click"), "Chorus"), "Bridge"));
    EXPECT_EQ(s.Write(), "8 Cues (7 new + 1 existing)");
    // Undoing the deletion puts the cue back into the list, and the next write into the file.
    s.program.workspace.Undo();
    EXPECT_EQ(s.Write(), "9 Cues (8 new + 1 existing)");
    EXPECT_EQ(LabelsIn(path), With(Without(kTake, "Click"), "Bridge"));
}

// Duplicate elimination decides whether a list from elsewhere doubles the file's equal cues; a
// list read from the file is the file's cues, not a copy of them.
TEST_F(ListBaseWriteTest, ReadAndWrittenBackWithoutDuplicateEliminationStaysAsItWas)
{
    WriteTake(path);
    Session s(path);
    s.state().settings.DeleteDuplicateCues = false;
    s.Read();
    s.Delete("Click");
    EXPECT_EQ(s.Write(), "8 Cues (8 new + 0 existing, 1 removed)");
    EXPECT_EQ(s.Write(), "8 Cues (8 new + 0 existing)");
    EXPECT_EQ(LabelsIn(path), Without(kTake, "Click"));
}

// Lists that were not read from the file merge with its cues: a cue list file, a list read from
// another WAV file (also one holding the same cues), a list brought back by undoing the read.
TEST_F(ListBaseWriteTest, ListsNotReadFromTheFileKeepItsCues)
{
    const std::string clt = folder.File("mine.clt");
    ASSERT_TRUE(WriteFileWhole(clt, RenderCueListFile("", 44100, {CUEARRAY{44100 * 9 + 7, 0, 0, "mine", "", "rgn"}})).ok());
    {
        SCOPED_TRACE("cue list file");
        WriteTake(path);
        Session s(path);
        s.program.audioFile.SelectAudioFile(path);
        s.program.cueListFile.LoadCueListFile(clt);
        EXPECT_EQ(s.Write(), "10 Cues (1 new + 9 existing)");
        // From then on the file holds the list, so deleting from it deletes from the file.
        s.program.editing.AddCueAt(44100 * 9 + 9, 44100);
        s.Delete("mine");
        EXPECT_EQ(s.Write(), "10 Cues (1 new + 9 existing, 1 removed)");
        EXPECT_EQ(LabelsIn(path), (std::vector<std::string>{"New Cue", "Intro", "Breath", "Verse", "Fade start",
                                                            "Rhythm", "Click", "Chorus", "Outro", "End"}));
    }
    {
        SCOPED_TRACE("another WAV file with the same cues");
        const std::string other = folder.File("copy.wav");
        WriteTake(path);
        WriteTake(other);
        Session s(other);
        s.Read();
        s.Delete("Click");
        s.program.audioFile.SelectAudioFile(path);
        s.path = path;
        EXPECT_EQ(s.Write(), "9 Cues (8 new + 1 existing)");
        EXPECT_EQ(LabelsIn(path), With(Without(kTake, "Click"), "Click"));
    }
    {
        SCOPED_TRACE("the read undone");
        WriteTake(path);
        Session s(path);
        s.program.audioFile.SelectAudioFile(path);
        s.program.cueListFile.LoadCueListFile(clt);
        s.program.wavCues.ReadCueList(path);
        ASSERT_EQ(s.state().CueCount(), 9);
        s.program.workspace.Undo();
        ASSERT_EQ(s.state().CueCount(), 1);
        EXPECT_EQ(s.Write(), "10 Cues (1 new + 9 existing)");
    }
}

}  // namespace
}  // namespace ms
