/*
 * Keeps an element view's geometry and painting in step with the element value and zoom handed to
 * it. The showing_ flag is raised around each geometry change the view makes itself, so only
 * outside moves and resizes emit GeometryEdited. Painting goes to the renderer, and a failure's
 * tooltip is worked out once per element and zoom pair.
 */
#include "designer/ElementView.h"

#include "render/LabelRenderer.h"

#include <QPainter>

namespace vantu::designer {

TElementView::TElementView(const document::LabelElement& element, int zoom, QWidget* parent)
    : QWidget(parent), element_(element), zoom_(zoom)
{
    setObjectName(element.name);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    showing_ = true;
    setGeometry(render::ViewGeometry(element_, zoom_));
    showing_ = false;
}

void TElementView::moveEvent(QMoveEvent*)
{
    if (!showing_)
        emit GeometryEdited();
}

void TElementView::resizeEvent(QResizeEvent*)
{
    if (!showing_)
        emit GeometryEdited();
}

void TElementView::Show(const document::LabelElement& element, int zoom)
{
    const QRect g = render::ViewGeometry(element, zoom);
    // A repaint is asked for only when the value or zoom changed; a geometry change already brings
    // its own repaint.
    const bool repaint = !(element == element_) || zoom != zoom_;
    element_ = element;
    zoom_ = zoom;
    if (objectName() != element.name)
        setObjectName(element.name);
    showing_ = true;
    if (geometry() != g)
        setGeometry(g);
    showing_ = false;
    if (repaint)
        update();
}

void TElementView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QString failure = render::PaintElementAtZoom(painter, element_, zoom_);
    painter.end();
    QString tip;
    if (!failure.isEmpty()) {
        // The same failing element at the same zoom returns early, keeping the tooltip and sending
        // no signal.
        if (troubleFor_ && troubleFor_->first == element_ && troubleFor_->second == zoom_)
            return;
        troubleFor_.emplace(element_, zoom_);
        if (const auto trouble = render::BarcodeTroubleAt(element_, zoom_))
            tip = render::BarcodeTroubleText(element_, *trouble, zoom_);
    } else {
        // A clean paint forgets the last failure, so a later failure is worked out afresh.
        troubleFor_.reset();
        tip = render::PictureTrouble(element_);
    }
    if (tip != toolTip()) {
        setToolTip(tip);
        emit TroubleChanged();
    }
}

} // namespace vantu::designer
