#pragma once
// The sheet a shop prints once per printer to measure its calibration: millimetre rulers along
// the paper's top and left edges and crosshairs where the first label's corners should be.
// Printed without any calibration, so that what is measured is the printer's own error.
#include "printing/SheetLayout.h"

#include <QString>

class QIODevice;
class QPainter;

namespace vantu::printing {

// Draws the sheet with the painter's origin at the paper's top-left corner and `dotsPerMM`
// device units per millimetre; `printer` names the printer on the sheet.
void PaintCalibrationSheet(QPainter& painter, double dotsPerMM, const TSheetPage& page,
                           const TSheetGrid& grid, const QString& printer);

// Writes the sheet as a one-page PDF of the paper's size at `dpi`; raises std::runtime_error
// when it cannot be written.
void WriteCalibrationSheetPdf(QIODevice& out, int dpi, const TSheetPage& page,
                              const TSheetGrid& grid, const QString& printer);

} // namespace vantu::printing
