#pragma once
// The print job: every label set of a document, in order, laid out copy by copy on sheets of
// the label grid, each sheet handed to the report as it fills. Print mode prints sheet by
// sheet (the print dialog before the first only); preview mode collects the sheets as
// prepared pages for the preview.
#include "document/LabelModel.h"
#include "printing/Report.h"

#include <functional>
#include <stdexcept>

namespace vantu::printing {

enum class TPrintMode { Preview, Print };

// Paper type of roll stock: every page is one row of labels high.
inline constexpr int kRollPaperType = 7;

// The author the report carries.
inline constexpr QStringView kReportAuthor = u"ابزار تولید و چاپ بارکد وانتو";

// The page and grid fields of a sheet set-up, as the job reads them.
TSheetTexts SheetTextsOf(const document::PageSettings& sheet);
// An empty sheet of `report` with the paper size and margins of the set-up.
TfrxReportPage* NewSheetPage(TfrxReport& report, const TSheetTexts& texts);
// The preview's title: the application title, " - " and this.
inline constexpr QStringView kPreviewCaption = u"پیش نمایش چاپ";
QString PreviewTitle();
// Preview buttons, thumbnails, picture cache, the preview's title; `documentName` (without the
// unsaved mark) names the PDF and the file its export suggests.
void SetUpReport(TfrxReport& report, const QString& documentName);

// What a user chooses for one job beyond the document.
struct TJobOptions {
    // The place of the first sheet the job starts at (1 = the top-left place): a partly used
    // sheet is used up before a new one. Places before it stay empty.
    int startLabel = 1;
    // Set by the job for the target's questions: how many places a sheet has.
    int placesPerSheet = 0;
};

// A start place beyond the places of a sheet.
class StartLabelError : public std::runtime_error {
public:
    StartLabelError(int start, int places);
    int Places() const { return places_; }

private:
    int places_;
};

struct TPrintJobResult {
    int sheetsSent = 0;
    // The print dialog of the first sheet was cancelled: no later sheet was sent.
    bool cancelled = false;
};

// Lays out every copy of every set of `model` and sends the sheets to the report. Each set
// becomes one label art, drawn as vectors at the output's resolution once per job and placed
// for each of its copies; a sheet holds only the places, so memory does not grow with the
// copies. `onSet` runs before each set is laid out. Raises SheetValueError for page or grid
// fields that are not numbers and StartLabelError for a start place the sheet does not have.
TPrintJobResult BuildLabelSheets(TfrxReport& report, const document::LabelModel& model,
                                 TPrintMode mode, const std::function<void(int set)>& onSet = {},
                                 const TJobOptions& options = {});

} // namespace vantu::printing
