#pragma once
// Each printer's calibration, kept in one settings file of the user's that the designer and the
// command line both read, whatever their own names: it belongs to the printer on this machine,
// never to a document.
#include "printing/Calibration.h"

#include <QString>

#include <stdexcept>

namespace vantu::printing {

// A calibration outside its ranges; what() says which value and the range.
class CalibrationRangeError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Offsets come in steps of a tenth of a millimetre.
inline constexpr double kCalibrationOffsetStepMM = 0.1;

// The file the calibrations live in: "Vantu/printers.ini" in the user's configuration folder.
QString CalibrationFile();

// Empty when `calibration` is within its ranges (offsets in steps of 0.1 mm), else why not.
QString CalibrationProblem(const TCalibration& calibration);

class TCalibrationStore {
public:
    explicit TCalibrationStore(QString file = CalibrationFile()) : file_(std::move(file)) {}

    // The printer's stored calibration; none stored, or a value that is damaged or out of
    // range, gives the identity (a bad file never moves a print).
    TCalibration Load(const QString& printer) const;
    // Raises CalibrationRangeError for a value outside its range (nothing is stored) and
    // std::runtime_error when the file cannot be written.
    void Save(const QString& printer, const TCalibration& calibration) const;
    // Forgets the printer's calibration: it prints as it is again.
    void Reset(const QString& printer) const;
    // Whether a calibration is stored for the printer.
    bool Has(const QString& printer) const;

private:
    QString file_;
};

} // namespace vantu::printing
