// The print job of the main window: every label set is put on the design surface in the order
// of the thumbnail strip, captured at zoom 4 once per copy, and the pictures are laid out on
// report pages, which are printed sheet by sheet or collected for the preview.
#include "app/BarCode_UNT.h"

#include "app/Message_UNT.h"
#include "app/PrintSeams.h"
#include "app/Thumbnails.h"
#include "printing/Report.h"
#include "printing/SheetLayout.h"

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

const QString kReportAuthor = QStringLiteral("ابزار تولید و چاپ بارکد وانتو");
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

// The design container is hidden during the job, and a hidden frame does not get its resize
// event until it is shown again: the surface inside would keep the size of the zoom before.
// The frame is told its size now so that the capture has the surface's size at this zoom.
void FitSurfaceToFrame(designer::TDesignerFrame* frame)
{
    QResizeEvent resized(frame->size(), frame->size());
    QCoreApplication::sendEvent(frame, &resized);
}

} // namespace

printing::TSheetTexts TBarcode_FRM::SheetTexts() const
{
    const auto value = [this](const char* name) { return FInspector->Value(QLatin1String(name)); };
    printing::TSheetTexts t;
    t.paperWidth = value("PaperWidth_EDT");
    t.paperHeight = value("PaperHeight_EDT");
    t.topMargin = value("TopMargin_EDT");
    t.bottomMargin = value("BottomMargin_EDT");
    t.leftMargin = value("LeftMargin_EDT");
    t.rightMargin = value("RightMargin_EDT");
    t.columns = value("Col_EDT");
    t.rows = value("Row_EDT");
    t.boxWidth = value("BoxWidth_EDT");
    t.boxHeight = value("BoxHeight_EDT");
    t.horizontalGap = value("Left_EDT");
    t.verticalGap = value("Top_EDT");
    t.printBorder = FInspector->Item(QStringLiteral("Border_CHK"))->AsBoolean();
    // The roll is the last entry of the paper list.
    const designer::TInspectorItem* paper = FInspector->Item(QStringLiteral("PaperSize_CMB"));
    t.rollPaper = !paper->Items.isEmpty() && paper->ItemIndex() == paper->Items.size() - 1;
    return t;
}

printing::TfrxReportPage* TBarcode_FRM::NewSheetPage(printing::TfrxReport& report)
{
    printing::TfrxReportPage* page = report.CreatePage();
    const printing::TSheetPage sheet = printing::SheetPageOf(SheetTexts());
    page->LeftMargin = sheet.leftMargin;
    page->TopMargin = sheet.topMargin;
    page->RightMargin = sheet.rightMargin;
    page->BottomMargin = sheet.bottomMargin;
    page->PaperWidth = sheet.paperWidth;
    page->PaperHeight = sheet.paperHeight;
    return page;
}

void TBarcode_FRM::Print_BTNClick() { RunLabelPrintJob(TPrintMode::Print); }

void TBarcode_FRM::Preview_BTNClick() { RunLabelPrintJob(TPrintMode::Preview); }

void TBarcode_FRM::RunLabelPrintJob(TPrintMode mode)
{
    ShowCoordinates(false);
    Watting_PB->show();
    Container_PNL->hide();
    const int savedZoom = FZoom;
    DesignAreaRestorer restorer(*this, savedZoom);
    Container_SCB->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Container_SCB->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SetZoom(2);
    // Edits not stored yet are printed too.
    StoreActiveSet();

    auto report = std::make_unique<printing::TfrxReport>(&CurrentPrintTarget());
    report->PreviewOptions.buttons = {
        printing::TPreviewButton::Print, printing::TPreviewButton::Zoom,
        printing::TPreviewButton::PageSetup, printing::TPreviewButton::Navigator,
        printing::TPreviewButton::QuickExport};
    report->PreviewOptions.thumbnailVisible = true;
    report->PreviewOptions.outlineWidth = 180;
    report->PreviewOptions.allowEdit = false;
    report->PreviewOptions.pictureCacheInFile = true;
    report->ReportOptions.name = windowTitle();
    report->ReportOptions.author = kReportAuthor;
    report->ReportOptions.created = QDateTime::currentDateTime();

    const bool printing_ = mode == TPrintMode::Print;
    int sheetsSent = 0;
    // A cancelled print dialog ends the printing of this job: the later sheets are not sent.
    bool cancelled = false;
    const auto sendSheet = [&] {
        report->PrintOptions.showDialog = sheetsSent == 0;
        if (printing_) {
            report->PrepareReport(true);
            cancelled = !report->Print() && report->PrintOptions.showDialog;
        } else {
            report->PrepareReport(false);
        }
    };

    printing::TfrxReportPage* sheet = nullptr;
    std::optional<printing::TSheetFiller> filler;
    const int setCount =
        std::min(document::IntAttribute(ActiveUnitNode, "SetCount", 0), FThumbnails->Count());
    for (int i = 0; i < setCount; ++i) {
        const QString setName = FThumbnails->NameAt(i);
        LoadSetOntoSurface(setName);
        SetZoom(4);
        FitSurfaceToFrame(FFrame);
        const int count =
            document::IntAttribute(ActiveUnitNode.child(setName.toUtf8().constData()), "Count", 0);
        for (int copy = 0; copy < count && !cancelled; ++copy) {
            if (!filler)
                filler.emplace(printing::SheetGridOf(SheetTexts()));
            if (filler->NeedsNewSheet()) {
                if (report->PagesCount() > 0) {
                    sendSheet();
                    ++sheetsSent;
                    report->Clear();
                    if (cancelled)
                        break;
                }
                sheet = NewSheetPage(*report);
                filler->StartSheet();
            }
            const printing::TSheetGrid& grid = filler->Grid();
            printing::TfrxPictureView* label = sheet->CreatePicture();
            label->Height = printing::MMToReportUnits(grid.boxHeight);
            label->Width = printing::MMToReportUnits(grid.boxWidth);
            label->AutoSize = false;
            label->Stretched = true;
            label->Center = false;
            label->HighQuality = true;
            label->SetPicture(CaptureDesignSurface());
            label->Frame = grid.printBorder;
            label->Top = filler->Y();
            label->Left = filler->X();
            filler->Advance();
        }
        SetZoom(2);
    }
    if (report->PagesCount() > 0 && !cancelled) {
        sendSheet();
        report->Clear();
    }
    SetZoom(savedZoom);
    Watting_PB->hide();

    if (!printing_) {
        report->PreviewOptions.thumbnailVisible = true;
        QString failure;
        try {
            report->ShowPreparedReport();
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
