/*
 * Draws the printer calibration sheet and writes it as a one-page PDF. WriteCalibrationSheetPdf
 * sets up a page of exactly the paper's size with no margins, so the painter's origin is the
 * paper's corner, and passes dpi / 25.4 as dots per millimetre. PaintCalibrationSheet then draws
 * the two edge rulers, the crosshairs on the first label's corners, and the dotted outline and
 * caption between them. It saves and restores the painter's state around its work.
 */
#include "printing/CalibrationSheet.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>
#include <stdexcept>

namespace vantu::printing {

namespace {

// A ruler of `lengthMM` from the paper's corner along one edge: a tick every millimetre, longer
// ones every 5 and 10, numbered every 10.
void Ruler(QPainter& p, double dotsPerMM, double lengthMM, bool horizontal)
{
    // Metrics come from the painter's device, so text widths are in the same dots as the ticks.
    const QFontMetricsF fm(p.font(), p.device());
    // The length is truncated: a paper 210.5 mm wide gets ticks 0 to 210.
    for (int mm = 0; mm <= int(lengthMM); ++mm) {
        const double at = mm * dotsPerMM;
        // At 300 dpi (about 11.81 dots/mm), the tick at 10 mm is about 70.9 dots long, at 5 mm
        // about 47.2, and at other millimetres about 29.5.
        const double tick = (mm % 10 == 0 ? 6.0 : mm % 5 == 0 ? 4.0 : 2.5) * dotsPerMM;
        if (horizontal)
            p.drawLine(QPointF(at, 0), QPointF(at, tick));
        else
            p.drawLine(QPointF(0, at), QPointF(tick, at));
        // No number at 0, where the two rulers meet in the corner.
        if (mm % 10 == 0 && mm > 0) {
            const QString n = QString::number(mm);
            // Top-edge numbers are centred under their tick; left-edge numbers sit half a
            // millimetre right of the tick, roughly centred on it.
            if (horizontal)
                p.drawText(QPointF(at - fm.horizontalAdvance(n) / 2, tick + fm.ascent()), n);
            else
                p.drawText(QPointF(tick + 0.5 * dotsPerMM, at + fm.ascent() / 2), n);
        }
    }
}

// Two lines, each 2 × armDots long, crossing at `at`.
void Crosshair(QPainter& p, const QPointF& at, double armDots)
{
    p.drawLine(at - QPointF(armDots, 0), at + QPointF(armDots, 0));
    p.drawLine(at - QPointF(0, armDots), at + QPointF(0, armDots));
}

} // namespace

void PaintCalibrationSheet(QPainter& painter, double dotsPerMM, const TSheetPage& page,
                           const TSheetGrid& grid, const QString& printer)
{
    painter.save();
    QPen pen(Qt::black);
    // Hairlines of a fifth of a millimetre: thin enough to measure against, thick enough to print.
    pen.setWidthF(std::max(1.0, 0.2 * dotsPerMM));
    painter.setPen(pen);
    QFont font(QStringLiteral("DejaVu Sans"));
    // At 300 dpi, 2.2 mm gives lround(25.98) = 26 pixels; the floor of 6 keeps the text legible at
    // low resolutions.
    font.setPixelSize(std::max(6, int(std::lround(2.2 * dotsPerMM))));
    painter.setFont(font);
    Ruler(painter, dotsPerMM, page.paperWidth, true);
    Ruler(painter, dotsPerMM, page.paperHeight, false);

    // Where the first label's corners are meant to be.
    const QRectF first(page.leftMargin * dotsPerMM, page.topMargin * dotsPerMM,
                       grid.boxWidth * dotsPerMM, grid.boxHeight * dotsPerMM);
    const double arm = 4 * dotsPerMM;
    Crosshair(painter, first.topLeft(), arm);
    Crosshair(painter, first.bottomRight(), arm);
    // The label's outline is dotted so it cannot be mistaken for the crosshairs; the solid pen is
    // restored afterwards for the caption.
    QPen thin = pen;
    thin.setStyle(Qt::DotLine);
    painter.setPen(thin);
    painter.drawRect(first);
    painter.setPen(pen);

    const QString note =
        QStringLiteral("%1 — %2 × %3 mm").arg(printer).arg(grid.boxWidth).arg(grid.boxHeight);
    // The caption's box is inset by a crosshair arm on each side, so the text stays clear of both
    // crosshairs.
    painter.drawText(first.adjusted(arm, arm, -arm, -arm), Qt::AlignCenter | Qt::TextWordWrap,
                     note);
    // Undoes the pen and font changes for whoever shares the painter.
    painter.restore();
}

void WriteCalibrationSheetPdf(QIODevice& out, int dpi, const TSheetPage& page,
                              const TSheetGrid& grid, const QString& printer)
{
    QPdfWriter writer(&out);
    // ExactMatch keeps the custom size rather than snapping it to the nearest standard paper; zero
    // margins keep the millimetre rulers true to the paper's edge.
    writer.setResolution(dpi);
    writer.setPageLayout(
        QPageLayout(QPageSize(QSizeF(page.paperWidth, page.paperHeight), QPageSize::Millimeter,
                              QString(), QPageSize::ExactMatch),
                    QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter));
    QPainter painter;
    // begin() fails when the device cannot be written.
    if (!painter.begin(&writer))
        throw std::runtime_error("The PDF writer could not start");
    PaintCalibrationSheet(painter, dpi / 25.4, page, grid, printer);
    // Ending the painter is what finishes the PDF on `out`.
    painter.end();
}

} // namespace vantu::printing
