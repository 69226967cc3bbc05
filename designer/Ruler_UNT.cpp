/*
 * Draws millimetre or pixel rulers for the designer's edge panels. TRulerPanel paints its
 * background and border, then builds a fresh TRuler on its painter for each paint. The ruler turns
 * its width or height into RulerTick values with HorizontalTicks or VerticalTicks, and DrawEdge
 * draws them against the offsets EdgeTable gives for each requested edge. SetZoom has to come
 * before SetCanvas, which sizes the font from the zoom (zoom 1 gives 8 points).
 */
#include "designer/Ruler_UNT.h"

#include "designer/PixelMMConverter.h"

#include <QFontMetrics>
#include <QLocale>
#include <QPainter>

namespace vantu::designer {

namespace {

// Ordinates of a horizontal edge, abscissae of a vertical one: tick start, the ends of the
// four tick lengths, then where the label goes.
void EdgeTable(TTickPositionOption edge, int width, int height, int out[6])
{
    // A tick of reach r runs from out[0] to out[r], so longer ticks reach deeper: 5, 8, 10 and 12
    // pixels on the top edge. Bottom and right mirror top and left from the far side, with the
    // label set further in to leave room for the text.
    switch (edge) {
    case tpTop: {
        const int t[6] = {0, 5, 8, 10, 12, 15};
        std::copy(t, t + 6, out);
        break;
    }
    case tpBottom: {
        const int t[6] = {height, height - 5, height - 8, height - 10, height - 12, height - 30};
        std::copy(t, t + 6, out);
        break;
    }
    case tpLeft: {
        const int t[6] = {0, 5, 8, 10, 12, 10};
        std::copy(t, t + 6, out);
        break;
    }
    case tpRight: {
        const int t[6] = {width, width - 5, width - 8, width - 10, width - 12, width - 25};
        std::copy(t, t + 6, out);
        break;
    }
    }
}

RulerTick MakeTick(int pos, int m, bool millimetres)
{
    RulerTick t;
    t.pos = pos;
    t.unit = m;
    // Every even unit gets the shortest tick and odd units get none. For example, 30 gives reach
    // 2, labelled only in millimetres; 150 gives reach 3 with a label; 7 gives nothing. Unit 0
    // keeps its short tick but is never labelled.
    if (m % 2 == 0)
        t.reach = 1;
    if (m != 0) {
        if (m % 100 == 0) {
            t.reach = 4;
            t.label = true;
        } else if (m % 50 == 0) {
            t.reach = 3;
            t.label = true;
        } else if (m % 10 == 0) {
            t.reach = 2;
            t.label = millimetres;
        }
    }
    return t;
}

} // namespace

TRuler::TRuler() = default;

TRuler::TRuler(QPainter* canvas)
{
    SetCanvas(canvas);
}

void TRuler::SetCanvas(QPainter* canvas)
{
    FCanvas = canvas;
    if (!FCanvas)
        return;
    FCanvas->setPen(Qt::white);
    QFont f(QStringLiteral("VantuNum"));
    f.setPointSize(FZoom + 7);
    FCanvas->setFont(f);
}

QString TRuler::LabelText(int unit) const
{
    // Up to two decimals, no trailing zeros ("5", "2.5", "3.33").
    QString s = QString::number(double(unit) / FZoom, 'f', 2);
    // Stripping stops at the decimal point, so whole numbers keep their zeros: 50 at zoom 2 gives
    // "25.00", then "25", while 100 at zoom 1 stays "100".
    while (s.contains('.') && (s.endsWith('0') || s.endsWith('.')))
        s.chop(1);
    return s;
}

std::vector<RulerTick> TRuler::HorizontalTicks() const
{
    std::vector<RulerTick> ticks;
    const bool mm = FRulerUnit == 2;
    int previous = 0;
    // The value comes from p - 1, so pixel 0 measures -1, which truncates to millimetre 0. Because
    // previous starts at 0, a tick is added only when the truncated millimetre changes, so 0 is
    // never marked. In pixel units every pixel is a tick.
    for (int p = 0; p < FWidth; ++p) {
        const int m = mm ? TPixelMMConverter::Pixel2MM_H(p - 1) : p - 1;
        if (mm) {
            if (m == previous)
                continue;
            previous = m;
        }
        ticks.push_back(MakeTick(p - BorderXWidth, m, mm));
    }
    return ticks;
}

std::vector<RulerTick> TRuler::VerticalTicks() const
{
    std::vector<RulerTick> ticks;
    const bool mm = FRulerUnit == 2;
    int previous = 0;
    // Unlike the horizontal ruler, the value comes from p itself, starting at pixel 1; both rulers
    // set the tick one border pixel back, at p - 1.
    for (int p = 1; p < FHeight; ++p) {
        const int m = mm ? TPixelMMConverter::Pixel2MM_W(p) : p;
        if (mm) {
            if (m == previous)
                continue;
            previous = m;
        }
        ticks.push_back(MakeTick(p - BorderYWidth, m, mm));
    }
    return ticks;
}

void TRuler::DrawEdge(const std::vector<RulerTick>& ticks, bool horizontal, const int o[6])
{
    // Bold and italic are cleared on a copy that is set back on the painter, so the metrics below
    // match what drawText uses.
    QFont labelFont = FCanvas->font();
    labelFont.setBold(false);
    labelFont.setItalic(false);
    FCanvas->setFont(labelFont);
    const QFontMetrics fm(labelFont);
    for (const RulerTick& t : ticks) {
        if (t.reach > 0) {
            // One continuous line from the edge: the longer ticks continue the short one.
            if (horizontal)
                FCanvas->drawLine(t.pos, o[0], t.pos, o[t.reach]);
            else
                FCanvas->drawLine(o[0], t.pos, o[t.reach], t.pos);
        }
        if (!t.label)
            continue;
        const QString text = LabelText(t.unit);
        // Horizontal labels are centred on their tick with their top at o[5]; vertical labels
        // start at o[5] and are centred vertically on the tick.
        if (horizontal)
            FCanvas->drawText(t.pos - fm.horizontalAdvance(text) / 2, o[5] + fm.ascent(), text);
        else
            FCanvas->drawText(o[5], t.pos - fm.height() / 2 + fm.ascent(), text);
    }
}

void TRuler::DrawHorizontalTicker()
{
    if (!FCanvas)
        return;
    const auto ticks = HorizontalTicks();
    for (TTickPositionOption edge : {tpTop, tpBottom}) {
        if (!FTickPosition.testFlag(edge))
            continue;
        int o[6];
        EdgeTable(edge, FWidth, FHeight, o);
        DrawEdge(ticks, true, o);
    }
}

void TRuler::DrawVerticalTicker()
{
    if (!FCanvas)
        return;
    const auto ticks = VerticalTicks();
    for (TTickPositionOption edge : {tpLeft, tpRight}) {
        if (!FTickPosition.testFlag(edge))
            continue;
        int o[6];
        EdgeTable(edge, FWidth, FHeight, o);
        DrawEdge(ticks, false, o);
    }
}

TRulerPanel::TRulerPanel(TTickPositionOption edge, std::function<int()> zoom, QWidget* parent)
    : QFrame(parent), edge_(edge), zoom_(std::move(zoom))
{
    // paintEvent fills the whole rectangle, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Numbers read left to right whatever the window's direction.
    setLayoutDirection(Qt::LeftToRight);
}

void TRulerPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), BackgroundColor());
    // The flat border on the side facing the design surface.
    painter.setPen(QColor(40, 40, 40));
    const QRect r = rect();
    switch (edge_) {
    case tpBottom:
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        break;
    case tpTop:
        painter.drawLine(r.topLeft(), r.topRight());
        break;
    case tpRight:
        painter.drawLine(r.topRight(), r.bottomRight());
        break;
    case tpLeft:
        painter.drawLine(r.topLeft(), r.bottomLeft());
        break;
    }
    TRuler ruler;
    // Without a zoom callback the ruler draws at zoom 1; the unit stays at its default,
    // millimetres.
    ruler.SetZoom(zoom_ ? zoom_() : 1);
    ruler.SetCanvas(&painter);
    ruler.SetWidth(width());
    ruler.SetHeight(height());
    ruler.SetTickPosition(edge_);
    if (edge_ == tpTop || edge_ == tpBottom)
        ruler.DrawHorizontalTicker();
    else
        ruler.DrawVerticalTicker();
}

} // namespace vantu::designer
