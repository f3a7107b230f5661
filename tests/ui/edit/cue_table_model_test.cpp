/*
 * Checks the table model that shows a cue list, by the texts it returns and the signals it sends.
 * An edit goes to the list first, which answers with a description of the change; the model gets
 * that through ApplyChange and tells its views. The two must be kept in step: the model reads the
 * list's own array, so an edit not passed on would leave the views out of date. Signal counts
 * matter as much as texts, since a needless reset costs a view its selection.
 */
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "app/cue_list.h"
#include "ui/edit/cue_table_model.h"

namespace ms {
namespace {

// Begin and length are in samples, and a length of 0 makes a point. The default type "rgn" is
// shown as "Basic".
CUEARRAY Cue(int32_t begin, int32_t length, std::string label, std::string type = "rgn")
{
    CUEARRAY cue;
    cue.Begin = begin;
    cue.Length = length;
    cue.Label = std::move(label);
    cue.Type = std::move(type);
    return cue;
}

// Both rates are set to the same value, so times follow from samples / rate alone.
RenderContext At(int32_t rate)
{
    RenderContext context;
    context.ListSampleRate = rate;
    context.SampleRateR = rate;
    return context;
}

// A list and the model over it, checked by Qt's model tester throughout;
// every signal the model emits is counted.
class CueTableModelTest : public ::testing::Test {
protected:
    // The order of these members matters: the model is built on the list's array, and the tester
    // and spies on the model. They are destroyed in reverse, so nothing outlives what it watches.
    CueList list;
    CueTableModel model{list.CueArray()};
    // Fatal means that a broken model rule ends the test program on the spot instead of being
    // reported as a failed check.
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
    QSignalSpy resets{&model, &QAbstractItemModel::modelReset};
    QSignalSpy inserted{&model, &QAbstractItemModel::rowsInserted};
    QSignalSpy removed{&model, &QAbstractItemModel::rowsRemoved};
    QSignalSpy changed{&model, &QAbstractItemModel::dataChanged};

    void Apply(const CueChange& change) { model.ApplyChange(change); }
    void Show(std::vector<CUEARRAY> cues)
    {
        Apply(list.ReplaceAll(std::move(cues)));
        model.SetContext(At(44100));
        // Filling the list and setting the rate send signals of their own. Clearing the spies last
        // lets a test count from zero.
        for (QSignalSpy* spy : {&resets, &inserted, &removed, &changed}) spy->clear();
    }
    QStringList RowTexts(int row) const
    {
        QStringList texts;
        for (int column = 0; column < model.columnCount(); ++column)
            texts << model.data(model.index(row, column)).toString();
        return texts;
    }
    QStringList Labels() const
    {
        QStringList labels;
        for (int row = 0; row < model.rowCount(); ++row)
            labels << RowTexts(row).at(static_cast<int>(CueColumn::Number)) + " " +
                          RowTexts(row).at(static_cast<int>(CueColumn::Label));
        return labels;
    }
    // The rows a dataChanged signal named, as first..last.
    static std::pair<int, int> Rows(const QList<QVariant>& signal)
    {
        return {signal.at(0).toModelIndex().row(), signal.at(1).toModelIndex().row()};
    }
};

TEST_F(CueTableModelTest, ShowsEachCueInItsRowUnderTheHeadings)
{
    // At 44100 samples a second, 441000 is 10 s. The second cue begins at 20 s and lasts 2646000 /
    // 44100 = 60 s, so it ends at 1:20. The point shows neither end nor length.
    Show({Cue(441000, 0, "Intro"), Cue(882000, 2646000, "Song", "trak")});
    QStringList headings;
    for (int column = 0; column < model.columnCount(); ++column)
        headings << model.headerData(column, Qt::Horizontal).toString();
    EXPECT_EQ(headings, (QStringList{"#", "Type", "Begin", "End", "Length", "Label", "Note"}));
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(RowTexts(0), (QStringList{"1", "Basic", "0:10.000", "", "", "Intro", ""}));
    EXPECT_EQ(RowTexts(1), (QStringList{"2", "Track", "0:20.000", "1:20.000", "1:00.000", "Song", ""}));
}

TEST_F(CueTableModelTest, AnEmptyListShowsOneEmptyRow)
{
    Show({});
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(RowTexts(0), QStringList(7, QString()));
}

TEST_F(CueTableModelTest, OneCueEditsNeverResetTheModel)
{
    Show({Cue(0, 0, "A"), Cue(44100, 0, "B")});

    // Inserted behind the last cue, so no row below gets a new number and the model tester has
    // nothing to object to.
    Apply(list.Insert(2, Cue(88200, 0, "C")));
    ASSERT_EQ(inserted.size(), 1);
    // Argument 1 of rowsInserted is the first new row; argument 0 is the parent.
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 2);

    CUEARRAY renamed = list.CueArray()[1];
    renamed.Label = "Renamed";
    Apply(list.ChangeCue(1, renamed));
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(Rows(changed.at(0)), std::make_pair(1, 1));

    Apply(list.Remove(2));
    ASSERT_EQ(removed.size(), 1);
    EXPECT_EQ(Labels(), (QStringList{"1 A", "2 Renamed"}));
    EXPECT_EQ(resets.size(), 0);
}

// Qt's model tester expects the first column of the rows below an insertion
// to stay as it was; here it is their number, which must change. So this
// case is checked by hand, on a model of its own.
TEST(CueTableModel, InsertionsAndRemovalsRenumberTheRowsBelow)
{
    CueList list;
    CueTableModel model(list.CueArray());
    model.ApplyChange(list.ReplaceAll({Cue(0, 0, "A"), Cue(44100, 0, "B"), Cue(88200, 0, "C")}));
    model.SetContext(At(44100));
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    const auto shown = [&model] {
        QStringList rows;
        for (int row = 0; row < model.rowCount(); ++row)
            rows << model.data(model.index(row, 0)).toString() + " " + model.data(model.index(row, 5)).toString();
        return rows;
    };

    // "new" takes row 1 and pushes B and C to rows 2 and 3. Their numbers change from 2 and 3 to 3
    // and 4, so one dataChanged has to cover column 0 of just these rows.
    model.ApplyChange(list.Insert(1, Cue(22050, 0, "new")));
    EXPECT_EQ(shown(), (QStringList{"1 A", "2 new", "3 B", "4 C"}));
    ASSERT_EQ(inserted.size(), 1);
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 1);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex(), model.index(2, 0));
    EXPECT_EQ(changed.at(0).at(1).toModelIndex(), model.index(3, 0));

    // Removing the first cue renumbers all three that are left. The spy was not cleared, so this
    // signal is its second.
    model.ApplyChange(list.Remove(0));
    EXPECT_EQ(shown(), (QStringList{"1 new", "2 B", "3 C"}));
    ASSERT_EQ(changed.size(), 2);
    EXPECT_EQ(changed.at(1).at(0).toModelIndex(), model.index(0, 0));
    EXPECT_EQ(changed.at(1).at(1).toModelIndex(), model.index(2, 0));
}

TEST_F(CueTableModelTest, TheFirstAndTheLastCueTakeThePlaceOfTheEmptyRow)
{
    Show({});
    // The row count is 1 before and after, so the row is repainted with the cue's texts;
    // announcing an insertion would promise a second row.
    Apply(list.Insert(0, Cue(0, 0, "only")));
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(Labels(), (QStringList{"1 only"}));
    Apply(list.Remove(0));
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(RowTexts(0), QStringList(7, QString()));
    EXPECT_EQ(inserted.size() + removed.size() + resets.size(), 0);
    // One repaint for the cue that came and one for the cue that went.
    EXPECT_EQ(changed.size(), 2);
}

TEST_F(CueTableModelTest, WholeListChangesRepaintOrReset)
{
    Show({Cue(88200, 0, "late"), Cue(0, 0, "early")});
    // Sorting and shifting keep the number of rows, so one repaint each is enough.
    Apply(list.Sort());
    Apply(list.Shift(44100));
    EXPECT_EQ(changed.size(), 2);
    EXPECT_EQ(Labels(), (QStringList{"1 early", "2 late"}));
    // "early" began at 0 and was shifted by 44100 samples, which is 1 s.
    EXPECT_EQ(RowTexts(0).at(static_cast<int>(CueColumn::Begin)), "0:01.000");

    // A new display context repaints every row once; the same one nothing.
    changed.clear();
    model.SetContext(At(44100));
    EXPECT_EQ(changed.size(), 0);
    // The cue stays at sample 44100, but at half the rate that is 44100 / 22050 = 2 s, so the
    // shown times change without an edit.
    model.SetContext(At(22050));
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(Rows(changed.at(0)), std::make_pair(0, 1));
    EXPECT_EQ(RowTexts(0).at(static_cast<int>(CueColumn::Begin)), "0:02.000");

    EXPECT_EQ(resets.size(), 0);
    // Replacing the list may change the number of rows and their contents at once, here from two
    // rows to one, so it is announced as a reset.
    Apply(list.ReplaceAll({Cue(0, 0, "x")}));
    EXPECT_EQ(resets.size(), 1);
    EXPECT_EQ(model.rowCount(), 1);
}

TEST_F(CueTableModelTest, AMillionCuesAreServedOnDemand)
{
    std::vector<CUEARRAY> cues(1'000'000);
    // The last begin is 9,999,990, well within 32 bits.
    for (size_t k = 0; k < cues.size(); ++k) cues[k] = Cue(static_cast<int32_t>(k) * 10, 0, "c");
    Show(std::move(cues));
    ASSERT_EQ(model.rowCount(), 1'000'000);
    // The number is the row plus one, read here at both ends of the list without going through the
    // rows between.
    EXPECT_EQ(model.data(model.index(999'999, 0)).toString(), "1000000");
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), "1");
}

}  // namespace
}  // namespace ms
