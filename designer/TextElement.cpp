/*
 * A caption widget for the design surface. Each setter stores its value and schedules a repaint,
 * and paintEvent fills the background, draws the border, then draws the text in a rectangle turned
 * by a quarter-turn angle.
 */
#include "designer/TextElement.h"

#include <QPainter>

namespace vantu::designer {

TTextElement::TTextElement(QWidget* parent) : QWidget(parent)
{
    // Cleared so that the transparent mode can leave the background unpainted.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void TTextElement::SetCaption(const QString& v)
{
    caption_ = v;
    update();
}

void TTextElement::SetAngle(int v)
{
    // Truncates toward zero to a multiple of 90, then wraps into 0..270: 135 gives 90, 450 gives
    // 90, -90 gives 270 and -45 gives 0.
    angle_ = ((v / 90) * 90 % 360 + 360) % 360;
    update();
}

void TTextElement::SetFontColor(const QColor& v)
{
    fontColor_ = v;
    update();
}

void TTextElement::SetBackColor(const QColor& v)
{
    backColor_ = v;
    update();
}

void TTextElement::SetTransparent(bool v)
{
    transparent_ = v;
    update();
}

void TTextElement::SetBorder(BorderStyle v)
{
    border_ = v;
    update();
}

void TTextElement::SetBorderColor(const QColor& v)
{
    borderColor_ = v;
    update();
}

void TTextElement::SetWordWrap(bool v)
{
    wordWrap_ = v;
    update();
}

void TTextElement::SetHAlign(HAlignment v)
{
    hAlign_ = v;
    update();
}

void TTextElement::SetVAlign(VAlignment v)
{
    vAlign_ = v;
    update();
}

QRect TTextElement::TextRect() const
{
    const bool quarter = angle_ == 90 || angle_ == 270;
    const int inset = border_ == ebsSingle ? 1 : 0;
    // At 90 and 270 the text runs along the height, so the sides swap: a 100×40 box with a border
    // gives a 38×98 rectangle.
    const int w = (quarter ? height() : width()) - 2 * inset;
    const int h = (quarter ? width() : height()) - 2 * inset;
    return QRect(0, 0, std::max(w, 0), std::max(h, 0));
}

Qt::Alignment TTextElement::TextAlignment() const
{
    Qt::Alignment a;
    switch (hAlign_) {
    case taLeftJustify: a = Qt::AlignLeft; break;
    case taRightJustify: a = Qt::AlignRight; break;
    case taCenter: a = Qt::AlignHCenter; break;
    }
    switch (vAlign_) {
    case vaTop: a |= Qt::AlignTop; break;
    case vaBottom: a |= Qt::AlignBottom; break;
    case vaCenter: a |= Qt::AlignVCenter; break;
    }
    // Left and right are meant on the page, not mirrored by a right-to-left window.
    return a | Qt::AlignAbsolute;
}

void TTextElement::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    if (!transparent_)
        p.fillRect(rect(), backColor_);
    if (border_ == ebsSingle) {
        p.setPen(borderColor_);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    const QRect tr = TextRect();
    const int inset = border_ == ebsSingle ? 1 : 0;
    // Saved and restored so the turn does not outlast this draw.
    p.save();
    // Turn counter-clockwise about the box, so that 90 degrees reads bottom to top.
    p.translate(inset, inset);
    switch (angle_) {
    // At 90 the origin moves to the bottom-left and the x axis points up; at 270 the origin moves
    // to the top-right and the x axis points down.
    case 90: p.translate(0, tr.width()); p.rotate(-90); break;
    case 180: p.translate(tr.width(), tr.height()); p.rotate(180); break;
    case 270: p.translate(tr.height(), 0); p.rotate(90); break;
    default: break;
    }
    p.setFont(font());
    p.setPen(fontColor_);
    int flags = int(TextAlignment());
    if (wordWrap_)
        flags |= Qt::TextWordWrap;
    p.drawText(tr, flags, caption_);
    p.restore();
}

} // namespace vantu::designer
