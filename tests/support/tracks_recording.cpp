/*
 * Synthesises a repeatable test recording and wraps it in a WAV file. MakeTracksRecording drives a
 * Score from part to part: each call names the absolute time at which the part ends, so the parts
 * must be called in time order. Score encodes the values straight into bytes of the chosen format,
 * and WavFileOf puts the RIFF, extensible or RF64 headers around them. The expected spans use the
 * same rounding from seconds to frames as the sound itself, so a test can compare frame numbers
 * exactly.
 */
#include "tracks_recording.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>

#include "riff/ds64.h"
#include "wav_builder.h"

namespace ms::test {
namespace {

constexpr double kFloor = 0.000316;     // -70 dBFS
constexpr double kQuiet = 0.005623;     // -45 dBFS
constexpr double kThreshold = 0.003162;  // -50 dBFS
constexpr double kLoud = 0.5;

// Appends frames of sample values in the file's format and keeps the time.
class Score {
public:
    // The seed depends on channels and bits alone, so 16-bit stereo gets 2 * 7 + 16 = 30 in RF64
    // as in plain RIFF.
    explicit Score(const RecordingFormat& format) : format_(format), random_(format.channels * 7 + format.bits) {}

    uint64_t Position() const { return position_; }
    const std::string& Bytes() const { return bytes_; }
    // Rounds the absolute time instead of adding up part lengths, so rounding errors do not pile
    // up: at 44100 Hz, 60.02 s is frame 2646882.
    uint64_t FrameAt(double seconds) const { return static_cast<uint64_t>(std::llround(seconds * format_.rate)); }

    void Floor(double until) { Add(until, [](uint32_t, double) { return 0.0; }); }
    // Without the noise floor the samples are exact digital zero, which 8-bit files store as 128.
    void Zero(double until) { Add(until, [](uint32_t, double) { return 0.0; }, false); }
    // A tone from full loudness on (its first frame at a peak), fading out linearly to nothing
    // over its last `fadeSeconds`.
    void Tone(double until, double hz, double amplitude, double fadeSeconds = 0)
    {
        const double start = static_cast<double>(position_) / format_.rate;
        const double length = until - start;
        Add(until, [&](uint32_t channel, double t) {
            // The envelope stays at 1 until the fade begins: with length 11 and a fade of 3 s it
            // is still 1 at t = 8 and 0.5 at t = 9.5.
            const double fade = fadeSeconds > 0 ? std::clamp((length - t) / fadeSeconds, 0.0, 1.0) : 1.0;
            // Each further channel is a tenth of the amplitude quieter, so the sixth channel plays
            // at half of it.
            return amplitude * fade * (1.0 - 0.1 * channel) * std::cos(2 * M_PI * hz * t);
        });
    }
    // Noise (in `onlyChannel`, or every channel for -1) whose first and last frames are loud.
    void Noise(double until, int onlyChannel = -1)
    {
        const uint64_t first = position_, last = FrameAt(until) - 1;
        std::uniform_real_distribution<double> level(-kLoud, kLoud);
        Add(until, [&](uint32_t channel, double t) {
            if (onlyChannel >= 0 && static_cast<int>(channel) != onlyChannel) return 0.0;
            // Turns the time back into a frame number; rounding is needed because frame / rate *
            // rate may fall just short of a whole number.
            const uint64_t frame = first + static_cast<uint64_t>(std::llround(t * format_.rate));
            // A random level could land under the threshold at either end, which would shift the
            // track's true edge; a fixed loud value pins it to the known frame.
            return frame == first || frame == last ? kLoud : level(random_);
        });
    }

private:
    template <typename Signal>
    void Add(double until, Signal signal, bool floor = true)
    {
        std::uniform_real_distribution<double> noise(-kFloor, kFloor);
        const uint64_t first = position_;
        // Nothing is added when `until` is not after the current position.
        for (; position_ < FrameAt(until); ++position_) {
            const double t = static_cast<double>(position_ - first) / format_.rate;
            for (uint32_t c = 0; c < format_.channels; ++c) Append(signal(c, t) + (floor ? noise(random_) : 0.0));
        }
    }

    void Append(double value)
    {
        // Float samples are written unscaled and unclipped.
        if (format_.tag == 3) return format_.bits == 64 ? AppendRaw(value) : AppendRaw(static_cast<float>(value));
        const int64_t full = int64_t{1} << (format_.bits - 1);
        // Full scale is lopsided: in 16 bits 1.0 scales to 32768 and is clamped to 32767, while
        // -1.0 fits as -32768. The -70 dBFS floor reaches about 10 steps in 16 bits but rounds to
        // 0 in 8 bits.
        const int64_t level = std::clamp<int64_t>(std::llround(value * static_cast<double>(full)), -full, full - 1);
        // 8-bit WAV samples are unsigned around 128, so 0.5 becomes 64 + 128 = 192; wider ones are
        // two's complement, whose low bytes the cast keeps.
        const uint64_t raw = format_.bits == 8 ? static_cast<uint64_t>(level + 128) : static_cast<uint64_t>(level);
        for (int i = 0; i < format_.bits / 8; ++i) bytes_.push_back(static_cast<char>((raw >> (8 * i)) & 0xFF));
    }

    template <typename T>
    void AppendRaw(T value)
    {
        char raw[sizeof value];
        std::memcpy(raw, &value, sizeof value);
        bytes_.append(raw, sizeof value);
    }

    // Held by reference, so the format must outlive the Score.
    const RecordingFormat& format_;
    std::mt19937 random_;
    uint64_t position_ = 0;
    std::string bytes_;
};

}  // namespace

std::vector<RecordingFormat> RecordingFormats(uint32_t rate)
{
    using Container = RecordingFormat::Container;
    return {
        {"8-bit mono", 1, 8, 1, rate},
        {"16-bit stereo", 1, 16, 2, rate},
        {"16-bit 6 channels", 1, 16, 6, rate},
        {"24-bit stereo", 1, 24, 2, rate},
        {"32-bit mono", 1, 32, 1, rate},
        {"32-bit float stereo", 3, 32, 2, rate},
        {"64-bit float mono", 3, 64, 1, rate},
        {"extensible 24-bit 6 channels", 1, 24, 6, rate, Container::Extensible},
        {"extensible float stereo", 3, 32, 2, rate, Container::Extensible},
        {"RF64 16-bit stereo", 1, 16, 2, rate, Container::Rf64},
    };
}

std::string WavFileOf(const RecordingFormat& format, const std::string& samples)
{
    const FmtSpec fmt{.tag = format.tag, .channels = format.channels, .rate = format.rate, .bits = format.bits};
    switch (format.container) {
    case RecordingFormat::Container::Riff: return WavBuilder().Fmt(fmt).Data(samples).Build();
    case RecordingFormat::Container::Extensible:
        return WavBuilder()
            .Add(ExtensibleFmtChunk(format.channels, format.bits, format.tag, format.rate))
            .Data(samples)
            .Build();
    case RecordingFormat::Container::Rf64: break;
    }
    // Whole frames: 4000 bytes of 16-bit stereo make 4000 / 4 = 1000.
    const uint64_t frames = samples.size() / (format.channels * format.bits / 8);
    // A zeroed ds64 chunk stands in at first, because the real one states the total size, which is
    // known only once the body is put together.
    const std::string body = Chunk("ds64", std::string(kDs64DataBytes, '\0')) + FmtChunk(fmt) + "data" +
                             Le32(kSizeInDs64) + samples + (samples.size() % 2 ? std::string(1, '\0') : "");
    // The 4 counts the `WAVE` form type. The sample size leaves out the pad byte, while the body's
    // size includes it.
    const std::string ds64 = Chunk("ds64", RenderDs64(4 + body.size(), samples.size(), frames));
    // Cutting ds64.size() bytes removes exactly the placeholder only while RenderDs64 returns
    // kDs64DataBytes bytes.
    return "RF64" + Le32(kSizeInDs64) + "WAVE" + ds64 + body.substr(ds64.size());
}

TracksRecording MakeTracksRecording(const RecordingFormat& format)
{
    Score score(format);
    TracksRecording recording;
    const auto span = [&](double from, double to) { return KnownSpan{score.FrameAt(from), score.FrameAt(to)}; };
    score.Floor(2.5);
    score.Tone(7.5, 440, kLoud);
    // At 0.5 s this dropout is too short to be listed as a silence, so track 1 runs on through it.
    score.Zero(8.0);
    score.Tone(14.5, 440, kLoud);
    score.Floor(17.5);
    score.Noise(21.5);
    // Its peak lies above the -50 dBFS threshold, so this quiet passage must not split track 2.
    score.Tone(24.5, 330, kQuiet);
    score.Noise(29.5);
    score.Floor(32.0);
    score.Tone(43.0, 1000, kLoud, 3.0);
    score.Floor(47.0);
    // The other channels hold just the floor here, so a search that looks at the first channel
    // alone would miss this track.
    score.Noise(57.5, format.channels - 1);
    score.Floor(60.0);
    score.Noise(60.02);
    score.Floor(62.22);
    // The fade reaches the threshold this long before its end.
    const double fadeTail = 3.0 * kThreshold / kLoud;
    // With the threshold at 0.003162 and a peak of 0.5, the tail is 3 * 0.003162 / 0.5, about
    // 0.019 s, so track 3 ends near 42.981 s.
    recording.Tracks = {span(2.5, 14.5), span(17.5, 29.5), span(32.0, 43.0 - fadeTail), span(47.0, 57.5)};
    recording.Silences = {span(0, 2.5),      span(14.5, 17.5),  span(29.5, 32.0),
                          span(43.0 - fadeTail, 47.0), span(57.5, 60.0), span(60.02, 62.22)};
    recording.Frames = score.Position();
    recording.Wav = WavFileOf(format, score.Bytes());
    return recording;
}

}  // namespace ms::test
