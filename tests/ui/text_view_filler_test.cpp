#include <QApplication>
#include <QElapsedTimer>
#include <QTextDocument>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace ms
