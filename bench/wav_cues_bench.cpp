// Reading, sorting and writing WAV cue data through the commands: reading and
// sorting 1,000 to 1,000,000 cues (as the read command does, without the
// re-rendering), writing 100,000, and writing 1,000 cues
// into a 1 MiB and a 1 GiB file (sparse), which must cost about the same:
// the writer never touches the sample data.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/wav_cue_commands.h"
#include "core/text_util.h"
#include "riff/little_endian.h"

#include "quiet_ui.h"

namespace ms {
namespace {

using bench::QuietUi;

class BenchFolder {
public:
    BenchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "marksmith-wav-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~BenchFolder()
    {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

const BenchFolder& Folder()
{
    static const BenchFolder folder;
    return folder;
}

std::vector<CUEARRAY> MakeCues(int64_t count)
{
    std::vector<CUEARRAY> cues;
    cues.reserve(static_cast<size_t>(count));
    for (int64_t k = 0; k < count; ++k) {
        // Stored out of order, so the sort has work to do.
        const auto n = static_cast<int32_t>((k * 7919) % count);
        cues.push_back(CUEARRAY{n * 441, n % 3 == 0 ? 0 : 4410, 0, StrPrintf("<AB> Cue label %d", n),
                                k % 2 ? "A longer note about this cue" : "", k % 4 ? "rgn" : "trak"});
    }
    return cues;
}

// A 16-bit stereo 44.1 kHz file with `sampleBytes` of (sparse, zero) samples
// and no cue data.
std::string MakeWav(const std::string& name, uint64_t sampleBytes)
{
    const std::string path = Folder().File(name);
    std::string header = "RIFF";
    AppendLe32(header, static_cast<uint32_t>(4 + 24 + 8 + sampleBytes));
    header += "WAVEfmt ";
    AppendLe32(header, 16);
    for (uint16_t v : {uint16_t{1}, uint16_t{2}}) AppendLe16(header, v);
    AppendLe32(header, 44100);
    AppendLe32(header, 44100 * 4);
    for (uint16_t v : {uint16_t{4}, uint16_t{16}}) AppendLe16(header, v);
    header += "data";
    AppendLe32(header, static_cast<uint32_t>(sampleBytes));
    std::ofstream(path, std::ios::binary | std::ios::trunc) << header;
    if (::truncate(path.c_str(), static_cast<off_t>(header.size() + sampleBytes)) != 0) return {};
    return path;
}

struct Session {
    QuietUi ui;
    Workspace ws{ui};
    WavCueCommands commands{ws};

    explicit Session(int32_t maxCues)
    {
        ws.state().MaxCues = maxCues;
        ws.SetListSampleRate(44100);
    }
};

// A file holding `count` cues, written once per size by the writer itself.
std::string FileWithCues(int64_t count)
{
    const std::string path = MakeWav(StrPrintf("read-%lld.wav", static_cast<long long>(count)), 1 << 20);
    Session session(static_cast<int32_t>(count));
    session.ws.ReplaceCueList(MakeCues(count));
    session.commands.WriteWavCues(path, false);
    return path;
}

void BM_ReadAndSortCues(benchmark::State& state)
{
    const std::string path = FileWithCues(state.range(0));
    Session session(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) {
        session.commands.ReadWavCues(path, 0, false);
        session.ws.SortCueList();
    }
    if (session.ws.state().CueCount() != state.range(0)) state.SkipWithError("not every cue was read");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadAndSortCues)->Arg(1'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// Writing merges: the file's own cues are read behind the list, and here,
// after the first round, all of them are duplicates of the list.
void BM_WriteCues(benchmark::State& state)
{
    const std::string path = MakeWav("write.wav", 1 << 20);
    Session session(static_cast<int32_t>(2 * state.range(0)));
    session.ws.ReplaceCueList(MakeCues(state.range(0)));
    for (auto _ : state)
        if (session.commands.WriteWavCues(path, false) != state.range(0)) state.SkipWithError("write failed");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WriteCues)->Arg(100'000)->Unit(benchmark::kMillisecond);

// A list read from the file and written back: the file's cues that the list stands for are left
// out of the merge, and the list is judged by what it becomes in the file.
void BM_WriteBackReadList(benchmark::State& state)
{
    const std::string path = FileWithCues(state.range(0));
    Session session(static_cast<int32_t>(2 * state.range(0)));
    session.commands.ReadWavCues(path, 0, false);
    session.ws.SetListSampleRate(44100);
    for (auto _ : state)
        if (session.commands.WriteWavCues(path, false) != state.range(0)) state.SkipWithError("write failed");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WriteBackReadList)->Arg(1'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_WriteThousandCuesIntoFileOfSize(benchmark::State& state)
{
    const uint64_t sampleBytes = uint64_t(state.range(0)) << 20;
    const std::string path = MakeWav(StrPrintf("size-%lld.wav", static_cast<long long>(state.range(0))), sampleBytes);
    Session session(2000);
    session.ws.ReplaceCueList(MakeCues(1000));
    for (auto _ : state)
        if (session.commands.WriteWavCues(path, false) != 1000) state.SkipWithError("write failed");
    state.SetLabel(StrPrintf("%lld MiB of samples", static_cast<long long>(state.range(0))));
}
BENCHMARK(BM_WriteThousandCuesIntoFileOfSize)->Arg(1)->Arg(1024)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ms

BENCHMARK_MAIN();
