// The print job of the main window: every label set of the model drawn once and laid out copy
// by copy on report pages, which are printed sheet by sheet or collected for the preview; the
// design area is put back however the job ends.
#include "app/BarCode_Components.h"

#include "app/Message_UNT.h"
#include "app/PrintCheckDialog.h"
#include "app/PrintSeams.h"
#include "app/Thumbnails.h"
#include "printing/PrintJob.h"
#include "printing/Report.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QProgressBar>
#include <QResizeEvent>
#include <QScrollArea>

#include <algorithm>
#include <new>
#include <optional>

namespace vantu::app {

namespace {

const QString kOutOfMemory = QStringLiteral("Out of memory");
const QString kOutOfMemoryAdvice =
    QStringLiteral("حجم اطلاعات جهت ارسال برای چاپ بیش از حد در دسترس می باشد. برای رفع این "
                   "مشکل باید برچسب ها را بخش به بخش برای چاپ ارسال نمایید");

// Puts the design area back however the job ends: an error while the sheets are built or
// printed must not leave the surface hidden.
class DesignAreaRestorer {
public:
    explicit DesignAreaRestorer(TMainWindowComponents& ui)
        : ui_(ui), horizontal_(ui.Container_SCB->horizontalScrollBarPolicy()),
          vertical_(ui.Container_SCB->verticalScrollBarPolicy())
    {
    }
    ~DesignAreaRestorer()
    {
        ui_.Watting_PB->hide();
        ui_.Container_PNL->show();
        ui_.Container_SCB->setHorizontalScrollBarPolicy(horizontal_);
        ui_.Container_SCB->setVerticalScrollBarPolicy(vertical_);
    }
    DesignAreaRestorer(const DesignAreaRestorer&) = delete;
    DesignAreaRestorer& operator=(const DesignAreaRestorer&) = delete;

private:
    TMainWindowComponents& ui_;
    Qt::ScrollBarPolicy horizontal_;
    Qt::ScrollBarPolicy vertical_;
};

} // namespace

void TBarcode_FRM::Print_BTNClick()
{
    RunLabelPrintJob(TPrintMode::Print);
}

void TBarcode_FRM::Preview_BTNClick()
{
    RunLabelPrintJob(TPrintMode::Preview);
}

void TBarcode_FRM::PrinterCalibration_PMIClick()
{
    if (FServices.calibratePrinter) {
        WriteDocumentHeader();
        FServices.calibratePrinter(this, FModel.sheet);
    }
}

void TBarcode_FRM::RunLabelPrintJob(TPrintMode mode)
{
    ShowCoordinates(false);
    ui->Watting_PB->show();
    ui->Container_PNL->hide();
    DesignAreaRestorer restorer(*ui);
    ui->Container_SCB->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui->Container_SCB->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Edits not stored yet are printed too.
    StoreActiveSet();
    WriteDocumentHeader();

    printing::TfrxReport report(&*FServices.printTarget);
    printing::SetUpReport(report, FileName());
    // Every distinct code is read back as the chosen printer will print it, before its first
    // sheet; the user may print anyway.
    report.PrintOptions.beforePrinting = [this](int dpi) {
        return CheckBeforePrinting(this, *FServices.messages, FModel, dpi);
    };
    const printing::TPrintMode jobMode =
        mode == TPrintMode::Print ? printing::TPrintMode::Print : printing::TPrintMode::Preview;
    // The sets are drawn from the model: the set being edited stays on the surface, so the
    // next edits go where the user is looking.
    printing::BuildLabelSheets(report, FModel, jobMode);
    ui->Watting_PB->hide();

    if (mode == TPrintMode::Preview) {
        report.PreviewOptions.thumbnailVisible = true;
        QString failure;
        try {
            report.ShowPreparedReport();
        } catch (const std::bad_alloc&) {
            failure = kOutOfMemory;
        } catch (const std::exception& e) {
            failure = QString::fromUtf8(e.what());
            if (failure.isEmpty())
                failure = QStringLiteral("Unknown error");
        }
        if (failure == kOutOfMemory)
            ShowMessageDialog(QStringLiteral("هشدار"), kOutOfMemoryAdvice, MessageKind::Error,
                              failure);
        else if (!failure.isEmpty())
            ExceptionHandler(this, failure);
    }
}

} // namespace vantu::app
