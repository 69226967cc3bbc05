// The program's print path: prepared pages drawn on a QPrinter, each at its own paper size
// (a PDF printer stands in for a real one, so the pages can be read back).
#include "app/PrintSeams.h"
#include "printing/Report.h"
#include "printing/pdf_reader.h"
#include "support/doubles/ScriptedDialogs.h"
#include "support/doubles/ScriptedMessages.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>

namespace vantu::app {
namespace {

using printing::testing::kPointsPerMM;
using printing::testing::PdfPageSizes;

void AddSheet(printing::TfrxReport& report, double width, double height)
{
    printing::TfrxReportPage* page = report.CreatePage();
    page->PaperWidth = width;
    page->PaperHeight = height;
    page->LeftMargin = page->TopMargin = page->RightMargin = page->BottomMargin = 5;
    printing::TfrxPictureView* label = page->CreatePicture();
    label->Width = printing::MMToReportUnits(51);
    label->Height = printing::MMToReportUnits(34);
    label->Stretched = true;
    QImage picture(100, 60, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    label->SetPicture(picture);
    label->Frame = true;
    report.PrepareReport(false);
    report.Clear();
}

TEST(PrintSeams, PagesKeepTheirOwnPaperSizeOnThePrinter)
{
    printing::TfrxReport report;
    AddSheet(report, 210, 297);
    AddSheet(report, 110, 44); // a roll page, wider than high
    AddSheet(report, 210, 297);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("printed.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    // The last preparation only, as a print call sends it.
    RenderPreparedPages(report, printer, 1, 3);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::vector<QSizeF> pages = PdfPageSizes(file.readAll());
    ASSERT_EQ(pages.size(), 2u);
    const QSizeF expected[] = {{110, 44}, {210, 297}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE("page " + std::to_string(i));
        EXPECT_NEAR(pages[i].width(), expected[i].width() * kPointsPerMM, 0.5);
        EXPECT_NEAR(pages[i].height(), expected[i].height() * kPointsPerMM, 0.5);
    }
}

} // namespace
} // namespace vantu::app

namespace vantu::app {
namespace {

// The real preview, closed by the test itself: it is titled after the report and its PDF
// action writes the pages to the file the save dialog names.
TEST(PrintSeams, PreviewExportsThePagesAsPdf)
{
    printing::TfrxReport report;
    report.ReportOptions.name = QStringLiteral("labels.vlb - Vantu");
    report.PreviewOptions.buttons.push_back(printing::TPreviewButton::QuickExport);
    AddSheet(report, 110, 44);
    AddSheet(report, 110, 44);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("preview.pdf"));
    ScriptedDialogPresenter dialogs;
    ScriptedMessagePresenter messages;
    dialogs.QueueFileName(path);

    // A quit request an earlier test left behind would end the preview's event loop at once;
    // one application loop run here takes it.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();

    QString title;
    bool exported = false;
    // Waits for the preview a while, then acts on it; a preview that never comes fails the
    // test instead of leaving it waiting.
    QTimer poll;
    int tries = 250;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* preview = QApplication::activeModalWidget();
        if (!preview) {
            if (--tries == 0) {
                poll.stop();
                ADD_FAILURE() << "no preview is showing";
            }
            return;
        }
        poll.stop();
        title = preview->windowTitle();
        if (auto* pdf = preview->findChild<QAction*>(QStringLiteral("ExportPdf_ACT"))) {
            pdf->trigger();
            exported = true;
        }
        preview->close();
    });
    poll.start(20);
    QtPrintTarget target(messages, dialogs);
    target.ShowPreview(report);

    EXPECT_EQ(title, QStringLiteral("labels.vlb - Vantu"));
    ASSERT_TRUE(exported);
    ASSERT_EQ(dialogs.fileCalls().size(), 1u);
    EXPECT_EQ(dialogs.fileCalls()[0].kind, ScriptedDialogPresenter::Kind::Save);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(PdfPageSizes(file.readAll()).size(), 2u);
}

} // namespace
} // namespace vantu::app
