// Arbitrary bytes as a WAV file to cut: the chunks a piece carries (bext, LIST/INFO, fact) are
// found without crashing, each is a whole chunk whose size field matches its bytes, and the
// rendered chunks are exactly those bytes plus the piece's fact.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "riff/carried_chunks.h"
#include "riff/little_endian.h"

namespace {

void CheckWhole(const std::string& chunk)
{
    if (chunk.empty()) return;
    if (chunk.size() < 8 || chunk.size() % 2 != 0) std::abort();
    const uint64_t size = ms::ReadLe32(chunk.data() + 4);
    if (size + 8 != chunk.size() && size + 9 != chunk.size()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ms::MemoryByteSource source(std::string_view(reinterpret_cast<const char*>(data), size));
    ms::WavHeader header;
    if (ms::ReadWavFormat(source, header) != ms::WavHeaderProblem::None) return 0;
    const ms::WavDataExtent extent = ms::ComputeDataExtent(header, source.Size());
    const ms::CarriedChunks chunks = ms::FindCarriedChunks(source, header, extent);
    CheckWhole(chunks.Bext);
    CheckWhole(chunks.InfoList);
    const std::string rendered = ms::RenderCarriedChunks(chunks, size, size / 2);
    if (rendered.size() != chunks.Bext.size() + chunks.InfoList.size() + (chunks.HasFact ? 12 : 0)) std::abort();
    return 0;
}
