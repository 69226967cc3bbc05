// Printing to a real CUPS server: a private cupsd with two label queues, whose device files
// receive the job as sent. `printers`, `print` and `calibrate` as a script runs them, and the
// printer layer the designer shares with them.
#include "cli_run.h"
#include "printing/Printers.h"
#include "printing/pdf_reader.h"
#include "support/CupsServer.h"
#include "support/Decode.h"
#include "support/Raster.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using vantu::test::CupsServer;
using vantu::testing::Cli;
using vantu::testing::CliRun;

// The resolution Raster renders at and Dots converts to, equal to the label203 queue's own; at it
// 1 mm is Dots(1) = lround(7.99) = 8 dots, the step the calibration test expects.
constexpr int kDpi = 203;
// These names must match the queues started in SetUpTestSuite; `printers` lists them in name order
// (closed, label203, label300), and the error tests expect that order in stderr.
const QString kLabel203 = QStringLiteral("label203");
const QString kLabel300 = QStringLiteral("label300");
// A queue that takes no jobs.
const QString kClosed = QStringLiteral("closed");

// A 110 x 70 mm sheet with 3 mm margins and a 2 x 2 grid of 50 x 30 mm labels, 4 mm apart; one
// set of `count` copies with a Code 128 above an EAN-13.
QByteArray Document(int count, const QString& code128 = QStringLiteral("VANTU-42"),
                    int code128Width = 350)
{
    // Each chained arg fills the lowest-numbered marker still left, so count goes to %1, the Code
    // 128 text to %2 and its width to %3, although %3 appears before %2 in the text.
    return QStringLiteral(R"(<?xml version="1.0" encoding="utf-8"?>
<TVantuBarcode app="Vantu Barcode Maker" ver="3.61.2" guid="6B558607-8524-49A3-9F99-C572860786D9">
  <TPage Zoom="2" Type="0" Width="110" Height="70" LeftMargin="3" TopMargin="3" RightMargin="3" BottomMargin="3">
    <TUnit Col="2" Row="2" Top="4" Left="4" BoxWidth="50" BoxHeight="30" PrintBorder="0" SetCount="1">
      <TSet1 Title="shelf" Count="%1">
        <BarCode1 Name="BarCode1" Top="8" Left="12" Width="%3" Height="80" Angle="0" Font="Vantu,1,0,12,0" Barcode="%2" ShowText="0" BarcodeSymbology="8" Enabled="1"/>
        <BarCode2 Name="BarCode2" Top="110" Left="40" Width="260" Height="100" Angle="0" Font="Vantu,1,0,12,0" Barcode="9771210107001" ShowText="0" BarcodeSymbology="2" Enabled="1"/>
      </TSet1>
    </TUnit>
  </TPage>
</TVantuBarcode>
)")
        .arg(count)
        .arg(code128)
        .arg(code128Width)
        .toUtf8();
}

// Millimetres to dots of the raster.
int Dots(double mm)
{
    // Rounds to the nearest dot, so sheet and label sizes land on whole dots. For example, 110 mm
    // gives 879.1 → 879, 70 mm gives 559.4 → 559, 50 mm gives 399.6 → 400, and 30 mm gives 239.8 →
    // 240.
    return int(std::lround(mm * kDpi / 25.4));
}

// Whether a row across a symbol of `modules` modules has every bar and space a whole number
// of equal modules.
bool WholeModuleRuns(const std::vector<int>& runs, int modules)
{
    // The runs together span the symbol from first to last ink, so their sum is its width in dots.
    // For an EAN-13 of 190 dots, 190 % 95 == 0 gives a module of 2, and the symbol passes only if
    // every bar and space is even.
    int total = 0;
    for (const int run : runs)
        total += run;
    // An empty row fails, and so does a width that is not a whole multiple of the module count;
    // that includes any row narrower than the symbol has modules.
    if (runs.empty() || total % modules != 0)
        return false;
    // Dots per module; a run of 3 dots with a 2-dot module makes the row fail.
    const int module = total / modules;
    return std::all_of(runs.begin(), runs.end(), [module](int run) { return run % module == 0; });
}

// The label place (1 to 4, row by row) on a sheet rasterised at 203 dpi.
QRect Place(int place)
{
    // Places are numbered row by row across two columns. Place 4 gives column 1 and row 1, so its
    // box starts at Dots(57) = 456 and Dots(37) = 296 and is 400 x 240 dots. 54 and 34 are one
    // label (50 or 30 mm) plus the 4 mm gap, after the 3 mm margin.
    const int column = (place - 1) % 2;
    const int row = (place - 1) / 2;
    return QRect(Dots(3 + column * 54), Dots(3 + row * 34), Dots(50), Dots(30));
}

// One CUPS server serves the whole suite, while each test gets its own temporary directory and a
// freshly written two-copy document. Tests share the server's queues and job history, so they
// compare job counts before and after rather than against absolute values.
class CliPrint : public ::testing::Test {
protected:
    // The `printers` test relies on these rows: label203 is the default queue with 50x30 mm media,
    // and label300 and closed are on 210x297. Only closed is given the fifth field, and it is the
    // queue that refuses jobs.
    static void SetUpTestSuite()
    {
        cups_.Start(std::vector<vantu::test::TCupsQueue>{
            {kLabel203, 203, QStringLiteral("Label"), true},
            {kLabel300, 300, QStringLiteral("A4"), false},
            {kClosed, 300, QStringLiteral("A4"), false, false}});
    }
    // Runs once after the last test of the suite, so every test uses the same running server.
    static void TearDownTestSuite() { cups_.Stop(); }
    // The install check and the server's Problem are tested here, once per test. A missing cupsd
    // skips each test, and a failed start fails each one with the server's own problem text.
    void SetUp() override
    {
        if (!CupsServer::Installed())
            GTEST_SKIP() << "cupsd is not installed (tools/deps.sh installs it)";
        ASSERT_TRUE(cups_.Problem().isEmpty()) << cups_.Problem().toStdString();
        ASSERT_TRUE(dir_.isValid());
        document_ = dir_.filePath(QStringLiteral("labels.vlb"));
        // Two copies fill places 1 and 2. Tests that need another document overwrite it through
        // WriteDocument.
        WriteDocument(Document(2));
    }

    // Truncate lets a shorter document fully replace a longer one. A failed open ends only this
    // helper through its ASSERT, and the calling test continues.
    void WriteDocument(const QByteArray& content) const
    {
        QFile f(document_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }

    // Prints through the command line and waits for the job; the PDF the device received.
    QByteArray Print(const QStringList& options = {}) const
    {
        // Emptying the device file first makes Received return only the bytes of the job sent
        // below.
        cups_.Server().ClearDevice(kLabel203);
        const CliRun run = Cli(QStringList{QStringLiteral("print"), document_,
                                           QStringLiteral("--printer"), kLabel203} +
                               options);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        // On success `print` writes the queue name, a dash and the job id. For "label203-7",
        // mid(9) gives "7"; text that is not a number turns into 0 and fails the check below.
        const QString out = run.out.trimmed();
        EXPECT_TRUE(out.startsWith(kLabel203 + QLatin1Char('-'))) << out.toStdString();
        const int id = out.mid(kLabel203.size() + 1).toInt();
        EXPECT_GT(id, 0) << out.toStdString();
        // The device file is complete only once the server has finished the job, so Received is
        // read after the wait.
        EXPECT_TRUE(cups_.Server().WaitForJob(id)) << cups_.Server().ErrorLog().toStdString();
        // Print is const, so lastJob_ is mutable; tests read the job's attributes (media, scaling,
        // name) through this id after the call.
        lastJob_ = id;
        return cups_.Server().Received(kLabel203);
    }

    // The first page of a PDF at 203 dpi, as a printer without grey levels gets it.
    QImage Raster(const QByteArray& pdf) const
    {
        // Renders with pdftoppm at kDpi in grey, with text and vector antialiasing off, so every
        // dot is either ink or white. -singlefile names the output exactly page.png. Failing to
        // write the input, or any pdftoppm failure, gives a null image, and callers assert against
        // that.
        const QString in = dir_.filePath(QStringLiteral("job.pdf"));
        QFile f(in);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return {};
        f.write(pdf);
        f.close();
        const QString out = dir_.filePath(QStringLiteral("page"));
        QProcess p;
        p.start(QStringLiteral("pdftoppm"),
                {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-gray"),
                 QStringLiteral("-aa"), QStringLiteral("no"), QStringLiteral("-aaVector"),
                 QStringLiteral("no"), QStringLiteral("-f"), QStringLiteral("1"),
                 QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"),
                 QStringLiteral("-png"), in, out});
        // The exit status is not checked; a PNG that was never written simply loads as a null
        // QImage.
        p.waitForFinished(30000);
        return QImage(out + QStringLiteral(".png"));
    }

    // zbarimg's reading of a raster: "CODE-128:VANTU-42" lines.
    QStringList Zbar(const QImage& image) const
    {
        // Sorting makes the comparison independent of the order zbarimg reports symbols in;
        // expected lists are written in sorted order (CODE-128 before EAN-13).
        const QString path = dir_.filePath(QStringLiteral("zbar.png"));
        image.save(path);
        QProcess p;
        p.start(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), path});
        p.waitForFinished(30000);
        QStringList lines =
            QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        lines.sort();
        return lines;
    }

    // Inline static, so it is a single object shared by every test of the suite, started and
    // stopped by the suite hooks.
    inline static vantu::test::CupsSuite cups_;
    QTemporaryDir dir_;
    QString document_;
    // Set by Print and read by tests that query job attributes afterwards.
    mutable int lastJob_ = 0;
};

// The measure the print tests read bars with.
TEST(RasterRuns, BarsAndSpacesInDotsBetweenTheFirstAndLastInk)
{
    // Row 1: white 3, bars 2 and 4 with a space of 1, a grey dot (light), bar 1, white to the end.
    QImage image(20, 3, QImage::Format_Grayscale8);
    // White is 255. Dots set to grey values between 0 and 255 test how the threshold separates ink
    // from paper.
    image.fill(255);
    const auto ink = [&](int from, int count, int gray) {
        for (int x = from; x < from + count; ++x)
            image.setPixel(x, 1, qRgb(gray, gray, gray));
    };
    // This gives a bar on dots 3–4 and a space on dot 5, then a bar on dots 6–9.
    ink(3, 2, 0);
    ink(6, 4, 0);
    // At threshold 128, dot 10 (160) counts as paper and dot 11 (90) as ink, which gives the
    // trailing runs 1 and 1. At 200 both count as ink, so dots 6–11 merge into one bar of 6.
    ink(10, 1, 160);
    ink(11, 1, 90);
    const struct {
        const char* what;
        int row, left, right, threshold;
        std::vector<int> runs;
    } rows[] = {
        {"whole row", 1, 0, -1, 128, {2, 1, 4, 1, 1}},
        {"grey counted as ink", 1, 0, -1, 200, {2, 1, 6}},
        {"from a column on", 1, 4, -1, 128, {1, 1, 4, 1, 1}},
        {"up to a column", 1, 0, 8, 128, {2, 1, 2}},
        {"blank row", 0, 0, -1, 128, {}},
        {"outside the image", 7, 0, -1, 128, {}},
    };
    // As the rows show, `right` is exclusive and -1 means the row's end. A `left` inside a bar
    // cuts it: from column 4 the first bar is 1 dot. Up to column 8 the second bar keeps only dots
    // 6 and 7. A row with no ink, or one outside the image, gives no runs.
    for (const auto& r : rows)
        EXPECT_EQ(vantu::test::RowRuns(image, r.row, r.left, r.right, r.threshold), r.runs)
            << r.what;
    // Ink spans dots 3 to 11 of row 1, so the bounds are 9 wide and 1 high; the grey dot at 10
    // lies inside either way.
    EXPECT_EQ(vantu::test::InkBounds(image), QRect(3, 1, 9, 1));
    QImage blank(4, 4, QImage::Format_Grayscale8);
    blank.fill(255);
    EXPECT_TRUE(vantu::test::InkBounds(blank).isNull());
}

TEST_F(CliPrint, PrintersListsEveryQueueWithItsResolutionAndDefaultMedia)
{
    // Each queue is one tab-separated line with five columns. The third column is only checked to
    // be non-empty, and the last is `*` for the default queue and `-` otherwise.
    const CliRun run = Cli({QStringLiteral("printers")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << run.out.toStdString();
    // In the server's order (by name).
    const struct {
        QString name, dpi, size, isDefault;
    } rows[] = {{kClosed, QStringLiteral("300"), QStringLiteral("210x297"), QStringLiteral("-")},
                {kLabel203, QStringLiteral("203"), QStringLiteral("50x30"), QStringLiteral("*")},
                {kLabel300, QStringLiteral("300"), QStringLiteral("210x297"), QStringLiteral("-")}};
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const QStringList columns = lines[int(i)].split(u'\t');
        ASSERT_EQ(columns.size(), 5) << lines[int(i)].toStdString();
        EXPECT_EQ(columns[0], rows[i].name);
        EXPECT_EQ(columns[1], rows[i].dpi) << rows[i].name.toStdString();
        // Only checked to be non-empty; its content is not compared.
        EXPECT_FALSE(columns[2].isEmpty()) << rows[i].name.toStdString();
        EXPECT_EQ(columns[3], rows[i].size) << rows[i].name.toStdString();
        EXPECT_EQ(columns[4], rows[i].isDefault) << rows[i].name.toStdString();
    }
}

TEST_F(CliPrint, TheLayerReadsResolutionsAndMediaFromTheServer)
{
    using namespace vantu::printing;
    const struct {
        const char* what;
        std::string printer;
        TPrinterOptions options;
        int dpi;
    } resolutions[] = {
        {"the queue's default", "label203", {}, 203},
        {"the other queue's default", "label300", {}, 300},
        {"a PPD choice", "label203", {{"Resolution", "600dpi"}}, 600},
        {"an IPP choice", "label203", {{"printer-resolution", "300x300dpi"}}, 300},
        {"a choice that is no resolution", "label203", {{"Resolution", "Best"}}, 203},
        {"another option", "label300", {{"media", "iso_a4_210x297mm"}}, 300},
    };
    // A choice in the options overrides the queue's default resolution. This holds for a PPD name
    // or an IPP attribute, while a value that carries no dpi figure, or an unrelated option,
    // leaves the default in place.
    for (const auto& r : resolutions)
        EXPECT_EQ(JobResolution(r.printer, r.options), r.dpi) << r.what;
    // An unknown queue raises PrinterError rather than returning a default resolution.
    EXPECT_THROW(JobResolution("nowhere"), PrinterError);

    // The queue's own size for a page of its dimensions, a custom size for any other.
    const std::string label = MediaForPage("label203", 50, 30);
    // A page within a few tenths of a millimetre of the queue's own media gets that media's name.
    // A swapped width and height (30x50) does not match and becomes a custom size.
    EXPECT_EQ(label, MediaForPage("label203", 49.8, 30.3));
    EXPECT_NE(label.rfind("Custom.", 0), 0u) << label;
    EXPECT_EQ(MediaForPage("label203", 30, 50), "Custom.30x50mm");
    EXPECT_EQ(MediaForPage("label203", 110, 70), "Custom.110x70mm");
    EXPECT_EQ(MediaForPage("label300", 210, 297), "iso_a4_210x297mm");
    EXPECT_THROW(MediaForPage("nowhere", 50, 30), PrinterError);

    // FindPrinter takes the exact queue name: "label2", a prefix of two queues, finds nothing. The
    // media it reports is the one MediaForPage picks for the queue's own size.
    const auto printer = FindPrinter("label203");
    ASSERT_TRUE(printer);
    EXPECT_TRUE(printer->isDefault);
    EXPECT_EQ(printer->mediaName, label);
    EXPECT_FALSE(FindPrinter("label2"));
}

TEST_F(CliPrint, TheLayerSendsAPdfOnTheQueuesOwnMediaOrSaysWhyNot)
{
    using namespace vantu::printing;
    // The bytes need not be a drawable PDF: the device must receive them exactly as given.
    const QByteArray pdf = "%PDF-1.4\n% not drawn: passed through as it is\n%%EOF\n";
    TPrintSubmission job;
    job.printer = "label300";
    job.title = "sheet";
    job.pageWidthMM = 210.2;
    job.pageHeightMM = 296.8;
    // A choice from a print dialog goes along; the media and scaling stay the job's own.
    job.options = {{"print-scaling", "fit"}, {"media", "custom_50x30mm_50x30mm"}};
    cups_.Server().ClearDevice(kLabel300);
    const int id = SubmitPdf(job, std::string_view(pdf.constData(), std::size_t(pdf.size())));
    ASSERT_TRUE(cups_.Server().WaitForJob(id)) << cups_.Server().ErrorLog().toStdString();
    EXPECT_EQ(cups_.Server().Received(kLabel300), pdf);
    EXPECT_EQ(cups_.Server().JobAttribute(id, "media"), QStringLiteral("iso_a4_210x297mm"));
    EXPECT_EQ(cups_.Server().JobAttribute(id, "print-scaling"), QStringLiteral("none"));
    EXPECT_EQ(cups_.Server().JobAttribute(id, "job-name"), QStringLiteral("sheet"));

    const int before = cups_.Server().JobCount();
    // Returns the PrinterError text, or "sent" if the submission went through. This lets one
    // comparison cover both an unknown queue and a closed one.
    const auto refusal = [&](const std::string& printer) -> std::string {
        job.printer = printer;
        try {
            SubmitPdf(job, std::string_view(pdf.constData(), std::size_t(pdf.size())));
        } catch (const PrinterError& e) {
            return e.what();
        }
        return "sent";
    };
    EXPECT_EQ(refusal("nowhere"), "unknown printer: nowhere");
    const std::string closed = refusal("closed");
    EXPECT_EQ(closed.rfind("printer closed refused the job: ", 0), 0u) << closed;
    EXPECT_GT(closed.size(), std::string("printer closed refused the job: ").size()) << closed;
    // Neither refused submission added a job to the server.
    EXPECT_EQ(cups_.Server().JobCount(), before);

    // The command line says the same and exits 1.
    const CliRun run =
        Cli({QStringLiteral("print"), document_, QStringLiteral("--printer"), kClosed});
    // A job the server refuses exits 1, apart from the usage errors that exit 2, and prints no job
    // id.
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("printer closed refused the job: ")))
        << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
}

TEST_F(CliPrint, AJobArrivesAsTheSheetAndEveryCodeReads)
{
    // The shared server may hold jobs from earlier tests, so only the increase is checked.
    const int before = cups_.Server().JobCount();
    const QByteArray pdf = Print();
    EXPECT_EQ(cups_.Server().JobCount(), before + 1);
    ASSERT_TRUE(pdf.startsWith("%PDF")) << pdf.left(40).toStdString();
    // On media of the sheet's own size, and never fitted to another.
    EXPECT_EQ(cups_.Server().JobAttribute(lastJob_, "media"), QStringLiteral("Custom.110x70mm"));
    // The media is a custom 110x70 mm, because the sheet does not match label203's own 50x30
    // media.
    EXPECT_EQ(cups_.Server().JobAttribute(lastJob_, "fit-to-page"), QStringLiteral("false"));
    EXPECT_EQ(cups_.Server().JobAttribute(lastJob_, "print-scaling"), QStringLiteral("none"));
    EXPECT_EQ(cups_.Server().JobAttribute(lastJob_, "job-name"), QStringLiteral("labels"));
    const std::vector<QSizeF> pages = vantu::printing::testing::PdfPageSizes(pdf);
    ASSERT_EQ(pages.size(), 1u);
    // The PDF writer keeps page sizes in whole points.
    EXPECT_NEAR(pages[0].width() / vantu::printing::testing::kPointsPerMM, 110, 0.2);
    EXPECT_NEAR(pages[0].height() / vantu::printing::testing::kPointsPerMM, 70, 0.2);

    const QImage page = Raster(pdf);
    ASSERT_FALSE(page.isNull());
    // A tolerance of one dot allows for rounding between page points and the raster.
    EXPECT_NEAR(page.width(), Dots(110), 1);
    EXPECT_NEAR(page.height(), Dots(70), 1);
    for (int place = 1; place <= 2; ++place) {
        const QRect box = Place(place);
        // The Code 128 sits above the EAN-13, so cutting each label box at half its height gives
        // each decoder one symbol.
        const QImage top = page.copy(box.adjusted(0, 0, 0, -box.height() / 2));
        const QImage bottom = page.copy(box.adjusted(0, box.height() / 2, 0, 0));
        const auto code128 = vantu::test::DecodeImage(top, false);
        EXPECT_TRUE(code128.ok && code128.text == "VANTU-42") << "place " << place;
        // Every module the same whole number of dots, which zxing-cpp needs to read an EAN-13.
        const std::vector<int> runs =
            vantu::test::RowRuns(page, box.top() + Dots(22), box.left(), box.right() + 1);
        EXPECT_TRUE(WholeModuleRuns(runs, 95))
            << "place " << place << ": " << ::testing::PrintToString(runs);
        const auto ean13 = vantu::test::DecodeImage(bottom, false);
        EXPECT_TRUE(ean13.ok && ean13.text == "9771210107001") << "place " << place;
    }
    // zbar reports a symbol once however often an image holds it: one place at a time.
    for (int place = 1; place <= 2; ++place)
        EXPECT_EQ(Zbar(page.copy(Place(place))),
                  (QStringList{QStringLiteral("CODE-128:VANTU-42"),
                               QStringLiteral("EAN-13:9771210107001")}))
            << "place " << place;
}

TEST_F(CliPrint, AStartPlaceLeavesThePlacesBeforeItEmpty)
{
    // With --start 3 the two copies fill places 3 and 4, and places 1 and 2 must stay blank.
    const QImage page = Raster(Print({QStringLiteral("--start"), QStringLiteral("3")}));
    ASSERT_FALSE(page.isNull());
    for (int place = 1; place <= 4; ++place) {
        const bool inked = !vantu::test::InkBounds(page.copy(Place(place))).isNull();
        EXPECT_EQ(inked, place >= 3) << "place " << place;
    }
}

TEST_F(CliPrint, ACalibrationOffsetMovesThePrintByWholeDots)
{
    const QRect plain = vantu::test::InkBounds(Raster(Print()));
    const CliRun calibrate = Cli({QStringLiteral("calibrate"), QStringLiteral("--printer"),
                                  kLabel203, QStringLiteral("--offset"), QStringLiteral("1,0")});
    ASSERT_EQ(calibrate.exitCode, 0) << calibrate.err.toStdString();
    const QRect moved = vantu::test::InkBounds(Raster(Print()));
    // The reset comes before the assertions below, so a failed ASSERT cannot leave the offset
    // stored for later tests; BadInput checks that label203 reads 0,0.
    Cli({QStringLiteral("calibrate"), QStringLiteral("--printer"), kLabel203,
         QStringLiteral("--reset")});
    ASSERT_FALSE(plain.isNull());
    // 1 mm at 203 dpi.
    EXPECT_EQ(moved.left() - plain.left(), 8);
    EXPECT_EQ(moved.top(), plain.top());
    // An offset shifts the print but never resizes it.
    EXPECT_EQ(moved.size(), plain.size());
}

TEST_F(CliPrint, CalibrateStoresShowsAndResets)
{
    // Works on label300, so label203 can show that each queue keeps its own values.
    const auto calibrate = [](const QStringList& options) {
        return Cli(
            QStringList{QStringLiteral("calibrate"), QStringLiteral("--printer"), kLabel300} +
            options);
    };
    EXPECT_EQ(calibrate({QStringLiteral("--show")}).out,
              QStringLiteral("offset 0,0\nscale 100,100\n"));
    // The offset and scale are shown back in the form they were given, including decimals and a
    // negative sign.
    EXPECT_EQ(calibrate({QStringLiteral("--offset"), QStringLiteral("-1.5,0.3"),
                         QStringLiteral("--scale"), QStringLiteral("99.5,101")})
                  .exitCode,
              0);
    EXPECT_EQ(calibrate({QStringLiteral("--show")}).out,
              QStringLiteral("offset -1.5,0.3\nscale 99.5,101\n"));
    // The other printer keeps its own.
    EXPECT_EQ(Cli({QStringLiteral("calibrate"), QStringLiteral("--printer"), kLabel203,
                   QStringLiteral("--show")})
                  .out,
              QStringLiteral("offset 0,0\nscale 100,100\n"));
    EXPECT_EQ(calibrate({QStringLiteral("--reset")}).exitCode, 0);
    EXPECT_EQ(calibrate({QStringLiteral("--show")}).out,
              QStringLiteral("offset 0,0\nscale 100,100\n"));
}

TEST_F(CliPrint, BadInputExitsTwoAndNothingIsSentOrStored)
{
    const struct {
        const char* what;
        QStringList args;
        int exit;
        QString stderrHas;
    } rows[] = {
        {"unknown printer",
         {QStringLiteral("print"), QStringLiteral("@DOC@"), QStringLiteral("--printer"),
          QStringLiteral("Zebra")},
         2,
         QStringLiteral(
             "unknown printer: Zebra\nthe printers are:\n  closed\n  label203\n  label300\n")},
        {"start beyond the sheet",
         {QStringLiteral("print"), QStringLiteral("@DOC@"), QStringLiteral("--printer"), kLabel203,
          QStringLiteral("--start"), QStringLiteral("5")},
         2,
         QStringLiteral("places 1 to 4")},
        {"start not a place",
         {QStringLiteral("print"), QStringLiteral("@DOC@"), QStringLiteral("--printer"), kLabel203,
          QStringLiteral("--start"), QStringLiteral("0")},
         2,
         QStringLiteral("--start")},
        {"no printer",
         {QStringLiteral("print"), QStringLiteral("@DOC@")},
         2,
         QStringLiteral("--printer")},
        {"offset out of range",
         {QStringLiteral("calibrate"), QStringLiteral("--printer"), kLabel203,
          QStringLiteral("--offset"), QStringLiteral("10.5,0")},
         2,
         QStringLiteral("offset X 10.5 mm is outside -10 to 10 mm")},
        {"offset between tenths",
         {QStringLiteral("calibrate"), QStringLiteral("--printer"), kLabel203,
          QStringLiteral("--offset"), QStringLiteral("0.05,0")},
         2,
         QStringLiteral("steps of 0.1 mm")},
        {"scale out of range",
         {QStringLiteral("calibrate"), QStringLiteral("--printer"), kLabel203,
          QStringLiteral("--offset"), QStringLiteral("0,0"), QStringLiteral("--scale"),
          QStringLiteral("100,106")},
         2,
         QStringLiteral("scale Y 106 % is outside 95 to 105 %")},
        {"calibrating an unknown printer",
         {QStringLiteral("calibrate"), QStringLiteral("--printer"), QStringLiteral("Zebra"),
          QStringLiteral("--offset"), QStringLiteral("1,1")},
         2,
         QStringLiteral("the printers are:\n  closed\n  label203\n")},
        {"two actions",
         {QStringLiteral("calibrate"), QStringLiteral("--printer"), kLabel203,
          QStringLiteral("--show"), QStringLiteral("--reset")},
         2,
         QStringLiteral("one of")},
        {"pdf start beyond the sheet",
         {QStringLiteral("pdf"), QStringLiteral("@DOC@"), QStringLiteral("-o"),
          QStringLiteral("@DIR@/out.pdf"), QStringLiteral("--start"), QStringLiteral("9")},
         2,
         QStringLiteral("places 1 to 4")},
    };
    for (const auto& r : rows) {
        const int before = cups_.Server().JobCount();
        QStringList args = r.args;
        // The placeholders are replaced with this test's document and directory for each row
        // before running.
        args.replaceInStrings(QStringLiteral("@DOC@"), document_);
        args.replaceInStrings(QStringLiteral("@DIR@"), dir_.path());
        const CliRun run = Cli(args);
        EXPECT_EQ(run.exitCode, r.exit) << r.what << "\n" << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(r.stderrHas)) << r.what << "\n" << run.err.toStdString();
        // No row sends a job or leaves an out.pdf behind, not even the `pdf` command.
        EXPECT_EQ(cups_.Server().JobCount(), before) << r.what;
        EXPECT_FALSE(QFile::exists(dir_.filePath(QStringLiteral("out.pdf")))) << r.what;
    }
    // Failed calibrate calls stored nothing, so label203 still shows the neutral values.
    EXPECT_EQ(Cli({QStringLiteral("calibrate"), QStringLiteral("--printer"), kLabel203,
                   QStringLiteral("--show")})
                  .out,
              QStringLiteral("offset 0,0\nscale 100,100\n"));
}

TEST_F(CliPrint, TheCheckAtThePrintersResolutionHoldsBackACodeTooNarrowForIt)
{
    // 49 characters of Code 128 in a 31 mm box: wide enough at 1200 dpi, not at 203.
    WriteDocument(
        Document(1, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghijklm"), 234));
    const int before = cups_.Server().JobCount();
    const CliRun run = Cli({QStringLiteral("print"), document_, QStringLiteral("--printer"),
                            kLabel203, QStringLiteral("--check")});
    // The check refuses with exit 5, as the `pdf` command does, names the set and code, and prints
    // no job id.
    EXPECT_EQ(run.exitCode, 5) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("set shelf, BarCode1: "))) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    // The refused job never reached the server.
    EXPECT_EQ(cups_.Server().JobCount(), before);
}

} // namespace
