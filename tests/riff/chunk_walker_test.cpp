/*
 * Byte strings built in memory are run through the FourCC helpers and the chunk cursor, and the
 * offsets, sizes and ids that come back are compared with values worked out by hand. A
 * DescendChunk call searches forward from the cursor for one id, NextChunk takes whatever chunk
 * comes next, and AscendChunk moves behind a chunk already found. The cursor keeps its position
 * between calls, so a second search from the same place needs a Seek first.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "riff/chunk_walker.h"
#include "wav_builder.h"

namespace ms {
namespace {

using namespace ms::test;

TEST(FourCCTest, MakeFourCCPadsAndCutsToFourBytes)
{
    const struct {
        const char* text;
        const char* bytes;
    } cases[] = {{"cue", "cue "}, {"fmt", "fmt "}, {"", "    "}, {"RIFF", "RIFF"}, {"abcdef", "abcd"}};
    for (const auto& c : cases) {
        const FourCC code = MakeFourCC(c.text);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&code), 4), c.bytes) << c.text;
    }
}

TEST(FourCCTest, FourCCToTextDropsTrailingBlanksAndControlBytes)
{
    // The all-zero case and the one ending in a zero byte give their length explicitly, because a
    // plain literal would end at the first zero. Each entry must hold 4 bytes for the memcpy
    // below.
    const struct {
        std::string bytes;
        const char* text;
    } cases[] = {{"rgn ", "rgn"},
                 {std::string(4, '\0'), ""},
                 {"    ", ""},
                 {std::string("a\x01 \0", 4), "a"},
                 {"ab c", "ab c"},
                 {"mark", "mark"}};
    for (const auto& c : cases) {
        FourCC code = 0;
        std::memcpy(&code, c.bytes.data(), 4);
        EXPECT_EQ(FourCCToText(code), c.text);
    }
}

// Searches the bytes from `start` for `id` without a parent.
std::optional<ChunkInfo> Find(const std::string& bytes, const char* id, uint64_t start = 0,
                              const ChunkInfo* parent = nullptr)
{
    const MemoryByteSource source(bytes);
    ChunkCursor cursor(source, start);
    return cursor.DescendChunk(MakeFourCC(id), parent);
}

// A 3-byte chunk ends at offset 11, so the cue chunk starts at 12 with the pad byte and at 11
// without it. The search must accept both.
TEST(ChunkWalkerTest, FindsChunkAfterOddChunkWithOrWithoutPadByte)
{
    const std::string cue = CueChunk({{1, 10}});
    for (bool pad : {true, false}) {
        const std::string bytes = Chunk("data", "abc", pad) + cue;
        const auto found = Find(bytes, "cue");
        ASSERT_TRUE(found) << "pad " << pad;
        EXPECT_EQ(found->DataOffset, bytes.size() - cue.size() + 8);
        // A 4-byte count and one 24-byte cue record.
        EXPECT_EQ(found->Size, 28u);
    }
}

TEST(ChunkWalkerTest, StepsOverZeroSizeChunksWhileSearching)
{
    // An empty placeholder chunk between the sample data and the cue data
    // must not hide what follows it, whichever header length the search uses.
    const std::string bytes = Chunk("data", "abcd") + Chunk("JUNK", "") + Chunk("zero", "") + CueChunk({{1, 5}}) +
                              ListChunk("adtl", LablChunk(1, "x"));
    EXPECT_TRUE(Find(bytes, "cue"));
    // A LIST header is 12 bytes with its form type but an empty chunk is only 8, so the next chunk
    // starts before such a read ends.
    const auto list = Find(bytes, "LIST");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->FormType, kFourCCAdtl);
}

TEST(ChunkWalkerTest, ListSearchFindsFirstListWhateverItsFormType)
{
    const std::string bytes = ListChunk("INFO", Chunk("INAM", "name")) + ListChunk("adtl", LablChunk(1, "x"));
    const auto list = Find(bytes, "LIST");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->FormType, MakeFourCC("INFO"));
    // The form type counts as data: sub-chunks start at DataOffset + 4.
    EXPECT_EQ(list->DataOffset, 8u);
}

TEST(ChunkWalkerTest, StaysInsideTheParent)
{
    const std::string inner = Chunk("fmt ", std::string(16, 'f')) + Chunk("data", "abcd");
    // The RIFF data runs from 8 to 36: the form type, then `fmt ` from 12 to 36. The `data` header
    // at 36 and the cue chunk at 48 are in the bytes but outside the parent.
    const std::string bytes = ChunkWithSize("RIFF", 4 + 24, "WAVE" + inner) + CueChunk({});
    const MemoryByteSource source(bytes);
    ChunkCursor cursor(source);
    const auto riff = cursor.DescendChunk(kFourCCRiff, nullptr);
    ASSERT_TRUE(riff);
    EXPECT_TRUE(cursor.DescendChunk(kFourCCFmt, &*riff));
    // The last search moved the cursor, so it goes back to the first sub-chunk at 12.
    cursor.Seek(riff->DataOffset + 4);
    // `data` begins inside the parent's 28 bytes but its header does not fit.
    EXPECT_FALSE(cursor.DescendChunk(kFourCCData, &*riff));
    cursor.Seek(riff->DataOffset + 4);
    EXPECT_FALSE(cursor.DescendChunk(kFourCCCue, &*riff));
}

TEST(ChunkWalkerTest, HugeSizesDoNotWrapIntoSmallSteps)
{
    // 0xFFFFFFF8 + 8 wraps to 0 in 32 bits, which would re-read the same
    // header forever or land on the cue chunk behind it.
    const std::string bytes = ChunkWithSize("junk", 0xFFFFFFF8u, "") + CueChunk({{1, 1}});
    // Counted in 64 bits the step ends at 0x100000000, far past the last byte, so the search stops
    // without a result.
    EXPECT_FALSE(Find(bytes, "cue"));
    EXPECT_FALSE(Find(bytes, "LIST"));
}

TEST(ChunkWalkerTest, ShortReadsAndTruncatedChunksFail)
{
    // The trailing id has no size field behind it, so it is not a chunk.
    const std::string bytes = Chunk("data", "abcd") + std::string("cue ", 4);
    EXPECT_FALSE(Find(bytes, "cue"));
    const MemoryByteSource source(bytes);
    ChunkCursor cursor(source);
    ChunkInfo beyond;
    beyond.DataOffset = 8;
    beyond.Size = 100;
    EXPECT_FALSE(cursor.AscendChunk(beyond));
}

TEST(ChunkWalkerTest, NextChunkVisitsEveryChunkInOrder)
{
    const std::string bytes =
        Chunk("labl", "12345") + Chunk("zero", "") + Chunk("note", "123456", false) + Chunk("ltxt", "x");
    const MemoryByteSource source(bytes);
    // Serves as a parent that spans all the bytes, so the walk ends where they end.
    ChunkInfo whole;
    whole.Size = static_cast<uint32_t>(bytes.size());
    ChunkCursor cursor(source);
    std::vector<std::string> ids;
    while (const auto chunk = cursor.NextChunk(&whole)) {
        ids.push_back(FourCCToText(chunk->Id));
        // Without this step the next call would read a header from inside the chunk's data. The
        // assertion also ends the loop if the step fails.
        ASSERT_TRUE(cursor.AscendChunk(*chunk));
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"labl", "zero", "note", "ltxt"}));
}

}  // namespace
}  // namespace ms
