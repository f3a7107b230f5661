// Labels in the encodings real files hold, as the window shows them: the table, the text view and
// the edit panel read each one right, a write of the untouched list gives back the same bytes, and
// a label typed into a list from a file with a single-byte `CSET` goes in that code page.

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "core/cue_formatter.h"
#include "core/text_decoding.h"
#include "main_window_fixture.h"
#include "riff/wav_cue_reader.h"
#include "wav_builder.h"

namespace ms::test {
namespace {

std::string Repeated(const std::string& text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

class LabelEncodingsWindowTest : public MainWindowTest {
protected:
    // Opens a WAV file whose one cue carries `label` (and a `CSET` chunk naming `codePage`, unless
    // 0) and reads its cues.
    std::string ReadWavWithLabel(const std::string& label, uint16_t codePage)
    {
        WavBuilder wav;
        wav.Fmt();
        if (codePage != kNoCodePage) wav.Add(CsetChunk(codePage));
        wav.Data(SampleBytes(4000)).Add(CueChunk({{1, 100}}) + ListChunk("adtl", LablChunk(1, label)));
        const std::string path = wav.WriteTo(folder.File("take.wav"));
        window->program().dispatch.OpenFileByExtension(path);
        window->RunCommand(Command::Read);
        return path;
    }

    QString LabelCell() const
    {
        return window->cueTable()->model()->index(0, static_cast<int>(CueColumn::Label)).data().toString();
    }
    QLineEdit* LabelField() const { return window->findChild<QLineEdit*>(QStringLiteral("EditCueLabel")); }
    // Types `text` at the end of the label field and leaves it, as the person does; key by key,
    // each key carrying its character, since not every character has a key code.
    void TypeIntoLabel(const QString& text)
    {
        LabelField()->setFocus(Qt::OtherFocusReason);
        LabelField()->end(false);
        for (const QChar c : text) {
            QTest::sendKeyEvent(QTest::Press, LabelField(), Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, LabelField(), Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
        window->cueTable()->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }
    void ShowEditTab()
    {
        window->pages()->setCurrentWidget(window->editPage());
        window->cueTable()->selectRow(0);
        Activate();
    }
};

TEST_F(LabelEncodingsWindowTest, EachEncodingIsShownRightAndWrittenBackByteForByte)
{
    const std::string longLabel = "a" + Repeated("€", 100);  // 301 bytes
    const struct {
        const char* what;
        std::string label;
        uint16_t codePage;
        QString shown;
        std::string heldBytes;  // what the list holds and a write gives back
    } cases[] = {
        {"Windows-1252 without CSET", "Gr\xfc\xdf" "e", kNoCodePage, QStringLiteral("Grüße"), "Gr\xfc\xdf" "e"},
        {"Windows-1252 named by CSET", "\x80 5", kCodePageWindows1252, QStringLiteral("€ 5"), "\x80 5"},
        {"ISO 8859-1 named by CSET", "Caf\xe9", kCodePageLatin1, QStringLiteral("Café"), "Caf\xe9"},
        {"Windows-1250 named by CSET", "\x9a\xe8", 1250, QStringLiteral("šč"), "\x9a\xe8"},
        {"UTF-8 without CSET", "Größe", kNoCodePage, QStringLiteral("Größe"), "Größe"},
        {"UTF-8 named by CSET", "日本", kCodePageUtf8, QStringLiteral("日本"), "日本"},
        {"invalid UTF-8", "caf\xc3", kNoCodePage, QStringLiteral("cafÃ"), "caf\xc3"},
        // Cut to 255 bytes when read, before the euro sign that would straddle the limit.
        {"300 bytes of UTF-8", longLabel, kNoCodePage, QString::fromUtf8("a" + Repeated("€", 84)),
         "a" + Repeated("€", 84)},
    };
    Start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = ReadWavWithLabel(c.label, c.codePage);
        ASSERT_EQ(CueCountPanel(), "1 Cues loaded");
        EXPECT_EQ(window->workspace().state().CueArray()[0].Label, c.heldBytes);
        EXPECT_EQ(LabelCell(), c.shown);
        EXPECT_TRUE(window->textView()->Text().contains(c.shown));
        ShowEditTab();
        EXPECT_EQ(LabelField()->text(), c.shown);

        window->RunCommand(Command::Write);
        const WavCueReadResult written = ReadWavCueFile(path, {.MaxCues = 10});
        ASSERT_EQ(written.Cues.size(), 1u) << "the untouched cue is the file's own";
        EXPECT_EQ(written.Cues[0].Label, c.heldBytes);
        EXPECT_EQ(written.CodePage, c.codePage);
    }
}

TEST_F(LabelEncodingsWindowTest, ALabelTypedIntoAWindows1252ListIsStoredInWindows1252OrRefused)
{
    Start();
    ReadWavWithLabel("Gr\xf6\xdf" "e", kCodePageWindows1252);
    ShowEditTab();
    TypeIntoLabel(QStringLiteral(" €"));
    EXPECT_EQ(window->workspace().state().CueArray()[0].Label, "Gr\xf6\xdf" "e \x80");
    EXPECT_EQ(LabelCell(), QStringLiteral("Größe €"));

    answers = {QMessageBox::Ok};
    TypeIntoLabel(QStringLiteral(" Łódź"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "The label of Cue 1 has not been changed: Windows-1252, the code page of this file's "
                             "texts, has no character for \"Ł\", \"ź\".");
    EXPECT_EQ(window->workspace().state().CueArray()[0].Label, "Gr\xf6\xdf" "e \x80");
    EXPECT_EQ(LabelField()->text(), QStringLiteral("Größe €")) << "the field still shows the refused text";
    EXPECT_EQ(window->workspace().history().UndoName(), "Change Label of Cue 1");
}

}  // namespace
}  // namespace ms::test
