// The display format dialog's command: OK changes the active format and
// shows the list anew; preset changes count however the dialog closes.
#include <gtest/gtest.h>

#include "app/display_format_commands.h"
#include "commands_fixture.h"

namespace ms {
namespace {

using DisplayFormatCommandsTest = test::CommandsFixture<DisplayFormatCommands>;

// Sets only the name and the points; the other members keep the defaults of DISPLAYFORMAT.
DISPLAYFORMAT Preset(const char* name, const char* points)
{
    DISPLAYFORMAT preset;
    preset.FormatName = name;
    preset.FormatPoints = points;
    return preset;
}

TEST_F(DisplayFormatCommandsTest, CancelKeepsTheFormatButNotThePresetsAsTheyWere)
{
    state().settings.DisplayFormatPresets = {Preset("Old", "%cue")};
    const DISPLAYFORMAT before = state().settings.ActiveDisplayFormat;
    // The answer function receives the values the dialog was shown with and returns them as the
    // person left them. It alters both the format and the presets, so the format stays as it was
    // only because Accepted is false, while the added preset is kept.
    ui.displayFormatAnswers.push_back([](DisplayFormatDialogValues v) {
        v.Format.FormatPoints = "%label";
        v.Presets.push_back(Preset("Added", "%label"));
        v.Accepted = false;
        return v;
    });
    commands.EditDisplayFormat();
    ASSERT_EQ(ui.displayFormatDialogs.size(), 1u);
    EXPECT_EQ(ui.displayFormatDialogs[0].Format, before);
    EXPECT_EQ(state().settings.ActiveDisplayFormat, before);
    ASSERT_EQ(state().settings.DisplayFormatPresets.size(), 2u);
    EXPECT_EQ(state().settings.DisplayFormatPresets[1].FormatName, "Added");
    EXPECT_EQ(ui.refreshCount, 0);
}

TEST_F(DisplayFormatCommandsTest, OkTakesTheFormatAndRendersTheListWithIt)
{
    SetList({CUEARRAY{44100, 0, 0, "Verse", "", "rgn"}});
    ui.displayFormatAnswers.push_back([](DisplayFormatDialogValues v) {
        v.Format = Preset("Shown name", "%label at %begin");
        // With header and summary off, the rendered text begins with the cue's own line, which the
        // last check relies on.
        v.Format.FormatHeaderEnabled = false;
        v.Format.FormatSummaryEnabled = false;
        v.Accepted = true;
        return v;
    });
    commands.EditDisplayFormat();
    EXPECT_EQ(state().settings.ActiveDisplayFormat.FormatPoints, "%label at %begin");
    // The points are taken over but the name is not: "Shown name" becomes an empty name.
    EXPECT_EQ(state().settings.ActiveDisplayFormat.FormatName, "");
    EXPECT_EQ(ui.refreshCount, 1);
    EXPECT_FALSE(ws.RenderKeepsSelection());
    // Fourteen characters reach just past the dot after the seconds, so whatever follows it is not
    // compared.
    EXPECT_EQ(ws.textLines().WholeText().substr(0, 14), "Verse at 0:01.");
}

}  // namespace
}  // namespace ms
