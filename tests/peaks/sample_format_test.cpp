/*
 * Checks how a WAV header becomes a SampleLayout, or a reason for refusing it, and how
 * DecodeFrames turns stored bytes into floats. The layout tests build small files in memory and
 * pass them through LayoutOf, apart from one that fakes a file of several gigabytes. The decoding
 * test fills in a layout by hand and so doesn't depend on header reading.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "peak_fixtures.h"
#include "peaks/sample_format.h"
#include "riff/ds64.h"
#include "wav_builder.h"

namespace ms {
namespace {

using namespace ms::test;
using Encoding = SampleLayout::Encoding;

// The byte source ends with this call, while the returned layout is still used by the tests for
// its numbers. `problem` may be null.
std::optional<SampleLayout> LayoutOf(const std::string& bytes, SampleLayoutProblem* problem)
{
    const MemoryByteSource source(bytes);
    return ReadSampleLayout(source, problem);
}

// The default 48 bytes divide evenly in the stereo formats used: 12 frames of 16 bits or 6 of 32
// bits.
std::string Wav(uint16_t tag, uint16_t bits, uint16_t channels = 2, size_t dataBytes = 48)
{
    return WavBuilder().Fmt({.tag = tag, .channels = channels, .bits = bits}).Data(SampleBytes(dataBytes)).Build();
}

std::string ExtensibleWav(uint16_t subFormat, uint16_t bits)
{
    // Ten frames of three channels: at 24 bits that is 90 bytes.
    return WavBuilder().Add(ExtensibleFmtChunk(3, bits, subFormat)).Data(SampleBytes(3 * bits / 8 * 10)).Build();
}

// A small RF64 file whose `ds64` claims more sample bytes than follow.
std::string Rf64ClaimingMore(const std::string& samples, uint64_t claimedBytes)
{
    // The 32-bit sizes are set to all ones, which in RF64 sends the reader to the 64-bit sizes in
    // `ds64`.
    const std::string body = "WAVE" + Chunk("ds64", RenderDs64(0xFFFFFFFFull, claimedBytes, 0)) + FmtChunk() +
                             "data" + Le32(0xFFFFFFFF) + samples;
    return "RF64" + Le32(0xFFFFFFFF) + body;
}

TEST(SampleLayoutTest, ReadsEveryShownFormatAndSaysWhyOthersAreNot)
{
    const std::string frames250 = SampleBytes(1000);
    // Rows with a problem leave the remaining fields at their defaults, because the loop doesn't
    // look at them without a layout. The partial frame row holds 1002 bytes at 4 per frame: 250
    // frames, with 2 bytes left over. "abc" is less than one frame and so counts as no samples.
    const struct {
        const char* what;
        std::string bytes;
        SampleLayoutProblem problem;
        Encoding kind = Encoding::SignedInt;
        uint32_t bits = 0, channels = 0;
        uint64_t frames = 0;
    } cases[] = {
        {"8-bit", Wav(1, 8, 1), SampleLayoutProblem::None, Encoding::UnsignedInt8, 8, 1, 48},
        {"16-bit", Wav(1, 16), SampleLayoutProblem::None, Encoding::SignedInt, 16, 2, 12},
        {"24-bit", Wav(1, 24, 5, 60), SampleLayoutProblem::None, Encoding::SignedInt, 24, 5, 4},
        {"32-bit", Wav(1, 32), SampleLayoutProblem::None, Encoding::SignedInt, 32, 2, 6},
        {"32-bit float", Wav(3, 32), SampleLayoutProblem::None, Encoding::Float, 32, 2, 6},
        {"64-bit float", Wav(3, 64, 1), SampleLayoutProblem::None, Encoding::Float, 64, 1, 6},
        {"extensible PCM", ExtensibleWav(1, 24), SampleLayoutProblem::None, Encoding::SignedInt, 24, 3, 10},
        {"extensible float", ExtensibleWav(3, 32), SampleLayoutProblem::None, Encoding::Float, 32, 3, 10},
        {"a partial frame at the end", WavBuilder().Fmt().Data(SampleBytes(1002)).Build(), SampleLayoutProblem::None,
         Encoding::SignedInt, 16, 2, 250},
        {"data claims more than the file holds",
         WavBuilder().Fmt().Add(ChunkWithSize("data", 40000, frames250)).Build(), SampleLayoutProblem::None,
         Encoding::SignedInt, 16, 2, 250},
        {"RF64 claiming more than it holds", Rf64ClaimingMore(frames250, 1 << 30), SampleLayoutProblem::None,
         Encoding::SignedInt, 16, 2, 250},
        {"12-bit PCM", Wav(1, 12), SampleLayoutProblem::UnshownFormat},
        {"64-bit PCM", Wav(1, 64), SampleLayoutProblem::UnshownFormat},
        {"16-bit float", Wav(3, 16), SampleLayoutProblem::UnshownFormat},
        {"ADPCM", Wav(2, 4), SampleLayoutProblem::UnshownFormat},
        {"extensible ADPCM", ExtensibleWav(2, 16), SampleLayoutProblem::UnshownFormat},
        {"extensible without its extension", WavBuilder().Fmt({.tag = 0xFFFE, .chunkSize = 18}).Data("abcd").Build(),
         SampleLayoutProblem::UnshownFormat},
        {"not RIFF", "wvpk" + Le32(100) + std::string(100, '\1'), SampleLayoutProblem::NotWav},
        {"no data chunk", WavBuilder().Fmt().Build(), SampleLayoutProblem::NotWav},
        {"no channels", Wav(1, 16, 0), SampleLayoutProblem::NotWav},
        {"less than a frame", WavBuilder().Fmt().Data("abc").Build(), SampleLayoutProblem::NoSamples},
    };
    for (const auto& c : cases) {
        // Starts as a failure, so a successful read has to set None itself to pass.
        SampleLayoutProblem problem = SampleLayoutProblem::NotWav;
        const auto layout = LayoutOf(c.bytes, &problem);
        EXPECT_EQ(problem, c.problem) << c.what;
        ASSERT_EQ(layout.has_value(), c.problem == SampleLayoutProblem::None) << c.what;
        if (!layout) continue;
        EXPECT_EQ(layout->Kind, c.kind) << c.what;
        EXPECT_EQ(layout->BitsPerSample, c.bits) << c.what;
        EXPECT_EQ(layout->Channels, c.channels) << c.what;
        // For five channels of 24 bits this is 3 * 5 = 15 bytes, which makes 60 bytes 4 frames.
        EXPECT_EQ(layout->BytesPerFrame, c.bits / 8 * c.channels) << c.what;
        EXPECT_EQ(layout->FrameCount, c.frames) << c.what;
    }
}

// The offset is proved by finding the samples there, after a chunk of odd length and a fmt chunk
// longer than the usual 16 bytes.
TEST(SampleLayoutTest, TheSamplesStartAfterTheDataChunkHeaderWhateverComesBefore)
{
    const std::string bytes = WavBuilder().Add(Chunk("JUNK", "x")).Fmt({.chunkSize = 18}).Data("abcd").Build();
    const auto layout = LayoutOf(bytes, nullptr);
    ASSERT_TRUE(layout);
    EXPECT_EQ(bytes.substr(layout->DataOffset, 4), "abcd");
    EXPECT_EQ(layout->SampleRate, 44100u);
}

// A file of `size` bytes of which only the first are known; the rest read as zeros.
class LongSource : public ByteSource {
public:
    LongSource(std::string head, uint64_t size) : head_(std::move(head)), size_(size) {}
    uint64_t Size() const override { return size_; }
    bool ReadAt(uint64_t offset, void* out, size_t length) const override
    {
        // Comparing with the space left avoids offset + length, which could wrap for large
        // offsets. A read that doesn't fit fails as a whole.
        if (offset > size_ || length > size_ - offset) return false;
        std::memset(out, 0, length);
        if (offset < head_.size())
            std::memcpy(out, head_.data() + offset, std::min<uint64_t>(length, head_.size() - offset));
        return true;
    }

private:
    std::string head_;
    uint64_t size_;
};

TEST(SampleLayoutTest, TheStripSpansRecordingsPastTwoToTheThirtyFirstFrames)
{
    // More than 2^31 frames and, at 4 bytes each, more bytes than 32 bits can count. A size
    // squeezed into 32 bits anywhere on the way would change the result.
    constexpr uint64_t kFrames = 2'550'136'832;  // 9.5 GiB of 16-bit stereo
    const std::string head = Rf64ClaimingMore("", kFrames * 4);
    const LongSource source(head, head.size() + kFrames * 4);
    const auto layout = ReadSampleLayout(source);
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->FrameCount, kFrames);
    // The head ends with the data chunk's header, so the samples start right after it.
    EXPECT_EQ(layout->DataOffset, head.size());
}

// Takes the lowest `width` bytes of each value, lowest first: 0x800000 in three bytes is 00 00 80.
std::string LittleEndianBytes(std::initializer_list<uint64_t> values, int width)
{
    std::string out;
    for (uint64_t v : values)
        for (int i = 0; i < width; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return out;
}

template <typename T>
std::string RawBytes(std::initializer_list<T> values)
{
    std::string out;
    // Copies each value as it lies in memory, which matches the file's byte order on a
    // little-endian machine.
    for (T v : values) out.append(reinterpret_cast<const char*>(&v), sizeof v);
    return out;
}

TEST(SampleLayoutTest, DecodesFullScaleToPlusMinusOneNonNumbersToSilenceAndGarbageToALimit)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Integers are divided by the size of their negative extreme, so 0x8000 is -1 and 0x7FFF falls
    // just short of 1. Floats past full scale are kept, up to a limit of 1e9 either way. 1e300
    // doesn't fit a float and is treated like infinity, giving 0, while 1e20 fits and is cut to
    // 1e9.
    const struct {
        const char* what;
        Encoding kind;
        uint32_t bits;
        std::string bytes;
        std::vector<float> values;
    } cases[] = {
        {"8-bit", Encoding::UnsignedInt8, 8, LittleEndianBytes({0x00, 0x80, 0xFF, 0x40}, 1), {-1, 0, 127 / 128.0f, -0.5f}},
        {"16-bit", Encoding::SignedInt, 16, LittleEndianBytes({0x8000, 0, 0x7FFF, 0x4000}, 2),
         {-1, 0, 32767 / 32768.0f, 0.5f}},
        {"24-bit", Encoding::SignedInt, 24, LittleEndianBytes({0x800000, 0x000001, 0x7FFFFF, 0xC00000}, 3),
         {-1, 1 / 8388608.0f, 8388607 / 8388608.0f, -0.5f}},
        {"32-bit", Encoding::SignedInt, 32, LittleEndianBytes({0x80000000, 0, 0x40000000, 0xE0000000}, 4),
         {-1, 0, 0.5f, -0.25f}},
        {"32-bit float", Encoding::Float, 32, RawBytes<float>({0.25f, -1.5f, nan, -inf, 3e38f, -2e9f}),
         {0.25f, -1.5f, 0, 0, 1e9f, -1e9f}},
        {"64-bit float", Encoding::Float, 64, RawBytes<double>({0.5, -0.125, std::nan(""), 1e300, 1e20, -1e10}),
         {0.5f, -0.125f, 0, 0, 1e9f, -1e9f}},
    };
    for (const auto& c : cases) {
        SampleLayout layout;
        layout.Kind = c.kind;
        layout.BitsPerSample = c.bits;
        layout.Channels = 2;
        layout.BytesPerFrame = 2 * c.bits / 8;
        std::vector<float> out(c.values.size(), 99.0f);
        // Two channels make the frame count half the number of values, so each row needs an even
        // number of them.
        DecodeFrames(layout, c.bytes.data(), c.values.size() / 2, out.data());
        for (size_t i = 0; i < out.size(); ++i) EXPECT_FLOAT_EQ(out[i], c.values[i]) << c.what << " sample " << i;
    }
}

}  // namespace
}  // namespace ms
