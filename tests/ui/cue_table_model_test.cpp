/*
 * Checks the table model that shows a cue list owned by someone else. The model reads the caller's
 * vector when a cell is asked for, but takes its row count and render context at Reset, so a
 * changed list needs a new Reset to be shown properly. Where QAbstractItemModelTester is attached,
 * a breach of Qt's model rules aborts the test program.
 */
#include <QAbstractItemModelTester>
#include <gtest/gtest.h>

#include "ui/cue_table_model.h"

namespace ms {
namespace {

CUEARRAY Cue(int32_t begin, int32_t length, std::string label, std::string type = "rgn")
{
    CUEARRAY cue;
    cue.Begin = begin;
    cue.Length = length;
    cue.Label = std::move(label);
    cue.Type = std::move(type);
    return cue;
}

// Positions count samples at 44100 a second, so 441000 reads as ten seconds.
RenderContext At44100()
{
    RenderContext context;
    context.ListSampleRate = 44100;
    context.SampleRateR = 44100;
    return context;
}

QStringList RowTexts(const CueTableModel& model, int row)
{
    QStringList texts;
    for (int column = 0; column < model.columnCount(); ++column)
        texts << model.data(model.index(row, column)).toString();
    return texts;
}

TEST(CueTableModel, ShowsEachCueInItsRowUnderTheHeadings)
{
    std::vector<CUEARRAY> cues{Cue(441000, 0, "Intro"), Cue(882000, 2646000, "Song", "trak")};
    CueTableModel model(cues);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.Reset(At44100());

    QStringList headings;
    for (int column = 0; column < model.columnCount(); ++column)
        headings << model.headerData(column, Qt::Horizontal).toString();
    EXPECT_EQ(headings, (QStringList{"#", "Type", "Begin", "End", "Length", "Label", "Note"}));
    ASSERT_EQ(model.rowCount(), 2);
    // A cue of length 0 is a point, so End and Length stay empty.
    EXPECT_EQ(RowTexts(model, 0), (QStringList{"1", "Basic", "0:10.000", "", "", "Intro", ""}));
    // 882000 / 44100 = 20 s and 2646000 / 44100 = 60 s, which puts the end at 80 s, shown as
    // 1:20.000.
    EXPECT_EQ(RowTexts(model, 1), (QStringList{"2", "Track", "0:20.000", "1:20.000", "1:00.000", "Song", ""}));
}

TEST(CueTableModel, AnEmptyListShowsOneEmptyRow)
{
    std::vector<CUEARRAY> cues;
    CueTableModel model(cues);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.Reset(At44100());
    // The one row is a blank line, not a cue: its seven cells, the number included, are empty.
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(RowTexts(model, 0), QStringList(7, QString()));
}

TEST(CueTableModel, RowsFollowTheListOnlyWhenItIsShownAnew)
{
    std::vector<CUEARRAY> cues{Cue(0, 0, "A"), Cue(44100, 0, "B"), Cue(88200, 0, "C")};
    CueTableModel model(cues);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.Reset(At44100());
    EXPECT_EQ(RowTexts(model, 2).at(5), "C");

    // A command shrinks the list before it renders it: the rows the view
    // still shows stay valid and empty.
    cues.resize(1);
    // The row count stays as it was at the last Reset, so rows 1 and 2 now point past the vector
    // and must give empty text rather than read beyond its end.
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(RowTexts(model, 2), QStringList(7, QString()));

    cues[0].Label = "Renamed";
    // The new Reset brings the count down to 1 and shows the changed label.
    model.Reset(At44100());
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(RowTexts(model, 0).at(5), "Renamed");
}

TEST(CueTableModel, AMillionCuesAreServedOnDemand)
{
    std::vector<CUEARRAY> cues(1'000'000);
    // The last position is 999,999 * 10 = 9,999,990, well within int32_t.
    for (size_t k = 0; k < cues.size(); ++k) cues[k] = Cue(static_cast<int32_t>(k) * 10, 0, "c");
    CueTableModel model(cues);
    model.Reset(At44100());
    ASSERT_EQ(model.rowCount(), 1'000'000);
    // The # column counts from 1, so row 999,999 shows 1000000.
    EXPECT_EQ(model.data(model.index(999'999, 0)).toString(), "1000000");
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), "1");
}

}  // namespace
}  // namespace ms
