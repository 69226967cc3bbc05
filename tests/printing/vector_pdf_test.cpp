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
