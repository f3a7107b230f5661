#pragma once
// Comparing cue lists in tests by what a reader must reproduce: position,
// length and the three texts (not Id), with a readable report of a mismatch.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/cue.h"
#include "core/cue_sequence.h"

namespace ms::test {

inline CUEARRAY CueOf(int32_t begin, int32_t length, std::string label, std::string note, std::string type)
{
    return CUEARRAY{begin, length, 0, std::move(label), std::move(note), std::move(type)};
}

inline void ExpectSameCues(CueSequence actual, CueSequence expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t k = 0; k < expected.size(); ++k) {
        EXPECT_TRUE(SameCueContent(actual[k], expected[k]))
            << "cue " << k << ": " << actual[k].Begin << "/" << actual[k].Length << " '" << actual[k].Label << "' '"
            << actual[k].Note << "' '" << actual[k].Type << "'";
    }
}

}  // namespace ms::test
