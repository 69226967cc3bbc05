#pragma once
// For runs without a person (the command line): the preview writes every prepared page to a
// PDF file instead of showing them; print calls print nothing. An empty report writes no file.
#include "printing/Calibration.h"
#include "printing/PrintTarget.h"

#include <QString>

namespace vantu::printing {

class PdfFilePrintTarget final : public TPrintTarget {
public:
    // `dpi`: the resolution the labels are laid out at (bars in whole dots of it).
    explicit PdfFilePrintTarget(QString path, int dpi = 300) : path_(std::move(path)), dpi_(dpi) {}
    bool PrintPages(const TfrxReport&) override { return false; }
    // Raises std::runtime_error when the file cannot be written.
    void ShowPreview(TfrxReport& report) override;
    // The printer the PDF is meant for: where its labels really land.
    void SetCalibration(const TCalibration& calibration) { calibration_ = calibration; }
    // Pages written by the last preview.
    int PagesWritten() const { return pagesWritten_; }

private:
    QString path_;
    int dpi_ = 300;
    TCalibration calibration_;
    int pagesWritten_ = 0;
};

} // namespace vantu::printing
