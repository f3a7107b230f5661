#pragma once
// The window with a WAV file's two cues read into the list and the Edit tab
// shown, for the tests of editing cues in the window.

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include "fake_audio_output.h"
#include "main_window_fixture.h"
#include "ui/edit/cue_edit_panel.h"
#include "wav_builder.h"

namespace ms::test {

constexpr int32_t kRate = 44100;

class CueEditingWindowTest : public MainWindowTest {
protected:
    FakeAudioOutput output;

    // A 4 s WAV file read into the list: "Intro", a point at 1 s, and
    // "Verse", a range of 0.5 s at 2 s. The Edit tab shows "Verse".
    void StartWithWavList()
    {
        Start();
        const std::string wav = WavBuilder()
                                    .Fmt()
                                    .Data(SampleBytes(size_t{4 * kRate} * 4))
                                    .Add(CueChunk({{1, kRate, kRate}, {2, 2 * kRate, 2 * kRate}}))
                                    .Add(ListChunk("adtl", LablChunk(1, "Intro") + LablChunk(2, "Verse") +
                                                               LtxtChunk(2, kRate / 2, "beat")))
                                    .WriteTo(folder.File("take1.wav"));
        window->program().dispatch.OpenFileByExtension(wav);
        window->RunCommand(Command::Read);
        ASSERT_EQ(CueCountPanel(), "2 Cues loaded");
        window->program().player.AttachOutput(output);
        ShowEditTab(1);
    }

    // The window, and with it the player, goes before the test's device.
    void TearDown() override
    {
        MainWindowTest::TearDown();
        window.reset();
    }

    void ShowEditTab(int row)
    {
        window->pages()->setCurrentWidget(window->editPage());
        window->cueTable()->selectRow(row);
        window->cueTable()->setFocus();
        Activate();
    }

    template <class Widget>
    Widget* Find(const char* name) const
    {
        auto* found = window->findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QLineEdit* Field(const char* name) const { return Find<QLineEdit>(name); }
    const CUEARRAY& CueAt(int index) const
    {
        return window->workspace().state().CueArray().at(static_cast<size_t>(index));
    }
    uint64_t Rendering() const { return window->workspace().renderingSerial(); }
    void Focus(QWidget* widget)
    {
        widget->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }
    // Focuses a text field with the cursor behind its text.
    void TypeAtEnd(const char* field, const char* text)
    {
        Focus(Field(field));
        Field(field)->end(false);
        QTest::keyClicks(Field(field), text);
    }
    QString TableCell(int row, CueColumn column) const
    {
        return window->cueTable()->model()->index(row, static_cast<int>(column)).data().toString();
    }
};

}  // namespace ms::test
