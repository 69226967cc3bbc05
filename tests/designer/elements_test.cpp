// The text and picture elements on their own.
#include "designer/PictureElement.h"
#include "designer/TextElement.h"

#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vantu::designer;

namespace {

// The image is filled with magenta first, so any pixel the widget does not paint stays magenta.
// Only DrawChildren is passed, without DrawWindowBackground, so the widget's palette background is
// not drawn for it.
QImage Render(QWidget& w)
{
    QImage image(w.size(), QImage::Format_ARGB32);
    image.fill(Qt::magenta);
    w.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The bounding box of the pixels that are darker than mid grey.
QRect InkBox(const QImage& image)
{
    // Magenta has a qGray of 127, so the unpainted background never counts as ink. An image with
    // no dark pixel yields an invalid rect, which the callers test with isValid.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 100)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

TTextElement* MakeText(const QString& caption, int angle)
{
    // The caller owns the returned element. A fixed 120x120 box and a 14-pixel font make the ink
    // measurements repeatable.
    auto* t = new TTextElement;
    t->resize(120, 120);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(14);
    t->setFont(f);
    t->SetCaption(caption);
    t->SetAngle(angle);
    return t;
}

TEST(TextElement, TurnsItsTextByQuarterTurns)
{
    // A one-line text is wide at 0 and 180 degrees, tall at 90 and 270.
    for (int angle : {0, 90, 180, 270}) {
        // Eight wide letters on one line make the ink more than three times as long as it is high
        // in the reading direction.
        std::unique_ptr<TTextElement> t(MakeText(QStringLiteral("MMMMMMMM"), angle));
        const QRect ink = InkBox(Render(*t));
        ASSERT_TRUE(ink.isValid()) << angle;
        if (angle % 180 == 0)
            EXPECT_GT(ink.width(), ink.height() * 3) << angle;
        else
            EXPECT_GT(ink.height(), ink.width() * 3) << angle;
    }
}

TEST(TextElement, AlignsBothWays)
{
    const struct {
        const char* name;
        TTextElement::HAlignment h;
        TTextElement::VAlignment v;
        bool left, top, right, bottom; // which edges the ink hugs
    } rows[] = {
        {"left top", TTextElement::taLeftJustify, TTextElement::vaTop, true, true, false, false},
        {"right bottom", TTextElement::taRightJustify, TTextElement::vaBottom, false, false, true,
         true},
        {"centre middle", TTextElement::taCenter, TTextElement::vaCenter, false, false, false,
         false},
    };
    for (const auto& r : rows) {
        std::unique_ptr<TTextElement> t(MakeText(QStringLiteral("Ab"), 0));
        t->SetHAlign(r.h);
        t->SetVAlign(r.v);
        const QRect ink = InkBox(Render(*t));
        // Within the 120-pixel box, ink closer than 10 pixels to an edge counts as hugging it;
        // centred text must hug none of the four edges.
        EXPECT_EQ(ink.left() < 10, r.left) << r.name;
        EXPECT_EQ(ink.top() < 10, r.top) << r.name;
        EXPECT_EQ(ink.right() > 110, r.right) << r.name;
        EXPECT_EQ(ink.bottom() > 110, r.bottom) << r.name;
    }
}

TEST(TextElement, WrapsWordsInItsBox)
{
    std::unique_ptr<TTextElement> t(MakeText(QStringLiteral("one two three four five six"), 0));
    const QRect wrapped = InkBox(Render(*t));
    // Wrapping is on by default: the same words on one line must be less than half as tall as the
    // wrapped text.
    t->SetWordWrap(false);
    const QRect single = InkBox(Render(*t));
    EXPECT_GT(wrapped.height(), single.height() * 2);
}

TEST(TextElement, BorderBackgroundAndTransparency)
{
    std::unique_ptr<TTextElement> t(MakeText(QString(), 0));
    t->SetBackColor(Qt::yellow);
    QImage image = Render(*t);
    EXPECT_EQ(image.pixelColor(60, 60), QColor(Qt::yellow));
    // With no border, the background reaches the corner pixel.
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::yellow));
    t->SetBorder(TTextElement::ebsSingle);
    t->SetBorderColor(Qt::blue);
    image = Render(*t);
    // A single border covers the outer pixels on both the left and bottom-right sides, while the
    // inside keeps the background colour.
    EXPECT_EQ(image.pixelColor(0, 60), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(119, 119), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(60, 60), QColor(Qt::yellow));
    t->SetTransparent(true);
    image = Render(*t);
    // A transparent element paints no background, so Render's magenta shows through.
    EXPECT_EQ(image.pixelColor(60, 60), QColor(Qt::magenta));
}

TEST(TextElement, AnglesAreQuarterTurns)
{
    TTextElement t;
    // Each pair is angle given and angle kept. 135 drops to 90, 360 becomes 0, and -90 becomes
    // 270, so every angle ends as one of 0, 90, 180 or 270.
    const int rows[][2] = {{0, 0}, {90, 90}, {135, 90}, {270, 270}, {360, 0}, {-90, 270}};
    for (const auto& r : rows) {
        t.SetAngle(r[0]);
        EXPECT_EQ(t.Angle(), r[1]) << r[0];
    }
}

TEST(PictureElement, StretchesItsPicture)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("red.png"));
    QImage red(4, 2, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(path));
    TPictureElement p;
    p.resize(80, 60);
    ASSERT_TRUE(p.LoadPicture(path));
    const QImage image = Render(p);
    // A 4x2 picture covering pixels near opposite corners of an 80x60 element shows that the
    // picture is stretched to the whole box.
    EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(78, 58), QColor(Qt::red));
}

TEST(PictureElement, UnreadableFileKeepsWhatItShowedAndSaysWhy)
{
    QTemporaryDir dir;
    const QString bad = dir.filePath(QStringLiteral("broken.jpg"));
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    f.close();
    TPictureElement p;
    p.resize(20, 20);
    QString error;
    EXPECT_FALSE(p.LoadPicture(bad, &error));
    // Nothing was loaded before, so the picture stays null after the failed load.
    EXPECT_TRUE(p.Picture().isNull());
    EXPECT_TRUE(error.contains(QStringLiteral("broken.jpg"))) << error.toStdString();
    // A missing file fails as well and still reports a message.
    EXPECT_FALSE(p.LoadPicture(dir.filePath(QStringLiteral("missing.png")), &error));
    EXPECT_FALSE(error.isEmpty());
    // With no picture the element renders white at its centre.
    EXPECT_EQ(Render(p).pixelColor(10, 10), QColor(Qt::white));
}

TEST(PictureElement, MissingFileCaptionIsACentredParagraph)
{
    TPictureElement p;
    // The caption starts hidden; its label already holds the centred paragraph, so it only needs
    // to be shown.
    EXPECT_FALSE(p.CaptionVisible());
    EXPECT_EQ(p.CaptionLabel()->text(),
              QStringLiteral("<p align=\"center\">فایل در مسیر موجود نیست</p>"));
    p.SetCaptionVisible(true);
    EXPECT_TRUE(p.CaptionVisible());
}

} // namespace
