#pragma once
// The pieces of the wizard's paper preview and step bar that paint themselves.
#include <QColor>
#include <QImage>
#include <QWidget>

namespace vantu::wizard {

// The whole sheet: its background, a silver diagonal-cross hatch, shows in the margins around
// the printable area.
class THatchedPaper : public QWidget {
    Q_OBJECT
public:
    explicit THatchedPaper(QWidget* parent = nullptr);

    static QColor HatchColor() { return QColor(192, 192, 192); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A dash-dot-dot outline over the whole of its parent; clicks pass through.
class TOutlineShape : public QWidget {
    Q_OBJECT
public:
    explicit TOutlineShape(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Shows a picture at its top-left corner.
class TPictureBox : public QWidget {
    Q_OBJECT
public:
    explicit TPictureBox(QWidget* parent = nullptr);

    const QImage& Picture() const { return picture_; }
    void SetPicture(QImage picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

// A round step marker with the step's number in it.
class TStepMarker : public QWidget {
    Q_OBJECT
public:
    TStepMarker(const QString& number, QWidget* parent = nullptr);

    QColor Brush() const { return brush_; }
    void SetBrush(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString number_;
    QColor brush_ = Qt::white;
};

} // namespace vantu::wizard
