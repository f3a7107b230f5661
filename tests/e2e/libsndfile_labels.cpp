/*
 * Asks libsndfile for the number of cues first and then for the points in a buffer of that size,
 * so that a long list is not cut at the 100 entries of the fixed SF_CUES struct.
 */
#include "libsndfile_labels.h"

#include <sndfile.h>

#include <cstdint>

namespace ms::test {

std::vector<std::string> LabelsByLibsndfile(const std::string& path)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    // The failure is returned as a label, so a comparison with expected names shows it instead of
    // an empty list.
    if (!file) return {"(libsndfile cannot open the file)"};
    std::vector<std::string> labels;
    uint32_t count = 0;
    if (sf_command(file, SFC_GET_CUE_COUNT, &count, sizeof count) == SF_TRUE && count > 0) {
        // SFC_GET_CUE fills in a 32-bit count followed directly by the points, hence the extra
        // four bytes here and the skip over them below.
        std::vector<char> buffer(sizeof(uint32_t) + count * sizeof(SF_CUE_POINT));
        if (sf_command(file, SFC_GET_CUE, buffer.data(), static_cast<int>(buffer.size())) == SF_TRUE) {
            const auto* points = reinterpret_cast<const SF_CUE_POINT*>(buffer.data() + sizeof(uint32_t));
            for (uint32_t i = 0; i < count; ++i) labels.emplace_back(points[i].name);
        }
    }
    sf_close(file);
    return labels;
}

}  // namespace ms::test
