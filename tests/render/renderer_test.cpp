// The label renderer on its own: texts, pictures and whole sets drawn from the model.
#include "render/LabelRenderer.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vantu;
using document::LabelElement;

namespace {

// One element drawn into a box of its own size over magenta, so that what it leaves
// untouched shows.
QImage Render(const LabelElement& e, double points = 10.5)
{
    // The image is exactly the element's width × height, and the magenta fill stays wherever
    // PaintElement draws nothing.
    QImage image(e.width, e.height, QImage::Format_ARGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    render::PaintElement(painter, e, QRect(0, 0, e.width, e.height), points);
    return image;
}

// The bounding box of the pixels that are darker than mid grey.
QRect InkBox(const QImage& image)
{
    // Starts as a null rectangle, so an image with no ink returns an invalid box, which tests
    // check with isValid.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Below 100, stricter than mid grey: magenta's qGray is (11 × 255 + 5 × 255) / 32 =
            // 127, so the untouched background never counts as ink.
            if (qGray(image.pixel(x, y)) < 100)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

LabelElement MakeText(const QString& text, int angle)
{
    // 120 × 120 text element, black DejaVu Sans on white; alignments keep their defaults.
    LabelElement t;
    t.kind = document::ElementKind::Text;
    t.width = t.height = 120;
    t.font.font = QFont(QStringLiteral("DejaVu Sans"));
    t.font.color = document::clBlack;
    t.text = text;
    t.angle = angle;
    t.backColor = document::clWhite;
    return t;
}

TEST(TextRendering, TurnsItsTextByQuarterTurns)
{
    // A one-line text is wide at 0 and 180 degrees, tall at 90 and 270.
    for (int angle : {0, 90, 180, 270}) {
        const QRect ink = InkBox(Render(MakeText(QStringLiteral("MMMMMMMM"), angle)));
        ASSERT_TRUE(ink.isValid()) << angle;
        // Along the line the ink must be over three times as long as across it.
        if (angle % 180 == 0)
            EXPECT_GT(ink.width(), ink.height() * 3) << angle;
        else
            EXPECT_GT(ink.height(), ink.width() * 3) << angle;
    }
}

TEST(TextRendering, AlignsBothWays)
{
    // Alignments as documents store them: 0 left, 1 right, 2 centre; 0 top, 1 bottom, 2 middle.
    const struct {
        const char* name;
        int h;
        int v;
        bool left, top, right, bottom; // which edges the ink hugs
    } rows[] = {
        {"left top", 0, 0, true, true, false, false},
        {"right bottom", 1, 1, false, false, true, true},
        {"centre middle", 2, 2, false, false, false, false},
    };
    for (const auto& r : rows) {
        LabelElement t = MakeText(QStringLiteral("Ab"), 0);
        t.hAlignment = r.h;
        t.vAlignment = r.v;
        const QRect ink = InkBox(Render(t));
        // Hugging an edge means the ink comes within 10 pixels of it in the 120-pixel box: left or
        // top below 10, right or bottom above 110.
        EXPECT_EQ(ink.left() < 10, r.left) << r.name;
        EXPECT_EQ(ink.top() < 10, r.top) << r.name;
        EXPECT_EQ(ink.right() > 110, r.right) << r.name;
        EXPECT_EQ(ink.bottom() > 110, r.bottom) << r.name;
    }
}

TEST(TextRendering, WrapsWordsInItsBox)
{
    const QRect wrapped =
        InkBox(Render(MakeText(QStringLiteral("one two three four five six"), 0)));
    const QRect single = InkBox(Render(MakeText(QStringLiteral("one"), 0)));
    // Six words in 120 pixels wrap, so the ink is taller than two single-line heights.
    EXPECT_GT(wrapped.height(), single.height() * 2);
}

TEST(TextRendering, BorderBackgroundAndTransparency)
{
    // Empty text, so only background and border paint.
    LabelElement t = MakeText(QString(), 0);
    t.backColor = document::FromQColor(Qt::yellow);
    QImage image = Render(t);
    EXPECT_EQ(image.pixelColor(60, 60), QColor(Qt::yellow));
    // The corner is yellow too: the background fills the box to its edge.
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::yellow));
    t.border = true;
    t.borderColor = document::FromQColor(Qt::blue);
    image = Render(t);
    // The border lies on the outermost pixels, left edge and bottom-right corner, while the inside
    // stays yellow.
    EXPECT_EQ(image.pixelColor(0, 60), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(119, 119), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(60, 60), QColor(Qt::yellow));
    t.transparent = true;
    image = Render(t);
    // Transparent leaves the background unpainted, so the magenta fill shows.
    EXPECT_EQ(image.pixelColor(60, 60), QColor(Qt::magenta));
}

TEST(TextRendering, PointsAreOneSizeOnEveryDevice)
{
    // The same text at twice the resolution is twice as tall: a point is 1/72 inch at 96
    // pixels per inch on every device, whatever the device reports.
    LabelElement t = MakeText(QStringLiteral("Hg"), 0);
    // 12 points at the default image resolution.
    const QRect small = InkBox(Render(t, 12));
    QImage big(240, 240, QImage::Format_ARGB32);
    big.fill(Qt::white);
    // The image now reports three times the resolution; at 24 points the ink must still be only
    // twice as tall, within 3 pixels.
    big.setDotsPerMeterX(big.dotsPerMeterX() * 3);
    big.setDotsPerMeterY(big.dotsPerMeterY() * 3);
    {
        QPainter painter(&big);
        render::PaintElement(painter, t, QRect(0, 0, 240, 240), 24);
    }
    const QRect large = InkBox(big);
    EXPECT_NEAR(large.height(), small.height() * 2, 3);
}

LabelElement MakePicture(const QString& path)
{
    LabelElement p;
    p.kind = document::ElementKind::Picture;
    p.width = 80;
    p.height = 60;
    p.src = path;
    return p;
}

TEST(PictureRendering, StretchesItsPicture)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("red.png"));
    // A 4 × 2 source over an 80 × 60 box: pixels near opposite corners are both red, so the
    // picture fills the box without keeping its proportions.
    QImage red(4, 2, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(path));
    const QImage image = Render(MakePicture(path));
    EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(78, 58), QColor(Qt::red));
}

TEST(PictureRendering, UnreadableFileSaysWhyAndShowsTheMissingFileCaption)
{
    QTemporaryDir dir;
    const QString bad = dir.filePath(QStringLiteral("broken.jpg"));
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    f.close();
    QString error;
    // A store of its own, apart from the shared one.
    render::PictureStore store;
    // Reload fails and fills error, and the file's name appears in it.
    EXPECT_FALSE(store.Reload(bad, &error));
    EXPECT_TRUE(store.Picture(bad).isNull());
    EXPECT_TRUE(error.contains(QStringLiteral("broken.jpg"))) << error.toStdString();
    // A missing file fails as well, with a non-empty error.
    EXPECT_FALSE(store.Reload(dir.filePath(QStringLiteral("missing.png")), &error));
    EXPECT_FALSE(error.isEmpty());
    // White, with the caption's ink in the middle and nothing at the edges.
    const QImage image = Render(MakePicture(bad));
    // The corner stays white while the caption's ink is somewhere inside.
    EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::white));
    EXPECT_TRUE(InkBox(image).isValid()) << "the caption is drawn";
    EXPECT_EQ(render::MissingPictureCaption(), QStringLiteral("فایل در مسیر موجود نیست"));
}

TEST(SetRendering, OddStoredValuesShowTruncatedAtZoomOneAndWholeAtZoomTwo)
{
    LabelElement e = MakeText(QStringLiteral("x"), 0);
    e.SetGeometry(QRect(5, 9, 41, 31));
    e.font.font.setPointSize(25);
    // Stored values are at zoom 2: zoom 1 halves and truncates, 41 / 2 = 20 and 5 / 2 = 2, and
    // zoom 4 doubles.
    EXPECT_EQ(render::ViewGeometry(e, 1), QRect(2, 4, 20, 15));
    EXPECT_EQ(render::ViewGeometry(e, 2), QRect(5, 9, 41, 31));
    EXPECT_EQ(render::ViewGeometry(e, 4), QRect(10, 18, 82, 62));
    // Point sizes halve the same way, 25 to 12; StoredValue is the inverse, 11 at zoom 1 stored as
    // 22.
    EXPECT_EQ(render::ViewPointSize(25, 1), 12);
    EXPECT_EQ(render::StoredValue(11, 1), 22);
    EXPECT_EQ(render::StoredValue(11, 2), 11);
}

} // namespace

namespace {

// A Code 128 barcode element of a stored size, turned by `angle`.
LabelElement MakeCode128(int width, int height, int angle, const QString& value)
{
    LabelElement b = document::NewBarcodeElement(QStringLiteral("BarCode1"), 2);
    b.symbology = 8; // Code 128
    b.value = value;
    b.angle = angle;
    b.width = width;
    b.height = height;
    return b;
}

} // namespace

TEST(BarcodeTrouble, SaysWhyAndWidensAlongTheBarsOnly)
{
    // Twenty-six characters of Code 128: too long for 160 stored units along the bars at zoom 1,
    // short enough for 800.
    const QString value = QStringLiteral("ABCDEFGHIJKLMNOP0123456789");
    const struct {
        const char* what;
        LabelElement element;
        bool tooSmall; // at zoom 1, before the widening
        bool widthGrows;
        bool heightGrows;
    } rows[] = {
        {"fits", MakeCode128(800, 120, 0, value), false, false, false},
        {"narrow at 0", MakeCode128(160, 120, 0, value), true, true, false},
        {"narrow at 180", MakeCode128(160, 120, 180, value), true, true, false},
        {"short at 90", MakeCode128(120, 160, 90, value), true, false, true},
        {"short at 270", MakeCode128(120, 160, 270, value), true, false, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // Trouble is reported at zoom 1 only for the rows marked too small.
        const auto trouble = render::BarcodeTroubleAt(r.element, 1);
        ASSERT_EQ(trouble.has_value(), r.tooSmall);
        // FitBarcodeBox grows only the side along the bars: width at 0 and 180 degrees, height at
        // 90 and 270.
        const LabelElement fitted = render::FitBarcodeBox(r.element);
        EXPECT_EQ(fitted.width > r.element.width, r.widthGrows);
        EXPECT_EQ(fitted.height > r.element.height, r.heightGrows);
        // The grown width never passes 800 or the element's own width.
        EXPECT_LE(fitted.width, std::max(r.element.width, 800));
        if (!r.tooSmall)
            continue;
        EXPECT_TRUE(trouble->tooSmall);
        EXPECT_EQ(trouble->message, QStringLiteral("Rectangle for painting is very small."));
        // Fits at every zoom, and no smaller box along the bars would at zoom 1.
        for (const int zoom : {1, 2, 4})
            EXPECT_FALSE(render::BarcodeTroubleAt(fitted, zoom)) << zoom;
        // Taking 2 stored units, one pixel at zoom 1, off the grown side makes it too small again,
        // so the fit is the smallest.
        LabelElement smaller = fitted;
        (r.widthGrows ? smaller.width : smaller.height) -= 2;
        EXPECT_TRUE(render::BarcodeTroubleAt(smaller, 1));
        // The text names the side and the size the box needs at the zoom asked about.
        const QString text = render::BarcodeTroubleText(r.element, *trouble, 1);
        EXPECT_TRUE(text.startsWith(QStringLiteral("کادر بارکد کوچک است"))) << text.toStdString();
        EXPECT_TRUE(text.endsWith(u'\n' + trouble->message)) << text.toStdString();
        EXPECT_TRUE(text.contains(r.widthGrows ? QStringLiteral("عرض") : QStringLiteral("ارتفاع")));
        // ViewValue turns the fitted stored size back into the zoom-1 number the text must name.
        const int needed = render::ViewValue(r.widthGrows ? fitted.width : fitted.height, 1);
        EXPECT_TRUE(text.contains(QString::number(needed))) << text.toStdString();
    }
}

TEST(BarcodeTrouble, AValueTheSymbologyRefusesIsNotASizeMatter)
{
    LabelElement ean = document::NewBarcodeElement(QStringLiteral("BarCode1"), 2);
    // EAN-13 encodes digits only; the letters are refused by the symbology even in a box of 600 ×
    // 200.
    ean.symbology = 2; // EAN-13
    ean.value = QStringLiteral("ABC");
    ean.width = 600;
    ean.height = 200;
    const auto trouble = render::BarcodeTroubleAt(ean, 2);
    ASSERT_TRUE(trouble);
    // Refused, but not for size.
    EXPECT_FALSE(trouble->tooSmall);
    EXPECT_EQ(render::BarcodeTroubleText(ean, *trouble, 2),
              render::kBarcodeNotDrawnText.toString() + u'\n' + trouble->message)
        << "a Persian sentence before the engine's message";
    // With no size trouble the box is returned unchanged.
    EXPECT_EQ(render::FitBarcodeBox(ean), ean);
}
