// Geometry of the design surface: dragging, handle resizing, element keys, handle places,
// rescaling, and the element helpers.
#include "barcode/control/vnBarcode.h"
#include "designer/DesignSurface.h"
#include "designer/PictureElement.h"
#include "designer/TextElement.h"

#include <gtest/gtest.h>

using namespace vantu::designer;

namespace {

TEST(Surface, DragStaysOnTheSurface)
{
    const QSize surface(200, 100);
    const struct {
        const char* name;
        QRect element;
        QPoint delta;
        QPoint expected;
    } rows[] = {
        {"inside", {10, 10, 50, 20}, {5, 7}, {15, 17}},
        {"against the right edge", {140, 10, 50, 20}, {30, 0}, {150, 10}},
        {"against the bottom edge", {10, 70, 50, 20}, {0, 30}, {10, 80}},
        {"past the left and top", {3, 2, 50, 20}, {-10, -10}, {0, 0}},
        {"wider than the surface", {0, 0, 250, 20}, {5, 0}, {-50, 0}},
    };
    for (const auto& r : rows)
        EXPECT_EQ(DragPosition(r.element, surface, r.delta), r.expected) << r.name;
}

TEST(Surface, HandlesResizeTheirEdgesNeverBelowFifteen)
{
    const QRect b(50, 40, 100, 60); // right edge 150, bottom edge 100
    const QPoint p(30, 20);
    const struct {
        int index;
        QRect expected;
    } rows[] = {
        {0, {30, 20, 120, 80}}, {1, {50, 20, 100, 80}}, {2, {50, 20, 15, 80}},
        {3, {50, 40, 15, 60}},  {4, {50, 40, 15, 15}},  {5, {50, 40, 100, 15}},
        {6, {30, 40, 120, 15}}, {7, {30, 40, 120, 60}},
    };
    for (const auto& r : rows)
        EXPECT_EQ(ResizeByHandle(r.index, b, p), r.expected) << "handle " << r.index;
    // Dragged far past the opposite edge: 15 wide at the dragged place.
    EXPECT_EQ(ResizeByHandle(7, b, {400, 0}), QRect(400, 40, 15, 60));
}

TEST(Surface, HandlesSitOnCornersAndMidpoints)
{
    const QRect e(10, 20, 41, 31);
    const QPoint expected[8] = {{8, 18},  {28, 18}, {49, 18}, {49, 33},
                                {49, 49}, {28, 49}, {8, 49},  {8, 33}};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(HandlePoint(i, e), expected[i]) << "handle " << i;
}

TEST(Surface, ElementKeys)
{
    const QSize s(200, 100);
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
    const struct {
        const char* name;
        int key;
        Qt::KeyboardModifiers mods;
        QRect from;
        bool handled;
        QRect to;
    } rows[] = {
        {"Ctrl+Left", Qt::Key_Left, ctrl, {5, 5, 20, 20}, true, {4, 5, 20, 20}},
        {"Ctrl+Left at 0", Qt::Key_Left, ctrl, {0, 5, 20, 20}, true, {0, 5, 20, 20}},
        {"Ctrl+Up at 0", Qt::Key_Up, ctrl, {5, 0, 20, 20}, true, {5, 0, 20, 20}},
        {"Ctrl+Right stops one pixel before the edge", Qt::Key_Right, ctrl, {179, 5, 20, 20},
         true, {179, 5, 20, 20}},
        {"Ctrl+Right inside", Qt::Key_Right, ctrl, {100, 5, 20, 20}, true, {101, 5, 20, 20}},
        {"Ctrl+Down stops one pixel before the edge", Qt::Key_Down, ctrl, {5, 79, 20, 20}, true,
         {5, 79, 20, 20}},
        {"Shift+Left at 15", Qt::Key_Left, shift, {5, 5, 15, 20}, true, {5, 5, 15, 20}},
        {"Shift+Left", Qt::Key_Left, shift, {5, 5, 30, 20}, true, {5, 5, 29, 20}},
        {"Shift+Up at 15", Qt::Key_Up, shift, {5, 5, 30, 15}, true, {5, 5, 30, 15}},
        {"Shift+Right at the limit", Qt::Key_Right, shift, {5, 5, 199, 20}, true, {5, 5, 199, 20}},
        {"Shift+Down", Qt::Key_Down, shift, {5, 5, 30, 20}, true, {5, 5, 30, 21}},
        {"Ctrl+Shift+Left is no element key", Qt::Key_Left, ctrl | shift, {5, 5, 20, 20}, false,
         {5, 5, 20, 20}},
        {"plain arrow", Qt::Key_Left, Qt::NoModifier, {5, 5, 20, 20}, false, {5, 5, 20, 20}},
        {"Ctrl+A", Qt::Key_A, ctrl, {5, 5, 20, 20}, false, {5, 5, 20, 20}},
    };
    for (const auto& r : rows) {
        QRect g = r.from;
        EXPECT_EQ(ApplyElementKey(r.key, r.mods, g, s), r.handled) << r.name;
        EXPECT_EQ(g, r.to) << r.name;
    }
}

class SurfaceWithElements : public ::testing::Test {
protected:
    TDesignSurface surface;
};

TEST_F(SurfaceWithElements, ScaleHalvesOneAxisAndKeepsFonts)
{
    auto* text = new TTextElement(&surface);
    text->setGeometry(41, 10, 61, 30);
    QFont f = text->font();
    f.setPointSize(24);
    text->setFont(f);
    ScaleElements(&surface, -2.0f, saHorizontal, false);
    EXPECT_EQ(text->geometry(), QRect(20, 10, 30, 30));
    EXPECT_EQ(text->font().pointSize(), 24);
}

TEST_F(SurfaceWithElements, ZoomScaleRescalesFontsOfBarcodesAndTexts)
{
    auto* code = new vantu::barcode::TvnBarcode(&surface);
    code->setGeometry(5, 7, 101, 51);
    QFont caption = code->CaptionHuman().Font();
    caption.setPointSize(12);
    code->CaptionHuman().SetFont(caption);
    auto* text = new TTextElement(&surface);
    text->setGeometry(5, 7, 101, 51);
    QFont f = text->font();
    f.setPointSize(25);
    text->setFont(f);
    auto* picture = new TPictureElement(&surface);
    picture->setGeometry(5, 7, 101, 51);

    ScaleElements(&surface, -2.0f, saHorizontal | saVertical, true);
    for (QWidget* e : {static_cast<QWidget*>(code), static_cast<QWidget*>(text),
                       static_cast<QWidget*>(picture)})
        EXPECT_EQ(e->geometry(), QRect(2, 3, 50, 25)) << e->metaObject()->className();
    EXPECT_EQ(ElementFontSize(code), 6);
    EXPECT_EQ(ElementFontSize(text), 12);
    ScaleElements(&surface, 0.0f, saHorizontal | saVertical, true);
    EXPECT_EQ(text->geometry(), QRect(2, 3, 50, 25));
}

TEST_F(SurfaceWithElements, KindsTagsAndNames)
{
    auto* code = new vantu::barcode::TvnBarcode(&surface);
    auto* text = new TTextElement(&surface);
    auto* picture = new TPictureElement(&surface);
    auto* other = new QWidget(&surface);
    EXPECT_EQ(KindOf(code), ElementKind::Barcode);
    EXPECT_EQ(KindOf(text), ElementKind::Text);
    EXPECT_EQ(KindOf(picture), ElementKind::Picture);
    EXPECT_EQ(KindOf(other), ElementKind::None);
    EXPECT_EQ(SurfaceElements(&surface).size(), 3);
    SetElementTag(code, 1);
    SetElementTag(text, 1);
    EXPECT_EQ(ElementTag(code), 1);
    EXPECT_EQ(text->Tag(), 1);
    EXPECT_EQ(ElementTag(picture), 0);
    for (ElementKind kind : {ElementKind::Barcode, ElementKind::Text, ElementKind::Picture}) {
        const QString name = DrawElementName(&surface, kind);
        ASSERT_TRUE(name.startsWith(ElementPrefix(kind))) << name.toStdString();
        const int number = name.mid(ElementPrefix(kind).size()).toInt();
        EXPECT_GE(number, 1);
        EXPECT_LE(number, 99999);
    }
}

} // namespace
