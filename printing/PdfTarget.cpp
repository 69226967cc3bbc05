#include "printing/PdfTarget.h"

#include "printing/Report.h"

namespace vantu::printing {

void PdfFilePrintTarget::ShowPreview(TfrxReport& report)
{
    pagesWritten_ = 0;
    if (report.PreparedPagesCount() == 0)
        return;
    report.ExportPdf(path_);
    pagesWritten_ = report.PreparedPagesCount();
}

} // namespace vantu::printing
