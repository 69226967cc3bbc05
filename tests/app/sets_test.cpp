// Label sets in the main window: the first set, new, copy and delete, switching by thumbnail,
// the strip's sizes and colours, and the zoom-2 values every store writes.
#include "mainwindow_fixture.h"

#include "app/Thumbnails.h"
#include "barcode/vnBarcodeComp.h"
#include "wizard/Wizard_FRM_UNT.h"

#include <QFrame>
#include <QSlider>
#include <QTemporaryDir>
#include <QToolButton>

namespace vantu::app::testing {
namespace {

using designer::SurfaceElements;

// SetUp builds a new main window for each test; the helpers read the document XML and the designer
// surface of that window.
class Sets : public MainWindowTest {
protected:
    void SetUp() override { Build(); }

    std::vector<pugi::xml_node> SetNodes() { return Xml().setNodes(); }
    QString Attr(pugi::xml_node node, const char* name) const
    {
        return document::Attribute(node, name);
    }
    QString ActiveName() const { return w->ActiveSetName(); }
    // SetCount sits on the document's unit node and must follow the number of sets.
    QString SetCount() { return Attr(Xml().unit(), "SetCount"); }
    // Names of the widgets on the designer surface, in surface order, for comparison with the set
    // node's children.
    QStringList ElementNames() const
    {
        QStringList names;
        for (QWidget* e : SurfaceElements(w->Designer_PNL()))
            names << e->objectName();
        return names;
    }
    // Goes through the inspector's edit fields, the same path a user takes.
    void SetTitle(const QString& title, const QString& count)
    {
        w->SettingList_NXI()->SetValue(QStringLiteral("LabelTitle_EDT"), title);
        w->SettingList_NXI()->SetValue(QStringLiteral("LabelPrintCount_EDT"), count);
    }
    // Takes the same route as a click on a thumbnail: Image2Click with that set's picture widget.
    void Click(const QString& setName) { w->Image2Click(w->Thumbnails()->PictureOf(setName)); }
};

// A new document holds exactly one set: its node name starts with TSet, it has the default title
// and a count of 1, and its panel is the active colour.
TEST_F(Sets, FirstSetOfANewDocument)
{
    ASSERT_EQ(SetNodes().size(), 1u);
    const pugi::xml_node set = SetNodes()[0];
    EXPECT_TRUE(document::NodeName(set).startsWith("TSet"));
    EXPECT_EQ(Attr(set, "Title"), QStringLiteral("بدون عنوان"));
    EXPECT_EQ(Attr(set, "Count"), QStringLiteral("1"));
    EXPECT_EQ(SetCount(), QStringLiteral("1"));
    EXPECT_EQ(w->ActiveSetName(), document::NodeName(set));
    ASSERT_EQ(w->Thumbnails()->Count(), 1);
    EXPECT_EQ(w->Thumbnails()->NameAt(0), document::NodeName(set));
    EXPECT_EQ(w->Thumbnails()->PanelAt(0)->palette().color(QPalette::Window),
              TThumbnailStrip::ActiveColor());
}

// The title and count edits and both new elements must reach the active set's node, with the
// children in the same order as the surface.
TEST_F(Sets, EveryChangeIsStoredIntoTheActiveSet)
{
    SetTitle(QStringLiteral("قیمت"), QStringLiteral("10"));
    w->Barcode_BTNClick();
    w->Text_BTNClick();
    const pugi::xml_node set = ActiveSetNode();
    EXPECT_EQ(Attr(set, "Title"), QStringLiteral("قیمت"));
    EXPECT_EQ(Attr(set, "Count"), QStringLiteral("10"));
    QStringList nodes;
    for (pugi::xml_node e : set.children())
        nodes << document::NodeName(e);
    EXPECT_EQ(nodes, ElementNames()) << "bottom-most first, named after the elements";
    // Storing into the set also gives its thumbnail a picture.
    EXPECT_FALSE(w->Thumbnails()->PictureOf(ActiveName())->Picture().isNull());
}

TEST_F(Sets, NewSetIsActiveEmptyAndMarksTheDocumentChanged)
{
    w->Barcode_BTNClick();
    // Marked saved first, so the '*' and the enabled Save button below can only come from the new
    // set.
    w->SetSaved(true);
    const QString first = ActiveName();
    Get<QToolButton>("NewSet_BTN")->click();
    ASSERT_EQ(SetNodes().size(), 2u);
    EXPECT_NE(ActiveName(), first);
    EXPECT_TRUE(ElementNames().isEmpty());
    EXPECT_EQ(SetCount(), QStringLiteral("2"));
    EXPECT_EQ(w->Thumbnails()->NameAt(1), ActiveName());
    EXPECT_TRUE(Caption().endsWith('*'));
    EXPECT_TRUE(Get<QToolButton>("Save_BTN")->isEnabled());
    // Only the active set's panel is red.
    EXPECT_NE(w->Thumbnails()->PanelOf(first)->palette().color(QPalette::Window),
              TThumbnailStrip::ActiveColor());
    EXPECT_EQ(w->Thumbnails()->PanelOf(ActiveName())->palette().color(QPalette::Window),
              TThumbnailStrip::ActiveColor());
}

// The copy becomes the active set. It has the same element names and the same thumbnail image, but
// its title and count are reset, and the inspector shows the reset title. The original set keeps
// Price and 10.
TEST_F(Sets, CopyKeepsTheElementsButNotTitleAndCount)
{
    SetTitle(QStringLiteral("Price"), QStringLiteral("10"));
    w->Barcode_BTNClick();
    w->Text_BTNClick();
    const QString original = ActiveName();
    const QStringList names = ElementNames();
    w->SetSaved(true);

    Get<QToolButton>("CopySet_BTN")->click();
    ASSERT_EQ(SetNodes().size(), 2u);
    EXPECT_NE(ActiveName(), original);
    EXPECT_EQ(ElementNames(), names);
    EXPECT_EQ(Attr(ActiveSetNode(), "Title"), QStringLiteral("بدون عنوان"));
    EXPECT_EQ(Attr(ActiveSetNode(), "Count"), QStringLiteral("1"));
    EXPECT_EQ(w->SettingList_NXI()->Value("LabelTitle_EDT"), QStringLiteral("بدون عنوان"));
    EXPECT_EQ(Attr(SetNodes()[0], "Title"), QStringLiteral("Price"));
    EXPECT_EQ(Attr(SetNodes()[0], "Count"), QStringLiteral("10"));
    EXPECT_TRUE(Caption().endsWith('*'));
    EXPECT_EQ(w->Thumbnails()->PictureOf(original)->Picture(),
              w->Thumbnails()->PictureOf(ActiveName())->Picture());
}

// The only set cannot just vanish: an empty set with a different node name replaces it, and the
// document is marked changed.
TEST_F(Sets, DeletingTheOnlySetLeavesANewEmptyOne)
{
    w->Barcode_BTNClick();
    const QString only = ActiveName();
    w->SetSaved(true);
    Get<QToolButton>("DeleteSet_BTN")->click();
    ASSERT_EQ(SetNodes().size(), 1u);
    EXPECT_NE(ActiveName(), only);
    EXPECT_EQ(Attr(ActiveSetNode(), "Title"), QStringLiteral("بدون عنوان"));
    EXPECT_EQ(SetCount(), QStringLiteral("1"));
    EXPECT_TRUE(ElementNames().isEmpty());
    EXPECT_EQ(w->Thumbnails()->Count(), 1);
    EXPECT_TRUE(Caption().endsWith('*'));
}

// Builds sets a, b and c, then deletes twice: from the end, and from the front.
TEST_F(Sets, DeletingTheActiveOfThreeActivatesTheMostRecentlyAddedLeft)
{
    const QString a = ActiveName();
    w->NewSet_BTNClick();
    const QString b = ActiveName();
    w->Text_BTNClick();
    const QStringList bElements = ElementNames();
    w->NewSet_BTNClick();
    const QString c = ActiveName();

    // c active: b is the most recent of the rest.
    w->DeleteSet_BTNClick();
    EXPECT_EQ(ActiveName(), b);
    EXPECT_EQ(ElementNames(), bElements);
    EXPECT_EQ(SetCount(), QStringLiteral("2"));

    // With the first set active, deleting it goes to the last one added.
    w->NewSet_BTNClick();
    const QString d = ActiveName();
    // Makes a active so the second delete removes the first set.
    Click(a);
    ASSERT_EQ(ActiveName(), a);
    w->DeleteSet_BTNClick();
    EXPECT_EQ(ActiveName(), d);
    QStringList strip;
    for (int i = 0; i < w->Thumbnails()->Count(); ++i)
        strip << w->Thumbnails()->NameAt(i);
    // The strip keeps insertion order with a and c gone, and c's node is also gone from the XML.
    EXPECT_EQ(strip, (QStringList{b, d}));
    EXPECT_FALSE(Xml().setNode(c));
}

// Switching away and back rebuilds the surface from the model. At zoom 1 that round trip must
// return every geometry and the text's point size exactly.
TEST_F(Sets, SwitchingAtZoomOneKeepsEveryElementAsItWasLeft)
{
    const QString first = ActiveName();
    w->Barcode_BTNClick();
    w->Text_BTNClick();
    Get<QSlider>("Zoom_TB")->setValue(1);
    ASSERT_EQ(w->Zoom(), 1);
    QList<QRect> before;
    for (QWidget* e : SurfaceElements(w->Designer_PNL()))
        before << e->geometry();
    // Index 1 is the text, made after the barcode.
    const int textPoints = SurfaceElements(w->Designer_PNL())[1]->font().pointSize();

    w->NewSet_BTNClick();
    const QString second = ActiveName();
    Click(first);
    EXPECT_EQ(w->Zoom(), 1);
    QList<QRect> after;
    for (QWidget* e : SurfaceElements(w->Designer_PNL()))
        after << e->geometry();
    EXPECT_EQ(after, before);
    EXPECT_EQ(SurfaceElements(w->Designer_PNL())[1]->font().pointSize(), textPoints);
    Click(second);
    EXPECT_TRUE(ElementNames().isEmpty());
}

// Clicking the active thumbnail must not rebuild the surface, so the first element is still the
// same widget and the caption does not change.
TEST_F(Sets, ClickingTheActiveThumbnailChangesNothing)
{
    w->Barcode_BTNClick();
    w->SetSaved(true);
    const QString caption = Caption();
    QWidget* element = SurfaceElements(w->Designer_PNL()).value(0);
    Click(ActiveName());
    EXPECT_EQ(SurfaceElements(w->Designer_PNL()).value(0), element);
    EXPECT_EQ(Caption(), caption);
}

// Model values are stored at zoom 2, so the geometry set at zoom 1 (10, 21, 100, 51) is stored
// doubled as 20, 42, 200, 102.
TEST_F(Sets, StoredValuesAreZoomTwoValuesAtEveryZoom)
{
    w->Text_BTNClick();
    QWidget* text = w->CurrentControl();
    Get<QSlider>("Zoom_TB")->setValue(1);
    text->setGeometry(10, 21, 100, 51);
    w->SetSaved(false);
    const pugi::xml_node node = ActiveSetNode().first_child();
    EXPECT_EQ(Attr(node, "Left"), "20");
    EXPECT_EQ(Attr(node, "Top"), "42");
    EXPECT_EQ(Attr(node, "Width"), "200");
    EXPECT_EQ(Attr(node, "Height"), "102");
    EXPECT_EQ(document::StringToFont(Attr(node, "Font")).pointSize(), 24)
        << "12 points on screen at zoom 1";
}

// EntryHeight truncates label height × strip width ÷ label width: 34 × 170 ÷ 51 = 113.3, so 113. A
// zero label width gives 0.
TEST_F(Sets, ThumbnailHeightFollowsTheLabelAtTheStripWidth)
{
    EXPECT_EQ(TThumbnailStrip::EntryHeight(51, 34, 170), 113);
    EXPECT_EQ(TThumbnailStrip::EntryHeight(0, 34, 170), 0);
    w->NewSet_BTNClick();
    Get<QFrame>("ThumbsContainer_PNL")->resize(170, Get<QFrame>("ThumbsContainer_PNL")->height());
    w->ThumbsContainer_PNLResize();
    for (int i = 0; i < w->Thumbnails()->Count(); ++i)
        EXPECT_EQ(w->Thumbnails()->PanelAt(i)->height(), 113) << i;

    // No explicit handler call follows this resize; the check expects the strip to follow the
    // resize itself.
    Get<QFrame>("ThumbsContainer_PNL")->resize(200, Get<QFrame>("ThumbsContainer_PNL")->height());
    EXPECT_EQ(w->Thumbnails()->PanelAt(0)->height(), 133) << "trunc(34 × 200 ÷ 51)";
}

// New on a saved document runs the wizard once and leaves one empty set under the untitled
// caption.
TEST_F(Sets, NewCommandStartsOverWithOneEmptySet)
{
    w->Barcode_BTNClick();
    w->NewSet_BTNClick();
    w->SetSaved(true);
    w->New_BTNClick();
    EXPECT_EQ(wizardRuns, 1);
    ASSERT_EQ(SetNodes().size(), 1u);
    EXPECT_EQ(w->Thumbnails()->Count(), 1);
    EXPECT_TRUE(ElementNames().isEmpty());
    EXPECT_EQ(SetCount(), QStringLiteral("1"));
    EXPECT_EQ(Caption(), QStringLiteral("بارکد ساز وانتو - untitled"));
}

// The fields queued here come back from the wizard as Finish. The first New copies them into the
// inspector and sizes the surface from the box size, 318 × 158 for 40 × 20.
TEST_F(Sets, NewCommandTakesTheWizardsValuesWhenFinished)
{
    wizard::TWizardValues v;
    v.PaperSizeIndex = 1;
    v.PaperWidth = "148";
    v.PaperHeight = "210";
    v.LeftMargin = v.TopMargin = v.RightMargin = v.BottomMargin = "3";
    v.Col = "3";
    v.Row = "5";
    v.TopBottom = "2";
    v.LeftRight = "1";
    v.BoxWidth = "40";
    v.BoxHeight = "20";
    v.Border = true;
    wizards.QueueFinish(v);
    w->New_BTNClick();
    EXPECT_EQ(wizards.Calls(), 1);
    auto* in = w->SettingList_NXI();
    EXPECT_EQ(in->Item("PaperSize_CMB")->ItemIndex(), 1);
    EXPECT_EQ(in->Value("Col_EDT"), "3");
    EXPECT_EQ(in->Value("Top_EDT"), "2");
    EXPECT_EQ(in->Value("BoxWidth_EDT"), "40");
    EXPECT_EQ(in->Value("Border_CHK"), "1");
    EXPECT_EQ(w->Designer_PNL()->size(), QSize(40 * 4 * 2 - 2, 20 * 4 * 2 - 2));
    EXPECT_EQ(Caption(), QStringLiteral("بارکد ساز وانتو - untitled"));

    // Closed: the inspector keeps what it had.
    w->New_BTNClick();
    EXPECT_EQ(wizards.Calls(), 2);
    EXPECT_EQ(in->Value("BoxWidth_EDT"), "40");
}

// The element list always names what the surface shows, on every path that replaces it.
TEST_F(Sets, TheElementListFollowsTheSurfaceOnEveryPath)
{
    // Counts the top-level rows of the element list.
    const auto listed = [this] { return w->Object_LV()->topLevelItemCount(); };
    w->Text_BTNClick();
    w->Barcode_BTNClick();
    EXPECT_EQ(listed(), 2);
    w->NewSet_BTNClick();
    EXPECT_EQ(listed(), 0);
    w->CopySet_BTNClick();
    EXPECT_EQ(listed(), 0);
    // After a new set and a copy of that empty set, only the first set holds the text and the
    // barcode.
    const QString full = w->Model().sets.front().nodeName;
    Click(full);
    EXPECT_EQ(listed(), 2);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("two.vlb"));
    // The deleted set is the full one on the surface. Afterward three texts are added to the first
    // remaining set, and the file is written, cleared with New, and reopened.
    w->DeleteSet_BTNClick(); // the set shown is the full one; the others are empty
    Click(w->Model().sets.front().nodeName);
    w->Text_BTNClick();
    w->Text_BTNClick();
    w->Text_BTNClick();
    ASSERT_TRUE(w->WriteDocumentFile(file));
    w->New_BTNClick();
    EXPECT_EQ(listed(), 0);
    ASSERT_TRUE(w->OpenDocumentFile(file));
    EXPECT_EQ(listed(), int(w->ActiveSet()->elements.size()));

    // Undo straight after opening must still leave the list matching the active set.
    w->Undo_PMIClick();
    EXPECT_EQ(listed(), int(w->ActiveSet()->elements.size()));
}

// Each sizing handle sits at its HandlePoint on the newest element's rectangle, mapped from the
// surface into the coordinates of PDesigner_PNL, which holds the handles.
TEST_F(Sets, TheHandlesGoToTheElementJustMade)
{
    w->Text_BTNClick();
    w->Barcode_BTNClick();
    QWidget* made = w->CurrentControl();
    ASSERT_NE(made, nullptr);
    for (designer::TSizingHandle* node : w->Nodes()) {
        const QPoint at = w->Designer_PNL()->mapTo(
            w->PDesigner_PNL(), designer::HandlePoint(node->Index(), made->geometry()));
        EXPECT_EQ(node->pos(), at) << node->Index();
    }
}

// The four set buttons are pictures only: each says in Persian what it does.
TEST_F(Sets, SetButtonsSayWhatTheyDo)
{
    // The Excel import button counts as a set button here too.
    for (const char* name : {"NewSet_BTN", "CopySet_BTN", "DeleteSet_BTN", "ExcelImport_BTN"}) {
        const QString tip = Get<QToolButton>(name)->toolTip();
        EXPECT_FALSE(tip.isEmpty()) << name;
        EXPECT_TRUE(tip.contains(QStringLiteral("مجموعه"))) << name << ": " << tip.toStdString();
    }
}

} // namespace
} // namespace vantu::app::testing
