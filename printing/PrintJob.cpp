/*
 * Turns a label model into report pages and sends them to the printer or the preview. SheetTextsOf
 * copies the model's sheet settings, NewSheetPage opens a page sized from them, and SetUpReport
 * sets the preview buttons and document options. BuildLabelSheets walks the sets in order and
 * places each copy where a TSheetFiller says. When the filler needs a new sheet, the page already
 * built is sent and the report cleared, so the report holds one sheet at a time.
 */
#include "printing/PrintJob.h"

#include "document/ProgramInfo.h"
#include "document/TextValues.h"

#include <optional>

namespace vantu::printing {

// The model's left and top are the gaps between labels, not margins. rollPaper holds only when the
// sheet's type equals kRollPaperType.
TSheetTexts SheetTextsOf(const document::PageSettings& sheet)
{
    TSheetTexts t;
    t.paperWidth = sheet.width;
    t.paperHeight = sheet.height;
    t.topMargin = sheet.topMargin;
    t.bottomMargin = sheet.bottomMargin;
    t.leftMargin = sheet.leftMargin;
    t.rightMargin = sheet.rightMargin;
    t.columns = sheet.col;
    t.rows = sheet.row;
    t.boxWidth = sheet.boxWidth;
    t.boxHeight = sheet.boxHeight;
    t.horizontalGap = sheet.left;
    t.verticalGap = sheet.top;
    t.printBorder = sheet.printBorder;
    t.rollPaper = sheet.type == kRollPaperType;
    return t;
}

TfrxReportPage* NewSheetPage(TfrxReport& report, const TSheetTexts& texts)
{
    TfrxReportPage* page = report.CreatePage();
    const TSheetPage sheet = SheetPageOf(texts);
    page->LeftMargin = sheet.leftMargin;
    page->TopMargin = sheet.topMargin;
    page->RightMargin = sheet.rightMargin;
    page->BottomMargin = sheet.bottomMargin;
    page->PaperWidth = sheet.paperWidth;
    page->PaperHeight = sheet.paperHeight;
    return page;
}

QString PreviewTitle()
{
    return kApplicationTitle.toString() + QStringLiteral(" - ") + kPreviewCaption.toString();
}

void SetUpReport(TfrxReport& report, const QString& documentName)
{
    report.PreviewOptions.buttons = {TPreviewButton::Print, TPreviewButton::Zoom,
                                     TPreviewButton::PageSetup, TPreviewButton::Navigator,
                                     TPreviewButton::QuickExport};
    report.PreviewOptions.thumbnailVisible = true;
    report.PreviewOptions.outlineWidth = 180;
    report.PreviewOptions.allowEdit = false;
    report.PreviewOptions.pictureCacheInFile = true;
    report.ReportOptions.name = PreviewTitle();
    report.ReportOptions.documentName = documentName;
    report.ReportOptions.author = kReportAuthor.toString();
    // The created time is taken at each call, not when the model was saved.
    report.ReportOptions.created = QDateTime::currentDateTime();
}

StartLabelError::StartLabelError(int start, int places)
    : std::runtime_error(QStringLiteral("The start place %1 is not on the sheet: it has places 1 to %2")
                             .arg(start)
                             .arg(places)
                             .toStdString()),
      places_(places)
{
}

// Returns the sheets sent and whether the job was cancelled. onSet hears every set's index, also
// that of a set whose count prints nothing.
TPrintJobResult BuildLabelSheets(TfrxReport& report, const document::LabelModel& model,
                                 TPrintMode mode, const std::function<void(int set)>& onSet,
                                 const TJobOptions& options)
{
    TPrintJobResult result;
    const bool printing = mode == TPrintMode::Print;
    // However the job ends, the target hears that its printing is over.
    struct EndOfPrinting {
        TfrxReport* report;
        ~EndOfPrinting()
        {
            if (report)
                report->EndPrinting();
        }
    } endOfPrinting{printing ? &report : nullptr};
    const auto sendSheet = [&] {
        // The print dialog shows only for the first sheet sent. A failed Print counts as cancelled
        // only while that dialog was shown.
        report.PrintOptions.showDialog = result.sheetsSent == 0;
        if (printing) {
            report.PrepareReport(true);
            result.cancelled = !report.Print() && report.PrintOptions.showDialog;
        } else {
            report.PrepareReport(false);
        }
    };
    const TSheetTexts texts = SheetTextsOf(model.sheet);
    TJobOptions job = options;
    if (printing) {
        // Only when printing: ChooseJob gets the places per sheet, and its false ends the job as
        // cancelled before any sheet is built.
        job.placesPerSheet = SheetGridOf(texts).LabelsPerSheet();
        if (!report.ChooseJob(job)) {
            result.cancelled = true;
            return result;
        }
    }
    std::optional<TSheetFiller> filler;
    TfrxReportPage* sheet = nullptr;
    bool firstSheet = true;
    for (std::size_t i = 0; i < model.sets.size() && !result.cancelled; ++i) {
        const document::LabelSet& set = model.sets[i];
        if (onSet)
            onSet(int(i));
        // A count that is zero or below skips the set, after onSet has been told of it.
        const int count = document::ToInteger(set.count);
        if (count <= 0)
            continue;
        // The filler is made at the first set that prints, so a bad start place throws only if
        // some set prints. With 24 places, 1 to 24 pass and 25 throws.
        if (!filler) {
            filler.emplace(SheetGridOf(texts));
            const int places = filler->Grid().LabelsPerSheet();
            if (job.startLabel < 1 || job.startLabel > places)
                throw StartLabelError(job.startLabel, places);
        }
        // Copies of a set are identical: one art, placed for each.
        const auto art = std::make_shared<const TLabelArt>(
            set, QSizeF(filler->Grid().boxWidth, filler->Grid().boxHeight));
        for (int copy = 0; copy < count; ++copy) {
            if (filler->NeedsNewSheet()) {
                // Nothing is sent for the very first sheet, whose report holds no page yet. After
                // a cancel, the break leaves this set and the outer loop's condition ends the
                // rest.
                if (report.PagesCount() > 0) {
                    sendSheet();
                    ++result.sheetsSent;
                    report.Clear();
                    if (result.cancelled)
                        break;
                }
                sheet = NewSheetPage(report, texts);
                filler->StartSheet();
                // With startLabel 5, Advance runs four times and the first label takes place 5.
                // Later sheets start at place 1.
                if (firstSheet) {
                    // The used places of a partly used sheet stay empty.
                    for (int place = 1; place < job.startLabel; ++place)
                        filler->Advance();
                    firstSheet = false;
                }
            }
            const TSheetGrid& grid = filler->Grid();
            TfrxLabelView* label = sheet->CreateLabel();
            label->Height = MMToReportUnits(grid.boxHeight);
            label->Width = MMToReportUnits(grid.boxWidth);
            label->SetLabel(art);
            label->Frame = grid.printBorder;
            // The position is read before Advance moves the filler to the next place.
            label->Top = filler->Y();
            label->Left = filler->X();
            filler->Advance();
        }
    }
    // The last sheet, often only partly filled, goes out here unless the job was cancelled.
    if (report.PagesCount() > 0 && !result.cancelled) {
        sendSheet();
        report.Clear();
    }
    return result;
}

} // namespace vantu::printing
