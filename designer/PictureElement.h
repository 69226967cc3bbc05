#pragma once

#include <QImage>
#include <QWidget>

class QLabel;

namespace vantu::designer {

// The picture element: a white panel with its picture stretched over it. Hint holds the
// picture file's full path; the caption (hidden unless the file went missing) says so.
class TPictureElement : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)

public:
    explicit TPictureElement(QWidget* parent = nullptr);

    // The caption shown in place of a missing picture.
    static QString MissingFileCaption();

    int Tag() const { return tag_; }
    void SetTag(int v) { tag_ = v; }
    QString Hint() const { return hint_; }
    void SetHint(const QString& v) { hint_ = v; }

    // Reads the picture from a file. On failure the element keeps what it showed and
    // error (when given) says why.
    bool LoadPicture(const QString& path, QString* error = nullptr);
    void ClearPicture();
    const QImage& Picture() const { return picture_; }

    QLabel* CaptionLabel() const { return caption_; }
    void SetCaptionVisible(bool v);
    bool CaptionVisible() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int tag_ = 0;
    QString hint_;
    QImage picture_;
    QLabel* caption_ = nullptr;
};

} // namespace vantu::designer
