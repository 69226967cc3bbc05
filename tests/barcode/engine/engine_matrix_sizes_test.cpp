// Every QR Code version and every square Data Matrix size, painted by the engine at the four
// angles with a white margin (the engine adds no quiet zone), must be read back.
#include "barcode/vnBarcodeComp.h"
#include "support/Decode.h"

#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vantu::barcode;

namespace {

void Configure(TvnBarcodeComponent& engine, TvnBarcodeSymbology s, const QString& value)
{
    engine.SetOptions(kDesignerOptions);
    engine.ErrorInfo().SetMode(emPaintRedCross);
    engine.SetBarcodeSymbology(s);
    engine.SetBarCode(value);
}

// A value of `length` characters in one of three kinds: digits, upper-case alphanumerics, or
// Persian letters mixed with ASCII (bytes of UTF-8 from 128 on).
QString Value(int kind, int length)
{
    static const QString persian = QStringLiteral("برچسبوانتو");
    QString v;
    for (int i = 0; i < length; ++i) {
        if (kind == 0)
            v += QChar(u'0' + (i * 7) % 10);
        else if (kind == 1)
            v += QChar(u'A' + (i * 5) % 26);
        else
            v += i % 3 == 0 ? QChar(u'a' + i % 26) : persian[i % persian.size()];
    }
    return v;
}

// The grid size the engine builds for a value.
int GridSize(TvnBarcodeSymbology s, const QString& value)
{
    TvnBarcodeComponent engine;
    Configure(engine, s, value);
    try {
        engine.BuildBars();
    } catch (const vnBarcodeException&) {
        return 0;
    }
    return engine.Pixels().NC();
}

// The shortest value of the kind whose grid is at least `size` modules wide.
QString ShortestReaching(TvnBarcodeSymbology s, int kind, int size)
{
    int low = 1, high = 8000;
    while (low < high) {
        const int mid = (low + high) / 2;
        const int got = GridSize(s, Value(kind, mid));
        if (got != 0 && got < size)
            low = mid + 1;
        else
            high = mid;
    }
    return Value(kind, low);
}

QImage Paint(TvnBarcodeComponent& engine, int side, int angle)
{
    const int margin = 40;
    QImage img(side + 2 * margin, side + 2 * margin, QImage::Format_RGB32);
    img.fill(Qt::white);
    engine.SetAngle(angle);
    QPainter p(&img);
    engine.PaintBarCode(p, QRect(margin, margin, side, side));
    return img;
}

QString ReadWithLibdmtx(const QImage& img)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("symbol.png"));
    if (!img.save(file))
        return QStringLiteral("<not saved>");
    QProcess reader;
    reader.start(QStringLiteral("dmtxread"), {QStringLiteral("-n"), file});
    if (!reader.waitForFinished(120000))
        return QStringLiteral("<dmtxread did not finish>");
    return QString::fromUtf8(reader.readAllStandardOutput()).trimmed();
}

TEST(MatrixSizes, EveryQrVersionAtEveryAngle)
{
    for (int version = 1; version <= 40; ++version) {
        const int kind = version % 3;
        const QString value = ShortestReaching(bcQRCode, kind, 17 + 4 * version);
        TvnBarcodeComponent engine;
        Configure(engine, bcQRCode, value);
        for (int angle : {0, 90, 180, 270}) {
            const QImage img = Paint(engine, 3 * (17 + 4 * version), angle);
            ASSERT_EQ(engine.ErrorInfo().Code(), erOK) << version;
            ASSERT_EQ(engine.Params().QRCode.UsedVersion, version);
            const auto d = vantu::test::DecodeImage(img);
            EXPECT_TRUE(d.ok) << "version " << version << " at " << angle;
            if (d.ok) {
                EXPECT_EQ(QString::fromStdString(d.text), value)
                    << "version " << version << " at " << angle;
            }
        }
    }
}

TEST(MatrixSizes, EverySquareDataMatrixAtEveryAngle)
{
    const int sizes[] = {10, 12, 14, 16, 18, 20, 22, 24, 26,  32,  36,  40,
                         44, 48, 52, 64, 72, 80, 88, 96, 104, 120, 132, 144};
    int row = 0;
    for (int size : sizes) {
        // Kinds take turns; a Persian letter is four codewords, so where its steps jump over a
        // size the next kind stands in.
        QString value;
        for (int k = 0; k < 3 && GridSize(bcDataMatrix, value) != size; ++k)
            value = ShortestReaching(bcDataMatrix, (row + k) % 3, size);
        ++row;
        TvnBarcodeComponent engine;
        Configure(engine, bcDataMatrix, value);
        for (int angle : {0, 90, 180, 270}) {
            const QImage img = Paint(engine, 3 * size, angle);
            ASSERT_EQ(engine.ErrorInfo().Code(), erOK) << size;
            ASSERT_EQ(engine.Pixels().NC(), size);
            // The 144x144 symbol interleaves its blocks in the standard's order, which this
            // zxing-cpp does not read; libdmtx does.
            const QString read = size == 144
                                     ? ReadWithLibdmtx(img)
                                     : QString::fromStdString(vantu::test::DecodeImage(img).text);
            EXPECT_EQ(read.toStdString(), value.toStdString())
                << size << "x" << size << " at " << angle;
        }
    }
}

} // namespace
