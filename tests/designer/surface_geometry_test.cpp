// Geometry of the design surface: dragging, handle resizing, element keys, handle places,
// rescaling, and the element helpers.
#include "designer/DesignSurface.h"
#include "designer/ElementView.h"

#include <gtest/gtest.h>

using namespace vantu::designer;
namespace document = vantu::document;

namespace {

// The new top-left is held between 0 and the surface size minus the element size on each axis;
// when the two limits cross, the far-edge limit wins, so an element 250 wide on a 200 wide surface
// lands at 200 − 250 = −50 rather than at 0.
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

// Handles are numbered clockwise from the top-left corner: 0, 2, 4 and 6 are the corners and 1, 3,
// 5 and 7 the edge midpoints, and each moves only the edges it touches to the pointer. With the
// pointer at (30, 20), handle 0 gives width 150 − 30 = 120 and height 100 − 20 = 80, while handle
// 2 would give width 30 − 50, below zero, so it is raised to 15 with the left edge kept.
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

// Handle points use the same clockwise numbering and sit two pixels up and left of a corner or
// edge midpoint measured with x + width: the middle x is 10 + 41 / 2 − 2 = 28 in integer division
// and the far x is 10 + 41 − 2 = 49, and likewise 18, 33 and 49 down the y axis.
TEST(Surface, HandlesSitOnCornersAndMidpoints)
{
    const QRect e(10, 20, 41, 31);
    const QPoint expected[8] = {{8, 18},  {28, 18}, {49, 18}, {49, 33},
                                {49, 49}, {28, 49}, {8, 49},  {8, 33}};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(HandlePoint(i, e), expected[i]) << "handle " << i;
}

// Ctrl with an arrow moves the element one pixel and Shift with an arrow shrinks or grows it by
// one pixel; only these two modifiers alone count, and a key that meets its limit still reports
// handled while leaving the rectangle unchanged. Moves stop where the far edge would reach the
// surface: at x 179 with width 20, one more step would give 180 + 20 = 200, so the element stays.
// Sizes do not shrink below 15, and on this 200 wide surface the width does not grow past 199.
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
        {"Ctrl+Right stops one pixel before the edge",
         Qt::Key_Right,
         ctrl,
         {179, 5, 20, 20},
         true,
         {179, 5, 20, 20}},
        {"Ctrl+Right inside", Qt::Key_Right, ctrl, {100, 5, 20, 20}, true, {101, 5, 20, 20}},
        {"Ctrl+Down stops one pixel before the edge",
         Qt::Key_Down,
         ctrl,
         {5, 79, 20, 20},
         true,
         {5, 79, 20, 20}},
        {"Shift+Left at 15", Qt::Key_Left, shift, {5, 5, 15, 20}, true, {5, 5, 15, 20}},
        {"Shift+Left", Qt::Key_Left, shift, {5, 5, 30, 20}, true, {5, 5, 29, 20}},
        {"Shift+Up at 15", Qt::Key_Up, shift, {5, 5, 30, 15}, true, {5, 5, 30, 15}},
        {"Shift+Right at the limit", Qt::Key_Right, shift, {5, 5, 199, 20}, true, {5, 5, 199, 20}},
        {"Shift+Down", Qt::Key_Down, shift, {5, 5, 30, 20}, true, {5, 5, 30, 21}},
        {"Ctrl+Shift+Left is no element key",
         Qt::Key_Left,
         ctrl | shift,
         {5, 5, 20, 20},
         false,
         {5, 5, 20, 20}},
        {"plain arrow", Qt::Key_Left, Qt::NoModifier, {5, 5, 20, 20}, false, {5, 5, 20, 20}},
        {"Ctrl+A", Qt::Key_A, ctrl, {5, 5, 20, 20}, false, {5, 5, 20, 20}},
    };
    for (const auto& r : rows) {
        // ApplyElementKey edits the rectangle in place, so each row works on its own copy and then
        // compares it.
        QRect g = r.from;
        EXPECT_EQ(ApplyElementKey(r.key, r.mods, g, s), r.handled) << r.name;
        EXPECT_EQ(g, r.to) << r.name;
    }
}

// Builds a label element carrying just the kind, geometry and font point size the tests need.
document::LabelElement Element(document::ElementKind kind, const QRect& geometry, int points)
{
    document::LabelElement e;
    e.kind = kind;
    e.SetGeometry(geometry);
    e.font.font.setPointSize(points);
    return e;
}

// A factor of −2 divides by two with truncation: x 41 becomes 20 and width 61 becomes 30, while y,
// height and, with the last argument false, the 24 point font stay as they were.
TEST(ScaleElements, HalvesOneAxisAndKeepsFonts)
{
    std::vector<document::LabelElement> elements{
        Element(document::ElementKind::Text, QRect(41, 10, 61, 30), 24)};
    ScaleElements(elements, -2.0f, saHorizontal, false);
    EXPECT_EQ(elements[0].Geometry(), QRect(20, 10, 30, 30));
    EXPECT_EQ(elements[0].font.pointSize(), 24);
}

// With both axes and the font flag set, every kind gets (2, 3, 50, 25) from (5, 7, 101, 51), and
// the fonts of barcodes and texts are halved with truncation, 25 to 12.
TEST(ScaleElements, BothAxesWithFontsOfBarcodesAndTexts)
{
    std::vector<document::LabelElement> elements{
        Element(document::ElementKind::Barcode, QRect(5, 7, 101, 51), 12),
        Element(document::ElementKind::Text, QRect(5, 7, 101, 51), 25),
        Element(document::ElementKind::Picture, QRect(5, 7, 101, 51), 8)};
    ScaleElements(elements, -2.0f, saHorizontal | saVertical, true);
    for (const auto& e : elements)
        EXPECT_EQ(e.Geometry(), QRect(2, 3, 50, 25)) << int(e.kind);
    EXPECT_EQ(elements[0].font.pointSize(), 6);
    EXPECT_EQ(elements[1].font.pointSize(), 12);
    EXPECT_EQ(elements[2].font.pointSize(), 8) << "pictures have no font";
    // A factor of zero leaves the geometry as it was.
    ScaleElements(elements, 0.0f, saHorizontal | saVertical, true);
    EXPECT_EQ(elements[1].Geometry(), QRect(2, 3, 50, 25));
}

TEST(SurfaceElementViews, KindsLocksAndNames)
{
    TDesignSurface surface;
    document::LabelElement code = Element(document::ElementKind::Barcode, QRect(0, 0, 40, 20), 12);
    code.name = QStringLiteral("BarCode1");
    code.locked = true;
    document::LabelElement text = Element(document::ElementKind::Text, QRect(0, 0, 40, 20), 12);
    text.name = QStringLiteral("Label2");
    document::LabelElement picture =
        Element(document::ElementKind::Picture, QRect(0, 0, 40, 20), 12);
    picture.name = QStringLiteral("Image3");
    // Each view is a child of the surface, which deletes it when the surface goes out of scope.
    auto* codeView = new TElementView(code, 2, &surface);
    auto* textView = new TElementView(text, 2, &surface);
    auto* pictureView = new TElementView(picture, 2, &surface);
    // A plain child widget checks that kind lookups and the element list skip widgets that are not
    // element views.
    auto* other = new QWidget(&surface);
    EXPECT_EQ(KindOf(codeView), ElementKind::Barcode);
    EXPECT_EQ(KindOf(textView), ElementKind::Text);
    EXPECT_EQ(KindOf(pictureView), ElementKind::Picture);
    EXPECT_EQ(KindOf(other), ElementKind::None);
    EXPECT_EQ(SurfaceElements(&surface).size(), 3);
    // The tag follows the locked flag: the locked barcode reads 1, the unlocked text 0.
    EXPECT_EQ(ElementTag(codeView), 1);
    EXPECT_EQ(ElementTag(textView), 0);
    EXPECT_EQ(codeView->objectName(), "BarCode1");
    document::LabelSet set;
    set.elements = {code, text, picture};
    // Whatever number DrawElementName picks, it follows the kind's prefix and lies between 1 and
    // 99999, with the set already holding the three names given above.
    for (ElementKind kind : {ElementKind::Barcode, ElementKind::Text, ElementKind::Picture}) {
        const QString name = document::DrawElementName(kind, set);
        const QString prefix = document::ElementPrefix(kind);
        ASSERT_TRUE(name.startsWith(prefix)) << name.toStdString();
        const int number = name.mid(prefix.size()).toInt();
        EXPECT_GE(number, 1);
        EXPECT_LE(number, 99999);
    }
}

} // namespace
