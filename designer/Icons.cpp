/*
 * Draws the toolbar and set-button pictures with QPainter onto a transparent square pixmap, so no
 * image files are loaded. CommandIcon first checks the name against a fixed list. Draw then picks
 * a picture by name and scales every coordinate by the side length s, so one drawing serves any
 * icon size. Page and Bars are shapes shared between pictures. Each picture starts with the ink
 * pen, whose width is s/16, and some branches switch to their own pen afterwards.
 */
#include "designer/Icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace vantu::designer {

namespace {

// Ink draws outlines and bars, the accent colour draws red marks, and paper fills pages.
const QColor kInk(40, 70, 120);
const QColor kAccent(196, 0, 0);
const QColor kPaper(250, 250, 250);

// A page is a rectangle with its top-right corner cut off. The cut runs 0.3 of the width along the
// top and the same distance down the side: a page 10 wide loses 3 on each edge.
void Page(QPainter& p, const QRectF& r)
{
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - r.width() * 0.3, r.top());
    path.lineTo(r.right(), r.top() + r.width() * 0.3);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    // The paper brush stays set after the call, so later shapes in the same branch are filled
    // white unless the branch sets another brush.
    p.setBrush(kPaper);
    p.drawPath(path);
}

void Bars(QPainter& p, const QRectF& r)
{
    const double widths[] = {1, 2, 1, 1, 3, 1, 2, 1, 1, 2, 1, 3, 1};
    double x = r.left();
    // Widths count in units of one thirtieth of the area's width; each element advances by its own
    // width plus a one-unit gap.
    const double unit = r.width() / 30.0;
    bool dark = true;
    for (double w : widths) {
        if (dark)
            p.fillRect(QRectF(x, r.top(), w * unit, r.height()), kInk);
        x += w * unit + unit;
        // The next element is dark when this one was light or wider than one unit. A 1-wide dark
        // bar is therefore followed by a light one, a 2-wide dark bar by another dark one, and any
        // light bar by a dark one.
        dark = !dark || w > 1;
    }
}

void Draw(QPainter& p, const QString& name, double s)
{
    // The stroke grows with the icon: a 32-pixel icon gets a 2-pixel pen.
    QPen pen(kInk, s / 16.0);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    // The shared page box is 0.56 by 0.8 of the icon, centred across it, since 0.22 + 0.56 + 0.22
    // = 1.
    const QRectF page(s * 0.22, s * 0.1, s * 0.56, s * 0.8);
    // The single-item and set commands use the same picture here.
    if (name == QLatin1String("new") || name == QLatin1String("newset")) {
        Page(p, page);
        p.setPen(QPen(kAccent, s / 10.0));
        p.drawLine(QPointF(s * 0.5, s * 0.35), QPointF(s * 0.5, s * 0.65));
        p.drawLine(QPointF(s * 0.35, s * 0.5), QPointF(s * 0.65, s * 0.5));
    } else if (name == QLatin1String("open")) {
        p.setBrush(QColor(240, 200, 90));
        p.drawRect(QRectF(s * 0.1, s * 0.3, s * 0.8, s * 0.55));
        p.drawRect(QRectF(s * 0.1, s * 0.22, s * 0.3, s * 0.1));
    } else if (name == QLatin1String("save")) {
        p.setBrush(kInk);
        p.drawRoundedRect(QRectF(s * 0.15, s * 0.15, s * 0.7, s * 0.7), s * 0.05, s * 0.05);
        p.setBrush(kPaper);
        p.drawRect(QRectF(s * 0.3, s * 0.15, s * 0.4, s * 0.25));
        p.drawRect(QRectF(s * 0.27, s * 0.55, s * 0.46, s * 0.3));
    } else if (name == QLatin1String("print")) {
        Page(p, QRectF(s * 0.3, s * 0.1, s * 0.4, s * 0.35));
        p.setBrush(QColor(120, 120, 130));
        p.drawRoundedRect(QRectF(s * 0.1, s * 0.4, s * 0.8, s * 0.35), s * 0.05, s * 0.05);
        p.setBrush(kPaper);
        p.drawRect(QRectF(s * 0.3, s * 0.62, s * 0.4, s * 0.28));
    } else if (name == QLatin1String("preview")) {
        Page(p, page);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kAccent, s / 12.0));
        p.drawEllipse(QRectF(s * 0.32, s * 0.32, s * 0.3, s * 0.3));
        p.drawLine(QPointF(s * 0.58, s * 0.58), QPointF(s * 0.78, s * 0.78));
    } else if (name == QLatin1String("barcode")) {
        Bars(p, QRectF(s * 0.12, s * 0.2, s * 0.76, s * 0.6));
    } else if (name == QLatin1String("text")) {
        // Qt substitutes another family when this one is missing. The glyph's pixel size is three
        // quarters of the icon, 24 for 32.
        QFont f(QStringLiteral("DejaVu Serif"));
        f.setPixelSize(int(s * 0.75));
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRectF(0, 0, s, s), Qt::AlignCenter, QStringLiteral("T"));
    } else if (name == QLatin1String("image")) {
        p.setBrush(QColor(200, 225, 245));
        p.drawRect(QRectF(s * 0.12, s * 0.18, s * 0.76, s * 0.64));
        QPolygonF hills;
        hills << QPointF(s * 0.14, s * 0.8) << QPointF(s * 0.4, s * 0.45)
              << QPointF(s * 0.55, s * 0.62) << QPointF(s * 0.68, s * 0.5)
              << QPointF(s * 0.86, s * 0.8);
        p.setBrush(QColor(70, 140, 70));
        p.drawPolygon(hills);
        p.setBrush(QColor(240, 190, 40));
        p.drawEllipse(QRectF(s * 0.62, s * 0.25, s * 0.12, s * 0.12));
    } else if (name == QLatin1String("delete") || name == QLatin1String("deleteset")) {
        // Only the set variant draws a page under the cross.
        if (name == QLatin1String("deleteset"))
            Page(p, page);
        p.setPen(QPen(kAccent, s / 8.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(s * 0.3, s * 0.3), QPointF(s * 0.7, s * 0.7));
        p.drawLine(QPointF(s * 0.7, s * 0.3), QPointF(s * 0.3, s * 0.7));
    } else if (name == QLatin1String("about")) {
        p.setBrush(kInk);
        p.drawEllipse(QRectF(s * 0.12, s * 0.12, s * 0.76, s * 0.76));
        p.setPen(QPen(Qt::white, s / 9.0, Qt::SolidLine, Qt::RoundCap));
        p.drawPoint(QPointF(s * 0.5, s * 0.32));
        p.drawLine(QPointF(s * 0.5, s * 0.47), QPointF(s * 0.5, s * 0.7));
    } else if (name == QLatin1String("copyset")) {
        // The second page is drawn after the first and overlaps it, covering part of it.
        Page(p, QRectF(s * 0.12, s * 0.08, s * 0.5, s * 0.65));
        Page(p, QRectF(s * 0.38, s * 0.27, s * 0.5, s * 0.65));
    } else if (name == QLatin1String("import")) {
        p.setBrush(kPaper);
        p.drawRect(QRectF(s * 0.12, s * 0.15, s * 0.76, s * 0.7));
        p.setPen(QPen(QColor(30, 120, 60), s / 20.0));
        // Three inner lines at 0.325, 0.5 and 0.675 of s split the 0.7-high sheet into four rows
        // 0.175 high.
        for (int i = 1; i < 4; ++i)
            p.drawLine(QPointF(s * 0.12, s * (0.15 + 0.175 * i)),
                       QPointF(s * 0.88, s * (0.15 + 0.175 * i)));
        p.drawLine(QPointF(s * 0.38, s * 0.15), QPointF(s * 0.38, s * 0.85));
    }
}

} // namespace

QIcon CommandIcon(const QString& name, int size)
{
    // Names outside this list return a null icon without painting. A name listed here but handled
    // by no branch of Draw would yield a blank transparent icon.
    static const QStringList known = {"new",     "open",    "save",      "print",  "preview",
                                      "barcode", "text",    "image",     "delete", "about",
                                      "newset",  "copyset", "deleteset", "import"};
    if (!known.contains(name))
        return {};
    // A fresh pixmap holds undefined pixels until filled, hence the transparent fill before
    // drawing.
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    Draw(p, name, size);
    p.end();
    return QIcon(pm);
}

} // namespace vantu::designer
