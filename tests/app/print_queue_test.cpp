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
    model.sets.push_back({QStringLiteral("TSet1"), QStringLiteral("shelf"),
                          QString::number(copies), {code}});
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
        if (!CupsServer::Installed())
            return;
        home_ = std::make_unique<QTemporaryDir>();
        savedHome_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", home_->path().toLocal8Bit());
        server_ = std::make_unique<CupsServer>(
            std::vector<test::TCupsQueue>{{kQueue, kDpi, QStringLiteral("A4"), true}});
        if (!server_->Start())
            problem_ = server_->Problem();
    }
    static void TearDownTestSuite()
    {
        server_.reset();
        if (home_)
            qputenv("XDG_CONFIG_HOME", savedHome_);
        home_.reset();
    }
    void SetUp() override
    {
        if (!CupsServer::Installed())
            GTEST_SKIP() << "cupsd is not installed (tools/deps.sh installs it)";
        ASSERT_TRUE(problem_.isEmpty()) << problem_.toStdString();
        server_->ClearDevice(kQueue);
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
        const int before = server_->JobCount();
        printing::BuildLabelSheets(report, model, printing::TPrintMode::Print);
        EXPECT_EQ(server_->JobCount(), before + 1) << server_->ErrorLog().toStdString();
        for (int id = before + 1; id <= server_->JobCount(); ++id)
            EXPECT_TRUE(server_->WaitForJob(id)) << server_->ErrorLog().toStdString();
        lastJob = server_->JobCount();
        return server_->Received(kQueue);
    }

    // The first page as a printer without grey levels gets it.
    QImage Raster(const QByteArray& pdf)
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
                 QStringLiteral("-aa"), QStringLiteral("no"), QStringLiteral("-aaVector"),
                 QStringLiteral("no"), QStringLiteral("-singlefile"), QStringLiteral("-png"), in,
                 out});
        p.waitForFinished(30000);
        return QImage(out + QStringLiteral(".png"));
    }

    ScriptedMessagePresenter messages;
    ScriptedDialogPresenter dialogs;
    QTemporaryDir dir;
    int checkedAt = 0;
    int lastJob = 0;
    inline static std::unique_ptr<CupsServer> server_;
    inline static std::unique_ptr<QTemporaryDir> home_;
    inline static QByteArray savedHome_;
    inline static QString problem_;
};

TEST_F(PrintQueue, TheJobIsLaidOutCheckedAndSentAtTheQueuesOwnResolution)
{
    const QByteArray pdf = Print(Labels(4));
    EXPECT_EQ(checkedAt, kDpi) << "Qt says 1200 dpi for every queue";
    const std::vector<QSizeF> pages = printing::testing::PdfPageSizes(pdf);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NEAR(pages[0].width(), 110 * printing::testing::kPointsPerMM, 0.5);
    EXPECT_NEAR(pages[0].height(), 70 * printing::testing::kPointsPerMM, 0.5);
    EXPECT_EQ(server_->JobAttribute(lastJob, "media"), QStringLiteral("Custom.110x70mm"))
        << "the queue's A4 would be centred on, off the dots";

    const QImage page = Raster(pdf);
    ASSERT_FALSE(page.isNull());
    for (int place = 1; place <= 4; ++place) {
        SCOPED_TRACE("place " + std::to_string(place));
        const QRect box = Place(place);
        const test::Decoded read = test::DecodeImage(page.copy(box.adjusted(-8, -8, 8, 8)), false);
        EXPECT_EQ(read.text, "SHELF-0042");
        const std::vector<int> runs = test::RowRuns(page, box.top() + Dots(4), box.left(),
                                                    box.right());
        ASSERT_GT(runs.size(), 10u);
        const int module = *std::min_element(runs.begin(), runs.end());
        for (const int run : runs)
            EXPECT_EQ(run % module, 0) << run << " dots, the module " << module;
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
