// The symbologies beyond the designer's first nine, painted by the engine with the
// designer's settings and read back by an independent decoder: what it reads and the
// symbology identifier it reports, at every angle.
#include "barcode/vnBarcodeComp.h"
#include "support/Decode.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace vantu::barcode;

namespace {

// One painted case: the symbology and value given to the engine, whether GS1 mode is on, the
// rotation, and the three expectations checked after SetBarCode, after decoding and for the
// reported identifier.
struct Row {
    TvnBarcodeSymbology symbology;
    QString value;
    bool gs1;
    // One of 0, 90, 180 or 270; it goes both to SetAngle and to Paint, which must agree on whether
    // the control is turned.
    int angle;
    QString stored;   // the value after completion
    std::string read; // what the decoder reads (GS1 separators as "\x1D")
    std::string id;   // the symbology identifier
};

// Joins the symbology name, " GS1" when the flag is set, the quoted value and the angle into the
// text streamed after each failed expectation, so one row can be told apart from the 68 that share
// the test.
std::string RowName(const Row& r)
{
    return std::string(SymbologyName(r.symbology)) + (r.gs1 ? " GS1" : "") + " \"" +
           r.value.toStdString() + "\" at " + std::to_string(r.angle);
}

QImage Paint(TvnBarcodeComponent& engine, QSize logical, int angle)
{
    // At 90 and 270 degrees the symbol is drawn turned, so the control takes the transposed size:
    // a 600 by 220 linear symbol at 90 degrees gets a 220 by 600 control.
    const QSize control = angle % 180 == 0 ? logical : logical.transposed();
    const int margin = 40;
    // Adds a 40-pixel white border all round, so a 220 by 600 control sits in a 300 by 680 image
    // and the decoder has a light margin on every side.
    QImage img(control + QSize(2 * margin, 2 * margin), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    engine.PaintBarCode(p, QRect(QPoint(margin, margin), control));
    return img;
}

// Four application identifiers: (01) and (17) are fixed-length, (10) is variable and not last, and
// (21) is variable and last.
const QString kGtinBatch = QStringLiteral("(01)09501101530003(17)251231(10)AB12(21)X7");
// The element string drops the brackets, runs the fixed fields together and puts a group separator
// only after the AB12 of (10). The literal is split after "\x1D" because a hex escape keeps taking
// hex digits, so "\x1D21" would not be one separator followed by "21".
const std::string kGtinBatchRead = "010950110153000317251231"
                                   "10AB12\x1D"
                                   "21X7";

TEST(EngineSymbologies, ReadBackWithTheirIdentifiers)
{
    std::vector<Row> rows;
    // For each of the four angles the same 17 rows are built, 68 cases in all.
    for (int angle : {0, 90, 180, 270}) {
        // UPC-A check digit of 03600029145: the digits in odd places give 0+6+0+2+1+5 = 14, times
        // 3 is 42, and the even places give 3+0+0+9+4 = 16, for 58 in all, so the check is 2. The
        // SSCC row reads back with its (00) prefix and the completed check 7. The last Data Matrix
        // row, without GS1 mode, reads the brackets back as plain text and reports ]d1 rather than
        // ]d2.
        const std::vector<Row> atAngle = {
            // UPC-A: eleven digits get the check digit; twelve keep theirs.
            {bcUPCA, QStringLiteral("03600029145"), false, angle, QStringLiteral("036000291452"),
             "036000291452", "]E0"},
            {bcUPCA, QStringLiteral("012345678905"), false, angle, QStringLiteral("012345678905"),
             "012345678905", "]E0"},
            // UPC-E: six digits take number system 0 and the check digit of the UPC-A.
            {bcUPCE0, QStringLiteral("425261"), false, angle, QStringLiteral("04252614"),
             "04252614", "]E0"},
            {bcUPCE0, QStringLiteral("01234565"), false, angle, QStringLiteral("01234565"),
             "01234565", "]E0"},
            {bcUPCE0, QStringLiteral("0654394"), false, angle, QStringLiteral("06543949"),
             "06543949", "]E0"},
            // ISBN: hyphens dropped, drawn as EAN-13.
            {bcISBN, QStringLiteral("978-0-306-40615"), false, angle,
             QStringLiteral("9780306406157"), "9780306406157", "]E0"},
            {bcISBN, QStringLiteral("9798886451740"), false, angle, QStringLiteral("9798886451740"),
             "9798886451740", "]E0"},
            // GS1-128: FNC1 first and after every variable field that is not last.
            {bcUccEan128, kGtinBatch, false, angle, kGtinBatch, kGtinBatchRead, "]C1"},
            {bcUccEan128, QStringLiteral("(01)0950110153000(3103)001250"), false, angle,
             QStringLiteral("(01)09501101530003(3103)001250"), "01095011015300033103001250", "]C1"},
            {bcSSCC, QStringLiteral("10614141123456789"), false, angle,
             QStringLiteral("106141411234567897"), "00106141411234567897", "]C1"},
            {bcPDF417, QStringLiteral("Vantu Barcode Maker"), false, angle,
             QStringLiteral("Vantu Barcode Maker"), "Vantu Barcode Maker", "]L2"},
            {bcPDF417, QStringLiteral("Factor 2026/0417: ٢٠٢٦ ریال"), false, angle,
             QStringLiteral("Factor 2026/0417: ٢٠٢٦ ریال"), "Factor 2026/0417: ٢٠٢٦ ریال", "]L2"},
            {bcAztec, QStringLiteral("Vantu Barcode Maker"), false, angle,
             QStringLiteral("Vantu Barcode Maker"), "Vantu Barcode Maker", "]z0"},
            {bcAztec, QStringLiteral("بلیط 42 ردیف ج"), false, angle,
             QStringLiteral("بلیط 42 ردیف ج"), "بلیط 42 ردیف ج", "]z0"},
            // GS1 Data Matrix and GS1 QR Code: FNC1 first, FNC1 as separator.
            {bcDataMatrix, kGtinBatch, true, angle, kGtinBatch, kGtinBatchRead, "]d2"},
            {bcQRCode, kGtinBatch, true, angle, kGtinBatch, kGtinBatchRead, "]Q3"},
            {bcDataMatrix, kGtinBatch, false, angle, kGtinBatch, kGtinBatch.toStdString(), "]d1"},
        };
        rows.insert(rows.end(), atAngle.begin(), atAngle.end());
    }
    for (const Row& row : rows) {
        // A new engine for each row, so no symbology, value or error from an earlier row carries
        // into the next.
        TvnBarcodeComponent engine;
        engine.SetOptions(kDesignerOptions);
        // In this mode a refused value still paints and leaves its code in ErrorInfo, which is
        // what the erOK expectation below reads.
        engine.ErrorInfo().SetMode(emPaintRedCross);
        engine.Params().GS1 = row.gs1;
        engine.SetBarcodeSymbology(row.symbology);
        engine.SetBarCode(row.value);
        engine.SetAngle(row.angle);
        // The stored value is checked before painting; it shows the completion, such as an
        // appended check digit, apart from what the decoder later reads.
        EXPECT_EQ(engine.BarCode(), row.stored) << RowName(row);
        // PDF417 is left out explicitly and gets the wide 600 by 220 size like the linear
        // symbologies; only the other matrix symbologies get a 300 by 300 square.
        const bool square = IsMatrixSymbology(row.symbology) && row.symbology != bcPDF417;
        const QImage img = Paint(engine, square ? QSize(300, 300) : QSize(600, 220), row.angle);
        EXPECT_EQ(engine.ErrorInfo().Code(), erOK) << RowName(row);
        const vantu::test::Decoded d = vantu::test::DecodeImage(img);
        // An unread image would make the text and identifier checks meaningless, so the assertion
        // ends the whole test at the first such row.
        ASSERT_TRUE(d.ok) << RowName(row);
        EXPECT_EQ(d.text, row.read) << RowName(row);
        EXPECT_EQ(d.symbologyId, row.id) << RowName(row);
    }
}

// Each value is refused, and the message must be the same from EncodingFailure before painting and
// from ErrorInfo after it. For example, UPC-A 036000291453 ends in 3 while its first eleven digits
// give check 2, and the SSCC ends in 0 while its data give 7.
TEST(EngineSymbologies, RefusedValuesPaintTheRedCrossWithTheirReason)
{
    const struct {
        TvnBarcodeSymbology symbology;
        QString value;
        bool gs1;
        TvnBarcodeErrorCode code;
        QString message;
    } rows[] = {
        {bcUccEan128, QStringLiteral("(01)09501101530004"), false, erGS1,
         QStringLiteral("Bad GS1 check digit of (01): must be 3.")},
        {bcUccEan128, QStringLiteral("(23)12"), false, erGS1_AI_NotFound,
         QStringLiteral("GS1 application identifier (23) not found.")},
        {bcUccEan128, QStringLiteral("(21)ABCDEFGHIJKLMNOPQRSTUVWXYZ"), false, erGS1_BadValueLength,
         QStringLiteral("Bad length of GS1 value (21): 26 characters, must be up to 20.")},
        {bcQRCode, QStringLiteral("(99)"), true, erGS1_BadValueLength,
         QStringLiteral("Bad length of GS1 value (99): 0 characters, must be up to 90.")},
        {bcDataMatrix, QStringLiteral("no brackets"), true, erGS1_AI_MustBeInteger,
         QStringLiteral("GS1 value must begin with an application identifier in parentheses.")},
        {bcUPCA, QStringLiteral("036000291453"), false, erMustBe,
         QStringLiteral("12. char must be 2.")},
        {bcUPCE0, QStringLiteral("1425261"), false, erFirstCharMustBeZero,
         QStringLiteral("First char must be zero.")},
        {bcISBN, QStringLiteral("9770306406157"), false, erBadPrefix,
         QStringLiteral("Bad prefix of barcode.")},
        {bcSSCC, QStringLiteral("106141411234567890"), false, erMustBe,
         QStringLiteral("18. char must be 7.")},
    };
    for (const auto& row : rows) {
        TvnBarcodeComponent engine;
        engine.SetOptions(kDesignerOptions);
        engine.ErrorInfo().SetMode(emPaintRedCross);
        engine.Params().GS1 = row.gs1;
        engine.SetBarcodeSymbology(row.symbology);
        engine.SetBarCode(row.value);
        const QString name = row.value;
        EXPECT_EQ(engine.EncodingFailure(), row.message) << name.toStdString();
        // The image is thrown away; only the error code and message the engine holds after
        // painting are checked.
        Paint(engine, {300, 150}, 0);
        EXPECT_EQ(engine.ErrorInfo().Code(), row.code) << name.toStdString();
        EXPECT_EQ(engine.ErrorInfo().Message(), row.message) << name.toStdString();
    }
}

} // namespace
