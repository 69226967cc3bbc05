/*
 * Paints the wizard's custom pieces by hand: a white sheet under a grey cross hatch, a dashed
 * outline, a stored picture and a circled number. Each setter stores its value and calls update(),
 * so the new value shows on the next paint.
 */
#include "wizard/WizardParts.h"

#include <QPainter>

namespace vantu::wizard {

THatchedPaper::THatchedPaper(QWidget* parent) : QWidget(parent) {}

void THatchedPaper::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.fillRect(rect(), QBrush(HatchColor(), Qt::DiagCrossPattern));
}

TOutlineShape::TOutlineShape(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TOutlineShape::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1, Qt::DashDotDotLine));
    painter.setBrush(Qt::NoBrush);
    // The rectangle shrinks by one on the right and bottom so the one-pixel pen's far edges land
    // inside the widget instead of one pixel past it.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

TPictureBox::TPictureBox(QWidget* parent) : QWidget(parent) {}

void TPictureBox::SetPicture(QImage picture)
{
    picture_ = std::move(picture);
    update();
}

void TPictureBox::paintEvent(QPaintEvent* /*event*/)
{
    if (picture_.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
}

TStepMarker::TStepMarker(const QString& number, QWidget* parent) : QWidget(parent), number_(number)
{
}

void TStepMarker::SetBrush(const QColor& color)
{
    brush_ = color;
    update();
}

void TStepMarker::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(128, 128, 128), 2));
    painter.setBrush(brush_);
    painter.drawEllipse(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
    // A fill with lightness under 160 gets white text. The default white brush has lightness 255,
    // so it gets grey text.
    painter.setPen(brush_.lightness() < 160 ? Qt::white : QColor(128, 128, 128));
    painter.drawText(rect(), Qt::AlignCenter, number_);
}

} // namespace vantu::wizard
