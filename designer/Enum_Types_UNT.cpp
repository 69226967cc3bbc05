/*
 * Holds the fixed tables the designer offers for paper sizes and barcode symbologies. Each table
 * is built once, as a function-local static on its first call, and returned by reference for the
 * program's lifetime. SymbologyListIndex looks a symbology up in that table by a linear search.
 * ShortSymbologyName trims the barcode library's enumeration name into a short caption.
 */
#include "designer/Enum_Types_UNT.h"

namespace vantu::designer {

const std::array<TPaper, 8>& PaperSizes()
{
    // Each entry gives height before width, in TPaper's field order: A4 is 297 high and 210 wide.
    // The custom size starts out with A4's numbers.
    static const std::array<TPaper, 8> papers = {{
        {QStringLiteral("A4"), 297, 210},
        {QStringLiteral("A5"), 210, 148},
        {QStringLiteral("A6"), 148, 105},
        {QStringLiteral("B4"), 353, 250},
        {QStringLiteral("B5"), 250, 176},
        // The envelope is listed 206 high, not its nominal 220.
        {QStringLiteral("DL"), 206, 110},
        {QStringLiteral("دلخواه"), 297, 210},
        {QStringLiteral("رول"), 340, 110},
    }};
    return papers;
}

const std::array<TSymbologyRow, 16>& SymbologyRows()
{
    using namespace barcode;
    // Every description starts with this shared lead-in; the hints below are joined to it only
    // once, when each static is first built.
    static const QString intro =
        QStringLiteral("به کمک این گزینه می توانید متن بارکد را مشخص نمایید. ");
    static const QString home = QStringLiteral("WWW.EXAMPLE.ORG/VANTU-BARCODE-MAKER");
    static const QString matrixHint =
        intro + QStringLiteral("[A-Z] [a-z] [0-9] {- . $ / + * %} {طول نا محدود} ");
    static const QString gs1Hint =
        intro + QStringLiteral("(AI)مقدار(AI)مقدار... مانند (01)09501101530003(10)AB12 "
                               "{شناسه های کاربردی GS1 با رقم کنترل}");
    // Each row holds, in order, the caption, the symbology, a sample value, the maximum length (0
    // for no limit) and the description shown for it. The list order is the index the inspector's
    // list uses.
    static const std::array<TSymbologyRow, 16> rows = {{
        {QStringLiteral("Code128"), bcCode128, QStringLiteral("ABC12345abc"), 0,
         intro + QStringLiteral("{طول نا محدود} {همه کاراکترها}")},
        {QStringLiteral("Code39"), bcCode39Standard, QStringLiteral("ABC1234567"), 0,
         intro + QStringLiteral("[A-Z] [0-9] {$ / + %} {طول نا محدود}")},
        {QStringLiteral("Code93"), bcCode93Standard, QStringLiteral("ABC1234567"), 0,
         intro + QStringLiteral("[A-Z] [0-9] {- . $ / + %} {طول نا محدود} ")},
        {QStringLiteral("EAN8"), bcEan8, QStringLiteral("1234567"), 8,
         intro + QStringLiteral("[0-9] {تعداد کاراکتر 8}")},
        {QStringLiteral("EAN13"), bcEan13, QStringLiteral("123456789043"), 13,
         intro + QStringLiteral("[0-9] {تعداد کاراکتر 13}")},
        {QStringLiteral("Codabar"), bcCodabar, QStringLiteral("A0123+-$/:68A"), 0,
         intro + QStringLiteral("[0-9] -$:/.+abcdtn*eABCDETN {طول نا محدود}")},
        {QStringLiteral("QR Code"), bcQRCode, home, 0, matrixHint},
        {QStringLiteral("Data Matrix"), bcDataMatrix, home, 0, matrixHint},
        {QStringLiteral("ITF"), bcITF, QStringLiteral("09771210107001"), 14,
         intro + QStringLiteral("[0-9] {تعداد کاراکتر 14}")},
        {QStringLiteral("UPC-A"), bcUPCA, QStringLiteral("03600029145"), 12,
         intro + QStringLiteral("[0-9] {تعداد کاراکتر 11 یا 12 با رقم کنترل}")},
        {QStringLiteral("UPC-E"), bcUPCE0, QStringLiteral("0425261"), 8,
         intro + QStringLiteral("[0-9] {تعداد کاراکتر 6، 7 یا 8؛ سیستم شماره 0}")},
        {QStringLiteral("ISBN"), bcISBN, QStringLiteral("978030640615"), 17,
         intro + QStringLiteral("[0-9] {-} {تعداد رقم 12 یا 13، آغاز با 978 یا 979}")},
        {QStringLiteral("GS1-128"), bcUccEan128,
         QStringLiteral("(01)09501101530003(17)251231(10)AB12"), 0, gs1Hint},
        {QStringLiteral("SSCC-18"), bcSSCC, QStringLiteral("10614141123456789"), 18,
         intro + QStringLiteral("[0-9] {تعداد کاراکتر 17 یا 18 با رقم کنترل}")},
        {QStringLiteral("PDF417"), bcPDF417, home, 0,
         intro + QStringLiteral("{همه کاراکترها} {تا حدود 1800 کاراکتر}")},
        {QStringLiteral("Aztec"), bcAztec, home, 0,
         intro + QStringLiteral("{همه کاراکترها} {تا حدود 1900 کاراکتر}")},
    }};
    return rows;
}

int SymbologyListIndex(barcode::TvnBarcodeSymbology s)
{
    const auto& rows = SymbologyRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The first match wins, so a symbology listed twice would always give its earlier index.
        if (rows[i].Symbology == s)
            return int(i);
    }
    return -1;
}

QString ShortSymbologyName(barcode::TvnBarcodeSymbology s)
{
    // The enumeration name is taken as Latin-1 text from its data and size.
    QString name = QString::fromLatin1(barcode::SymbologyName(s).data(),
                                       qsizetype(barcode::SymbologyName(s).size()));
    // Both removals ignore case and drop every occurrence: a name "bcCode39Standard" loses "bc"
    // and then "Standard", leaving "Code39".
    name.remove(QStringLiteral("bc"), Qt::CaseInsensitive);
    name.remove(QStringLiteral("standard"), Qt::CaseInsensitive);
    return name;
}

} // namespace vantu::designer
