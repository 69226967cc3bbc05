/*
 * Checks how the barcode engine and control behave when painted: defaults, setters and their
 * change callbacks, rotation geometry, error display modes, how bars and matrix modules land on
 * pixels, the direct image fill against QPainter, and clipboard copies. Most tests build an engine
 * with DesignerEngine, paint it with Paint into a white RGB32 image and inspect the result with
 * IsDark or CountPixels. Each test makes its own engine or control, so no state passes from one
 * test to the next.
 */
#include "barcode/control/vnBarcode.h"
#include "support/Decode.h"
#include "support/TestMain.h"

#include <QClipboard>
#include <QMimeData>
#include <QPainter>

#include <gtest/gtest.h>

using namespace vantu::barcode;

namespace {

// Exact colours of the red-cross error display; the failure test compares pixels against them with
// ==, so they must equal what the engine paints, not merely look alike.
const QColor kRed(0xFF, 0, 0);
const QColor kLightGreen(0xC0, 0xDC, 0xC0);

// An engine with the settings the designer gives every barcode element.
struct DesignerEngine {
    // Every test that uses this wrapper reaches the engine through this member.
    TvnBarcodeComponent engine;
    explicit DesignerEngine(TvnBarcodeSymbology s = bcEan13, const QString& value = {})
    {
        engine.SetOptions(kDesignerOptions);
        engine.ErrorInfo().SetMode(emPaintRedCross);
        // A fixed family and point size so that text measurement is the same in every test that
        // uses this wrapper.
        QFont f(QStringLiteral("Vantu"));
        f.setPointSize(12);
        engine.CaptionHuman().SetFont(f);
        engine.SetBarcodeSymbology(s);
        // The default argument is a null QString, so the value is left as the symbology change set
        // it; QString("") is empty but not null, so the failure tests do pass an empty code
        // through SetBarCode.
        if (!value.isNull())
            engine.SetBarCode(value);
    }
};

// The image is the box plus `margin` on each side, and the box starts at (margin, margin); with
// margin 0 the box fills the image exactly.
QImage Paint(TvnBarcodeComponent& engine, QSize size, int margin = 0)
{
    QImage img(size + QSize(2 * margin, 2 * margin), QImage::Format_RGB32);
    // A white start means any pixel the engine does not touch stays white, which
    // SilentModesDrawNothing counts on.
    img.fill(Qt::white);
    QPainter p(&img);
    engine.PaintBarCode(p, QRect(QPoint(margin, margin), size));
    return img;
}

bool IsDark(const QImage& img, int x, int y)
{
    // Gray below 128 counts as dark, so a coloured or blended pixel is judged by its brightness
    // alone.
    return qGray(img.pixel(x, y)) < 128;
}

int CountPixels(const QImage& img, QColor c)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixelColor(x, y) == c;
    return n;
}

TEST(EngineDefaults, NewControlShowsTheEan13Sample)
{
    TvnBarcode control;
    EXPECT_EQ(control.BarcodeSymbology(), bcEan13);
    EXPECT_EQ(control.BarCode(), QStringLiteral("9771210107001"));
    EXPECT_EQ(control.Options(), kDefaultOptions);
    EXPECT_EQ(control.height(), 80);
    EXPECT_EQ(control.width(), 160);
    // The image is rendered only so that the engine runs and sets its error code, which is checked
    // next.
    QImage img = control.ToImage();
    EXPECT_EQ(control.ErrorInfo().Code(), erOK) << control.ErrorInfo().Message().toStdString();
}

TEST(EngineSetters, SymbologyChangeTakesTheCompletedSampleOnce)
{
    TvnBarcodeComponent engine;
    int changes = 0;
    // The first switch to EAN-8 replaces the value with a completed sample and fires once;
    // switching to EAN-8 again must neither fire nor replace the "5555555" set in between.
    engine.OnChangeTypCode = [&] { ++changes; };
    engine.SetBarcodeSymbology(bcEan8);
    EXPECT_EQ(engine.BarCode(), QStringLiteral("12345670"));
    EXPECT_EQ(changes, 1);
    engine.SetBarCode(QStringLiteral("5555555"));
    const QString before = engine.BarCode();
    engine.SetBarcodeSymbology(bcEan8);
    EXPECT_EQ(engine.BarCode(), before);
    EXPECT_EQ(changes, 1);
}

TEST(EngineSetters, SymbologyChangeKeepsTheValueWhenAskedTo)
{
    TvnBarcodeComponent engine;
    // With this option the value stays the default EAN-13 sample even though the symbology is now
    // Code 128.
    engine.SetOptions(kDefaultOptions.with(boNoUpdateAfterSymbologyChange));
    engine.SetBarcodeSymbology(bcCode128);
    EXPECT_EQ(engine.BarCode(), QStringLiteral("9771210107001"));
}

TEST(EngineSetters, AngleIsNormalisedToQuarterTurns)
{
    const struct {
        int in, stored;
    } rows[] = {{0, 0}, {90, 90}, {180, 180}, {270, 270}, {450, 90}, {359, 270}, {89, 0}, {720, 0}};
    for (const auto& row : rows) {
        TvnBarcodeComponent engine;
        engine.SetAngle(row.in);
        EXPECT_EQ(engine.Angle(), row.stored) << "angle " << row.in;
    }
}

TEST(EngineSetters, EverySettingRepaintsOnlyWhenItChanges)
{
    TvnBarcodeComponent engine;
    int updates = 0;
    engine.OnUpdate = [&] { ++updates; };
    // These three calls set values the engine already has (angle 0, black lines, the same code),
    // so none fires OnUpdate; each of the five real changes below fires exactly once.
    engine.SetAngle(0);
    engine.SetLinesColor(Qt::black);
    engine.SetBarCode(engine.BarCode());
    EXPECT_EQ(updates, 0);
    engine.SetAngle(90);
    engine.SetLinesColor(Qt::blue);
    engine.CaptionHuman().SetMaxHeight(30);
    engine.Params().QRCode.SetEccLevel(QrEccLevelH);
    engine.ErrorInfo().SetMode(emSilent);
    EXPECT_EQ(updates, 5);
}

TEST(EngineGeometry, LogicalRectangleSwapsSidesAtQuarterTurns)
{
    const QRect r(0, 0, 200, 100);
    // At 0 and 180 degrees the rectangle is returned as is; at 90 and 270 its sides swap about the
    // same centre, so 200x100 becomes 100x200.
    EXPECT_EQ(TvnBarcodeComponent::LogicalRect(r, 0), r);
    EXPECT_EQ(TvnBarcodeComponent::LogicalRect(r, 180), r);
    for (int a : {90, 270}) {
        const QRect l = TvnBarcodeComponent::LogicalRect(r, a);
        EXPECT_EQ(l.width(), 100) << a;
        EXPECT_EQ(l.height(), 200) << a;
        EXPECT_EQ(l.center(), r.center()) << a;
    }
}

TEST(EngineGeometry, QuarterTurnIsCounterClockwiseOnScreen)
{
    // A point right of the centre ends up above it.
    const QPoint c(100, 50);
    // Screen y grows downward, so a point 10 pixels right of the centre goes to 10 pixels above it
    // at 90 degrees, i.e. counter-clockwise as seen.
    EXPECT_EQ(TvnBarcodeComponent::RotatePoint({110, 50}, c, 90), QPoint(100, 40));
    EXPECT_EQ(TvnBarcodeComponent::RotatePoint({110, 50}, c, 180), QPoint(90, 50));
    EXPECT_EQ(TvnBarcodeComponent::RotatePoint({110, 50}, c, 270), QPoint(100, 60));
}

TEST(EngineFailures, InvalidValuesPaintOnlyTheRedCross)
{
    const struct {
        const char* name;
        TvnBarcodeSymbology symbology;
        QString value;
        TvnBarcodeErrorCode code;
    } rows[] = {
        {"empty EAN-13", bcEan13, QString(""), erEmptyCode},
        {"letters in EAN-13", bcEan13, QStringLiteral("abc"), erBarcodeLengthInvalid},
        {"empty QR Code", bcQRCode, QString(""), erEmptyCode},
        {"not encoded by this engine", bcCode16K, QStringLiteral("123"), erErrorInBarCode},
        {"wrong UPC-A check digit", bcUPCA, QStringLiteral("036000291453"), erMustBe},
        {"unknown GS1 identifier", bcUccEan128, QStringLiteral("(19)123"), erGS1_AI_NotFound},
    };
    for (const auto& row : rows) {
        // Row values are never null QStrings, so SetBarCode is always applied, the empty ones
        // included.
        DesignerEngine d(row.symbology, row.value);
        const QImage img = Paint(d.engine, {200, 100});
        EXPECT_EQ(d.engine.ErrorInfo().Code(), row.code) << row.name;
        // Light green everywhere but the two red diagonals.
        EXPECT_EQ(img.pixelColor(0, 0), kRed) << row.name;
        EXPECT_EQ(img.pixelColor(100, 50), kRed) << row.name;
        EXPECT_EQ(img.pixelColor(150, 20), kLightGreen) << row.name;
        // No white and no black pixel means the cross background covers the whole box and no bar
        // was drawn.
        EXPECT_EQ(CountPixels(img, Qt::white), 0) << row.name;
        EXPECT_EQ(CountPixels(img, Qt::black), 0) << row.name;
    }
}

TEST(EngineFailures, StandardRaiseReachesTheCaller)
{
    TvnBarcodeComponent engine;
    // A null value is taken as an empty code; the symbology is left at its EAN-13 default, which
    // the message below names.
    engine.SetBarCode(QString());
    engine.ErrorInfo().SetMode(emStandardRaise);
    QImage img(100, 50, QImage::Format_RGB32);
    QPainter p(&img);
    try {
        // In emStandardRaise mode the failure leaves PaintBarCode as a BarcodeRaisedError whose
        // text joins the symbology name, its enum name and the error message.
        engine.PaintBarCode(p, img.rect());
        FAIL() << "no failure raised";
    } catch (const BarcodeRaisedError& e) {
        EXPECT_STREQ(e.what(), "EAN 13( bcEan13 ) : \n\nEmpty code.");
    }
}

TEST(EngineFailures, SilentModesDrawNothing)
{
    for (auto mode : {emSilent, emExtendedRaise, emHideIfEmpty, emHideOnError}) {
        TvnBarcodeComponent engine;
        engine.SetBarCode(QString());
        engine.ErrorInfo().SetMode(mode);
        const QImage img = Paint(engine, {120, 60});
        // 120*60 = 7200 white pixels: none of these modes paints anything, yet each still records
        // the error code.
        EXPECT_EQ(CountPixels(img, Qt::white), 120 * 60) << mode;
        EXPECT_EQ(engine.ErrorInfo().Code(), erEmptyCode);
    }
}

TEST(EngineFailures, ErrorDetailsAreResetByTheNextPaint)
{
    DesignerEngine d(bcEan13, QStringLiteral(""));
    Paint(d.engine, {200, 100});
    EXPECT_EQ(d.engine.ErrorInfo().Code(), erEmptyCode);
    d.engine.SetBarCode(QStringLiteral("9771210107001"));
    // A successful paint after a failed one must clear both the code and the message.
    Paint(d.engine, {200, 100});
    EXPECT_EQ(d.engine.ErrorInfo().Code(), erOK);
    EXPECT_TRUE(d.engine.ErrorInfo().Message().isEmpty());
}

TEST(LinearDrawing, TooNarrowBoxFailsWithSmallPaintBox)
{
    DesignerEngine d(bcCode128, QStringLiteral("ABCDEF"));
    ASSERT_EQ(d.engine.MinWidth(), 101);
    // 100 pixels is below the minimum width of 101.
    Paint(d.engine, {100, 60});
    EXPECT_EQ(d.engine.ErrorInfo().Code(), erSmallPaintBox);
    // The logical rectangle runs C.x - w/2 .. C.x + w/2, so an odd width loses a pixel.
    Paint(d.engine, {101, 60});
    EXPECT_EQ(d.engine.ErrorInfo().Code(), erSmallPaintBox);
    Paint(d.engine, {102, 60});
    EXPECT_EQ(d.engine.ErrorInfo().Code(), erOK);
}

TEST(LinearDrawing, ModulesAreStretchedOverTheWholeWidth)
{
    // 101 modules in 150 pixels: module i covers columns ceil((i-1)*150/101) .. ceil(i*150/101).
    DesignerEngine d(bcCode128, QStringLiteral("ABCDEF"));
    d.engine.CaptionHuman().SetVisible(false);
    const QImage img = Paint(d.engine, {150, 40});
    ASSERT_EQ(d.engine.ErrorInfo().Code(), erOK);
    const std::string modules = d.engine.Bars().front().Modules;
    ASSERT_EQ(modules.size(), 101u);
    int widths[3] = {0, 0, 0};
    for (int i = 1; i <= 101; ++i) {
        // Adding 100 (divisor minus one) turns the integer division into a ceiling: module 1
        // covers columns 0..1 (to = 250/101 = 2), module 2 covers column 2 only (to = 400/101 =
        // 3).
        const int from = (150 * (i - 1) + 100) / 101;
        const int to = (150 * i + 100) / 101;
        // 150/101 lies between 1 and 2, so every module must be one or two columns wide, and both
        // widths must occur.
        ++widths[to - from];
        // In the module string '0' is a space; any other character is a bar.
        const bool bar = modules[static_cast<std::size_t>(i - 1)] != '0';
        for (int x = from; x < to; ++x)
            ASSERT_EQ(IsDark(img, x, 20), bar) << "module " << i << " column " << x;
    }
    EXPECT_EQ(widths[0], 0);
    EXPECT_GT(widths[1], 0);
    EXPECT_GT(widths[2], 0);
    // Module 101 ends at (15150+100)/101 = 150, so the last column, 149, belongs to the stop bar.
    EXPECT_TRUE(IsDark(img, 149, 20)) << "the stop bar ends at the right edge";
    // Without text every bar runs the full height.
    EXPECT_TRUE(IsDark(img, 0, 0));
    EXPECT_TRUE(IsDark(img, 0, 39));
}

TEST(LinearDrawing, TransparentEnginePaintsOnlyBarsAndText)
{
    DesignerEngine d(bcCode39Standard, QStringLiteral("ABC"));
    d.engine.CaptionHuman().SetVisible(false);
    QImage img(300, 60, QImage::Format_RGB32);
    img.fill(Qt::yellow);
    {
        QPainter p(&img);
        d.engine.PaintBarCode(p, img.rect());
    }
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            // Only exact yellow or black is accepted, so bar edges must not be blended into the
            // background.
            ASSERT_TRUE(c == Qt::yellow || c == Qt::black) << x << "," << y;
        }
}

TEST(LinearDrawing, OpaqueEngineFillsTheBackground)
{
    DesignerEngine d(bcCode39Standard, QStringLiteral("ABC"));
    // With boTransparent off the background colour fills the whole target, so no yellow survives.
    d.engine.SetOptions(kDesignerOptions.with(boTransparent, false));
    d.engine.SetBackgroundColor(Qt::cyan);
    QImage img(300, 60, QImage::Format_RGB32);
    img.fill(Qt::yellow);
    {
        QPainter p(&img);
        d.engine.PaintBarCode(p, img.rect());
    }
    EXPECT_EQ(CountPixels(img, Qt::yellow), 0);
}

TEST(LinearDrawing, Ean13GuardsReachTheBottomBesideTheText)
{
    DesignerEngine d(bcEan13, QStringLiteral("9771210107001"));
    const QImage img = Paint(d.engine, {226, 100});
    ASSERT_EQ(d.engine.ErrorInfo().Code(), erOK);
    // Height in pixels of the human-readable text band at the bottom of the box.
    const int r = d.engine.LastTextHeight();
    ASSERT_GT(r, 0);
    // Columns of the start guard bars (first "2" modules) run to the bottom; the first data
    // bar stops r pixels above it.
    int firstGuard = -1, firstDataBar = -1;
    // Row 5 is scanned from the left: the first dark column is the start guard, and the first dark
    // column more than 6 pixels later is taken as the first data bar, past the rest of the guard.
    for (int x = 0; x < img.width(); ++x) {
        if (IsDark(img, x, 5)) {
            if (firstGuard < 0)
                firstGuard = x;
            else if (x > firstGuard + 6 && firstDataBar < 0) {
                firstDataBar = x;
                break;
            }
        }
    }
    ASSERT_GE(firstGuard, 0);
    // The guard reaches the last row, 99, while the data bar is light in the middle of the text
    // band and dark two pixels above it.
    EXPECT_TRUE(IsDark(img, firstGuard, 99));
    ASSERT_GE(firstDataBar, 0);
    EXPECT_FALSE(IsDark(img, firstDataBar, 99 - r / 2)) << "data bar runs into the text";
    EXPECT_TRUE(IsDark(img, firstDataBar, 99 - r - 2));
    // The first digit stands left of the start guard.
    bool ink = false;
    // Any dark pixel in the text band left of the guard is the first digit.
    for (int y = 100 - r; y < 100; ++y)
        for (int x = 0; x < firstGuard; ++x)
            ink = ink || IsDark(img, x, y);
    EXPECT_TRUE(ink);
}

TEST(LinearDrawing, TextHeightFollowsTheRoomNotThePointSize)
{
    int heights[2] = {};
    QImage images[2];
    int i = 0;
    for (int points : {12, 20}) {
        DesignerEngine d(bcCode128, QStringLiteral("VANTU-2026"));
        QFont f(QStringLiteral("Vantu"));
        f.setPointSize(points);
        d.engine.CaptionHuman().SetFont(f);
        images[i] = Paint(d.engine, {300, 120});
        heights[i++] = d.engine.LastTextHeight();
    }
    EXPECT_GT(heights[0], 0);
    // Fonts of 12 and 20 points give the same text height and identical images, so the caption is
    // sized from the box, not from the font's point size.
    EXPECT_EQ(heights[0], heights[1]);
    EXPECT_EQ(images[0], images[1]);
}

TEST(LinearDrawing, ItfBearerBarsAreFourPixelsAtEveryZoom)
{
    for (int zoom : {1, 2, 4}) {
        DesignerEngine d(bcITF, QStringLiteral("0977121010700"));
        d.engine.CaptionHuman().SetVisible(false);
        const QSize size(150 * zoom, 40 * zoom);
        const QImage img = Paint(d.engine, size);
        ASSERT_EQ(d.engine.ErrorInfo().Code(), erOK) << zoom;
        // ITF leaves 10 blank modules first, and L.Left moves right by one pixel per leading
        // blank; the top bearer bar starts there.
        const int x = img.width() / 2;
        int thickness = 0;
        // The thickness counted here is discarded and counted again below, under a space column.
        while (thickness < img.height() && IsDark(img, x, thickness))
            ++thickness;
        // The middle column may be a bar itself; find a space column under the top bar.
        int spaceColumn = -1;
        // The first light column at half height in the middle third is a space, so any dark run
        // from its top or bottom can only be a bearer bar.
        for (int cx = img.width() / 3; cx < 2 * img.width() / 3; ++cx)
            if (!IsDark(img, cx, img.height() / 2)) {
                spaceColumn = cx;
                break;
            }
        ASSERT_GE(spaceColumn, 0);
        thickness = 0;
        while (IsDark(img, spaceColumn, thickness))
            ++thickness;
        // Four pixels at zoom 1, 2 and 4: bearer thickness is fixed in pixels and does not scale
        // with the box.
        EXPECT_EQ(thickness, 4) << "zoom " << zoom;
        int bottom = 0;
        while (IsDark(img, spaceColumn, img.height() - 1 - bottom))
            ++bottom;
        EXPECT_EQ(bottom, 4) << "zoom " << zoom;
    }
}

TEST(LinearDrawing, MinWidthIsThePatternLength)
{
    DesignerEngine d(bcEan13, QStringLiteral("9771210107001"));
    // EAN-13 with its caption needs 95 + 8 = 103; hidden text leaves only the 95 modules. The QR
    // Code reports 0 and ITF "123" reports 100.
    EXPECT_EQ(d.engine.MinWidth(), 95 + 8);
    d.engine.CaptionHuman().SetVisible(false);
    EXPECT_EQ(d.engine.MinWidth(), 95);
    DesignerEngine q(bcQRCode, QStringLiteral("12345678"));
    EXPECT_EQ(q.engine.MinWidth(), 0);
    DesignerEngine odd(bcITF, QStringLiteral("123"));
    EXPECT_EQ(odd.engine.MinWidth(), 100);
}

TEST(LinearDrawing, AutoSizeWidensTheControl)
{
    TvnBarcode control;
    control.resize(40, 80);
    control.SetBarcodeSymbology(bcCode128);
    control.SetBarCode(QStringLiteral("ABCDEF"));
    control.SetOptions(kDesignerOptions);
    // Once the designer options apply, the 40-pixel-wide control grows to 101, the Code 128
    // "ABCDEF" minimum width seen in TooNarrowBoxFailsWithSmallPaintBox.
    EXPECT_EQ(control.width(), 101);
}

TEST(MatrixDrawing, SquareSymbolSitsAtTheLeftEdge)
{
    for (auto s : {bcQRCode, bcDataMatrix}) {
        DesignerEngine d(s, QStringLiteral("Vantu"));
        // The box is 300x100, so a square symbol as tall as the box is about 100 pixels wide.
        const QImage img = Paint(d.engine, {300, 100});
        ASSERT_EQ(d.engine.ErrorInfo().Code(), erOK) << SymbologyName(s);
        int minX = 1000, maxX = -1, minY = 1000, maxY = -1;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (IsDark(img, x, y)) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                    minY = std::min(minY, y);
                    maxY = std::max(maxY, y);
                }
        // The dark bounding box starts at (0,0), so the symbol is left-aligned, not centred; the
        // far edges allow 2 pixels for rounding.
        EXPECT_EQ(minX, 0);
        EXPECT_EQ(minY, 0);
        EXPECT_NEAR(maxX + 1, 100, 2) << SymbologyName(s);
        EXPECT_NEAR(maxY + 1, 100, 2) << SymbologyName(s);
    }
}

TEST(MatrixDrawing, FlipsMirrorTheGrid)
{
    DesignerEngine plain(bcDataMatrix, QStringLiteral("123456"));
    const QImage a = Paint(plain.engine, {100, 100});
    DesignerEngine flipped(bcDataMatrix, QStringLiteral("123456"));
    flipped.engine.SetOptions(kDesignerOptions.with(boFlipHorizontal).with(boFlipVertical));
    const QImage b = Paint(flipped.engine, {100, 100});
    // Both flips together must equal the unflipped image mirrored on both axes, pixel for pixel.
    EXPECT_EQ(a.mirrored(true, true), b);
}

TEST(DirectFill, ImagesMatchWhatThePainterDraws)
{
    // Unclipped painting into a 32-bit image writes bars and modules directly; a clip
    // (even one covering everything) sends them through QPainter. Both must agree.
    const struct {
        TvnBarcodeSymbology symbology;
        const char* value;
        QImage::Format format;
        QPoint offset;
    } rows[] = {
        {bcCode128, "VANTU-2026", QImage::Format_RGB32, {0, 0}},
        {bcEan13, "9771210107001 12", QImage::Format_ARGB32_Premultiplied, {7, 3}},
        {bcITF, "0977121010700", QImage::Format_ARGB32, {0, 0}},
        {bcQRCode, "Vantu", QImage::Format_RGB32, {5, 9}},
        {bcDataMatrix, "123456", QImage::Format_ARGB32_Premultiplied, {0, 0}},
    };
    for (const auto& row : rows) {
        DesignerEngine d(row.symbology, QString::fromUtf8(row.value));
        d.engine.SetLinesColor(QColor(20, 40, 160));
        QImage direct(320, 140, row.format), painted(320, 140, row.format);
        direct.fill(Qt::white);
        painted.fill(Qt::white);
        // The target is moved by the offset and the painter translated back, so both paths must
        // deal with a painter transform as well as a non-zero box origin.
        const QRect target(QPoint(10, 10) + row.offset, QSize(290, 110));
        {
            QPainter p(&direct);
            p.translate(row.offset);
            d.engine.PaintBarCode(p, target.translated(-row.offset));
        }
        {
            QPainter p(&painted);
            // A clip equal to the whole image changes nothing visible but sends the drawing
            // through QPainter instead of direct writes.
            p.setClipRect(painted.rect());
            p.translate(row.offset);
            d.engine.PaintBarCode(p, target.translated(-row.offset));
        }
        ASSERT_EQ(d.engine.ErrorInfo().Code(), erOK) << row.value;
        EXPECT_EQ(direct, painted) << SymbologyName(row.symbology);
        // More than 100 pixels in the line colour makes sure something was drawn, so two blank
        // images cannot pass as equal.
        EXPECT_GT(CountPixels(direct, QColor(20, 40, 160)), 100) << row.value;
    }
}

TEST(Clipboard, VectorCopyCarriesSvgAndBitmap)
{
    TvnBarcode control;
    control.resize(200, 100);
    // The vector copy must put SVG text and a bitmap on the clipboard; the plain copy that follows
    // puts a bitmap the size of the control.
    control.CopyToClipboardWMF();
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    EXPECT_TRUE(mime->data(QStringLiteral("image/svg+xml")).contains("<svg"));
    EXPECT_TRUE(mime->hasImage());
    control.CopyToClipboard();
    const QImage bitmap = QGuiApplication::clipboard()->image();
    EXPECT_EQ(bitmap.size(), QSize(200, 100));
}

} // namespace

VANTU_WIDGETS_TEST_MAIN()
