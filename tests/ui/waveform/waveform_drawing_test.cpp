// The strip's drawing apart from the window: the view's zoom arithmetic, the
// lookup of the cues in view against a plain scan, and the lanes drawn from
// a summary filled by hand (only the part done shows) and, zoomed in past
// one frame per pixel, from the samples themselves.

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "core/cue_sequence.h"
#include "ui/waveform/cue_position_index.h"
#include "ui/waveform/waveform_painter.h"
#include "ui/waveform/waveform_viewport.h"

namespace ms {
namespace {

TEST(WaveformViewport, ZoomKeepsTheAnchorFrameAndStaysInsideTheFile)
{
    // The frame under anchorX must stay there: around pixel 500 at 100 frames per pixel that is
    // frame 50,000, and at 50 frames per pixel the view then starts at 50,000 - 500 * 50 = 25,000.
    // Zooming out by 4 would ask for 400 frames per pixel, more than the file has, so it stays at
    // 100 from frame 0.
    struct Case {
        const char* name;
        double factor;
        double anchorX;
        double framesPerPixel;
        double firstFrame;
    };
    // 100,000 frames 1000 pixels wide: 100 frames per pixel as a whole.
    const Case cases[] = {
        {"in around the middle", 0.5, 500, 50, 25000},
        {"in around the left edge", 0.1, 0, 10, 0},
        {"out past the whole file", 4, 300, 100, 0},
        {"in past single frames", 1e-6, 500, WaveformViewport::kMinFramesPerPixel,
         50000 - 500 * WaveformViewport::kMinFramesPerPixel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WaveformViewport view;
        view.Reset(100000, 1000);
        view.Zoom(c.factor, c.anchorX);
        EXPECT_DOUBLE_EQ(view.FramesPerPixel(), c.framesPerPixel);
        EXPECT_DOUBLE_EQ(view.FirstFrame(), c.firstFrame);
    }
}

TEST(WaveformViewport, ScrollingAndSpansStopAtTheEndsOfTheFile)
{
    WaveformViewport view;
    view.Reset(100000, 1000);
    // The span would end at 103,000. Its 4000 frames over 1000 pixels set the zoom to 4, and the
    // start is pulled back to 96,000 to end with the file.
    view.ShowSpan(99000, 4000);
    EXPECT_DOUBLE_EQ(view.FramesPerPixel(), 4);
    EXPECT_DOUBLE_EQ(view.FirstFrame(), 96000) << "the span's end is the file's";
    // The distance is in pixels: 30,000 of them at 4 frames each are 120,000 frames, more than the
    // 96,000 to the left, so the view stops at 0. Counted in frames it would stop at 66,000.
    view.ScrollBy(-30000);
    EXPECT_DOUBLE_EQ(view.FirstFrame(), 0);
    view.SetWidth(500);
    EXPECT_DOUBLE_EQ(view.FramesPerPixel(), 4) << "a narrower strip keeps the zoom";
    view.Reset(100000, 1000);
    // Here the zoom has to change: 500 pixels at the old 100 frames each would show half of the
    // file.
    view.SetWidth(500);
    EXPECT_TRUE(view.ShowsWholeFile()) << "and the whole file stays whole";
}

// The cues a plain scan finds reaching into [first, end).
std::set<size_t> ScanIn(CueSequence cues, int64_t first, int64_t end)
{
    std::set<size_t> found;
    for (size_t i = 0; i < cues.size(); ++i) {
        const int64_t begin = cues[i].Begin;
        // A negative length counts as a point. The sum is made in 64 bits, so a late begin with a
        // long range cannot overflow.
        const int64_t stop = begin + std::max(cues[i].Length, 0);
        // A point counts when it lies in the window, a range also when it began earlier and is
        // still running. The stop is exclusive: a cue at 100 with length 50 is found from 149 on
        // but not from 150 on.
        if ((begin >= first && begin < end) || (begin < first && stop > first)) found.insert(i);
    }
    return found;
}

TEST(CuePositionIndex, FindsWhatAPlainScanFindsInAnyOrder)
{
    std::mt19937 random(7);
    for (const bool sorted : {true, false}) {
        SCOPED_TRACE(sorted ? "list in order" : "list out of order");
        std::vector<CUEARRAY> cues(400);
        for (CUEARRAY& cue : cues) {
            cue.Begin = static_cast<int32_t>(random() % 100000);
            // Every third a range, a few of them long.
            cue.Length = random() % 3 == 0 ? static_cast<int32_t>(random() % (random() % 10 == 0 ? 60000 : 800)) : 0;
        }
        if (sorted) std::sort(cues.begin(), cues.end(), [](auto& a, auto& b) { return a.Begin < b.Begin; });
        CuePositionIndex index;
        for (int query = 0; query < 200; ++query) {
            const int64_t first = random() % 100000;
            // The added 1 keeps the window from being empty.
            const int64_t end = first + random() % 5000 + 1;
            std::set<size_t> found;
            // The insertion reports false for a cue already found, so a cue visited twice fails
            // here although the sets would still match.
            index.ForEachIn(cues, first, end, [&found](size_t cue) { EXPECT_TRUE(found.insert(cue).second); });
            ASSERT_EQ(found, ScanIn(cues, first, end)) << "[" << first << ", " << end << ")";
        }
        // The places walk the cues in order of begin, each cue once.
        std::set<size_t> walked;
        for (size_t place = 0; place < cues.size(); ++place) {
            const size_t cue = index.CueAtPlace(cues, place);
            // PlaceOf and CueAtPlace must undo each other, in a list out of order too, where place
            // and list index differ.
            EXPECT_EQ(index.PlaceOf(cues, cue), place);
            walked.insert(cue);
            // Cues may share a begin, so neighbours need not differ.
            if (place > 0) EXPECT_LE(cues[index.CueAtPlace(cues, place - 1)].Begin, cues[cue].Begin);
        }
        EXPECT_EQ(walked.size(), cues.size());
        // A change of the list reaches the index once it is told.
        cues[0].Begin = 99999, cues[0].Length = 0;
        // The index is given the same vector, with the same number of cues, as before; this call
        // is what tells it of the change.
        index.Invalidate();
        std::set<size_t> found;
        index.ForEachIn(cues, 99990, 100000, [&found](size_t cue) { found.insert(cue); });
        EXPECT_EQ(found, ScanIn(cues, 99990, 100000));
    }
}

class LaneDrawingTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 120;

    QImage Draw(const WaveformScene& scene)
    {
        QImage image(kWidth, kHeight, QImage::Format_RGB32);
        // A new QImage holds undefined pixels, so it is filled before anything is compared.
        image.fill(Qt::white);
        QPainter painter(&image);
        // Kept in the fixture because InkAbove reads it; Draw therefore has to come first.
        layout = LayOutWaveform(image.rect(), painter.fontMetrics());
        PaintWaveform(painter, scene, layout);
        return image;
    }
    // Pixels of column x between the y of `fromValue` and the lane's middle
    // that are not the background.
    int InkAbove(const QImage& image, int x, double fromValue) const
    {
        const QRect& wave = layout.Wave;
        const int middle = wave.top() + wave.height() / 2;
        // Full scale lies one pixel inside the lane: with a lane 81 pixels high, 0.5 is 19 pixels
        // above the middle.
        const int top = middle - static_cast<int>(fromValue * (wave.height() / 2.0 - 1));
        int ink = 0;
        // Stops short of the middle, so a line drawn there is not counted. The colour must equal
        // the lane's background as painted, or empty columns would count as ink.
        for (int y = top; y < middle - 1; ++y) ink += image.pixel(x, y) != QColor(0xf7, 0xf9, 0xfc).rgb();
        return ink;
    }
    WaveformLayout layout;
};

TEST_F(LaneDrawingTest, ColumnsShowTheSummaryAndOnlyThePartDone)
{
    // 4096 frames: the first 2048 swing between -0.8 and 0.8, then silence;
    // 64 frames a column.
    std::vector<float> loud(2048, 0.8f), quiet(2048, 0.0f);
    // Every other sample is negative, so each column of 64 frames holds both peaks.
    for (size_t i = 1; i < loud.size(); i += 2) loud[i] = -0.8f;
    PeakSummary half(1, 4096), whole(1, 4096);
    half.AddFrames(loud.data(), loud.size());
    whole.AddFrames(loud.data(), loud.size());
    whole.AddFrames(quiet.data(), quiet.size());
    for (const PeakSummary* summary : {&half, &whole}) {
        SCOPED_TRACE(summary == &half ? "half done" : "all done");
        WaveformScene scene;
        scene.Summary = summary;
        scene.FileRate = 1000;
        scene.Viewport.Reset(4096, kWidth);
        const QImage image = Draw(scene);
        // Column 5 covers frames 320 to 383, in the loud half that both summaries have.
        EXPECT_GT(InkAbove(image, 5, 0.7), 0) << "loud part drawn to 0.8";
        // Equal counts from 0.95 and from 0.82 mean that there is no ink between the two heights.
        EXPECT_EQ(InkAbove(image, 5, 0.95), InkAbove(image, 5, 0.82)) << "and no higher";
        // Column 45 covers frames 2880 to 2943, which are silent in one summary and not yet added
        // to the other.
        EXPECT_EQ(InkAbove(image, 45, 0.7), 0) << "silence, or nothing done yet";
    }
}

TEST_F(LaneDrawingTest, PastOneFramePerPixelALineJoinsTheSamples)
{
    // Frames alternate between +0.5 and -0.5; 16 pixels a frame.
    PeakSummary summary(1, 8);
    const std::vector<float> frames{0.5f, -0.5f, 0.5f, -0.5f, 0.5f, -0.5f, 0.5f, -0.5f};
    summary.AddFrames(frames.data(), frames.size());
    SampleWindow samples{0, 8, 1, frames};
    WaveformScene scene;
    scene.Summary = &summary;
    scene.Samples = &samples;
    scene.FileRate = 1000;
    scene.Viewport.Reset(8, kWidth);
    // The whole file has 8 frames on 64 pixels, 1/8 frame per pixel, so the factor comes to 1/2.
    // The anchor at 0 keeps frame 0 at the left edge.
    scene.Viewport.Zoom(1.0 / 16 / scene.Viewport.FramesPerPixel(), 0);
    ASSERT_DOUBLE_EQ(scene.Viewport.FramesPerPixel(), 1.0 / 16);
    const QImage image = Draw(scene);
    // Frame 0 takes pixels 0 to 15 and is drawn at its middle, 8. The difference of the two counts
    // is the ink between the heights 0.56 and 0.45.
    EXPECT_GT(InkAbove(image, 8, 0.56) - InkAbove(image, 8, 0.45), 0) << "frame 0 at +0.5";
    // A column drawn from the summary would fill the whole swing; a line through the samples
    // leaves this part empty.
    EXPECT_EQ(InkAbove(image, 8, 0.3), 0) << "and nothing below it";
    EXPECT_EQ(InkAbove(image, 24, 0.1), 0) << "frame 1 below the middle";
    // Pixel 14 lies 6/16 of the way from frame 0 at 8 to frame 1 at 24, where the line has fallen
    // from 0.5 to about 0.125.
    EXPECT_GT(InkAbove(image, 14, 0.3), 0) << "the line falls from frame 0 to frame 1";
}

// Cues over a summary of loud audio, 400 pixels wide: how many pixels of
// the lanes, of the ruler's foot and of the band under the ruler the cues
// changed, against the same picture without cues.
constexpr int kDenseFrames = 400000;

class CueDensityTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 160;
    static constexpr int kFrames = kDenseFrames;

    struct Changed {
        int lanes = 0;
        int laneColumns = 0;
        int rulerFoot = 0;
        int band = 0;
    };

    CueDensityTest() : summary(1, kFrames)
    {
        std::vector<float> loud(kFrames);
        // Loud audio in all columns gives the lanes a picture that cue marks would visibly change.
        for (size_t i = 0; i < loud.size(); ++i) loud[i] = i % 2 ? -0.8f : 0.8f;
        summary.AddFrames(loud.data(), loud.size());
    }

    QImage Draw(std::optional<CueSequence> cues, int32_t selected)
    {
        WaveformScene scene;
        scene.Summary = &summary;
        scene.FileRate = 1000;
        // The same rate as the file's, so a cue's begin is also its frame in the file.
        scene.ListRate = 1000;
        scene.Viewport.Reset(kFrames, kWidth);
        scene.Cues = cues;
        scene.Positions = &positions;
        scene.SelectedCue = selected;
        scene.Time = TimeFormat::From(DISPLAYFORMAT{});
        // Compare and the tests draw several lists with this one index, so it has to forget the
        // last one before painting.
        positions.Invalidate();
        QImage image(kWidth, kHeight, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        layout = LayOutWaveform(image.rect(), painter.fontMetrics());
        PaintWaveform(painter, scene, layout);
        return image;
    }

    Changed Compare(CueSequence cues, int32_t selected, int skipColumn = -1)
    {
        // Both pictures have the same size, audio and view, so a pixel that differs comes from the
        // cues.
        const QImage bare = Draw(std::nullopt, -1);
        const QImage marked = Draw(cues, selected);
        Changed changed;
        const auto differs = [&](int x, int y) { return bare.pixel(x, y) != marked.pixel(x, y); };
        for (int x = 0; x < kWidth; ++x) {
            // The selected cue's line, and its label to the right.
            const bool skipped = skipColumn >= 0 && x >= skipColumn - 2 && x <= skipColumn + 60;
            int inColumn = 0;
            for (int y = layout.Wave.top(); y <= layout.Wave.bottom(); ++y) inColumn += !skipped && differs(x, y);
            changed.lanes += inColumn;
            changed.laneColumns += inColumn > 0;
            changed.rulerFoot += differs(x, layout.Ruler.bottom() - 1);
            changed.band += differs(x, layout.CueBand.center().y());
        }
        return changed;
    }

    PeakSummary summary;
    CuePositionIndex positions;
    WaveformLayout layout;
};

std::vector<CUEARRAY> EvenCues(int count, int32_t length)
{
    std::vector<CUEARRAY> cues(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // The product needs 64 bits: the last of 100,000 cues gives 99,999 * 400,000, about 40
        // billion, before the division.
        cues[static_cast<size_t>(i)].Begin = static_cast<int32_t>(int64_t{i} * kDenseFrames / count);
        cues[static_cast<size_t>(i)].Length = length;
    }
    return cues;
}

TEST_F(CueDensityTest, DenseCuesLeaveTheLanesToTheAudioAndShowOnTheRulerAndInTheBand)
{
    struct Case {
        const char* name;
        int count;
        int32_t length;
    };
    // One pixel covers 1000 frames, so the points come at 2.5 and 250 to a pixel. The ranges start
    // 400 frames apart and fill half of each gap.
    const Case cases[] = {
        {"a thousand points", 1000, 0},
        {"a hundred thousand points", 100000, 0},
        {"a thousand ranges", 1000, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<CUEARRAY> cues = EvenCues(c.count, c.length);
        const Changed none = Compare(cues, -1);
        EXPECT_EQ(none.lanes, 0) << "the lanes show the audio alone";
        EXPECT_GT(none.rulerFoot, kWidth / 2) << "ticks on the ruler";
        EXPECT_GT(none.band, kWidth / 2) << "and the band";

        // The selected cue is drawn in full over the lanes, and only it.
        const int32_t selected = c.count / 2;
        // The middle cue begins at frame 200,000 whatever the count, which is pixel 200; Compare
        // then leaves out columns 198 to 260.
        const int x = static_cast<int>(int64_t{cues[static_cast<size_t>(selected)].Begin} * kWidth / kFrames);
        // One line down the lanes is enough to pass half their height, since without a selection
        // nothing in them changed.
        EXPECT_GT(Compare(cues, selected).lanes, layout.Wave.height() / 2);
        EXPECT_EQ(Compare(cues, selected, x).lanes, 0) << "nothing beside it and its label";
    }
}

TEST_F(CueDensityTest, AFewCuesAreStillDrawnOverTheLanes)
{
    // Twenty cues stand 20,000 frames or 20 pixels apart, so each line has a column of its own.
    const std::vector<CUEARRAY> cues = EvenCues(20, 0);
    const Changed changed = Compare(cues, -1);
    EXPECT_GE(changed.laneColumns, 20) << "each point's line";
    EXPECT_GT(changed.band, 0);
}

// At every zoom down to the samples the ruler's times differ from each
// other, and they keep the display format's decimals while those suffice.
TEST(WaveformRuler, TimesDifferAtEveryZoom)
{
    struct Case {
        double framesPerPixel;
        // Null where a pixel is shorter than a millisecond and the times may need more decimals
        // than the display format gives.
        const char* firstTimeShape;  // digits as 9
    };
    const Case cases[] = {
        {4410, "9:99.999"},
        {44.1, "9:99.999"},
        {1, nullptr},
        {WaveformViewport::kMinFramesPerPixel, nullptr},
    };
    // Nothing is painted on it; it only lends its rectangle to RulerTicks.
    const QImage canvas(800, 40, QImage::Format_RGB32);
    const QFontMetrics metrics(QFont{});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.framesPerPixel);
        WaveformScene scene;
        scene.FileRate = 44100;
        scene.Time = TimeFormat::From(DISPLAYFORMAT{});
        scene.Viewport.Reset(int64_t{100} * 44100, 800);
        // The whole 100 seconds come to 5512.5 frames per pixel, so the first case zooms by 0.8.
        // Dividing by the present value makes each case's number the resulting zoom.
        scene.Viewport.Zoom(c.framesPerPixel / scene.Viewport.FramesPerPixel(), 0);
        scene.Viewport.PlaceFrameAt(80.242 * 44100, 400);
        std::vector<QString> times;
        for (const RulerTick& tick : RulerTicks(scene, canvas.rect(), metrics))
            if (!tick.Text.isEmpty()) times.push_back(tick.Text);
        // With fewer than two times the loop below would compare nothing and pass.
        ASSERT_GE(times.size(), 2u);
        // Times grow along the ruler, so equal ones would stand side by side and comparing
        // neighbours is enough.
        for (size_t i = 1; i < times.size(); ++i)
            EXPECT_NE(times[i].toStdString(), times[i - 1].toStdString());
        if (c.firstTimeShape) {
            QString shape = times[0];
            for (QChar& ch : shape)
                if (ch.isDigit()) ch = QLatin1Char('9');
            EXPECT_EQ(shape.toStdString(), c.firstTimeShape);
        }
    }
}

}  // namespace
}  // namespace ms
