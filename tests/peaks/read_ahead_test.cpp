/*
 * Reads runs of bytes from memory through ReadAhead and joins the blocks to compare them with the
 * source. An empty block ends the loop, and Failed() then tells a finished run from a broken one.
 */
#include <gtest/gtest.h>

#include "peaks/read_ahead.h"
#include "wav_builder.h"

namespace ms {
namespace {

TEST(ReadAheadTest, HandsOutTheRunInOrderInBlocksOfTheGivenSize)
{
    const std::string bytes = test::SampleBytes(10000, 3);
    const MemoryByteSource source(bytes);
    // The rows include a block larger than the run, and an empty run, which ends at once without
    // counting as a failure.
    const struct {
        uint64_t offset, length;
        size_t blockBytes;
    } cases[] = {{0, 10000, 1000}, {17, 9000, 4096}, {5, 1, 64}, {0, 10000, 20000}, {300, 0, 16}};
    for (const auto& c : cases) {
        ReadAhead reader(source, c.offset, c.length, c.blockBytes);
        std::string got;
        for (auto block = reader.Next(); !block.empty(); block = reader.Next()) {
            EXPECT_LE(block.size(), c.blockBytes);
            got.append(block.data(), block.size());
        }
        EXPECT_EQ(got, bytes.substr(c.offset, c.length)) << c.offset << "+" << c.length;
        EXPECT_FALSE(reader.Failed());
    }
}

// The third block would need bytes 2000 to 2999 but 2500 exist, so that block is dropped whole and
// 2000 bytes arrive.
TEST(ReadAheadTest, ARunPastTheEndOfTheSourceFailsAfterWhatExists)
{
    const std::string bytes = test::SampleBytes(2500, 4);
    const MemoryByteSource source(bytes);
    ReadAhead reader(source, 0, 5000, 1000);
    std::string got;
    for (auto block = reader.Next(); !block.empty(); block = reader.Next()) got.append(block.data(), block.size());
    EXPECT_EQ(got, bytes.substr(0, 2000));
    EXPECT_TRUE(reader.Failed());
}

// The reader goes out of scope with 998 blocks still to come.
TEST(ReadAheadTest, StopsWhenDroppedBeforeTheEnd)
{
    const std::string bytes = test::SampleBytes(100000, 5);
    const MemoryByteSource source(bytes);
    ReadAhead reader(source, 0, bytes.size(), 100);
    EXPECT_EQ(std::string(reader.Next().data(), 100), bytes.substr(0, 100));
    EXPECT_EQ(std::string(reader.Next().data(), 100), bytes.substr(100, 100));
}

}  // namespace
}  // namespace ms
