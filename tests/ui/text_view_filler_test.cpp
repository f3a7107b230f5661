#include <QApplication>
#include <QElapsedTimer>
#include <QTextDocument>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ui/text_codec.h"
#include "ui/text_view_filler.h"

namespace ms {
namespace {

// Texts from this size on go through the worker thread in these tests.
constexpr size_t kSmallThreshold = 64;

std::string Lines(const std::string& word, int count)
{
    std::string text;
    for (int i = 1; i <= count; ++i) text += std::to_string(i) + ") " + word + "\n";
    return text;
}

// Processes events until the view shows `expected` or 30 s have passed.
bool ShowsEventually(const QPlainTextEdit& view, const std::string& expected)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 30000) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        if (view.toPlainText() == ToQString(expected)) return true;
    }
    return false;
}

TEST(TextViewFiller, SmallTextIsShownAtOnce)
{
    QPlainTextEdit view;
    TextViewFiller filler(&view, kSmallThreshold);
    filler.Fill("1) Intro\n2) Verse");
    EXPECT_FALSE(filler.Pending());
    EXPECT_EQ(FromQString(view.toPlainText()), "1) Intro\n2) Verse");
}

TEST(TextViewFiller, LargeTextArrivesWithTheViewsFont)
{
    QPlainTextEdit view;
    QFont font(QStringLiteral("Monospace"), 13);
    view.setFont(font);
    TextViewFiller filler(&view, kSmallThreshold);
    const std::string text = Lines("Verse \xc3\xa4", 2000);
    filler.Fill(text);
    EXPECT_TRUE(filler.Pending());
    EXPECT_TRUE(view.toPlainText().isEmpty());  // never the previous list under the new one's commands
    ASSERT_TRUE(ShowsEventually(view, text));
    EXPECT_FALSE(filler.Pending());
    EXPECT_EQ(view.document()->defaultFont().pointSize(), 13);
}

TEST(TextViewFiller, OnlyTheNewestTextIsInstalled)
{
    QPlainTextEdit view;
    TextViewFiller filler(&view, kSmallThreshold);
    const std::string older = Lines("older", 3000);
    const std::string newer = Lines("newer", 1000);
    filler.Fill(older);
    filler.Fill(newer);
    ASSERT_TRUE(ShowsEventually(view, newer));

    filler.Fill(Lines("large", 500));
    filler.Fill("small");
    EXPECT_EQ(FromQString(view.toPlainText()), "small");
    for (int i = 0; i < 20; ++i) QApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(FromQString(view.toPlainText()), "small");
}

// Replacements apply to the text they were counted in; where the view
// shows another text, or a replaced text would break into blocks at more
// than its line feeds, the whole text is filled in instead.
TEST(TextViewFiller, UpdateReplacesLinesOnlyOfTheTextItWasCountedIn)
{
    struct Case {
        const char* name;
        uint64_t baseSerial;
        std::string inserted;
    };
    const std::string shown = "1) Intro\n2) Verse\n3) Outro\n";
    const std::vector<Case> cases{
        {"counted in the text shown", 1, "2) Chorus\n"},
        {"counted in another text", 7, "2) Chorus\n"},
        {"a carriage return, which breaks a block", 1, "2) Cho\rrus\n"},
        {"not UTF-8, so the whole text reads as another code page", 1, "2) Ch\xf6rus\n"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        QPlainTextEdit view;
        TextViewFiller filler(&view, kSmallThreshold);
        filler.Fill(std::make_shared<const std::string>(shown), 1);
        const std::string updated = "1) Intro\n" + each.inserted + "3) Outro\n";
        filler.Update(std::make_shared<const std::string>(updated), 2, each.baseSerial, {{1, 1, each.inserted}});
        // The next update finds its line where the text has it.
        const std::string next = "1) Intro\n" + each.inserted + "3) Coda\n";
        filler.Update(std::make_shared<const std::string>(next), 3, 2, {{2, 1, "3) Coda\n"}});
        EXPECT_FALSE(filler.Pending());
        QPlainTextEdit filled;
        filled.setPlainText(ToQString(next));
        EXPECT_EQ(view.toPlainText(), filled.toPlainText());
        EXPECT_EQ(filler.Text(), next);
    }
}

}  // namespace
}  // namespace ms
