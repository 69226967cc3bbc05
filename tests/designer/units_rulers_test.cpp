// Millimetre/pixel conversions and the ruler's ticks and labels.
#include "designer/PixelMMConverter.h"
#include "designer/Ruler_UNT.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace vantu::designer;

namespace {

// Fixed screen scale so that figures do not depend on the machine.
class ScaleGuard {
public:
    // Saves the global pixels-per-millimetre values, sets the given ones and puts the saved values
    // back on destruction, so each test or row sees fixed figures and later tests see the earlier
    // values again.
    ScaleGuard(float h, float w) : h_(ScreenScale::PixelsPerMM_H), w_(ScreenScale::PixelsPerMM_W)
    {
        ScreenScale::PixelsPerMM_H = h;
        ScreenScale::PixelsPerMM_W = w;
    }
    ~ScaleGuard()
    {
        ScreenScale::PixelsPerMM_H = h_;
        ScreenScale::PixelsPerMM_W = w_;
    }

private:
    float h_, w_;
};

// One conversion case: the two scales, a length in millimetres with its zoom, and the expected
// pixel counts on each axis.
struct MMRow {
    const char* name;
    float ppmH, ppmW;
    int mm, zoom;
    int pxH, pxW;
};

TEST(Units, MillimetresToPixelsTruncateBeforeTheZoom)
{
    const MMRow rows[] = {
        {"96 dpi, zoom 2", 3.7795276f, 3.7795276f, 51, 2, 192 * 2, 192 * 2},
        {"96 dpi, zoom 1", 3.7795276f, 3.7795276f, 34, 1, 128, 128},
        {"uneven axes, zoom 4", 4.5f, 3.3f, 3, 4, 13 * 4, 9 * 4},
        {"zero", 3.78f, 3.78f, 0, 2, 0, 0},
    };
    for (const MMRow& r : rows) {
        // One guard per row, so each row's scale is undone before the next row sets its own.
        ScaleGuard scale(r.ppmH, r.ppmW);
        EXPECT_EQ(MM2Pixel_H(r.mm, r.zoom), r.pxH) << r.name;
        EXPECT_EQ(MM2Pixel_W(r.mm, r.zoom), r.pxW) << r.name;
    }
}

// The pixel count is divided by the zoom and truncated, then divided by the scale and truncated
// again: 39 px at zoom 2 gives 19, then 19 / 4 = 4 and 19 / 3 = 6. Truncation goes toward zero, so
// −1 px reads 0.
TEST(Units, DisplayedMillimetresTruncateTwice)
{
    ScaleGuard scale(4.0f, 3.0f);
    const struct {
        int px, zoom, mmH, mmW;
    } rows[] = {
        {0, 2, 0, 0}, {-1, 1, 0, 0}, {7, 1, 1, 2}, {39, 2, 4, 6}, {40, 2, 5, 6}, {79, 1, 19, 26},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(DisplayedMM_H(r.px, r.zoom), r.mmH) << r.px << " px at zoom " << r.zoom;
        EXPECT_EQ(DisplayedMM_W(r.px, r.zoom), r.mmW) << r.px << " px at zoom " << r.zoom;
    }
}

// Keeps only the ticks that carry a label, in their order.
std::vector<RulerTick> Labels(const std::vector<RulerTick>& ticks)
{
    std::vector<RulerTick> out;
    for (const RulerTick& t : ticks) {
        if (t.label)
            out.push_back(t);
    }
    return out;
}

// At every zoom the first label sits on unit 10 and its text is the unit divided by the zoom, 10 /
// 2 = 5, 10 / 1 = 10 and 10 / 4 = 2.5, with the next label reading twice the first.
TEST(Ruler, FirstLabelReadsFiveAtZoomTwoAndTenAtZoomOne)
{
    ScaleGuard scale(4.0f, 4.0f);
    for (const auto& [zoom, first, second] :
         {std::tuple{2, "5", "10"}, std::tuple{1, "10", "20"}, std::tuple{4, "2.5", "5"}}) {
        // A fresh ruler for each zoom, so no earlier setting carries over.
        TRuler ruler;
        ruler.SetZoom(zoom);
        ruler.SetWidth(200);
        ruler.SetHeight(200);
        for (const auto& ticks : {ruler.HorizontalTicks(), ruler.VerticalTicks()}) {
            const auto labels = Labels(ticks);
            ASSERT_GE(labels.size(), 2u) << "zoom " << zoom;
            EXPECT_EQ(labels[0].unit, 10) << "zoom " << zoom;
            EXPECT_EQ(ruler.LabelText(labels[0].unit), first) << "zoom " << zoom;
            EXPECT_EQ(ruler.LabelText(labels[1].unit), second) << "zoom " << zoom;
        }
    }
}

TEST(Ruler, EachMillimetreIsMarkedOnceAndZeroNever)
{
    ScaleGuard scale(4.0f, 4.0f);
    TRuler ruler;
    ruler.SetZoom(2);
    ruler.SetWidth(400);
    ruler.SetHeight(400);
    const auto h = ruler.HorizontalTicks();
    // Horizontal: pixel p marks trunc((p - 1) / 4); the first mark is millimetre 1 at p = 5,
    // drawn one border pixel to the left.
    ASSERT_FALSE(h.empty());
    EXPECT_EQ(h.front().unit, 1);
    EXPECT_EQ(h.front().pos, 4);
    const auto v = ruler.VerticalTicks();
    // Vertical: row p marks trunc(p / 4); millimetre 1 at p = 4.
    EXPECT_EQ(v.front().unit, 1);
    // Like the horizontal mark, the vertical one is drawn one pixel before its row, 4 − 1 = 3.
    EXPECT_EQ(v.front().pos, 3);
    for (const auto& ticks : {h, v}) {
        for (std::size_t i = 0; i < ticks.size(); ++i) {
            // Units run 1, 2, 3 and on with no gap or repeat, which is what marks each millimetre
            // exactly once.
            EXPECT_EQ(ticks[i].unit, int(i) + 1);
            // Odd millimetres get no tick; even ones by their size class.
            const int m = ticks[i].unit;
            // Divisors are tried from the largest down, so 100 gets 4 though it is also a multiple
            // of 50 and 10; 50 gets 3, 30 gets 2 and 4 gets 1.
            const int reach = m % 100 == 0  ? 4
                              : m % 50 == 0 ? 3
                              : m % 10 == 0 ? 2
                              : m % 2 == 0  ? 1
                                            : 0;
            EXPECT_EQ(ticks[i].reach, reach) << "mm " << m;
        }
    }
}

// Ruler unit 0 labels only multiples of 50, so a width of 120 at zoom 1 leaves exactly 50 and 100.
TEST(Ruler, PixelUnitLabelsOnlyFiftiesAndHundreds)
{
    TRuler ruler;
    ruler.SetRulerUnit(0);
    ruler.SetZoom(1);
    ruler.SetWidth(120);
    const auto labels = Labels(ruler.HorizontalTicks());
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].unit, 50);
    EXPECT_EQ(labels[1].unit, 100);
}

TEST(Ruler, PanelDrawsWhiteTicksOnDarkGrey)
{
    ScaleGuard scale(4.0f, 4.0f);
    TRulerPanel panel(tpBottom, [] { return 2; });
    panel.resize(300, 30);
    QImage image(panel.size(), QImage::Format_ARGB32);
    panel.render(&image);
    // Row 2, far from the bottom edge where the ticks hang, must still show the panel's background
    // colour.
    EXPECT_EQ(image.pixelColor(150, 2), TRulerPanel::BackgroundColor());
    // The 10 mm tick hangs 8 pixels up from the bottom edge at x = 41 - 1.
    EXPECT_EQ(image.pixelColor(40, 25), QColor(Qt::white));
    // Row 27 lies three pixels above the bottom of the 30 high panel; more than 20 white pixels
    // across the 300 columns shows ticks drawn along the width, not one stray mark.
    int white = 0;
    for (int x = 0; x < image.width(); ++x)
        white += image.pixelColor(x, 27) == QColor(Qt::white);
    EXPECT_GT(white, 20);
}

} // namespace
