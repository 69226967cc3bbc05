#pragma once

#include <QImage>
#include <QWidget>

namespace vantu::app {

// The start-up picture: borderless, on top, centred, drawn with its own per-pixel alpha.
// Shown for a few seconds by Execute, then it closes and frees itself. It can be dragged
// anywhere; keys do nothing.
class TSplash_FRM : public QWidget {
    Q_OBJECT
public:
    // Loads the picture; raises std::runtime_error when it is not a 32-bit picture with alpha.
    explicit TSplash_FRM(const QString& resource = QStringLiteral(":/Splash"));

    // Shows the window for `ms` while the interface stays alive, then closes.
    void Execute(int ms);

    // The picture of a resource or file, checked to have 32 bits per pixel with alpha.
    static QImage LoadPicture(const QString& resource);
    const QImage& Picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QImage picture_;
    QPoint dragOffset_;
};

} // namespace vantu::app
