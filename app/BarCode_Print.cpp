// The print job of the main window: every label set is put on the design surface in the order
// of the thumbnail strip, captured at zoom 4 once per copy, and the pictures are laid out on
// report pages, which are printed sheet by sheet or collected for the preview.
#include "app/BarCode_UNT.h"

#include "app/Message_UNT.h"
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
// printed must not leave the surface hidden or at zoom 4.
class DesignAreaRestorer {
public:
    DesignAreaRestorer(TBarcode_FRM& w, int savedZoom)
        : w_(w), savedZoom_(savedZoom), horizontal_(w.Container_SCB->horizontalScrollBarPolicy()),
          vertical_(w.Container_SCB->verticalScrollBarPolicy())
    {
    }
    ~DesignAreaRestorer()
    {
        try {
            w_.SetZoom(savedZoom_);
        } catch (...) {
            // The zoom stays where the error left it; the design area is shown regardless.
        }
        w_.Watting_PB->hide();
        w_.Container_PNL->show();
        w_.Container_SCB->setHorizontalScrollBarPolicy(horizontal_);
        w_.Container_SCB->setVerticalScrollBarPolicy(vertical_);
    }
    DesignAreaRestorer(const DesignAreaRestorer&) = delete;
    DesignAreaRestorer& operator=(const DesignAreaRestorer&) = delete;

private:
    TBarcode_FRM& w_;
    int savedZoom_;
    Qt::ScrollBarPolicy horizontal_;
    Qt::ScrollBarPolicy vertical_;
};

} // namespace

void TBarcode_FRM::Print_BTNClick() { RunLabelPrintJob(TPrintMode::Print); }

void TBarcode_FRM::Preview_BTNClick() { RunLabelPrintJob(TPrintMode::Preview); }

void TBarcode_FRM::RunLabelPrintJob(TPrintMode mode)
{
    ShowCoordinates(false);
    Watting_PB->show();
    Container_PNL->hide();
    DesignAreaRestorer restorer(*this, FZoom);
    Container_SCB->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Container_SCB->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Edits not stored yet are printed too.
    StoreActiveSet();
    WriteDocumentHeader();

    printing::TfrxReport report(&CurrentPrintTarget());
    printing::SetUpReport(report, windowTitle());
    const printing::TPrintMode jobMode =
        mode == TPrintMode::Print ? printing::TPrintMode::Print : printing::TPrintMode::Preview;
    printing::BuildLabelSheets(report, FModel, FScale, jobMode);
    // The designer ends on the last set, as a job that showed every set in turn would.
    if (!FModel.sets.empty())
        LoadSetOntoSurface(FModel.sets.back().nodeName);
    Watting_PB->hide();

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
