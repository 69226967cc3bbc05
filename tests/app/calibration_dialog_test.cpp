// The printer calibration dialog as a shop uses it: the printer's stored values come up, the
// calibration sheet goes to the chosen printer, values are stored under the printer's name,
// and a value the store refuses keeps the dialog open with the reason.
#include "app/CalibrationDialog.h"
#include "printing/CalibrationSheet.h"
#include "printing/CalibrationStore.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <gtest/gtest.h>

#include <map>
#include <cmath>

namespace vantu::app {
namespace {

struct Calls {
    std::map<QString, printing::TCalibration> stored;
    QStringList sheets;
    QString sheetFailure;
};

TCalibration_FRM::Hooks HooksOver(Calls& calls)
{
    TCalibration_FRM::Hooks hooks;
    hooks.printers = [] { return QStringList{QStringLiteral("office"), QStringLiteral("label203")}; };
    hooks.defaultPrinter = [] { return QStringLiteral("label203"); };
    hooks.load = [&calls](const QString& printer) { return calls.stored[printer]; };
    hooks.save = [&calls](const QString& printer, const printing::TCalibration& values) {
        if (const QString problem = printing::CalibrationProblem(values); !problem.isEmpty())
            throw printing::CalibrationRangeError(problem.toStdString());
        calls.stored[printer] = values;
    };
    hooks.printSheet = [&calls](const QString& printer) {
        calls.sheets << printer;
        return calls.sheetFailure;
    };
    return hooks;
}

template <typename T> T* Child(QWidget& w, const char* name)
{
    T* c = w.findChild<T*>(QLatin1String(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

TEST(CalibrationDialog, ShowsTheChosenPrintersValuesAndStoresEditsUnderItsName)
{
    Calls calls;
    calls.stored[QStringLiteral("label203")] = {0.5, -1.2, 99.5, 100.4};
    TCalibration_FRM dialog(HooksOver(calls));
    EXPECT_EQ(dialog.windowTitle(), kCalibrationTitle.toString());
    EXPECT_EQ(dialog.layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(dialog.Printer(), QStringLiteral("label203")) << "the default printer first";
    EXPECT_DOUBLE_EQ(Child<QDoubleSpinBox>(dialog, "OffsetY_EDT")->value(), -1.2);
    EXPECT_DOUBLE_EQ(Child<QDoubleSpinBox>(dialog, "ScaleY_EDT")->value(), 100.4);

    Child<QComboBox>(dialog, "Printer_CMB")->setCurrentIndex(0);
    EXPECT_DOUBLE_EQ(Child<QDoubleSpinBox>(dialog, "OffsetY_EDT")->value(), 0)
        << "another printer, its own (none stored)";
    Child<QDoubleSpinBox>(dialog, "OffsetX_EDT")->setValue(-2.3);
    Child<QDoubleSpinBox>(dialog, "ScaleX_EDT")->setValue(101);
    Child<QPushButton>(dialog, "PrintCalibrationSheet_BTN")->click();
    EXPECT_EQ(calls.sheets, QStringList{QStringLiteral("office")});
    Child<QPushButton>(dialog, "SaveCalibration_BTN")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const printing::TCalibration office = calls.stored[QStringLiteral("office")];
    EXPECT_DOUBLE_EQ(office.offsetXMM, -2.3);
    EXPECT_DOUBLE_EQ(office.scaleXPercent, 101);
    EXPECT_DOUBLE_EQ(calls.stored[QStringLiteral("label203")].offsetXMM, 0.5) << "untouched";
}

TEST(CalibrationDialog, FieldsHoldTheRangesAndAFailedSheetSaysWhy)
{
    Calls calls;
    calls.sheetFailure = QStringLiteral("printer offline");
    TCalibration_FRM dialog(HooksOver(calls));
    auto* offset = Child<QDoubleSpinBox>(dialog, "OffsetX_EDT");
    auto* scale = Child<QDoubleSpinBox>(dialog, "ScaleY_EDT");
    offset->setValue(25);
    scale->setValue(80);
    EXPECT_DOUBLE_EQ(offset->value(), printing::kMaxCalibrationOffsetMM);
    EXPECT_DOUBLE_EQ(scale->value(), printing::kMinCalibrationScalePercent);
    Child<QPushButton>(dialog, "PrintCalibrationSheet_BTN")->click();
    EXPECT_TRUE(Child<QLabel>(dialog, "CalibrationStatus_LBL")->text().contains("printer offline"));
}

TEST(CalibrationDialog, WithoutPrintersNothingCanBeStoredOrPrinted)
{
    TCalibration_FRM::Hooks hooks;
    hooks.printers = [] { return QStringList(); };
    TCalibration_FRM dialog(hooks);
    EXPECT_FALSE(Child<QPushButton>(dialog, "SaveCalibration_BTN")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(dialog, "PrintCalibrationSheet_BTN")->isEnabled());
}

// The sheet's marks where a printer should put them: crosshairs on the first label's corners
// and millimetre rulers from the paper's corner.
TEST(CalibrationSheet, CrosshairsSitOnTheFirstLabelsCorners)
{
    const int dpi = 203;
    const double dots = dpi / 25.4;
    printing::TSheetPage page;
    page.paperWidth = 110;
    page.paperHeight = 70;
    page.leftMargin = 3;
    page.topMargin = 7;
    printing::TSheetGrid grid;
    grid.boxWidth = 50;
    grid.boxHeight = 30;
    QImage sheet(int(110 * dots), int(70 * dots), QImage::Format_Grayscale8);
    sheet.fill(255);
    {
        QPainter p(&sheet);
        printing::PaintCalibrationSheet(p, dots, page, grid, QStringLiteral("label203"));
    }
    // Ink within a dot of the place: a hairline lies on whole dots either side of its middle.
    const auto dark = [&](double xMM, double yMM) {
        const int x = int(std::lround(xMM * dots)), y = int(std::lround(yMM * dots));
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (qGray(sheet.pixel(x + dx, y + dy)) < 128)
                    return true;
        return false;
    };
    // The arms of both crosshairs, 2 mm out from each corner.
    for (const QPointF corner : {QPointF(3, 7), QPointF(53, 37)}) {
        EXPECT_TRUE(dark(corner.x() - 2, corner.y())) << corner.x() << "," << corner.y();
        EXPECT_TRUE(dark(corner.x(), corner.y() + 2)) << corner.x() << "," << corner.y();
    }
    // Ruler ticks along the top edge every millimetre, and none between them.
    EXPECT_TRUE(dark(20, 1));
    EXPECT_TRUE(dark(21, 1));
    EXPECT_FALSE(dark(20.5, 1));
    // And along the left edge.
    EXPECT_TRUE(dark(1, 50));
    EXPECT_FALSE(dark(1, 50.5));
}

} // namespace
} // namespace vantu::app
