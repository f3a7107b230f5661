#pragma once
// A test fixture for one use case's commands: a workspace talking to a
// FakeUi, the commands bound to it, and a temporary folder for files.

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "app/workspace.h"
#include "fake_ui.h"
#include "temp_folder.h"

namespace ms::test {

template <class Commands>
class CommandsFixture : public ::testing::Test {
protected:
    FakeUi ui;
    Workspace ws{ui};
    Commands commands{ws};
    TempFolder folder;

    // The history's steps before the test's own.
    size_t stepsBefore = 0;

    WorkingState& state() { return ws.state(); }
    // The names of the steps taken since SetList, merged as the history
    // merges them.
    std::vector<std::string> NewSteps() const
    {
        std::vector<std::string> names;
        for (size_t k = stepsBefore; k < ws.history().StepCount(); ++k) names.push_back(ws.history().StepName(k));
        return names;
    }

    // An edited list at `rate`, as if the person had just changed it.
    void SetList(std::vector<CUEARRAY> cues, int32_t rate = 44100)
    {
        ws.ReplaceCueList(std::move(cues));
        ws.SetListSampleRate(rate);
        ws.FinishStep("test list");
        stepsBefore = ws.history().StepCount();
    }
};

}  // namespace ms::test
