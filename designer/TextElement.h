#pragma once

#include <QColor>
#include <QWidget>

namespace vantu::designer {

// The text element: a label that draws its text word-wrapped, aligned both ways and turned
// by 0, 90, 180 or 270 degrees, with an optional single-line border and an optional
// background.
class TTextElement : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int Angle READ Angle WRITE SetAngle)
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)

public:
    // Horizontal alignment as documents store it: 0 left, 1 right, 2 centre.
    enum HAlignment { taLeftJustify = 0, taRightJustify = 1, taCenter = 2 };
    // Vertical alignment as documents store it: 0 top, 1 bottom, 2 middle.
    enum VAlignment { vaTop = 0, vaBottom = 1, vaCenter = 2 };
    enum BorderStyle { ebsNone, ebsSingle };

    explicit TTextElement(QWidget* parent = nullptr);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& v);
    int Angle() const { return angle_; }
    // Any angle is brought to 0, 90, 180 or 270.
    void SetAngle(int v);
    int Tag() const { return tag_; }
    void SetTag(int v) { tag_ = v; }

    QColor FontColor() const { return fontColor_; }
    void SetFontColor(const QColor& v);
    QColor BackColor() const { return backColor_; }
    void SetBackColor(const QColor& v);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool v);
    BorderStyle Border() const { return border_; }
    void SetBorder(BorderStyle v);
    QColor BorderColor() const { return borderColor_; }
    void SetBorderColor(const QColor& v);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool v);
    HAlignment HAlign() const { return hAlign_; }
    void SetHAlign(HAlignment v);
    VAlignment VAlign() const { return vAlign_; }
    void SetVAlign(VAlignment v);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool v) { autoSize_ = v; }

    // The rectangle the text is laid out in before turning (width and height swap for 90
    // and 270 degrees) and the Qt alignment flags used for it.
    QRect TextRect() const;
    Qt::Alignment TextAlignment() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
    int angle_ = 0;
    int tag_ = 0;
    QColor fontColor_ = Qt::black;
    QColor backColor_ = Qt::white;
    bool transparent_ = false;
    BorderStyle border_ = ebsNone;
    QColor borderColor_ = Qt::black;
    bool wordWrap_ = true;
    HAlignment hAlign_ = taLeftJustify;
    VAlignment vAlign_ = vaTop;
    bool autoSize_ = false;
};

} // namespace vantu::designer
