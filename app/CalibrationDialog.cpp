/*
 * Builds the printer calibration dialog and the Qt-backed hooks it runs on. The constructor lays
 * out a printer list, four spin boxes for offsets and scales, a sheet button and a status label,
 * then wires them to PrinterChanged, PrintSheet and Store. Those three reach printers and settings
 * only through the Hooks struct, and a hook left empty makes its step do nothing (for save, act as
 * Cancel). Choosing a printer reloads its stored values into the boxes, and Save writes the boxes
 * through the save hook, closing only when that did not throw. QtCalibrationHooks fills the hooks
 * with Qt's printer list, the calibration store, and a sheet printer that prefers the print
 * system's PDF path and falls back to painting on a QPrinter.
 */
#include "app/CalibrationDialog.h"

#include "printing/CalibrationSheet.h"
#include "printing/CalibrationStore.h"
#include "printing/PrintJob.h"
#include "printing/Printers.h"

#include <QBuffer>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QPainter>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace vantu::app {

namespace {

// A spin box with one decimal, steps of 0.1, a unit suffix and the range low..high; QDoubleSpinBox
// clamps any value set outside that range, including stored values loaded later.
QDoubleSpinBox* Field(QWidget* parent, const char* name, double low, double high,
                      const QString& suffix)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(low, high);
    box->setDecimals(1);
    box->setSingleStep(0.1);
    box->setSuffix(suffix);
    // Numbers and units read left to right inside the Persian form.
    box->setLayoutDirection(Qt::LeftToRight);
    return box;
}

} // namespace

TCalibration_FRM::TCalibration_FRM(Hooks hooks, QWidget* parent)
    : QDialog(parent), hooks_(std::move(hooks))
{
    setObjectName(QStringLiteral("Calibration_FRM"));
    setWindowTitle(kCalibrationTitle.toString());
    setLayoutDirection(Qt::RightToLeft);
    auto* column = new QVBoxLayout(this);
    auto* help = new QLabel(kCalibrationHelp.toString(), this);
    help->setObjectName(QStringLiteral("CalibrationHelp_LBL"));
    help->setWordWrap(true);
    column->addWidget(help);

    auto* form = new QFormLayout;
    printer_ = new QComboBox(this);
    printer_->setObjectName(QStringLiteral("Printer_CMB"));
    // Items are added before currentIndexChanged is connected, so filling the list does not reach
    // PrinterChanged; the constructor calls it once at its end instead.
    if (hooks_.printers)
        printer_->addItems(hooks_.printers());
    if (hooks_.defaultPrinter) {
        // The default printer is selected only when its name is in the list; otherwise the first
        // item stays current.
        const int at = printer_->findText(hooks_.defaultPrinter());
        if (at >= 0)
            printer_->setCurrentIndex(at);
    }
    form->addRow(QStringLiteral("چاپگر:"), printer_);
    const QString mm = QStringLiteral(" mm");
    const QString percent = QStringLiteral(" %");
    offsetX_ = Field(this, "OffsetX_EDT", printing::kMinCalibrationOffsetMM,
                     printing::kMaxCalibrationOffsetMM, mm);
    offsetY_ = Field(this, "OffsetY_EDT", printing::kMinCalibrationOffsetMM,
                     printing::kMaxCalibrationOffsetMM, mm);
    scaleX_ = Field(this, "ScaleX_EDT", printing::kMinCalibrationScalePercent,
                    printing::kMaxCalibrationScalePercent, percent);
    scaleY_ = Field(this, "ScaleY_EDT", printing::kMinCalibrationScalePercent,
                    printing::kMaxCalibrationScalePercent, percent);
    form->addRow(QStringLiteral("جابجایی افقی (به راست):"), offsetX_);
    form->addRow(QStringLiteral("جابجایی عمودی (به پایین):"), offsetY_);
    form->addRow(QStringLiteral("مقیاس افقی:"), scaleX_);
    form->addRow(QStringLiteral("مقیاس عمودی (جهت حرکت کاغذ):"), scaleY_);
    column->addLayout(form);

    auto* sheet = new QPushButton(QStringLiteral("چاپ برگه تنظیم"), this);
    sheet->setObjectName(QStringLiteral("PrintCalibrationSheet_BTN"));
    column->addWidget(sheet, 0, Qt::AlignLeading);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("CalibrationStatus_LBL"));
    status_->setWordWrap(true);
    column->addWidget(status_);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* save = buttons->addButton(QStringLiteral("ذخیره"), QDialogButtonBox::AcceptRole);
    save->setObjectName(QStringLiteral("SaveCalibration_BTN"));
    QPushButton* cancel =
        buttons->addButton(QStringLiteral("انصراف"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("CancelCalibration_BTN"));
    column->addWidget(buttons);

    connect(printer_, &QComboBox::currentIndexChanged, this, [this] { PrinterChanged(); });
    connect(sheet, &QPushButton::clicked, this, [this] { PrintSheet(); });
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { Store(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // With no printers, printing the sheet and saving are disabled and the status says so; Cancel
    // stays usable.
    const bool any = printer_->count() > 0;
    sheet->setEnabled(any);
    save->setEnabled(any);
    if (!any)
        status_->setText(QStringLiteral("هیچ چاپگری نصب نشده است."));
    // Loads the values of the printer now shown; with an empty list it only resets the boxes to
    // TCalibration's defaults.
    PrinterChanged();
}

QString TCalibration_FRM::Printer() const
{
    return printer_->currentText();
}

printing::TCalibration TCalibration_FRM::Values() const
{
    return {offsetX_->value(), offsetY_->value(), scaleX_->value(), scaleY_->value()};
}

void TCalibration_FRM::SetValues(const printing::TCalibration& values)
{
    offsetX_->setValue(values.offsetXMM);
    offsetY_->setValue(values.offsetYMM);
    scaleX_->setValue(values.scaleXPercent);
    scaleY_->setValue(values.scaleYPercent);
}

void TCalibration_FRM::PrinterChanged()
{
    // Starts from a default-constructed TCalibration, so a missing load hook, an empty printer
    // name or a load that throws all leave the boxes at those defaults; a throw also shows its
    // message in the status label.
    printing::TCalibration values;
    if (!Printer().isEmpty() && hooks_.load) {
        try {
            values = hooks_.load(Printer());
        } catch (const std::exception& e) {
            status_->setText(QString::fromUtf8(e.what()));
        }
    }
    SetValues(values);
}

void TCalibration_FRM::PrintSheet()
{
    // The hook's empty result means the sheet was sent; any other text is shown after the failure
    // prefix.
    if (!hooks_.printSheet || Printer().isEmpty())
        return;
    const QString failure = hooks_.printSheet(Printer());
    status_->setText(failure.isEmpty()
                         ? QStringLiteral("برگه تنظیم برای چاپ فرستاده شد.")
                         : QStringLiteral("برگه تنظیم چاپ نشد: ") + failure);
}

void TCalibration_FRM::Store()
{
    // With no printer or no save hook there is nothing to store into, so Save behaves like Cancel.
    if (Printer().isEmpty() || !hooks_.save) {
        reject();
        return;
    }
    // A save that throws keeps the dialog open with the error shown, so the user can correct the
    // values, retry or cancel; only a save that returns normally accepts.
    try {
        hooks_.save(Printer(), Values());
    } catch (const std::exception& e) {
        status_->setText(QStringLiteral("ذخیره نشد: ") + QString::fromUtf8(e.what()));
        return;
    }
    accept();
}

// Only printSheet holds state: it captures the page settings by value, so the sheet is laid out on
// the paper the settings had when the hooks were made.
TCalibration_FRM::Hooks QtCalibrationHooks(const document::PageSettings& sheet)
{
    TCalibration_FRM::Hooks hooks;
    hooks.printers = [] { return QPrinterInfo::availablePrinterNames(); };
    hooks.defaultPrinter = [] { return QPrinterInfo::defaultPrinterName(); };
    // Each load and each save makes its own TCalibrationStore.
    hooks.load = [](const QString& printer) {
        return printing::TCalibrationStore().Load(printer);
    };
    hooks.save = [](const QString& printer, const printing::TCalibration& values) {
        printing::TCalibrationStore().Save(printer, values);
    };
    hooks.printSheet = [sheet](const QString& name) -> QString {
        // Any std::exception from laying out, writing or submitting the sheet becomes the returned
        // error text instead of escaping into the dialog.
        try {
            // Texts come from the page settings, then page and grid from the texts; the same page
            // and grid feed whichever path prints below.
            const printing::TSheetTexts texts = printing::SheetTextsOf(sheet);
            const printing::TSheetPage page = printing::SheetPageOf(texts);
            const printing::TSheetGrid grid = printing::SheetGridOf(texts);
            // When the print system is available and knows this queue, the sheet is rendered to an
            // in-memory PDF at the queue's own resolution and submitted with the paper size in
            // millimetres.
            if (printing::PrintersAvailable() && printing::FindPrinter(name.toStdString())) {
                QBuffer pdf;
                pdf.open(QIODevice::WriteOnly);
                printing::WriteCalibrationSheetPdf(
                    pdf, printing::JobResolution(name.toStdString()), page, grid, name);
                printing::TPrintSubmission job;
                job.printer = name.toStdString();
                job.title = "calibration";
                job.pageWidthMM = page.paperWidth;
                job.pageHeightMM = page.paperHeight;
                printing::SubmitPdf(job, std::string_view(pdf.data().constData(),
                                                          std::size_t(pdf.data().size())));
                return {};
            }
            // Otherwise Qt prints directly: full-page mode, no margins and an exact custom page
            // size, so the sheet's millimetre coordinates start at the paper's corner.
            QPrinter printer(QPrinter::HighResolution);
            printer.setPrinterName(name);
            printer.setFullPage(true);
            printer.setPageLayout(QPageLayout(
                QPageSize(QSizeF(page.paperWidth, page.paperHeight), QPageSize::Millimeter,
                          QString(), QPageSize::ExactMatch),
                QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter));
            QPainter painter;
            // A printer that cannot be opened is reported as text rather than thrown.
            if (!painter.begin(&printer))
                return QStringLiteral("The printer could not start printing");
            // Dots per millimetre are the printer's dots per inch divided by 25.4; a printer
            // reporting 1200 dpi gives 1200 / 25.4 ≈ 47.24.
            printing::PaintCalibrationSheet(painter, printer.resolution() / 25.4, page, grid,
                                            name);
            painter.end();
            return {};
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
    };
    return hooks;
}

} // namespace vantu::app
