// A label recorded once and drawn for every copy must look exactly as the label painted
// directly at the same resolution, and must stay cheap: few batches, no pictures where the
// label has none.
#include "barcode/core/vnTypes.h"
#include "render/DisplayList.h"
#include "render/LabelRenderer.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vantu;
using document::LabelElement;
using document::LabelSet;

namespace {

// Resolution, in dots per inch, at which every label here is both recorded and painted.
constexpr double kDpi = 300;
const QSizeF kLabelMM(51, 34);

// New barcode element with symbology, value, rotation angle and stored geometry set.
LabelElement Barcode(int symbology, const QString& value, int angle, QRect stored)
{
    LabelElement b = document::NewBarcodeElement(QStringLiteral("BarCode1"), 2);
    b.symbology = symbology;
    b.value = value;
    b.angle = angle;
    b.SetGeometry(stored);
    return b;
}

LabelElement Text(const QString& text, QRect stored, bool border = false, bool transparent = false)
{
    LabelElement t = document::NewTextElement(QStringLiteral("Text1"), 2);
    t.text = text;
    t.border = border;
    t.transparent = transparent;
    t.SetGeometry(stored);
    return t;
}

// White image of the label at kDpi: 51 mm gives 602.36 dots and 34 mm 401.57, rounded up to 603 ×
// 402 so the partial last dot is inside.
QImage Blank()
{
    const QSizeF dots = kLabelMM * (kDpi / 25.4);
    QImage image(int(std::ceil(dots.width())), int(std::ceil(dots.height())), QImage::Format_RGB32);
    image.fill(Qt::white);
    // Fonts are laid out at the resolution the label prints at.
    image.setDotsPerMeterX(int(std::lround(kDpi / 0.0254)));
    // 300 / 0.0254 rounds to 11811 dots per metre on both axes.
    image.setDotsPerMeterY(int(std::lround(kDpi / 0.0254)));
    return image;
}

QImage Direct(const LabelSet& set)
{
    QImage image = Blank();
    QPainter painter(&image);
    // The clip is the label's exact size in dots, so anything past the label's edge is cut off.
    painter.setClipRect(QRectF(QPointF(0, 0), kLabelMM * (kDpi / 25.4)));
    render::PaintSetAt(painter, set, kDpi);
    return image;
}

// Draws the recorded list on an identical blank image; no clip is set, so what is cut at the edge
// here rests on the list alone.
QImage Replayed(const render::LabelDisplayList& list)
{
    QImage image = Blank();
    QPainter painter(&image);
    list.Draw(painter);
    return image;
}

// Counts pixels that differ exactly; both images come from Blank, so they have the same size.
int DifferentPixels(const QImage& a, const QImage& b)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

struct Row {
    const char* what;
    std::vector<LabelElement> elements;
};

} // namespace

TEST(DisplayList, DrawsWhatTheRendererDraws)
{
    // Rows cover each quarter turn, linear and matrix codes, Latin and Persian text, a border, a
    // text drawn over a barcode, and a barcode running past the label.
    const std::vector<Row> rows = {
        {"Code 128",
         {Barcode(barcode::bcCode128, QStringLiteral("VANTU-12345"), 0, {20, 20, 300, 120})}},
        {"Code 128 at 90",
         {Barcode(barcode::bcCode128, QStringLiteral("VANTU-12345"), 90, {20, 20, 120, 240})}},
        {"Code 128 at 180",
         {Barcode(barcode::bcCode128, QStringLiteral("VANTU-12345"), 180, {20, 20, 300, 120})}},
        {"Code 128 at 270",
         {Barcode(barcode::bcCode128, QStringLiteral("VANTU-12345"), 270, {20, 20, 120, 240})}},
        {"EAN-13",
         {Barcode(barcode::bcEan13, QStringLiteral("9771210107001"), 0, {10, 10, 260, 140})}},
        {"ITF", {Barcode(barcode::bcITF, QStringLiteral("12345678901231"), 0, {10, 10, 330, 140})}},
        {"QR Code",
         {Barcode(barcode::bcQRCode, QStringLiteral("WWW.EXAMPLE.ORG"), 0, {10, 10, 160, 160})}},
        {"Data Matrix",
         {Barcode(barcode::bcDataMatrix, QStringLiteral("VANTU 2026"), 0, {10, 10, 120, 120})}},
        {"Latin text", {Text(QStringLiteral("Vantu label 42"), {10, 10, 300, 60})}},
        {"Persian text", {Text(QStringLiteral("برچسب وانتو ۱۲۳"), {10, 10, 300, 60})}},
        {"text with border", {Text(QStringLiteral("Framed"), {10, 10, 200, 60}, true)}},
        {"text over a barcode",
         {Barcode(barcode::bcCode128, QStringLiteral("STACKED"), 0, {10, 10, 300, 120}),
          Text(QStringLiteral("on top"), {60, 40, 120, 40})}},
        {"barcode past the label's edge",
         {Barcode(barcode::bcCode128, QStringLiteral("EDGE"), 0, {300, 200, 300, 120})}},
    };
    for (const Row& row : rows) {
        LabelSet set;
        set.elements = row.elements;
        // Recorded once at label size and resolution; the same set is then painted directly for
        // comparison.
        const render::LabelDisplayList list = render::RecordSet(set, kLabelMM, kDpi);
        const QImage direct = Direct(set);
        const QImage replayed = Replayed(list);
        // Zero differing pixels: the replay must match bit for bit, with no tolerance.
        EXPECT_EQ(DifferentPixels(direct, replayed), 0) << row.what;

        // None of these rows has a picture, so the list must hold no image.
        EXPECT_FALSE(list.HasImages()) << row.what;
    }
}

TEST(DisplayList, ModulesAreMergedIntoFewBatches)
{
    struct Case {
        const char* what;
        LabelElement element;
        int maxRects; // after merging
    };
    // Upper bounds: 20 rectangles for the Code 128 bars and 2 × 21 × 21 / 3 = 294 for the QR
    // modules.
    const std::vector<Case> cases = {
        // 11 + 11 + 11 + 13 + 2 modules' worth of bars: one rectangle per bar.
        {"Code 128 bars", Barcode(barcode::bcCode128, QStringLiteral("AB"), 0, {10, 10, 300, 100}),
         20},
        {"QR Code modules",
         Barcode(barcode::bcQRCode, QStringLiteral("WWW.EXAMPLE.ORG"), 0, {10, 10, 160, 160}),
         2 * 21 * 21 / 3},
    };
    for (const Case& c : cases) {
        LabelSet set;
        set.elements = {c.element};
        const render::LabelDisplayList list = render::RecordSet(set, kLabelMM, kDpi);
        EXPECT_LE(list.RectCount(), c.maxRects) << c.what;
        // Dark and light modules never overlap: one batch per colour.
        EXPECT_LE(list.BatchCount(), 2) << c.what;
    }
}

TEST(DisplayList, APictureIsKeptAsTheSameImage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.png"));
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(path));
    // The freshly written file is loaded into the shared store before either recording.
    render::PictureStore::Shared().Reload(path);
    LabelElement p = document::NewPictureElement(QStringLiteral("Picture1"), path);
    p.SetGeometry({10, 10, 80, 60});
    LabelSet set;
    set.elements = {p};
    // Two separate recordings of the same set.
    const render::LabelDisplayList a = render::RecordSet(set, kLabelMM, kDpi);
    const render::LabelDisplayList b = render::RecordSet(set, kLabelMM, kDpi);
    ASSERT_TRUE(a.HasImages());
    // Cache key of the first image op, or 0 when the list has none.
    const auto image = [](const render::LabelDisplayList& l) {
        for (const auto& op : l.Ops())
            if (op.kind == render::LabelDisplayList::OpKind::Image)
                return op.image.cacheKey();
        return qint64(0);
    };
    // A PDF writer stores an image once per cache key.
    EXPECT_EQ(image(a), image(b));
    // With a picture, replay still matches direct painting pixel for pixel.
    EXPECT_EQ(DifferentPixels(Direct(set), Replayed(a)), 0);
}
