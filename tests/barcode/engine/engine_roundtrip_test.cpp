// Every offered symbology, painted by the engine with the designer's settings at the four
// angles and several sizes, must be read back by an independent decoder.
#include "barcode/vnBarcodeComp.h"
#include "support/Decode.h"

#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vantu::barcode;

namespace {

// One symbol to paint and read back; `expected` holds the scanner's reading where it differs from
// the value.
struct Row {
    TvnBarcodeSymbology symbology;
    QString value;
    // What a scanner reads; empty: the stored value itself.
    QString expected = {};
};

QString RowName(const Row& r)
{
    return QString::fromLatin1(SymbologyName(r.symbology).data()) + QStringLiteral(" \"") +
           r.value + QStringLiteral("\"");
}

QImage PaintSymbol(TvnBarcodeComponent& engine, QSize logical, int angle, int margin)
{
    // At 90 and 270 degrees the control takes the transposed size, so the symbol's logical layout
    // is the same at every angle: logical 200x90 becomes a 90x200 control.
    const QSize control = (angle % 180 == 0) ? logical : logical.transposed();
    QImage img(control + QSize(2 * margin, 2 * margin), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    engine.PaintBarCode(p, QRect(QPoint(margin, margin), control));
    return img;
}

void Configure(TvnBarcodeComponent& engine, const Row& row, int angle)
{
    engine.SetOptions(kDesignerOptions);
    engine.ErrorInfo().SetMode(emPaintRedCross);
    QFont f(QStringLiteral("Vantu"));
    f.setPointSize(12);
    engine.CaptionHuman().SetFont(f);
    engine.SetBarcodeSymbology(row.symbology);
    engine.SetBarCode(row.value);
    engine.SetAngle(angle);
}

// Codabar: a scanner reports the characters between start and stop, with our check
// character last.
QString CodabarRead(const QString& value)
{
    static const QString chars = QStringLiteral("0123456789-$:/.+abcdtn*eABCDETN");
    int sum = 0;
    for (QChar c : value)
        sum += static_cast<int>(chars.indexOf(c));
    QString inner = value;
    static const QString frame = QStringLiteral("ABCDabcdTtNn*Ee");
    if (value.size() >= 2 && frame.contains(value.front()) && frame.contains(value.back()))
        inner = value.mid(1, value.size() - 2);
    return inner + chars[sum % 16];
}

const std::vector<Row>& LinearRows()
{
    static const std::vector<Row> rows = {
        {bcEan13, QStringLiteral("9771210107001")},
        {bcEan13, QStringLiteral("4006381333931")},
        {bcEan13, QStringLiteral("9771210107005"),
         QStringLiteral("9771210107001")}, // wrong check digit
        {bcEan13, QStringLiteral("123456789043"), QStringLiteral("1234567890432")},
        {bcEan13, QStringLiteral("9771210107001 12"), QStringLiteral("9771210107001")},
        {bcEan13, QStringLiteral("9771210107001 52495"), QStringLiteral("9771210107001")},
        {bcEan8, QStringLiteral("1234567"), QStringLiteral("12345670")},
        {bcEan8, QStringLiteral("96385074")},
        {bcCode39Standard, QStringLiteral("VANTU")},
        {bcCode39Standard, QStringLiteral("0123456789")},
        {bcCode39Standard, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ")},
        {bcCode39Standard, QStringLiteral("A-. $/+%Z")},
        {bcCode93Standard, QStringLiteral("VANTU")},
        {bcCode93Standard, QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%")},
        {bcCode128, QStringLiteral("VANTU")},
        {bcCode128, QStringLiteral("ABC12345abc")},
        {bcCode128, QStringLiteral("123456")},
        {bcCode128, QStringLiteral("12345")},
        {bcCode128, QStringLiteral("hello, world! {|}~")},
        {bcCode128, QStringLiteral("A\tb\x01z")},
        {bcCode128, QStringLiteral("Label-2026/12/13 #0042 12345678901234")},
        {bcCodabar, QStringLiteral("A0123+-$/:68A")},
        {bcCodabar, QStringLiteral("0123456789")},
        {bcCodabar, QStringLiteral("b31117013206375d")},
        {bcCodabar, QStringLiteral("-$:/.+")},
        {bcITF, QStringLiteral("0977121010700"), QStringLiteral("09771210107001")},
        {bcITF, QStringLiteral("09771210107001")},
        {bcITF, QStringLiteral("12345"), QStringLiteral("123457")},
        {bcITF, QStringLiteral("1234567890")},
    };
    return rows;
}

class LinearRoundTrip : public ::testing::TestWithParam<int> {};

TEST_P(LinearRoundTrip, EveryAngleAndSizeDecodesToTheStoredValue)
{
    const int angle = GetParam();
    for (const Row& row : LinearRows()) {
        TvnBarcodeComponent engine;
        Configure(engine, row, angle);
        // MinWidth serves as the module count for the pixel widths below.
        const int modules = engine.MinWidth();
        const std::string& pattern = engine.Bars().front().Modules;
        // The engine moves the symbol right by one pixel per leading blank module, and an
        // ITF symbol keeps 4 pixels for its right bearer bar.
        const int reserved =
            static_cast<int>(pattern.find_first_not_of(' ')) + (row.symbology == bcITF ? 4 : 0);
        for (double perModule : {2.0, 3.0, 3.5}) {
            // For example, 101 modules at 3.5 give 353 pixels plus the reserve, then one more if
            // the sum is odd.
            int width = reserved + static_cast<int>(modules * perModule);
            width += width % 2; // an odd width loses a pixel to the centred logical rectangle
            const QSize logical(width, 90);
            const QImage img = PaintSymbol(engine, logical, angle, 30);
            ASSERT_EQ(engine.ErrorInfo().Code(), erOK)
                << RowName(row).toStdString() << ": " << engine.ErrorInfo().Message().toStdString();
            const auto d = vantu::test::DecodeImage(img);
            // The stored value is read back from the engine after SetBarCode, so any completion it
            // made is what the scanner must report; Codabar always takes the computed reading
            // instead.
            QString expected = row.expected.isEmpty() ? engine.BarCode() : row.expected;
            if (row.symbology == bcCodabar)
                expected = CodabarRead(engine.BarCode());
            EXPECT_TRUE(d.ok) << RowName(row).toStdString() << " at " << angle << " degrees, "
                              << perModule << " px a module";
            if (d.ok) {
                EXPECT_EQ(QString::fromStdString(d.text), expected)
                    << RowName(row).toStdString() << " at " << angle << " degrees";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Angles, LinearRoundTrip, ::testing::Values(0, 90, 180, 270));

class MatrixRoundTrip : public ::testing::TestWithParam<int> {};

TEST_P(MatrixRoundTrip, EveryAngleDecodesToTheValue)
{
    const int angle = GetParam();
    const std::vector<Row> rows = {
        {bcQRCode, QStringLiteral("12345678")},
        {bcQRCode, QStringLiteral("12:30 VANTU")},
        {bcQRCode, QStringLiteral("Vantu Barcode Maker")},
        {bcQRCode, QStringLiteral("گروه نرم افزاری وانتو")},
        {bcDataMatrix, QStringLiteral("123456")},
        {bcDataMatrix, QStringLiteral("Vantu Barcode Maker")},
        {bcDataMatrix, QStringLiteral("برچسب")},
    };
    for (const Row& row : rows) {
        TvnBarcodeComponent engine;
        Configure(engine, row, angle);
        // The engine adds no quiet zone of its own: a white margin stands for it.
        const QImage img = PaintSymbol(engine, {300, 300}, angle, 40);
        ASSERT_EQ(engine.ErrorInfo().Code(), erOK)
            << RowName(row).toStdString() << ": " << engine.ErrorInfo().Message().toStdString();
        const auto d = vantu::test::DecodeImage(img);
        // ASSERT stops the row loop here, since comparing text from a failed decode would say
        // nothing.
        ASSERT_TRUE(d.ok) << RowName(row).toStdString() << " at " << angle;
        EXPECT_EQ(QString::fromStdString(d.text), row.value)
            << RowName(row).toStdString() << " at " << angle;
    }
}

INSTANTIATE_TEST_SUITE_P(Angles, MatrixRoundTrip, ::testing::Values(0, 90, 180, 270));

// The largest Data Matrix interleaves its ten blocks in the standard's order, which the
// decoder linked into the tests (zxing-cpp 1.4) does not read; libdmtx does.
TEST(MatrixRoundTrip, LargestDataMatrixReadsWithAnotherDecoder)
{
    QString value;
    // 1558 upper-case letters; the assertion on 144 columns below checks that this value does
    // reach the largest size.
    for (int i = 0; value.size() < 1558; ++i)
        value += QChar(u'A' + (i * 7) % 26);
    for (int angle : {0, 90}) {
        TvnBarcodeComponent engine;
        Configure(engine, {bcDataMatrix, value}, angle);
        // Three pixels per module for the 144-module symbol.
        const QImage img = PaintSymbol(engine, {144 * 3, 144 * 3}, angle, 30);
        ASSERT_EQ(engine.ErrorInfo().Code(), erOK) << engine.ErrorInfo().Message().toStdString();
        ASSERT_EQ(engine.Pixels().NC(), 144);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("dm144.png"));
        ASSERT_TRUE(img.save(file));
        QProcess reader;
        // dmtxread runs as a separate process on a saved PNG; its output is trimmed and compared,
        // with up to 120 seconds allowed.
        reader.start(QStringLiteral("dmtxread"), {QStringLiteral("-n"), file});
        ASSERT_TRUE(reader.waitForFinished(120000)) << "dmtxread did not finish";
        EXPECT_EQ(QString::fromUtf8(reader.readAllStandardOutput()).trimmed().toStdString(),
                  value.toStdString())
            << angle;
    }
}

} // namespace
