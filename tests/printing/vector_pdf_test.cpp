// The print job's PDF as a printer receives it: labels drawn as vectors, every code readable
// when the page is rasterised at a label printer's 203 dpi and at 300 dpi, text kept as text,
// pictures stored once, and the document's own metadata.
#include "barcode/core/vnTypes.h"
#include "document/LabelModel.h"
#include "printing/PrintJob.h"
#include "printing/Report.h"
#include "support/Decode.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vantu;
using document::LabelElement;

namespace {

// The default sheet: A4, 5 mm margins, 2 × 2 labels of 51 × 34 mm with 5 mm gaps.
constexpr double kMargin = 5, kBoxW = 51, kBoxH = 34, kGap = 5;

LabelElement Code(barcode::TvnBarcodeSymbology symbology, const QString& value, QRect stored)
{
    LabelElement b = document::NewBarcodeElement(QStringLiteral("BarCode1"), 2);
    b.symbology = symbology;
    b.value = value;
    b.SetGeometry(stored);
    return b;
}

document::LabelSet Set(int number, std::vector<LabelElement> elements, int copies = 1)
{
    document::LabelSet set;
    set.nodeName = QStringLiteral("TSet%1").arg(number);
    set.title = QStringLiteral("Set %1").arg(number);
    set.count = QString::number(copies);
    set.elements = std::move(elements);
    return set;
}

struct Label {
    const char* what;
    document::LabelSet set;
    std::string expected; // what a scanner reads
    bool matrix = false;  // read by dmtxread rather than zbarimg
};

// One code per label, in sheet order.
std::vector<Label> Labels()
{
    LabelElement caption = document::NewTextElement(QStringLiteral("Text1"), 2);
    caption.text = QStringLiteral("Label 7");
    caption.SetGeometry(QRect(10, 200, 300, 50));
    return {
        {"Code 128",
         Set(1,
             {Code(barcode::bcCode128, QStringLiteral("VANTU-123"), {20, 20, 340, 160}), caption}),
         "VANTU-123"},
        {"EAN-13",
         Set(2, {Code(barcode::bcEan13, QStringLiteral("9771210107001"), {20, 20, 300, 170})}),
         "9771210107001"},
        {"QR Code",
         Set(3, {Code(barcode::bcQRCode, QStringLiteral("WWW.EXAMPLE.ORG/VANTU"),
                      {20, 20, 200, 200})}),
         "WWW.EXAMPLE.ORG/VANTU"},
        {"Data Matrix",
         Set(4, {Code(barcode::bcDataMatrix, QStringLiteral("VANTU 2026"), {20, 20, 160, 160})}),
         "VANTU 2026", true},
    };
}

QByteArray WriteJob(const document::LabelModel& model, int dpi, const QString& path)
{
    printing::TfrxReport report;
    printing::SetUpReport(report, QStringLiteral("labels"));
    printing::BuildLabelSheets(report, model, printing::TPrintMode::Preview);
    printing::TPdfSettings settings;
    settings.resolution = dpi;
    report.ExportPdf(path, settings);
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString RunTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(120000))
        return QStringLiteral("<%1 did not finish>").arg(program);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// The first page rasterised at `dpi`, as a printer of that resolution would print it.
QImage Rasterise(const QString& pdf, int dpi)
{
    const QString base = pdf + QStringLiteral("-%1").arg(dpi);
    RunTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QStringLiteral("1"),
             QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-png"),
             QStringLiteral("-aa"), QStringLiteral("no"), QStringLiteral("-aaVector"),
             QStringLiteral("no"), pdf, base});
    const QStringList pages =
        QDir(QFileInfo(pdf).path())
            .entryList({QFileInfo(base).fileName() + QStringLiteral("*.png")});
    return pages.isEmpty() ? QImage() : QImage(QFileInfo(pdf).path() + u'/' + pages.first());
}

// The same page as a driver sees it with anti-aliasing on: a dot a bar only half covers is grey.
QImage RasteriseSmooth(const QString& pdf, int dpi)
{
    const QString base = pdf + QStringLiteral("-aa%1").arg(dpi);
    RunTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QStringLiteral("1"),
             QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-gray"),
             QStringLiteral("-png"), pdf, base});
    const QStringList pages =
        QDir(QFileInfo(pdf).path())
            .entryList({QFileInfo(base).fileName() + QStringLiteral("*.png")});
    return pages.isEmpty() ? QImage() : QImage(QFileInfo(pdf).path() + u'/' + pages.first());
}

QImage LabelCell(const QImage& page, int index, int dpi)
{
    const double dots = dpi / 25.4;
    const int col = index % 2, row = index / 2;
    const QRectF mm(kMargin + col * (kBoxW + kGap), kMargin + row * (kBoxH + kGap), kBoxW, kBoxH);
    const QRect r(int(mm.x() * dots), int(mm.y() * dots), int(mm.width() * dots),
                  int(mm.height() * dots));
    // A white margin round the cell: the quiet zone a scanner sees on the paper.
    QImage cell(r.size() + QSize(40, 40), QImage::Format_RGB32);
    cell.fill(Qt::white);
    QPainter(&cell).drawImage(20, 20, page.copy(r));
    return cell;
}

class VectorPdf : public ::testing::TestWithParam<int> {};

} // namespace

TEST_P(VectorPdf, EveryCodeOfAPageReadsFromARasterAtThePrintersResolution)
{
    const int dpi = GetParam();
    QTemporaryDir dir;
    document::LabelModel model;
    const std::vector<Label> labels = Labels();
    for (const Label& l : labels)
        model.sets.push_back(l.set);
    const QString pdf = dir.filePath(QStringLiteral("job.pdf"));
    const QByteArray bytes = WriteJob(model, dpi, pdf);
    ASSERT_FALSE(bytes.isEmpty());
    // No label here holds a picture: nothing of the page is a raster image.
    EXPECT_FALSE(bytes.contains("/Subtype /Image"));

    const QImage page = Rasterise(pdf, dpi);
    ASSERT_FALSE(page.isNull()) << "pdftoppm wrote no page";
    for (int i = 0; i < int(labels.size()); ++i) {
        const Label& l = labels[i];
        const QImage cell = LabelCell(page, i, dpi);
        const test::Decoded decoded = test::DecodeImage(cell, false);
        EXPECT_TRUE(decoded.ok) << l.what << " at " << dpi << " dpi";
        EXPECT_EQ(decoded.text, l.expected) << l.what << " at " << dpi << " dpi";
        // An independent reader of the same cell.
        const QString png = dir.filePath(QStringLiteral("cell%1.png").arg(i));
        ASSERT_TRUE(cell.save(png));
        const QString oracle =
            l.matrix ? RunTool(QStringLiteral("dmtxread"), {QStringLiteral("-n"), png})
                     : RunTool(QStringLiteral("zbarimg"),
                               {QStringLiteral("-q"), QStringLiteral("--raw"), png});
        EXPECT_EQ(oracle.toStdString(), l.expected) << l.what << " at " << dpi << " dpi";
    }
}

INSTANTIATE_TEST_SUITE_P(Printers, VectorPdf, ::testing::Values(203, 300),
                         [](const auto& info) { return std::to_string(info.param) + "dpi"; });

TEST(VectorPdfText, LatinTextStaysSearchable)
{
    QTemporaryDir dir;
    document::LabelModel model;
    model.sets.push_back(Labels().front().set);
    const QString pdf = dir.filePath(QStringLiteral("text.pdf"));
    ASSERT_FALSE(WriteJob(model, 300, pdf).isEmpty());
    const QString text = RunTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("Label 7"))) << text.toStdString();
    // The human-readable line under the bars as well.
    EXPECT_TRUE(text.contains(QStringLiteral("VANTU-123"))) << text.toStdString();
}

TEST(VectorPdfPictures, APictureIsStoredOnceForAllCopies)
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("logo.png"));
    QImage logo(60, 40, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    ASSERT_TRUE(logo.save(png));
    LabelElement picture = document::NewPictureElement(QStringLiteral("Picture1"), png);
    picture.SetGeometry(QRect(10, 10, 120, 80));
    document::LabelModel model;
    model.sets.push_back(Set(1, {picture}, 9));
    const QByteArray bytes = WriteJob(model, 300, dir.filePath(QStringLiteral("p.pdf")));
    EXPECT_EQ(bytes.count("/Subtype /Image"), 1);
}

TEST(VectorPdfMetadata, TitleAuthorAndCreatorAreTheDocumentsAndTheProgramsOwn)
{
    QTemporaryDir dir;
    document::LabelModel model;
    model.sets.push_back(Labels().front().set);
    const QString pdf = dir.filePath(QStringLiteral("meta.pdf"));
    const QByteArray bytes = WriteJob(model, 300, pdf);
    const QString info = RunTool(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+labels\\n"))))
        << info.toStdString();
    EXPECT_TRUE(
        info.contains(QRegularExpression(QStringLiteral("Creator:\\s+Vantu Barcode Maker"))))
        << info.toStdString();
    // The writer has no author of its own: the author is in the XMP packet.
    const QString xmp = RunTool(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), pdf});
    EXPECT_TRUE(xmp.contains(QStringLiteral("ابزار تولید و چاپ بارکد وانتو"))) << xmp.toStdString();
    EXPECT_TRUE(xmp.contains(QStringLiteral("<rdf:li xml:lang=\"x-default\">labels</rdf:li>")));
    // No subject or author of another program is carried over.
    EXPECT_FALSE(bytes.contains("/Subject"));
    EXPECT_FALSE(bytes.contains("/Author"));
}

namespace {

// Runs of equal dots along row `y` from the first dark dot to the last: dark, light, dark, ...
std::vector<int> DarkLightRuns(const QImage& image, int y, int from, int to)
{
    std::vector<int> runs;
    const auto dark = [&](int x) { return qGray(image.pixel(x, y)) < 128; };
    int first = from;
    while (first < to && !dark(first))
        ++first;
    int last = to - 1;
    while (last > first && !dark(last))
        --last;
    for (int x = first; x <= last;) {
        int end = x;
        while (end <= last && dark(end) == dark(x))
            ++end;
        runs.push_back(end - x);
        x = end;
    }
    return runs;
}

struct WholeDotsRow {
    const char* what;
    barcode::TvnBarcodeSymbology symbology;
    const char* value;
    QRect stored; // zoom-2 pixels
    // ITF's bearer bars frame the symbol: no modules, so the runs from them to the first and
    // last bar are left out.
    bool bearers = false;
};

class WholeDots : public ::testing::TestWithParam<int> {};

} // namespace

// A label printer prints whole dots: a bar edge between two dots is a bar a dot too wide or too
// narrow, or (dithered from grey) a fuzzy one. Margins, gaps and a calibration offset that fall
// between dots must not move the bars off them either.
TEST_P(WholeDots, EveryModuleIsTheSameWholeNumberOfDotsWithNoGreyEdge)
{
    const int dpi = GetParam();
    const std::vector<WholeDotsRow> rows = {
        {"Code 128, 26 letters in 50 mm", barcode::bcCode128, "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
         {10, 10, 378, 90}},
        {"Code 128", barcode::bcCode128, "VANTU-2026-0001", {13, 7, 337, 100}},
        {"EAN-13", barcode::bcEan13, "9771210107001", {21, 9, 291, 120}},
        {"Code 39", barcode::bcCode39Standard, "VANTU 39", {11, 11, 343, 100}},
        {"ITF", barcode::bcITF, "12345678901231", {17, 13, 317, 100}, true},
        {"QR Code", barcode::bcQRCode, "WWW.EXAMPLE.ORG/VANTU", {19, 9, 201, 201}},
        {"Data Matrix", barcode::bcDataMatrix, "VANTU 2026", {15, 15, 163, 163}},
    };
    for (const WholeDotsRow& row : rows) {
        SCOPED_TRACE(std::string(row.what) + " at " + std::to_string(dpi) + " dpi");
        LabelElement code = Code(row.symbology, QString::fromLatin1(row.value), row.stored);
        code.showText = false;
        document::LabelModel model;
        // A small sheet of two by two labels: rasterised quickly.
        model.sheet.width = QStringLiteral("120");
        model.sheet.height = QStringLiteral("85");
        model.sheet.leftMargin = QStringLiteral("5.3");
        model.sheet.topMargin = QStringLiteral("4.1");
        model.sheet.left = QStringLiteral("2.7");
        model.sheet.top = QStringLiteral("3.3");
        model.sets.push_back(Set(1, {code}, 4));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("dots.pdf"));
        printing::TfrxReport report;
        printing::SetUpReport(report, QStringLiteral("dots"));
        printing::BuildLabelSheets(report, model, printing::TPrintMode::Preview);
        printing::TPdfSettings settings;
        settings.resolution = dpi;
        settings.calibration.offsetXMM = 0.37;
        settings.calibration.offsetYMM = -0.21;
        report.ExportPdf(pdf, settings);
        const QImage sharp = Rasterise(pdf, dpi);
        const QImage smooth = RasteriseSmooth(pdf, dpi);
        ASSERT_FALSE(sharp.isNull());
        ASSERT_FALSE(smooth.isNull());

        const double dots = dpi / 25.4;
        const double dotsPerStored = dpi / 192.0;
        for (int place = 0; place < 4; ++place) {
            SCOPED_TRACE("place " + std::to_string(place + 1));
            const int col = place % 2, line = place / 2;
            const double leftMM = 5.3 + 0.37 + col * (kBoxW + 2.7);
            const double topMM = 4.1 - 0.21 + line * (kBoxH + 3.3);
            const QRect box(int(leftMM * dots + row.stored.x() * dotsPerStored),
                            int(topMM * dots + row.stored.y() * dotsPerStored),
                            int(row.stored.width() * dotsPerStored),
                            int(row.stored.height() * dotsPerStored));
            // A row through the upper third of the symbol, away from any text.
            const int y = box.top() + box.height() / 3;
            std::vector<int> runs = DarkLightRuns(sharp, y, box.left() - 2, box.right() + 3);
            ASSERT_GT(runs.size(), row.bearers ? 8u : 4u);
            if (row.bearers)
                runs = std::vector<int>(runs.begin() + 2, runs.end() - 2);
            const int module = *std::min_element(runs.begin(), runs.end());
            for (std::size_t i = 0; i < runs.size(); ++i)
                EXPECT_EQ(runs[i] % module, 0) << "run " << i << " is " << runs[i]
                                                << " dots, the module " << module;
            int grey = 0;
            for (int yy = box.top(); yy <= box.bottom(); ++yy)
                for (int x = box.left() - 2; x <= box.right() + 2; ++x) {
                    const int g = qGray(smooth.pixel(x, yy));
                    grey += g != 0 && g != 255;
                }
            EXPECT_EQ(grey, 0) << "dots half covered by a bar";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Printers, WholeDots, ::testing::Values(203, 300),
                         [](const auto& info) { return std::to_string(info.param) + "dpi"; });
