/*
 * Writes a report's prepared pages to a PDF at the target's resolution and calibration, and
 * records how many pages were written.
 */
#include "printing/PdfTarget.h"

#include "printing/Report.h"

namespace vantu::printing {

void PdfFilePrintTarget::ShowPreview(TfrxReport& report)
{
    // Reset first, so an empty report or a failed export leaves the count at zero.
    pagesWritten_ = 0;
    if (report.PreparedPagesCount() == 0)
        return;
    TPdfSettings settings;
    settings.resolution = dpi_;
    settings.calibration = calibration_;
    report.ExportPdf(path_, settings);
    pagesWritten_ = report.PreparedPagesCount();
}

} // namespace vantu::printing
