#pragma once
// The design surface's hands: the selected element with its eight sizing handles, moving and
// sizing elements with the mouse and the keys, and the mouse events of the element views,
// the handles and the surface. What follows from them (the inspector, the document's state)
// is the host's.
#include "designer/DesignSurface.h"

#include <QObject>
#include <QPointer>

namespace vantu::designer {

class TSurfaceHost {
public:
    virtual ~TSurfaceHost() = default;
    // An element was pressed, dragged or sized: its selection is to be shown.
    virtual void ShowSelection(QWidget* element) = 0;
    // The user moved or sized an element's view.
    virtual void ViewGeometryEdited(QWidget* view) = 0;
    virtual void ElementClicked(QWidget* element) = 0;
    // A press on the label where no element is.
    virtual void SurfacePressed() = 0;
    // The pointer over the label, in surface pixels; whether it is over the label at all.
    virtual void PointerAt(int x, int y) = 0;
    virtual void PointerOverSurface(bool over) = 0;
    // A right press on an element.
    virtual void ElementMenuRequested(QWidget* element, const QPoint& globalPos) = 0;
};

class TSurfaceController : public QObject {
    Q_OBJECT
public:
    TSurfaceController(TDesignerFrame* frame, TSurfaceHost& host);

    TDesignSurface* Surface() const { return surface_; }
    const QList<TSizingHandle*>& Handles() const { return handles_; }
    QWidget* Current() const { return current_; }
    void SetCurrent(QWidget* element) { current_ = element; }

    // Each handle centred on its corner or edge midpoint of the element.
    void PlaceHandles(QWidget* element);
    void SetHandlesVisible(bool visible);
    void RepaintElements();
    // The view's mouse events come here.
    void Attach(QWidget* view);

    void ElementMouseDown(QWidget* element, const QPoint& globalPos);
    void ElementMouseMove(QWidget* element, const QPoint& localPos, const QPoint& globalPos);
    void ElementMouseUp(QWidget* element);
    void HandleMouseDown(TSizingHandle* handle, const QPoint& globalPos);
    void HandleMouseMove(TSizingHandle* handle, const QPoint& globalPos);
    void HandleMouseUp(TSizingHandle* handle);
    // Ctrl or Shift with an arrow on the selected element; true when the key was used.
    bool ElementKey(int key, Qt::KeyboardModifiers modifiers);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static QRect ScreenRect(const QWidget* w);

    TDesignerFrame* frame_;
    TDesignSurface* surface_;
    TSurfaceHost& host_;
    QList<TSizingHandle*> handles_;
    QPointer<QWidget> current_;
    bool inReposition_ = false;
    bool nodePositioning_ = false;
    QPoint oldPos_;
};

} // namespace vantu::designer
