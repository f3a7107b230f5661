/*
 * Helpers for the silence tests: one runs a PeakJob to its end and returns its summary, the other
 * compares two searches field by field. Mismatches are recorded as test failures that carry the
 * caller's label, not returned.
 */
#include "silence_expectations.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "peaks/peak_job.h"

namespace ms::test {

std::shared_ptr<const PeakSummary> SummaryOf(const std::string& path)
{
    // The job works in the background, so it is polled every millisecond; its error and summary
    // are read only once it has finished.
    PeakJob job(path);
    while (!job.Finished()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(job.Error(), "") << path;
    return job.Summary();
}

void ExpectSameSearch(const SilenceSearch& got, const SilenceSearch& want, const std::string& what)
{
    EXPECT_EQ(got.Error, want.Error) << what;
    EXPECT_EQ(got.Proposal.Outcome, want.Proposal.Outcome) << what;
    EXPECT_EQ(got.Proposal.ShortestGapFrames, want.Proposal.ShortestGapFrames) << what;
    // A different count ends the comparison here, before an index could run past the shorter list.
    // It leaves only this function; the calling test goes on.
    ASSERT_EQ(got.Proposal.Silences.size(), want.Proposal.Silences.size()) << what;
    for (size_t i = 0; i < got.Proposal.Silences.size(); ++i) {
        EXPECT_EQ(got.Proposal.Silences[i].Begin, want.Proposal.Silences[i].Begin) << what << ", silence " << i;
        EXPECT_EQ(got.Proposal.Silences[i].End, want.Proposal.Silences[i].End) << what << ", silence " << i;
    }
    ASSERT_EQ(got.Proposal.Tracks.size(), want.Proposal.Tracks.size()) << what;
    for (size_t i = 0; i < got.Proposal.Tracks.size(); ++i) {
        const TrackProposal &a = got.Proposal.Tracks[i], &b = want.Proposal.Tracks[i];
        EXPECT_EQ(a.Begin, b.Begin) << what << ", track " << i;
        EXPECT_EQ(a.Length, b.Length) << what << ", track " << i;
        EXPECT_EQ(a.Label, b.Label) << what << ", track " << i;
        EXPECT_EQ(a.Sound, b.Sound) << what << ", track " << i;
    }
}

}  // namespace ms::test
