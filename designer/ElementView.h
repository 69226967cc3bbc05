#pragma once
// An element of the label on the design surface: a child widget of the surface, named like
// its element, placed and sized from the element's stored values at the zoom shown, and
// painted by the label renderer. It holds a copy of the element's value; the model is the
// truth and the window gives the view each new value.
#include "document/LabelModel.h"

#include <QWidget>

#include <optional>
#include <utility>

namespace vantu::designer {

class TElementView : public QWidget {
    Q_OBJECT
public:
    TElementView(const document::LabelElement& element, int zoom, QWidget* parent);

    const document::LabelElement& Element() const { return element_; }
    int Zoom() const { return zoom_; }
    // The element's value at a zoom: geometry from its stored values, repainted when changed.
    void Show(const document::LabelElement& element, int zoom);

signals:
    // Moved or sized by anything but the model (a drag, a key, a handle): the model takes it.
    void GeometryEdited();
    // The tooltip saying why the red cross is drawn changed (empty: the symbol is drawn).
    void TroubleChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    document::LabelElement element_;
    int zoom_;
    bool showing_ = false;
    // What the trouble tooltip was worked out for; the work repeats only when that changes.
    std::optional<std::pair<document::LabelElement, int>> troubleFor_;
};

} // namespace vantu::designer
