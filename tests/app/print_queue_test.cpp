// The designer's print path to a real print queue: a private cupsd with a 203 dpi label printer
// whose device keeps what it receives. Qt reports one resolution for every queue; the job must
// be laid out, checked and sent at the queue's own, on media of its own page size, with the
// start place and the printer's calibration applied.
#include "app/PrintSeams.h"
#include "barcode/core/vnTypes.h"
#include "document/LabelModel.h"
#include "printing/CalibrationStore.h"
#include "printing/PrintJob.h"
#include "printing/Report.h"
#include "printing/pdf_reader.h"
#include "support/CupsServer.h"
#include "support/Decode.h"
#include "support/doubles/ScriptedDialogs.h"
#include "support/doubles/ScriptedMessages.h"

#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace vantu::app {
namespace {

using test::CupsServer;

constexpr int kDpi = 203;
const QString kQueue = QStringLiteral("shelf203");

int Dots(double mm)
{
    return int(std::lround(mm * kDpi / 25.4));
}

// A 110 x 70 mm sheet, 3 mm margins, 2 x 2 labels of 50 x 30 mm 4 mm apart; one set of `copies`
// copies of a Code 128.
document::LabelModel Labels(int copies)
{
    document::LabelModel model;
    model.sheet.width = QStringLiteral("110");
    model.sheet.height = QStringLiteral("70");
    for (QString* margin : {&model.sheet.leftMargin, &model.sheet.topMargin,
                            &model.sheet.rightMargin, &model.sheet.bottomMargin})
        *margin = QStringLiteral("3");
    model.sheet.top = model.sheet.left = QStringLiteral("4");
    model.sheet.boxWidth = QStringLiteral("50");
    model.sheet.boxHeight = QStringLiteral("30");
    document::LabelElement code = document::NewBarcodeElement(QStringLiteral("BarCode1"), 2);
    code.symbology = barcode::bcCode128;
    code.value = QStringLiteral("SHELF-0042");
    code.showText = false;
    code.SetGeometry(QRect(12, 8, 330, 90));
    model.sets.push_back(
        {QStringLiteral("TSet1"), QStringLiteral("shelf"), QString::number(copies), {code}});
    return model;
}

// The place (1 to 4, row by row) on the sheet rasterised at 203 dpi.
QRect Place(int place)
{
    const int column = (place - 1) % 2, row = (place - 1) / 2;
    return QRect(Dots(3 + column * 54), Dots(3 + row * 34), Dots(50), Dots(30));
}

class PrintQueue : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        cups_.Start(std::vector<test::TCupsQueue>{{kQueue, kDpi, QStringLiteral("A4"), true}});
    }
    static void TearDownTestSuite() { cups_.Stop(); }
    void SetUp() override
    {
        if (!CupsServer::Installed())
            GTEST_SKIP() << "cupsd is not installed (tools/deps.sh installs it)";
        ASSERT_TRUE(cups_.Problem().isEmpty()) << cups_.Problem().toStdString();
        cups_.Server().ClearDevice(kQueue);
        printing::TCalibrationStore().Reset(kQueue);
    }

    // The job printed as the designer prints it: the print dialog chooses the queue (and the
    // start place), the check hears the resolution, the sheets go out through the Qt target.
    QByteArray Print(const document::LabelModel& model, int start = 1)
    {
        QtPrintTarget target(messages, dialogs);
        PrinterQuestions questions;
        questions.askJob = [start](QPrinter& printer, QWidget*, printing::TJobOptions& options) {
            printer.setPrinterName(kQueue);
            options.startLabel = start;
            return true;
        };
        target.SetPrinterQuestions(questions);
        printing::TfrxReport report(&target);
        printing::SetUpReport(report, QStringLiteral("shelf labels"));
        report.PrintOptions.beforePrinting = [this](int dpi) {
            checkedAt = dpi;
            return true;
        };
        const int before = cups_.Server().JobCount();
        printing::BuildLabelSheets(report, model, printing::TPrintMode::Print);
        EXPECT_EQ(cups_.Server().JobCount(), before + 1) << cups_.Server().ErrorLog().toStdString();
        for (int id = before + 1; id <= cups_.Server().JobCount(); ++id)
            EXPECT_TRUE(cups_.Server().WaitForJob(id)) << cups_.Server().ErrorLog().toStdString();
        lastJob = cups_.Server().JobCount();
        return cups_.Server().Received(kQueue);
    }

    // The first page as a printer without grey levels gets it.
    QImage Raster(const QByteArray& pdf, bool smooth = false)
    {
        const QString in = dir.filePath(QStringLiteral("job.pdf"));
        QFile f(in);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return {};
        f.write(pdf);
        f.close();
        const QString out = dir.filePath(QStringLiteral("page"));
        QProcess p;
        p.start(QStringLiteral("pdftoppm"),
                {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-gray"),
                 QStringLiteral("-aa"), smooth ? QStringLiteral("yes") : QStringLiteral("no"),
                 QStringLiteral("-aaVector"), smooth ? QStringLiteral("yes") : QStringLiteral("no"),
                 QStringLiteral("-singlefile"), QStringLiteral("-png"), in, out});
        p.waitForFinished(30000);
        return QImage(out + QStringLiteral(".png"));
    }

    ScriptedMessagePresenter messages;
    ScriptedDialogPresenter dialogs;
    QTemporaryDir dir;
    int checkedAt = 0;
    int lastJob = 0;
    inline static test::CupsSuite cups_;
};

TEST_F(PrintQueue, TheJobIsLaidOutCheckedAndSentAtTheQueuesOwnResolution)
{
    const QByteArray pdf = Print(Labels(4));
    EXPECT_EQ(checkedAt, kDpi) << "Qt says 1200 dpi for every queue";
    const std::vector<QSizeF> pages = printing::testing::PdfPageSizes(pdf);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NEAR(pages[0].width(), 110 * printing::testing::kPointsPerMM, 0.5);
    EXPECT_NEAR(pages[0].height(), 70 * printing::testing::kPointsPerMM, 0.5);
    EXPECT_EQ(cups_.Server().JobAttribute(lastJob, "media"), QStringLiteral("Custom.110x70mm"))
        << "the queue's A4 would be centred on, off the dots";

    const QImage page = Raster(pdf);
    ASSERT_FALSE(page.isNull());
    for (int place = 1; place <= 4; ++place) {
        SCOPED_TRACE("place " + std::to_string(place));
        const QRect box = Place(place);
        const test::Decoded read = test::DecodeImage(page.copy(box.adjusted(-8, -8, 8, 8)), false);
        EXPECT_EQ(read.text, "SHELF-0042");
        const std::vector<int> runs =
            test::RowRuns(page, box.top() + Dots(4), box.left(), box.right());
        ASSERT_GT(runs.size(), 10u);
        const int module = *std::min_element(runs.begin(), runs.end());
        for (const int run : runs)
            EXPECT_EQ(run % module, 0) << run << " dots, the module " << module;
    }
    // With anti-aliasing, as a driver that dithers grey sees it: no dot of a symbol is grey.
    const QImage smooth = Raster(pdf, true);
    ASSERT_FALSE(smooth.isNull());
    const double perStored = kDpi / 192.0;
    for (int place = 1; place <= 4; ++place) {
        const QRect box = Place(place);
        const QRect code(box.left() + int(12 * perStored), box.top() + int(8 * perStored),
                         int(330 * perStored), int(90 * perStored));
        int grey = 0;
        for (int y = code.top(); y <= code.bottom(); ++y)
            for (int x = code.left() - 2; x <= code.right() + 2; ++x) {
                const int g = qGray(smooth.pixel(x, y));
                grey += g != 0 && g != 255;
            }
        EXPECT_EQ(grey, 0) << "place " << place;
    }
}

TEST_F(PrintQueue, StartPlaceAndCalibrationMoveWhereLabelsPrint)
{
    const QImage all = Raster(Print(Labels(2), 3));
    EXPECT_TRUE(test::InkBounds(all.copy(Place(1))).isNull());
    EXPECT_TRUE(test::InkBounds(all.copy(Place(2))).isNull());
    EXPECT_FALSE(test::InkBounds(all.copy(Place(3))).isNull());
    EXPECT_FALSE(test::InkBounds(all.copy(Place(4))).isNull());

    const QRect plain = test::InkBounds(Raster(Print(Labels(1))));
    printing::TCalibration calibration;
    calibration.offsetXMM = 1.0;
    calibration.offsetYMM = -0.5;
    printing::TCalibrationStore().Save(kQueue, calibration);
    const QRect moved = test::InkBounds(Raster(Print(Labels(1))));
    EXPECT_EQ(moved.left() - plain.left(), 8) << "1 mm at 203 dpi";
    EXPECT_EQ(moved.top() - plain.top(), -4) << "half a millimetre up";
    EXPECT_EQ(moved.size(), plain.size()) << "the bars keep their dots";
}

} // namespace
} // namespace vantu::app
