// What the readers take from files made elsewhere: a byte order mark before the first line,
// ffmpeg's chapters, and lists of several files as `list` writes them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cue_expectations.h"
#include "files/cue_csv.h"
#include "files/cue_json.h"
#include "files/cue_list_file.h"
#include "files/ffmetadata_chapters.h"
#include "files/label_track.h"

namespace ms {
namespace {

using test::ExpectSameCues;

// Gives readers with different parameters one common shape. The lambdas fix the sample rate and
// other arguments, so a test can loop over formats and pass nothing but text.
struct ReaderCase {
    const char* what;
    std::string text;
    std::function<ImportedList(std::string_view)> read;
};

// Adapts the list file reader to the result type of the others. Its error is optional there and a
// string here, with the empty string meaning success; Paths is left at its default.
ImportedList ReadCueListFile(std::string_view text)
{
    CueListFileContent content = ParseCueListFile(text);
    return {std::move(content.Cues), content.SampleRate, content.Error ? content.Error->text : ""};
}

TEST(ListImports, AByteOrderMarkBeforeTheFirstLineIsSkippedByEveryTextReader)
{
    // The five texts describe the same cue, frame 1000 with the label "A", so one expectation
    // serves them all. The label track says 1.000000 s, which is frame 1000 at 1000 Hz, and the
    // chapter ends where it starts, which gives length 0.
    const ReaderCase cases[] = {
        {"labels", "1.000000\t1.000000\tA\n", [](auto text) { return ParseLabelTrack(text, 1000); }},
        {"csv", "path,begin,label\r\nx.wav,1000,A\r\n", [](auto text) { return ParseCueCsv(text, 1000); }},
        {"json", R"({"path":"x.wav","sample_rate":1000,"cues":[{"begin":1000,"label":"A"}]})",
         [](auto text) { return ParseCueJson(text, 1000); }},
        {"chapters", ";FFMETADATA1\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=1000\nEND=1000\ntitle=A\n",
         [](auto text) { return ParseFfmetadataChapters(text, 1000, 0); }},
        {"clt", "\x03 MarkerSmith 1.3 file\r\nPrefix=\r\n1000\r\n1000\r\n0\r\nA\r\n\r\nrgn\r\n", ReadCueListFile},
    };
    for (const ReaderCase& c : cases) {
        SCOPED_TRACE(c.what);
        const ImportedList plain = c.read(c.text);
        // The three bytes are the UTF-8 byte order mark. A reader that kept them would see them as
        // part of the first number, the first column name or the header.
        const ImportedList marked = c.read("\xEF\xBB\xBF" + c.text);
        // Checks the unmarked text first and stops there if it fails, so a later failure can only
        // come from the mark.
        ASSERT_EQ(plain.Error, "");
        EXPECT_EQ(marked.Error, "");
        ExpectSameCues(marked.Cues, {{1000, 0, 0, "A", "", "rgn"}});
    }
}

TEST(ListImports, ChaptersBecomeCuesAsTheExportWritesThem)
{
    struct Case {
        const char* what;
        std::string chapters;
        int64_t audioFrames;  // at 8000 Hz
        std::vector<CUEARRAY> cues;
    };
    // The title and artist here stand before the first chapter. They describe the whole file and
    // must not become a cue or the label of one.
    const std::string head = ";FFMETADATA1\ntitle=Book\nartist=Someone\n";
    // A chapter end is dropped when it only repeats what a point would give: 800 is the next start
    // and 8000 the end of the audio. An end of 400 before a start of 800 is kept as a length. In
    // milliseconds, 1500 becomes frame 12000 and the 750 to the end become 6000; 96001 / 48000 s
    // is frame 16000.17, rounded to 16000. The title under [STREAM] must not replace "ms", and
    // cues keep the order of the file.
    const Case cases[] = {
        {"a chapter up to the next is a point, the last up to the end too",
         head + "[CHAPTER]\nTIMEBASE=1/8000\nSTART=0\nEND=800\ntitle=One\n"
                "[CHAPTER]\nTIMEBASE=1/8000\nSTART=800\nEND=8000\ntitle=Two\n",
         8000, {{0, 0, 0, "One", "", "rgn"}, {800, 0, 0, "Two", "", "rgn"}}},
        {"a chapter that ends elsewhere is a range; no END is a point",
         head + "[CHAPTER]\nTIMEBASE=1/8000\nSTART=0\nEND=400\ntitle=Half\n[CHAPTER]\nTIMEBASE=1/8000\nSTART=800\n",
         0, {{0, 400, 0, "Half", "", "rgn"}, {800, 0, 0, "", "", "rgn"}}},
        {"milliseconds become the nearest frame at the file's rate",
         head + "[CHAPTER]\nTIMEBASE=1/1000\nSTART=1500\nEND=2250\ntitle=ms\n[STREAM]\ntitle=not a chapter\n"
                "[CHAPTER]\nTIMEBASE=1/48000\nSTART=48000\nEND=96001\n",
         0, {{12000, 6000, 0, "ms", "", "rgn"}, {8000, 8000, 0, "", "", "rgn"}}},
        {"escapes are taken out, comments skipped",
         head + "; a comment\n[CHAPTER]\nTIMEBASE=1/8000\nSTART=0\nEND=0\ntitle=a\\=b\\;c\\#d\\\\e\\\nline 2\n",
         0, {{0, 0, 0, "a=b;c#d\\e\nline 2", "", "rgn"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ImportedList list = ParseFfmetadataChapters(c.chapters, 8000, c.audioFrames);
        ASSERT_EQ(list.Error, "");
        EXPECT_EQ(list.SampleRate, 8000);
        ExpectSameCues(list.Cues, c.cues);
    }
    // In order: no header line, no START, a time base of zero, an end before the start, and a
    // start too large for a 32-bit frame position. The first is wrapped in std::string so that the
    // list has one element type.
    for (const std::string bad : {std::string("[CHAPTER]\nSTART=0\n"), head + "[CHAPTER]\nTIMEBASE=1/8000\nEND=5\n",
                                  head + "[CHAPTER]\nTIMEBASE=0/8000\nSTART=0\n",
                                  head + "[CHAPTER]\nTIMEBASE=1/8000\nSTART=9\nEND=5\n",
                                  head + "[CHAPTER]\nTIMEBASE=1/1\nSTART=99999999999\n"})
        EXPECT_NE(ParseFfmetadataChapters(bad, 8000, 0).Error, "") << bad;
}

TEST(ListImports, OurChaptersExportReadsBackAsTheSameCues)
{
    // Each cue takes another path through the export. The first is a point written with END=100,
    // the next start; the second is a real range to 150; the third has no label; the fourth runs
    // from 700 to 1000, the end of the audio.
    const std::vector<CUEARRAY> cues{{0, 0, 0, "a=b;c#d\\e", "", "rgn"},
                                     {100, 50, 0, "Range \xC3\xBC", "", "rgn"},
                                     {300, 0, 0, "", "", "rgn"},
                                     {700, 300, 0, "Up to the end", "", "rgn"}};
    // Writer and reader must get the same rate and audio length. With another length, the reader
    // could not recognise END=1000 as the end of the audio and would return a range.
    const ImportedList back = ParseFfmetadataChapters(RenderFfmetadataChapters({"x.wav", 8000, 1000, cues}), 8000, 1000);
    ASSERT_EQ(back.Error, "");
    std::vector<CUEARRAY> expected = cues;
    // The export gives an empty label a title made from its place in the list, so the text that
    // comes back is no longer empty.
    expected[2].Label = "Chapter 3";
    // A range that runs to the end of the audio is written as a point would be.
    expected[3].Length = 0;
    ExpectSameCues(back.Cues, expected);
}

// `list --csv a.wav b.wav`, `list --json a.wav b.wav` and `list --jsonl a.wav b.wav` name each row's file.
TEST(ListImports, AListOfSeveralFilesNamesThemAndGivesEachItsOwnCues)
{
    const std::vector<CUEARRAY> first{{10, 0, 0, "a1", "", "rgn"}, {20, 0, 0, "a2", "", "rgn"}};
    const std::vector<CUEARRAY> second{{30, 5, 0, "b1", "", "trak"}};
    // The two files differ in rate, and the second path contains a comma and a space, so the CSV
    // path field has to be quoted to come back whole.
    const ListedFile a{"a.wav", 44100, 100, first};
    const ListedFile b{"dir/b, 2.wav", 48000, 100, second};
    // The CSV has one header for the rows of both files. The JSON reader takes both an array of
    // objects and one object per line, without being told which.
    const ReaderCase cases[] = {
        {"csv", CueCsvHeader() + RenderCueCsvRows(a) + RenderCueCsvRows(b),
         [](auto text) { return ParseCueCsv(text, 8000); }},
        {"json", "[" + RenderCueJson(a) + "," + RenderCueJson(b) + "]", [](auto text) { return ParseCueJson(text, 8000); }},
        {"jsonl", RenderCueJson(a) + "\n" + RenderCueJson(b) + "\n", [](auto text) { return ParseCueJson(text, 8000); }},
    };
    for (const ReaderCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Read without a path, the result names the files in the order they appear, once each,
        // although a.wav has two rows in the CSV.
        EXPECT_EQ(c.read(c.text).Paths, (std::vector<std::string>{"a.wav", "dir/b, 2.wav"}));
        // The optional last argument selects the rows of one file. Making a std::string of "csv"
        // compares the characters; two plain pointers would be compared by address.
        const auto only = [&](const std::string& path) {
            return c.what == std::string("csv") ? ParseCueCsv(c.text, 8000, path) : ParseCueJson(c.text, 8000, path);
        };
        const ImportedList ofA = only("a.wav");
        const ImportedList ofB = only("dir/b, 2.wav");
        ASSERT_EQ(ofA.Error, "");
        ASSERT_EQ(ofB.Error, "");
        // Each file keeps its own rate instead of the 8000 passed in. Choosing one file also lets
        // a table with two different rates be read, which is refused when the rows belong to a
        // single list.
        EXPECT_EQ(ofA.SampleRate, 44100);
        EXPECT_EQ(ofB.SampleRate, 48000);
        ExpectSameCues(ofA.Cues, first);
        ExpectSameCues(ofB.Cues, second);
    }
}

}  // namespace
}  // namespace ms
