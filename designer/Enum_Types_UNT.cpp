#include "designer/Enum_Types_UNT.h"

namespace vantu::designer {

const std::array<TPaper, 8>& PaperSizes()
{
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

const std::array<TSymbologyRow, 9>& SymbologyRows()
{
    using namespace barcode;
    static const QString intro =
        QStringLiteral("به کمک این گزینه می توانید متن بارکد را مشخص نمایید. ");
    static const QString home = QStringLiteral("WWW.EXAMPLE.ORG/VANTU-BARCODE-MAKER");
    static const QString matrixHint =
        intro + QStringLiteral("[A-Z] [a-z] [0-9] {- . $ / + * %} {طول نا محدود} ");
    static const std::array<TSymbologyRow, 9> rows = {{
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
    }};
    return rows;
}

int SymbologyListIndex(barcode::TvnBarcodeSymbology s)
{
    const auto& rows = SymbologyRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].Symbology == s)
            return int(i);
    }
    return -1;
}

QString ShortSymbologyName(barcode::TvnBarcodeSymbology s)
{
    QString name = QString::fromLatin1(barcode::SymbologyName(s).data(),
                                       qsizetype(barcode::SymbologyName(s).size()));
    name.remove(QStringLiteral("bc"), Qt::CaseInsensitive);
    name.remove(QStringLiteral("standard"), Qt::CaseInsensitive);
    return name;
}

} // namespace vantu::designer
