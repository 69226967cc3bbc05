// The check before a print job's first sheet: every distinct barcode drawn as it prints at the
// output's resolution and read back, quiet zones that other elements or the printed frame
// cover, distinct codes read once, and a check that can be stopped half way.
#include "printing/PrePrintCheck.h"

#include "barcode/vnBarcodeComp.h"
#include "render/LabelRenderer.h"
#include "support/Decode.h"

#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTransform>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace vantu::printing {
namespace {

using barcode::TvnBarcodeSymbology;
using document::LabelElement;
using document::LabelModel;

// Stored (zoom-2) pixels are 1/192 inch.
int StoredOf(double dots, double dpi)
{
    // Turns output dots into stored pixels at 192 to the inch, rounded. 433 dots at 300 dpi are
    // 433 × 192 / 300 = 277.12, so 277.
    return int(std::lround(dots * 192.0 / dpi));
}

// Builds a barcode element placed by its stored-pixel rectangle, with its angle in degrees.
LabelElement Barcode(const QString& name, TvnBarcodeSymbology symbology, const QString& value,
                     const QRect& stored, int angle = 0)
{
    LabelElement e = document::NewBarcodeElement(name, 2);
    e.symbology = symbology;
    e.value = value;
    e.SetGeometry(stored);
    e.angle = angle;
    return e;
}

// A text element in a named font family, so its drawn size does not hang on the system's default
// font.
LabelElement Text(const QString& name, const QString& text, const QRect& stored,
                  bool transparent = false)
{
    LabelElement e = document::NewTextElement(name, 2);
    e.text = text;
    e.SetGeometry(stored);
    e.transparent = transparent;
    e.font.font.setFamily(QStringLiteral("DejaVu Sans"));
    return e;
}

// A label of 100 × 60 mm (756 × 453 stored pixels) holding one set.
LabelModel OneSet(std::vector<LabelElement> elements, bool printBorder = false,
                  const QString& count = QStringLiteral("1"))
{
    // Sheet sizes are given in millimetres as strings, and the set's count is a string too, so
    // tests can pass 0 or x.
    LabelModel model;
    model.sheet.boxWidth = QStringLiteral("100");
    model.sheet.boxHeight = QStringLiteral("60");
    model.sheet.printBorder = printBorder;
    model.sets.push_back(
        {QStringLiteral("TSet1"), QStringLiteral("کالا"), count, std::move(elements)});
    return model;
}

// Lists findings one to a line with FindingLine, marking warnings, so a failed expectation shows
// what the check found.
std::string Describe(const TPrePrintCheck& check)
{
    std::string out;
    for (const TCodeFinding& f : check.findings)
        out += FindingLine(f).toStdString() + (f.warning ? " (warning)\n" : "\n");
    return out.empty() ? "no finding" : out;
}

// Codes as the designer makes them, wide enough for several dots a module at 300 dpi.
struct GoodCode {
    const char* name;
    TvnBarcodeSymbology symbology;
    QString value;
    QSize stored; // at 0 degrees
    // Passed on to the element's gs1 flag. It is set for the two matrix codes whose values carry
    // GS1 application identifiers in brackets.
    bool gs1 = false;
};

// Built once on first use. IndependentReaders looks rows up by name, so the names must stay unique
// and match its list.
const std::vector<GoodCode>& GoodCodes()
{
    // EAN-13 completed has 12 digits and the engine adds the check digit, as DistinctCodes shows.
    // EAN-8's 1234567 likewise reads back as 12345670.
    static const std::vector<GoodCode> rows = {
        {"Code 128", barcode::bcCode128, QStringLiteral("VANTU-2026"), {360, 140}},
        {"Code 128 digits", barcode::bcCode128, QStringLiteral("12345678"), {300, 140}},
        {"Code 39", barcode::bcCode39Standard, QStringLiteral("VANTU"), {420, 140}},
        {"Code 93", barcode::bcCode93Standard, QStringLiteral("VANTU"), {300, 140}},
        {"EAN-13", barcode::bcEan13, QStringLiteral("9771210107001"), {300, 160}},
        {"EAN-13 completed", barcode::bcEan13, QStringLiteral("123456789043"), {300, 160}},
        {"EAN-13 with add-on", barcode::bcEan13, QStringLiteral("9771210107001 12"), {400, 160}},
        {"EAN-8", barcode::bcEan8, QStringLiteral("1234567"), {240, 140}},
        {"Codabar", barcode::bcCodabar, QStringLiteral("0123456789"), {420, 140}},
        {"ITF", barcode::bcITF, QStringLiteral("1234567890"), {300, 140}},
        {"QR Code", barcode::bcQRCode, QStringLiteral("Vantu Barcode Maker"), {180, 180}},
        {"QR Code in Persian", barcode::bcQRCode, QStringLiteral("برچسب کالا"), {180, 180}},
        {"Data Matrix", barcode::bcDataMatrix, QStringLiteral("Vantu 2026"), {150, 150}},
        {"UPC-A", barcode::bcUPCA, QStringLiteral("036000291452"), {300, 160}},
        {"UPC-E", barcode::bcUPCE0, QStringLiteral("04252614"), {240, 160}},
        {"ISBN", barcode::bcISBN, QStringLiteral("9780306406157"), {300, 160}},
        {"GS1-128",
         barcode::bcUccEan128,
         QStringLiteral("(01)09501101530003(10)AB12(21)7"),
         {520, 140}},
        {"SSCC-18", barcode::bcSSCC, QStringLiteral("106141411234567897"), {520, 140}},
        {"PDF417", barcode::bcPDF417, QStringLiteral("Vantu Barcode Maker"), {360, 120}},
        {"Aztec", barcode::bcAztec, QStringLiteral("Vantu Barcode Maker"), {150, 150}},
        {"Aztec in a wide box", barcode::bcAztec, QStringLiteral("Vantu"), {400, 120}},
        {"PDF417 in a tall box", barcode::bcPDF417, QStringLiteral("Vantu 2026"), {200, 300}},
        {"GS1 Data Matrix",
         barcode::bcDataMatrix,
         QStringLiteral("(01)09501101530003(10)AB12"),
         {180, 180},
         true},
        {"GS1 QR Code",
         barcode::bcQRCode,
         QStringLiteral("(01)09501101530003(10)AB12"),
         {200, 200},
         true},
    };
    return rows;
}

// At 90 or 270 degrees the stored size is transposed, so the turned box fits the code; every row
// is placed at (170, 60).
LabelElement Placed(const GoodCode& row, int angle)
{
    const QSize size = angle % 180 == 0 ? row.stored : row.stored.transposed();
    LabelElement e = Barcode(QStringLiteral("BarCode1"), row.symbology, row.value,
                             QRect(QPoint(170, 60), size), angle);
    e.gs1 = row.gs1;
    return e;
}

class GoodCodesRead : public ::testing::TestWithParam<int> {};

// Every good code, alone in one set at 300 dpi, must count as one distinct code with no finding,
// at each angle.
TEST_P(GoodCodesRead, AtEveryQuarterTurnWithoutFinding)
{
    const int angle = GetParam();
    for (const GoodCode& row : GoodCodes()) {
        const TPrePrintCheck check = CheckJobBarcodes(OneSet({Placed(row, angle)}), 300);
        EXPECT_EQ(check.distinctCodes, 1) << row.name;
        EXPECT_TRUE(check.findings.empty())
            << row.name << " at " << angle << " degrees: " << Describe(check);
    }
}

// Runs the test once for each of 0, 90, 180 and 270 degrees.
INSTANTIATE_TEST_SUITE_P(Angles, GoodCodesRead, ::testing::Values(0, 90, 180, 270));

// The element alone as it prints at `dpi`, on white paper with a margin for the quiet zone.
QImage Printed(const LabelElement& e, double dpi, int margin)
{
    // ElementBoxAt gives the element's box in dots at dpi. The painter is shifted by the margin,
    // so the code sits in white on every side.
    const QRect box = render::ElementBoxAt(e, dpi);
    QImage image(box.size() + QSize(2 * margin, 2 * margin), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(margin, margin);
    render::PaintElementAt(painter, e, dpi);
    return image;
}

// Runs an installed reader on an image; its standard output, trimmed.
QString ReadWith(const QString& program, QStringList arguments, const QImage& image)
{
    // The image is saved in a temporary folder removed when the function returns. A failure to
    // save, or to finish within 120 s, returns a marker text that then fails the caller's
    // comparison and shows why.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("code.png"));
    if (!image.save(file))
        return QStringLiteral("<not saved>");
    arguments << file;
    QProcess reader;
    reader.start(program, arguments);
    if (!reader.waitForFinished(120000))
        return QStringLiteral("<%1 did not finish>").arg(program);
    return QString::fromUtf8(reader.readAllStandardOutput()).trimmed();
}

// The codes the check passes are real symbols: readers that share no code with zxing-cpp read
// the same elements, drawn as they print, to their values.
TEST(IndependentReaders, ReadTheCodesTheCheckPasses)
{
    // zbarimg -q prints symbology:value, so the expected outputs carry zbar's symbology names.
    const struct {
        const char* name;
        QString zbarOutput; // empty: a Data Matrix, read by libdmtx
    } expected[] = {
        {"Code 128", QStringLiteral("CODE-128:VANTU-2026")},
        {"Code 39", QStringLiteral("CODE-39:VANTU")},
        {"Code 93", QStringLiteral("CODE-93:VANTU")},
        {"EAN-13", QStringLiteral("EAN-13:9771210107001")},
        {"EAN-8", QStringLiteral("EAN-8:12345670")},
        {"ITF", QStringLiteral("I2/5:1234567890")},
        {"QR Code", QStringLiteral("QR-Code:Vantu Barcode Maker")},
        {"QR Code in Persian", QStringLiteral("QR-Code:برچسب کالا")},
        {"Data Matrix", QString()},
    };
    for (const auto& row : expected) {
        // Rows are found by name in GoodCodes; a name missing there stops the test.
        const auto code =
            std::find_if(GoodCodes().begin(), GoodCodes().end(),
                         [&](const GoodCode& c) { return row.name == std::string(c.name); });
        ASSERT_NE(code, GoodCodes().end()) << row.name;
        const LabelElement e = Placed(*code, 0);
        // Only a code the check passes is read, so an outside reader confirms what the check
        // accepts.
        ASSERT_TRUE(CheckJobBarcodes(OneSet({e}), 300).findings.empty()) << row.name;
        // The code is drawn as it prints at 300 dpi, with a 60-dot white margin round it.
        const QImage image = Printed(e, 300, 60);
        if (row.zbarOutput.isEmpty()) {
            EXPECT_EQ(
                ReadWith(QStringLiteral("dmtxread"), {QStringLiteral("-n")}, image).toStdString(),
                code->value.toStdString())
                << row.name;
        } else {
            EXPECT_EQ(
                ReadWith(QStringLiteral("zbarimg"), {QStringLiteral("-q")}, image).toStdString(),
                row.zbarOutput.toStdString())
                << row.name;
        }
    }
}

// Code 128 "VANTU" with one dot a module at 300 dpi: as many dots as modules (an even number,
// which the engine's centred rectangle keeps whole).
LabelElement OneDotAModuleAt300()
{
    // BarcodeMinWidth gives the code's width in modules. StoredOf then turns that many dots at 300
    // dpi into stored pixels for the width.
    LabelElement e = Barcode(QStringLiteral("BarCode1"), barcode::bcCode128,
                             QStringLiteral("VANTU"), QRect(170, 60, 0, 120));
    const int modules = render::BarcodeMinWidth(e);
    EXPECT_EQ(modules % 2, 0);
    e.width = StoredOf(modules, 300);
    return e;
}

// Codes that will not read as they print, each listed once with why.
TEST(BadCodes, AreListedWithTheirReason)
{
    // A copy of the first good code, Code 128, whose light bars the check must fail to read.
    LabelElement lightBars = Placed(GoodCodes().front(), 0);
    lightBars.linesColor = 0x0080FFFF; // light yellow
    LabelElement lightQr = Barcode(QStringLiteral("BarCode1"), barcode::bcQRCode,
                                   QStringLiteral("Vantu 2026"), QRect(170, 60, 150, 150));
    lightQr.linesColor = 0x0080FFFF;
    // 20 stored pixels are 20 × 300 / 192 = 31 dots at 300 dpi, but 20 × 203 / 192 = 21 at 203
    // dpi, the two rows below.
    LabelElement smallQr = Barcode(QStringLiteral("BarCode1"), barcode::bcQRCode,
                                   QStringLiteral("Vantu Barcode Maker"), QRect(170, 60, 20, 20));
    // A letter where EAN-13 takes only digits, so nothing is drawn; the empty value below fails
    // the same way.
    LabelElement wrongValue = Barcode(QStringLiteral("BarCode1"), barcode::bcEan13,
                                      QStringLiteral("97712101070A"), QRect(170, 60, 300, 160));
    LabelElement empty = wrongValue;
    empty.value.clear();
    // These reason texts take the dpi as %1; a row whose reason ends in %1 is matched by the text
    // before it.
    const QString narrowBars = kReasonBarsTooNarrow.toString();
    const QString smallModules = kReasonModulesTooSmall.toString();
    // One dot a module passes at 300 and 600 dpi. At 203 dpi it gives about 0.68 dot a module, and
    // the bars are refused.
    const struct {
        const char* name;
        LabelElement element;
        double dpi;
        QString reason; // empty: none; a trailing "%1" stands for any text
    } rows[] = {
        {"one dot a module at 300 dpi", OneDotAModuleAt300(), 300, {}},
        {"the same at 600 dpi", OneDotAModuleAt300(), 600, {}},
        {"the same at 203 dpi", OneDotAModuleAt300(), 203, narrowBars.arg(203)},
        {"light bars", lightBars, 300, kReasonUnreadable.toString()},
        {"light QR Code", lightQr, 300, kReasonUnreadable.toString()},
        {"QR Code of 31 dots at 300 dpi", smallQr, 300, {}},
        {"QR Code of 21 dots at 203 dpi", smallQr, 203, smallModules.arg(203)},
        {"letter in an EAN-13", wrongValue, 300, kReasonNotDrawn.toString()},
        {"empty value", empty, 300, kReasonNotDrawn.toString()},
    };
    for (const auto& row : rows) {
        const TPrePrintCheck check = CheckJobBarcodes(OneSet({row.element}), row.dpi);
        if (row.reason.isEmpty()) {
            EXPECT_TRUE(check.findings.empty()) << row.name << ": " << Describe(check);
            continue;
        }
        // Each bad code gives exactly one finding, an error and not a warning.
        ASSERT_EQ(check.findings.size(), 1u) << row.name << ": " << Describe(check);
        const TCodeFinding& f = check.findings.front();
        EXPECT_FALSE(f.warning) << row.name;
        // HasErrors must be true when the finding is an error.
        EXPECT_TRUE(check.HasErrors()) << row.name;
        // chopped(2) drops the %1, leaving the fixed start of the reason.
        if (row.reason.endsWith(QStringLiteral("%1")))
            EXPECT_TRUE(f.reason.startsWith(row.reason.chopped(2)))
                << row.name << ": " << Describe(check);
        else
            EXPECT_EQ(f.reason.toStdString(), row.reason.toStdString()) << row.name;
        // The finding points at set 0 by index and carries the element's name and value.
        EXPECT_EQ(f.set, 0) << row.name;
        EXPECT_EQ(f.element, QStringLiteral("BarCode1")) << row.name;
        EXPECT_EQ(f.value, row.element.value) << row.name;
    }
}

// Code 128 at (170, 60), 140 stored pixels high and as long as four dots a module at 300 dpi
// take (and one dot more), so that its bars fill the box and its quiet zones reach some 25
// stored pixels beyond its left and right edges.
LabelElement Code128()
{
    // Width starts at 0 and is then set from BarcodeMinWidth: 4 × modules + 1 dots at 300 dpi,
    // turned into stored pixels.
    LabelElement e = Barcode(QStringLiteral("BarCode1"), barcode::bcCode128,
                             QStringLiteral("VANTU-2026"), QRect(170, 60, 0, 140));
    e.width = StoredOf(4 * render::BarcodeMinWidth(e) + 1, 300);
    return e;
}

// Sets hAlignment to 1. The rows use it for text whose box ends just before the bars.
LabelElement RightAligned(LabelElement text)
{
    text.hAlignment = 1;
    return text;
}

// Swaps width and height only when the turn from the current angle is an odd number of quarters: 0
// to 90 swaps, 90 to 270 does not.
LabelElement Turned(LabelElement e, int angle)
{
    if ((angle - e.angle) % 180 != 0)
        e.SetGeometry(QRect(e.left, e.top, e.height, e.width));
    e.angle = angle;
    return e;
}

// Moves an element and, when given a name, renames it; an empty name keeps the old one.
LabelElement At(LabelElement e, int left, int top, const QString& name = QString())
{
    e.left = left;
    e.top = top;
    if (!name.isEmpty())
        e.name = name;
    return e;
}

TEST(QuietZones, CoveredByAnotherElementIsAWarning)
{
    const QString label = QStringLiteral("Label1");
    // Expected texts are built from the same warning templates the check uses, with %1 filled by
    // the covering element's name.
    const QString zoneCovered =
        QStringLiteral("BarCode1: ") + kWarningQuietZoneCoveredBy.toString().arg(label);
    const QString codeCovered =
        QStringLiteral("BarCode1: ") + kWarningSymbolCoveredBy.toString().arg(label);
    // The box runs from 100 to 166 with its text pushed right, so it ends 4 stored pixels before
    // the bars at 170, inside the quiet zone.
    const LabelElement againstStart =
        RightAligned(Text(label, QStringLiteral("ABC"), QRect(100, 80, 66, 40)));
    // A quarter-turned copy at (300, 20), whose quiet zones lie above and below it.
    const LabelElement turned = At(Turned(Code128(), 90), 300, 20);
    const int right = Code128().left + Code128().width;
    const int bottom = turned.top + turned.height;
    // The text's place in the list does not change the finding. Text above the bars and along
    // them, a blank opaque box, and an empty transparent text cover no quiet zone. Two codes 8
    // pixels apart each warn of the other.
    const struct {
        const char* name;
        std::vector<LabelElement> elements;
        std::vector<QString> warnings; // "element: reason"
    } rows[] = {
        {"text right against the bars", {Code128(), againstStart}, {zoneCovered}},
        {"the same text drawn under the code", {againstStart, Code128()}, {zoneCovered}},
        {"text after the bars",
         {Code128(), Text(label, QStringLiteral("ABC"), QRect(right + 4, 80, 66, 40))},
         {zoneCovered}},
        {"text well clear of the bars",
         {Code128(), RightAligned(Text(label, QStringLiteral("ABC"), QRect(20, 80, 60, 40)))},
         {}},
        {"text above the bars, along them",
         {Code128(), Text(label, QStringLiteral("ABC"), QRect(170, 10, 360, 45))},
         {}},
        {"blank white box over the quiet zone",
         {Code128(), Text(label, QString(), QRect(100, 60, 66, 140))},
         {}},
        {"transparent empty text over the quiet zone",
         {Code128(), Text(label, QString(), QRect(100, 60, 66, 140), true)},
         {}},
        {"text over the bars",
         {Code128(), Text(label, QStringLiteral("ABC"), QRect(300, 100, 60, 40))},
         {codeCovered}},
        {"two codes too close",
         {Code128(), At(Code128(), right + 8, 60, QStringLiteral("BarCode2"))},
         {QStringLiteral("BarCode1: ") +
              kWarningQuietZoneCoveredBy.toString().arg(QStringLiteral("BarCode2")),
          QStringLiteral("BarCode2: ") +
              kWarningQuietZoneCoveredBy.toString().arg(QStringLiteral("BarCode1"))}},
        // Turned a quarter, the bars lie across: the quiet zones are above and below.
        {"turned a quarter, text above",
         {turned, Text(label, QStringLiteral("ABC"), QRect(300, 0, 140, 18))},
         {zoneCovered}},
        {"turned three quarters, text below",
         {Turned(turned, 270), Text(label, QStringLiteral("ABC"), QRect(300, bottom + 4, 140, 40))},
         {zoneCovered}},
        {"turned a quarter, text beside",
         {turned, RightAligned(Text(label, QStringLiteral("ABC"), QRect(200, 100, 96, 40)))},
         {}},
        {"upside down, text right against its end",
         {Turned(Code128(), 180), againstStart},
         {zoneCovered}},
    };
    // Each row must give exactly the listed warnings, in order, and no error.
    for (const auto& row : rows) {
        const TPrePrintCheck check = CheckJobBarcodes(OneSet(row.elements), 300);
        std::vector<QString> got;
        for (const TCodeFinding& f : check.findings) {
            // Covering is only a warning here, so HasErrors stays false.
            EXPECT_TRUE(f.warning) << row.name << ": " << Describe(check);
            got.push_back(f.element + QStringLiteral(": ") + f.reason);
        }
        EXPECT_EQ(got, row.warnings) << row.name << ": " << Describe(check);
        EXPECT_FALSE(check.HasErrors()) << row.name;
    }
}

// With printBorder the label's frame is printed, so a quiet zone running past the label's edge is
// cut by it.
TEST(QuietZones, ThePrintedFrameCutsThemAtTheLabelsEdge)
{
    const LabelElement qr = Barcode(QStringLiteral("BarCode1"), barcode::bcQRCode,
                                    QStringLiteral("Vantu"), QRect(0, 0, 150, 150));
    // An unturned linear code at the top edge has its quiet zones left and right, so only the
    // turned one warns there. The QR Code's quiet zone surrounds it, so the corner warns. 756 is
    // the label's width in stored pixels.
    const struct {
        const char* name;
        LabelElement element;
        bool printBorder;
        bool warned;
    } rows[] = {
        {"code at the left edge, frame printed", At(Code128(), 0, 60), true, true},
        {"code at the left edge, no frame", At(Code128(), 0, 60), false, false},
        {"code at the right edge, frame printed", At(Code128(), 756 - Code128().width, 60), true,
         true},
        {"code in the middle, frame printed", Code128(), true, false},
        {"code at the top edge, frame printed", At(Code128(), 170, 0), true, false},
        {"turned code at the top edge, frame printed", At(Turned(Code128(), 90), 300, 0), true,
         true},
        {"QR Code in the corner, frame printed", qr, true, true},
        {"QR Code in the corner, no frame", qr, false, false},
        {"QR Code clear of the corner, frame printed", At(qr, 40, 40), true, false},
    };
    for (const auto& row : rows) {
        const TPrePrintCheck check = CheckJobBarcodes(OneSet({row.element}, row.printBorder), 300);
        if (!row.warned) {
            EXPECT_TRUE(check.findings.empty()) << row.name << ": " << Describe(check);
            continue;
        }
        ASSERT_EQ(check.findings.size(), 1u) << row.name << ": " << Describe(check);
        EXPECT_TRUE(check.findings[0].warning) << row.name;
        // Every warned row gives the frame warning's text as it stands, with nothing filled in.
        EXPECT_EQ(check.findings[0].reason, kWarningQuietZoneAtFrame.toString()) << row.name;
    }
}

// The largest Data Matrix: 1558 letters fill its 144 × 144 modules.
LabelElement LargestDataMatrix(int side)
{
    // The letters A + (i × 7) mod 26 run through all 26 letters, since 7 and 26 share no factor,
    // until 1558 are in.
    QString value;
    for (int i = 0; value.size() < 1558; ++i)
        value += QChar(u'A' + (i * 7) % 26);
    return Barcode(QStringLiteral("BarCode1"), barcode::bcDataMatrix, value,
                   QRect(20, 20, side, side));
}

TEST(LargestDataMatrix, IsComparedModuleByModule)
{
    // 277 stored pixels are 433 dots at 300 dpi: three a module.
    LabelElement light = LargestDataMatrix(277);
    // Light modules make the one row here that must fail as unreadable.
    light.linesColor = 0x0080FFFF;
    // 80 stored pixels are 80 × 300 / 192 = 125 dots, less than one dot a module for 144 modules,
    // so that box is refused.
    const struct {
        const char* name;
        LabelElement element;
        QString reason; // empty: none
    } rows[] = {
        {"upright", LargestDataMatrix(277), {}},
        {"turned a quarter", Turned(LargestDataMatrix(277), 90), {}},
        {"upside down", Turned(LargestDataMatrix(277), 180), {}},
        {"turned three quarters", Turned(LargestDataMatrix(277), 270), {}},
        {"light modules", light, kReasonUnreadable.toString()},
        {"box of 125 dots", LargestDataMatrix(80), kReasonModulesTooSmall.toString().arg(300)},
    };
    for (const auto& row : rows) {
        const TPrePrintCheck check = CheckJobBarcodes(OneSet({row.element}), 300);
        if (row.reason.isEmpty()) {
            EXPECT_TRUE(check.findings.empty()) << row.name << ": " << Describe(check);
            continue;
        }
        ASSERT_EQ(check.findings.size(), 1u) << row.name << ": " << Describe(check);
        EXPECT_EQ(check.findings[0].reason.toStdString(), row.reason.toStdString()) << row.name;
    }
    // What the comparison passes, libdmtx reads.
    EXPECT_EQ(ReadWith(QStringLiteral("dmtxread"), {QStringLiteral("-n")},
                       Printed(LargestDataMatrix(277), 300, 20))
                  .toStdString(),
              LargestDataMatrix(277).value.toStdString());
}

TEST(LargestDataMatrix, ModuleComparisonFindsEveryWrongModule)
{
    // The engine is configured from the element and asked for its module grid directly, without
    // drawing a label.
    barcode::TvnBarcodeComponent engine;
    render::ConfigureEngine(engine, LargestDataMatrix(277));
    engine.BuildBars();
    const barcode::TvnMatrix& grid = engine.Pixels();
    // 144 columns, the size LargestDataMatrix fills.
    ASSERT_EQ(grid.NC(), 144);
    // Copies the grid with one module turned from dark to light, or from light to dark.
    const auto flipped = [&](int column, int row) {
        barcode::TvnMatrix other = grid;
        other.Set(column, row, grid.IsDark(column, row) ? '0' : '1');
        return other;
    };
    QTransform quarter;
    quarter.rotate(90);
    // Three dots or one dot a module both match. One changed module, in the image or in the grid,
    // fails, and an image turned a quarter fails because it is not turned back.
    const struct {
        const char* name;
        QImage image;
        barcode::TvnMatrix against;
        bool same;
    } rows[] = {
        {"three dots a module", test::RenderMatrix(grid, 3, 2), grid, true},
        {"one dot a module", test::RenderMatrix(grid, 1, 2), grid, true},
        {"one module inside flipped", test::RenderMatrix(flipped(70, 70), 3, 2), grid, false},
        {"the last module flipped", test::RenderMatrix(flipped(142, 1), 3, 2), grid, false},
        {"a grid of another symbol", test::RenderMatrix(grid, 3, 2), flipped(1, 1), false},
        {"turned, not turned back", test::RenderMatrix(grid, 3, 2).transformed(quarter), grid,
         false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(MatchesModuleGrid(row.image, row.against), row.same) << row.name;
}

// Builds a model on OneSet's sheet sizes with one set per pair, named TSet1, TSet2 and so on,
// titled مجموعه 1, مجموعه 2 and so on, each with the count text given.
LabelModel Sets(const std::vector<std::pair<QString, std::vector<LabelElement>>>& sets)
{
    LabelModel model = OneSet({});
    model.sets.clear();
    for (const auto& [count, elements] : sets) {
        const int n = int(model.sets.size()) + 1;
        model.sets.push_back(
            {QStringLiteral("TSet%1").arg(n), QStringLiteral("مجموعه %1").arg(n), count, elements});
    }
    return model;
}

// Equal codes in one set or across sets count once, and a set of count 0 or x is left out. A
// different value, width or caption makes a second code; 12 digits and the same digits with their
// check digit count once.
TEST(DistinctCodes, AreReadOnce)
{
    const LabelElement code = Code128();
    LabelElement otherValue = At(code, 10, 300, QStringLiteral("BarCode2"));
    otherValue.value = QStringLiteral("VANTU-2027");
    LabelElement otherSize = At(code, 10, 300, QStringLiteral("BarCode2"));
    otherSize.width += 20;
    LabelElement noCaption = At(code, 10, 300, QStringLiteral("BarCode2"));
    noCaption.showText = false;
    const LabelElement ean = Barcode(QStringLiteral("BarCode1"), barcode::bcEan13,
                                     QStringLiteral("123456789043"), QRect(170, 60, 300, 160));
    LabelElement eanCompleted = ean;
    eanCompleted.value = QStringLiteral("1234567890432");
    const LabelElement text =
        Text(QStringLiteral("Label1"), QStringLiteral("ABC"), QRect(0, 0, 60, 30));
    const QString one = QStringLiteral("1");
    const struct {
        const char* name;
        LabelModel model;
        int distinct;
    } rows[] = {
        {"100 copies of three equal codes",
         Sets({{QStringLiteral("100"),
                {At(code, 10, 10, QStringLiteral("A")), At(code, 10, 160, QStringLiteral("B")),
                 At(code, 10, 310, QStringLiteral("C"))}}}),
         1},
        {"the same code in two sets",
         Sets({{QStringLiteral("3"), {code}}, {QStringLiteral("5"), {code}}}), 1},
        {"a set that does not print", Sets({{one, {code}}, {QStringLiteral("0"), {otherValue}}}),
         1},
        {"a count that is no number", Sets({{one, {code}}, {QStringLiteral("x"), {otherValue}}}),
         1},
        {"another value", Sets({{one, {code, otherValue}}}), 2},
        {"another size", Sets({{one, {code, otherSize}}}), 2},
        {"without its caption", Sets({{one, {code, noCaption}}}), 2},
        {"a value and its completion", Sets({{one, {ean}}, {one, {eanCompleted}}}), 1},
        {"texts are no codes", Sets({{one, {text, code}}}), 1},
        {"no sets", Sets({}), 0},
    };
    for (const auto& row : rows) {
        std::vector<std::pair<int, int>> calls;
        // The callback gets (done, total) for done from 0 up to total, total + 1 calls in all;
        // returning true lets the check go on.
        const TPrePrintCheck check = CheckJobBarcodes(row.model, 300, [&](int done, int total) {
            calls.emplace_back(done, total);
            return true;
        });
        // CountDistinctCodes must agree with the check's own count.
        EXPECT_EQ(CountDistinctCodes(row.model, 300), row.distinct) << row.name;
        EXPECT_EQ(check.distinctCodes, row.distinct) << row.name;
        // Without a cancel, every distinct code is checked.
        EXPECT_EQ(check.checkedCodes, row.distinct) << row.name;
        EXPECT_FALSE(check.cancelled) << row.name;
        std::vector<std::pair<int, int>> expected;
        // The expected calls are (0, n), (1, n) up to (n, n); with no sets, just (0, 0).
        for (int done = 0; done <= row.distinct; ++done)
            expected.emplace_back(done, row.distinct);
        EXPECT_EQ(calls, expected) << row.name;
    }
}

// Three sets of one code each, too narrow at 203 dpi, told apart by their values.
LabelModel ThreeNarrowCodes(const QString& secondName = QStringLiteral("BarCode1"))
{
    std::vector<std::pair<QString, std::vector<LabelElement>>> sets;
    for (const QString& value :
         {QStringLiteral("VANTU"), QStringLiteral("VANTV"), QStringLiteral("VANTW")}) {
        LabelElement e = OneDotAModuleAt300();
        e.value = value;
        sets.push_back({QStringLiteral("1"), {e}});
    }
    // Only the second set's element can be renamed; the first and third stay BarCode1.
    sets[1].second[0].name = secondName;
    return Sets(sets);
}

// Findings gather by element name across sets, whatever the values. With one name, the first set
// is named and the two others counted. Renaming the second set's element splits it off, so set 0
// counts one other, set 2, and set 1 counts none.
TEST(DistinctCodes, AFindingNamesTheFirstSetAndCountsTheOthers)
{
    const QString one = QStringLiteral("1");
    const struct {
        const char* name;
        LabelModel model;
        std::vector<std::pair<int, int>> setAndOthers;
    } rows[] = {
        {"one code in three sets",
         Sets({{one, {OneDotAModuleAt300()}},
               {one, {OneDotAModuleAt300()}},
               {one, {OneDotAModuleAt300()}}}),
         {{0, 2}}},
        {"one element of three values", ThreeNarrowCodes(), {{0, 2}}},
        {"the second set's element named otherwise",
         ThreeNarrowCodes(QStringLiteral("BarCode9")),
         {{0, 1}, {1, 0}}},
    };
    for (const auto& row : rows) {
        const TPrePrintCheck check = CheckJobBarcodes(row.model, 203);
        std::vector<std::pair<int, int>> got;
        for (const TCodeFinding& f : check.findings) {
            EXPECT_EQ(f.reason, kReasonBarsTooNarrow.toString().arg(203)) << row.name;
            // setTitle is the title of the set the finding names by index.
            EXPECT_EQ(f.setTitle, row.model.sets[std::size_t(f.set)].title) << row.name;
            got.emplace_back(f.set, f.otherSets);
        }
        EXPECT_EQ(got, row.setAndOthers) << row.name << ": " << Describe(check);
    }
}

// The callback answers false when done reaches stopAt, so it is called stopAt + 1 times. For
// stopAt 1 it answers true at 0 and false at 1, and one code is checked.
TEST(Progress, ReturningFalseStopsTheCheck)
{
    const struct {
        const char* name;
        int stopAt; // the `done` the callback answers false to
        int checked;
        bool cancelled;
    } rows[] = {
        {"before the first code", 0, 0, true},
        {"after the first code", 1, 1, true},
        {"after the second code", 2, 2, true},
        {"after the last code", 3, 3, false},
    };
    for (const auto& row : rows) {
        int calls = 0;
        const TPrePrintCheck check = CheckJobBarcodes(ThreeNarrowCodes(QStringLiteral("BarCode9")),
                                                      203, [&](int done, int total) {
                                                          ++calls;
                                                          EXPECT_EQ(total, 3) << row.name;
                                                          return done != row.stopAt;
                                                      });
        // Stopping after the last code is not a cancellation, because all three were checked.
        EXPECT_EQ(check.cancelled, row.cancelled) << row.name;
        EXPECT_EQ(check.checkedCodes, row.checked) << row.name;
        EXPECT_EQ(calls, row.stopAt + 1) << row.name;
        // Only what was read is listed: every code is too narrow.
        int listed = 0;
        // Each finding stands for itself and its otherSets.
        for (const TCodeFinding& f : check.findings)
            listed += 1 + f.otherSets;
        EXPECT_EQ(listed, row.checked) << row.name << ": " << Describe(check);
    }
}

// A picture whose file is gone prints its placeholder: worth a warning that names the file, in
// a set that prints; the file that is there and a set of no copies say nothing.
TEST(Pictures, AFileThatCannotBeReadIsAWarningNamingIt)
{
    QTemporaryDir dir;
    const QString there = dir.filePath(QStringLiteral("logo.png"));
    // A real 8 × 8 image is written, so Image2's file can be read; gone.png is never written.
    QImage logo(8, 8, QImage::Format_RGB32);
    logo.fill(Qt::black);
    ASSERT_TRUE(logo.save(there));
    const QString gone = dir.filePath(QStringLiteral("gone.png"));
    LabelElement missing = document::NewPictureElement(QStringLiteral("Image1"), gone);
    missing.SetGeometry(QRect(10, 10, 80, 80));
    LabelElement present = document::NewPictureElement(QStringLiteral("Image2"), there);
    present.SetGeometry(QRect(100, 10, 80, 80));
    const struct {
        const char* name;
        LabelModel model;
        int warnings;
    } rows[] = {
        {"file gone", OneSet({missing, present}), 1},
        {"set of no copies", OneSet({missing}, false, QStringLiteral("0")), 0},
        {"file there", OneSet({present}), 0},
    };
    for (const auto& row : rows) {
        const TPrePrintCheck check = CheckJobBarcodes(row.model, 300);
        ASSERT_EQ(int(check.findings.size()), row.warnings) << row.name << ": " << Describe(check);
        // A missing picture is a warning, never an error, in every row.
        EXPECT_FALSE(check.HasErrors()) << row.name;
        if (row.warnings == 0)
            continue;
        const TCodeFinding& f = check.findings.front();
        EXPECT_TRUE(f.warning);
        EXPECT_EQ(f.element, QStringLiteral("Image1"));
        // This is the warning's text without its trailing %1, which the file path fills, as the
        // next check shows.
        EXPECT_TRUE(f.reason.startsWith(kWarningPictureUnreadable.toString().chopped(2)));
        EXPECT_TRUE(f.reason.contains(gone)) << f.reason.toStdString();
    }
}

// The line reads set <title>, <element>: <reason>; the value is not part of it.
TEST(FindingLine, NamesSetElementAndReason)
{
    TCodeFinding f;
    f.setTitle = QStringLiteral("کالا");
    f.element = QStringLiteral("BarCode1");
    f.value = QStringLiteral("VANTU");
    f.reason = kReasonUnreadable.toString();
    EXPECT_EQ(FindingLine(f),
              QStringLiteral("set کالا, BarCode1: ") + kReasonUnreadable.toString());
}

} // namespace
} // namespace vantu::printing
