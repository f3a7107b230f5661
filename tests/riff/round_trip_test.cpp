#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "cue_expectations.h"
#include "riff/cue_records.h"
#include "riff/wav_cue_writer.h"
#include "wav_cue_writes.h"
#include "temp_folder.h"
#include "wav_builder.h"

namespace ms {
namespace {

using namespace ms::test;

// Random cue lists written into random WAV layouts and read back: the cues
// come back as the file format keeps them, the samples and every other chunk
// are untouched.
class CueRoundTrip {
public:
    // All draws come from one generator, so the results depend on the seed and on the order of the
    // calls: adding or moving a draw changes everything after it.
    explicit CueRoundTrip(uint32_t seed) : random_(seed) {}

    std::vector<CUEARRAY> RandomCues(int mostCues)
    {
        std::vector<CUEARRAY> cues(Pick(0, mostCues));
        for (auto& c : cues) {
            c.Begin = static_cast<int32_t>(random_());
            c.Length = Pick(0, 3) == 0 ? static_cast<int32_t>(random_()) : Pick(0, 100000);
            c.Label = Pick(0, 4) == 0 ? "" : RandomText(Pick(1, 300));
            c.Note = Pick(0, 1) == 0 ? "" : RandomText(Pick(1, 300));
            static const char* const kTypes[] = {"rgn", "beat", "trak", "indx", "mark", "", "ab", "toolong", "a b "};
            c.Type = kTypes[Pick(0, std::size(kTypes) - 1)];
        }
        return cues;
    }

    // Foreign chunks of odd and even sizes, maybe an old cue chunk and list.
    std::string RandomChunks(bool withOldCueData)
    {
        std::string bytes;
        for (int n = Pick(0, 3); n > 0; --n) {
            static const char* const kIds[] = {"id3 ", "iXML", "smpl", "bext", "JUNK"};
            bytes += Pick(0, 3) == 0 ? ListChunk("INFO", Chunk("INAM", RandomText(Pick(1, 9))))
                                     : Chunk(kIds[Pick(0, 4)], RandomText(Pick(0, 50)));
        }
        // The old points use identifiers 1 and 2, which the new cues use too, so an old label or
        // length left in place could attach itself to a new cue.
        if (withOldCueData)
            bytes += CueChunk({{1, 5}, {2, 9}}) + ListChunk("adtl", LablChunk(1, "old") + LtxtChunk(2, 3, "beat"));
        return bytes;
    }

    std::string RandomWav(const std::string& before, const std::string& after)
    {
        static const uint32_t kFmtSizes[] = {16, 18, 50};
        const FmtSpec fmt{.channels = uint16_t(Pick(1, 2)), .bits = uint16_t(8 * Pick(1, 3)),
                          .chunkSize = kFmtSizes[Pick(0, 2)]};
        // The byte count is drawn without regard to the format, so the samples may end in the
        // middle of a frame, and an odd count may lack its pad byte.
        const std::string samples = SampleBytes(Pick(0, 3001), random_());
        return WavBuilder().Fmt(fmt).Add(before).Data(samples, Pick(0, 1) == 0).Add(after).Build();
    }

    // Both ends are included, so an array index needs the size minus one as its upper bound.
    int Pick(size_t low, size_t high) { return static_cast<int>(std::uniform_int_distribution<size_t>(low, high)(random_)); }

private:
    // Any bytes but zero, as labels typed in any code page may hold.
    std::string RandomText(int length)
    {
        std::string text(static_cast<size_t>(length), ' ');
        for (auto& c : text) c = static_cast<char>(Pick(1, 255));
        return text;
    }

    std::mt19937 random_;
};

std::string Stored(std::string_view text)
{
    return std::string(text.substr(0, std::min<size_t>(text.size(), 255)));
}

std::string StoredType(std::string_view code)
{
    std::string type(code);
    type = (type + "    ").substr(0, 4);
    while (!type.empty() && static_cast<unsigned char>(type.back()) <= 32) type.pop_back();
    return type.empty() ? "rgn" : type;
}

bool IsCueData(const FoundChunk& c)
{
    // A LIST counts as cue data when it starts with "adtl"; an INFO list is foreign and has to
    // survive.
    return c.id == "cue " || (c.id == "LIST" && c.data.substr(0, 4) == "adtl");
}

// Every chunk after the sample data that is not cue data, in file order.
std::vector<std::string> ForeignChunksAfterData(const std::string& file)
{
    std::vector<std::string> chunks;
    bool afterData = false;
    for (const auto& c : TopLevelChunks(file)) {
        if (afterData && !IsCueData(c)) chunks.push_back(c.id + c.data);
        // Set after the test above, so the data chunk itself is not listed.
        afterData = afterData || c.id == "data";
    }
    return chunks;
}

// Gives the same id and content strings for bare chunk bytes without a RIFF header, so the two
// lists can be compared directly.
std::vector<std::string> ForeignChunks(const std::string& chunkBytes)
{
    std::vector<std::string> chunks;
    for (const auto& c : SubChunks(chunkBytes))
        if (!IsCueData(c)) chunks.push_back(c.id + c.data);
    return chunks;
}

// A random list of up to `mostCues` cues written into a random WAV layout at `path` and read back.
void ExpectRoundTrip(uint32_t seed, int mostCues, const std::string& path)
{
    {
        SCOPED_TRACE(seed);
        CueRoundTrip trip(seed);
        const std::string before = trip.RandomChunks(false);
        const std::string after = trip.RandomChunks(trip.Pick(0, 1) == 0);
        const std::string original = trip.RandomWav(before, after);
        WriteFileBytes(path, original);
        const std::vector<CUEARRAY> cues = trip.RandomCues(mostCues);

        const WavCueReadResult layout = ReadWavCueFile(path, {});
        ASSERT_FALSE(layout.Error);
        const uint64_t dataStart = layout.Extent.DataOffset, dataEnd = layout.Extent.DataEndOffset;
        ASSERT_TRUE(WriteWavCueTail(path, layout, cues).Written);

        const std::string written = ReadFileBytes(path);
        ASSERT_GE(written.size(), dataEnd);
        EXPECT_EQ(written.substr(8, dataStart - 8), original.substr(8, dataStart - 8));
        const std::hash<std::string_view> hash;
        EXPECT_EQ(hash(std::string_view(written).substr(dataStart, dataEnd - dataStart)),
                  hash(std::string_view(original).substr(dataStart, dataEnd - dataStart)));
        EXPECT_EQ(ForeignChunksAfterData(written), ForeignChunks(after));

        const WavCueReadResult reread = ReadWavCueFile(path, {.MaxCues = mostCues});
        ASSERT_FALSE(reread.Error);
        ASSERT_EQ(reread.Cues.size(), cues.size());
        for (size_t i = 0; i < cues.size(); ++i) {
            const CUEARRAY& got = reread.Cues[i];
            EXPECT_EQ(got.Begin, cues[i].Begin);
            EXPECT_EQ(got.Length, cues[i].Length);
            EXPECT_EQ(got.Id, i + 1);
            EXPECT_EQ(got.Label, cues[i].Label.empty() ? "Cue " + std::to_string(i + 1) : Stored(cues[i].Label));
            EXPECT_EQ(got.Note, Stored(cues[i].Note));
            EXPECT_EQ(got.Type, StoredType(cues[i].Type));
        }
        // The prediction a write's merge relies on is what the reader gives.
        ExpectSameCues(reread.Cues, CuesAsWritten(cues));
    }
}

TEST(CueRoundTripTest, RandomListsSurviveWriteAndRead)
{
    TempFolder folder;
    for (uint32_t seed = 1; seed <= 150; ++seed) ExpectRoundTrip(seed, 40, folder.File("trip.wav"));
}

// The cue data is written in pieces of about a megabyte: lists of several megabytes cross many.
TEST(CueRoundTripTest, ListsOfSeveralMegabytesSurviveWriteAndRead)
{
    TempFolder folder;
    for (uint32_t seed = 1; seed <= 3; ++seed) ExpectRoundTrip(seed, 30000, folder.File("trip.wav"));
}

// A text with a zero byte is stored whole but read up to the zero, and the prediction says so.
TEST(CueRoundTripTest, TextsWithAZeroByteArePredictedAsRead)
{
    TempFolder folder;
    const std::string path = folder.File("zero.wav");
    WriteFileBytes(path, WavBuilder().Fmt().Data(SampleBytes(400)).Build());
    // The explicit lengths 8 and 2 keep the bytes after the zero, where a plain literal would end.
    // The note starts with a zero, so it reads back as empty.
    const std::vector<CUEARRAY> cues{CueOf(5, 0, std::string("cut\0here", 8), std::string("\0n", 2), "")};
    const WavCueReadResult layout = ReadWavCueFile(path, {});
    ASSERT_TRUE(WriteWavCueTail(path, layout, cues).Written);
    // This ties the prediction to the reader, and the next check ties it to fixed values, so the
    // two cannot agree on a wrong result.
    ExpectSameCues(ReadWavCueFile(path, {}).Cues, CuesAsWritten(cues));
    ExpectSameCues(CuesAsWritten(cues), {CueOf(5, 0, "cut", "", "rgn")});
}

}  // namespace
}  // namespace ms
