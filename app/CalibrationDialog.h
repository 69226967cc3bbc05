#pragma once
// The printer calibration dialog: a shop prints the calibration sheet on a printer, measures
// where the marks landed, and enters the offset and scale that bring them onto its labels.
// The values belong to the printer (kept in the program's settings), never to a document.
#include "document/LabelModel.h"
#include "printing/Calibration.h"
#include "printing/SheetLayout.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>

class QComboBox;
class QDoubleSpinBox;
class QLabel;

namespace vantu::app {

inline constexpr QStringView kCalibrationTitle = u"تنظیم دقیق چاپگر";
// The closing mark keeps the dots after the words in the menus' left-to-right layout.
inline constexpr QStringView kCalibrationCommand = u"تنظیم دقیق چاپگر...\u200F";
inline constexpr QStringView kCalibrationHelp =
    u"برگه تنظیم را روی برچسب ها چاپ کنید. اگر علامت + گوشه برچسب اول، ۱ میلی متر راست تر یا "
    u"پایین تر از گوشه واقعی برچسب افتاد، جابجایی همان سو را منفی ۱ وارد کنید. اگر خط کش ۱۰۰ میلی "
    u"متری ۱۰۱ میلی متر چاپ شد، مقیاس همان سو را ۹۹ درصد وارد کنید.";

class TCalibration_FRM final : public QDialog {
    Q_OBJECT
public:
    // What the dialog does with the world: the printers to choose from, the stored values of a
    // printer, storing them, and printing the calibration sheet on one (an error's text, or
    // empty when it was sent).
    struct Hooks {
        std::function<QStringList()> printers;
        std::function<QString()> defaultPrinter;
        std::function<printing::TCalibration(const QString& printer)> load;
        std::function<void(const QString& printer, const printing::TCalibration&)> save;
        std::function<QString(const QString& printer)> printSheet;
    };

    TCalibration_FRM(Hooks hooks, QWidget* parent = nullptr);

    QString Printer() const;
    printing::TCalibration Values() const;
    void SetValues(const printing::TCalibration& values);

private:
    void PrinterChanged();
    void PrintSheet();
    void Store();

    Hooks hooks_;
    QComboBox* printer_ = nullptr;
    QDoubleSpinBox* offsetX_ = nullptr;
    QDoubleSpinBox* offsetY_ = nullptr;
    QDoubleSpinBox* scaleX_ = nullptr;
    QDoubleSpinBox* scaleY_ = nullptr;
    QLabel* status_ = nullptr;
};

// The printers Qt knows, their calibrations in the program's settings file, and the sheet
// printed on the document's paper: through the print system at the queue's own resolution
// where there is one, else through Qt.
TCalibration_FRM::Hooks QtCalibrationHooks(const document::PageSettings& sheet);

} // namespace vantu::app
