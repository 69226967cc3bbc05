#pragma once
// The print job: every label set of a document, in order, laid out copy by copy on sheets of
// the label grid, each sheet handed to the report as it fills. Print mode prints sheet by
// sheet (the print dialog before the first only); preview mode collects the sheets as
// prepared pages for the preview.
#include "document/LabelModel.h"
#include "printing/Report.h"

#include <functional>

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

struct TPrintJobResult {
    int sheetsSent = 0;
    // The print dialog of the first sheet was cancelled: no later sheet was sent.
    bool cancelled = false;
};

// Lays out every copy of every set of `model` and sends the sheets to the report. Each set
// becomes one label art, drawn as vectors at the output's resolution once per job and placed
// for each of its copies; a sheet holds only the places, so memory does not grow with the
// copies. `onSet` runs before each set is laid out. Raises SheetValueError for page or grid
// fields that are not numbers.
TPrintJobResult BuildLabelSheets(TfrxReport& report, const document::LabelModel& model,
                                 TPrintMode mode, const std::function<void(int set)>& onSet = {});

} // namespace vantu::printing
