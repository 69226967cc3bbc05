// Document files in the main window: a document saved and opened again is the same document,
// files are refused with their messages, old files and missing pictures, and the Open and
// Save commands with their dialogs and failures.
#include "mainwindow_fixture.h"

#include "app/Thumbnails.h"
#include "render/LabelRenderer.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSlider>
#include <QTemporaryDir>
#include <QToolButton>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace vantu::app::testing {
namespace {

using designer::SurfaceElements;

// Every refused-file error carries this instruction. The refused-files test compares against it.
const QString kInstruction = QStringLiteral("پیام");
// This is the content for files that cannot be parsed, including a non-numeric attribute value.
const QString kReadFailed = QStringLiteral("خواندن از فایل با مشکل مواجه شد.");
// This is the content of the single error a failed write must leave. ExpectNothingLost checks it.
const QString kSaveFailed = QStringLiteral("ذخیره سازی فایل با مشکل مواجه شد.");
// The root, page and unit elements are opened but not closed. Callers append set elements and then
// kFooter, which closes them in reverse order. SetCount matches the three sets of ThreeSets.
const char* const kHeader =
    R"(<?xml version="1.0" encoding="utf-8"?>
<TVantuBarcode app="Vantu Barcode Maker" ver="3.61.2" guid="6B558607-8524-49A3-9F99-C572860786D9">
  <TPage Zoom="2" Type="0" Width="210" Height="297" LeftMargin="5" TopMargin="5" RightMargin="5" BottomMargin="5">
    <TUnit Col="2" Row="2" Top="5" Left="5" BoxWidth="51" BoxHeight="34" PrintBorder="1" SetCount="3">
)";
const char* const kFooter = "    </TUnit>\n  </TPage>\n</TVantuBarcode>\n";

// Three sets with every kind and setting of element, as the writer puts them (even pixel
// values, so that a trip through zoom 1 loses nothing).
QByteArray ThreeSets(const QString& picture)
{
    QByteArray sets = R"(      <TSet11 Title="قیمت ویژه" Count="10">
        <Label12 Name="Label12" Top="20" Left="40" Width="200" Height="60" Angle="90" Font="Vantu,178,0,24,1" Text="قیمت:&#10;۱۲۰۰۰ ریال &lt;نقد&gt;" Border="1" Transparent="0" HAlignment="2" VAlignment="0" BackColor="clWindow" Enabled="0"/>
        <Label7 Name="Label7" Top="100" Left="0" Width="120" Height="40" Angle="0" Font="Tahoma,1,-16777208,20,3" Text="Vantu &amp; Co" Border="0" Transparent="1" HAlignment="1" VAlignment="2" BackColor="$00123456" Enabled="1"/>
      </TSet11>
      <TSet22 Title="همه بارکدها" Count="3">
        <BarCode1 Name="BarCode1" Top="0" Left="0" Width="200" Height="100" Angle="0" Font="Vantu,1,0,12,0" Barcode="Vantu 2026" ShowText="1" BarcodeSymbology="8" Enabled="1"/>
        <BarCode2 Name="BarCode2" Top="2" Left="4" Width="200" Height="100" Angle="180" Font="Vantu,1,255,14,1" Barcode="CODE39" ShowText="0" BarcodeSymbology="4" Enabled="0"/>
        <BarCode3 Name="BarCode3" Top="6" Left="8" Width="200" Height="100" Angle="0" Font="Vantu,1,0,12,0" Barcode="CODE93" ShowText="1" BarcodeSymbology="6" Enabled="1"/>
        <BarCode4 Name="BarCode4" Top="10" Left="12" Width="200" Height="100" Angle="90" Font="Vantu,1,0,12,0" Barcode="12345670" ShowText="1" BarcodeSymbology="1" Enabled="1"/>
        <BarCode5 Name="BarCode5" Top="14" Left="16" Width="200" Height="100" Angle="270" Font="Vantu,1,0,12,0" Barcode="9771210107001" ShowText="1" BarcodeSymbology="2" Enabled="1"/>
        <BarCode6 Name="BarCode6" Top="18" Left="20" Width="200" Height="100" Angle="0" Font="Vantu,1,0,12,0" Barcode="A123456B" ShowText="1" BarcodeSymbology="3" Enabled="1"/>
        <BarCode7 Name="BarCode7" Top="22" Left="24" Width="120" Height="120" Angle="0" Font="Vantu,1,0,12,0" Barcode="سلام دنیا" ShowText="0" BarcodeSymbology="53" Enabled="1"/>
        <BarCode8 Name="BarCode8" Top="26" Left="28" Width="80" Height="80" Angle="0" Font="Vantu,1,0,12,0" Barcode="123456" ShowText="0" BarcodeSymbology="52" Enabled="1"/>
        <BarCode9 Name="BarCode9" Top="30" Left="32" Width="200" Height="100" Angle="0" Font="Vantu,1,0,12,0" Barcode="09771210107001" ShowText="1" BarcodeSymbology="16" Enabled="1"/>
      </TSet22>
      <TSet33 Title="Logo" Count="1">
        <Image4 Name="Image4" Top="10" Left="10" Width="100" Height="50" Src="@PICTURE@" Enabled="0"/>
        <Label5 Name="Label5" Top="60" Left="10" Width="100" Height="30" Angle="0" Font="Vantu,178,255,16,4" Text="بالای تصویر" Border="0" Transparent="1" HAlignment="0" VAlignment="1" BackColor="clYellow" Enabled="1"/>
      </TSet33>
)";
    // The picture's path is known only once the temporary folder exists, so the marker is replaced
    // here, in UTF-8 to match the file's encoding.
    sets.replace("@PICTURE@", picture.toUtf8());
    return kHeader + sets + kFooter;
}

// The sets of a file as lines: title and count, then each element's node name and attributes
// in their order. Set node names are left out: every opening draws new ones.
QStringList SetsOf(const QString& path)
{
    QFile file(path);
    // An unreadable file gives one line naming its path, so a comparison of two files fails with a
    // readable message instead of matching two empty lists.
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("cannot read ") + path};
    const QByteArray data = file.readAll();
    pugi::xml_document doc;
    doc.load_buffer(data.constData(), size_t(data.size()));
    QStringList lines;
    // This goes root → first child (the page) → its first child (the unit) → the sets. It relies
    // on the page and the unit coming first, as in kHeader.
    for (pugi::xml_node set : doc.document_element().first_child().first_child().children()) {
        lines << QStringLiteral("set Title=%1 Count=%2")
                     .arg(document::Attribute(set, "Title"), document::Attribute(set, "Count"));
        for (pugi::xml_node e : set.children()) {
            // Element node names are kept because elements keep their names across opening, unlike
            // sets.
            QString line = QStringLiteral("  ") + document::NodeName(e);
            // Attributes are listed in document order, so a writer that reorders them fails the
            // comparison.
            for (pugi::xml_attribute a : e.attributes())
                line += QStringLiteral(" %1=%2").arg(QString::fromUtf8(a.name()),
                                                     QString::fromUtf8(a.value()));
            lines << line;
        }
    }
    return lines;
}

QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Write(const QString& path, const QByteArray& data)
{
    // WriteOnly truncates, so the refused-files loop can reuse one path for every row.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

class Files : public MainWindowTest {
protected:
    void SetUp() override
    {
        Build();
        // The picture must exist before the source is written, because ThreeSets embeds its path.
        // Its 20×10 size is checked after reopening.
        picture = dir.filePath("logo.png");
        QImage logo(20, 10, QImage::Format_ARGB32);
        logo.fill(Qt::darkGreen);
        ASSERT_TRUE(logo.save(picture));
        source = dir.filePath("source.vlb");
        Write(source, ThreeSets(picture));
    }

    // Opens, stores at zoom 2 and writes, as the Save command does after its dialog.
    bool Convert(const QString& from, const QString& to)
    {
        // Opening, storing and writing happen in this order and stop at the first failure. Without
        // the store step, the shown set's elements would not reach the XML.
        if (!w->OpenDocumentFile(from))
            return false;
        w->StoreActiveSetForSaving();
        return w->WriteDocumentFile(to);
    }

    QStringList ElementNames() const
    {
        QStringList names;
        // Names are listed in SurfaceElements order, which the tests compare against file order.
        for (QWidget* e : SurfaceElements(w->Designer_PNL()))
            names << e->objectName();
        return names;
    }

    QString ErrorsText() const
    {
        QStringList out;
        // Each task becomes one line of content and details. It is used only as failure output.
        for (const TaskMessage& m : messages.tasks())
            out << m.content + QStringLiteral(" / ") + m.details;
        return out.join(u'\n');
    }

    // QTemporaryDir removes the folder and everything in it when the fixture is destroyed.
    QTemporaryDir dir;
    QString picture;
    QString source;
};

TEST_F(Files, SavedAndReopenedDocumentIsTheSameDocument)
{
    const QString first = dir.filePath("first.vlb");
    ASSERT_TRUE(Convert(source, first)) << ErrorsText().toStdString();
    EXPECT_TRUE(messages.tasks().empty()) << ErrorsText().toStdString();
    EXPECT_EQ(SetsOf(first), SetsOf(source));

    // Opened again: new set node names, the same elements in the same order.
    const QString second = dir.filePath("second.vlb");
    // A second round trip starts from the file the program itself wrote.
    ASSERT_TRUE(Convert(first, second));
    static const QRegularExpression setName(QStringLiteral("TSet\\d+"));
    // QString::replace changes a and b in place. EXPECT_NE first proves the set names differ, then
    // equality after the replacement proves everything else matches byte for byte.
    QString a = QString::fromUtf8(Read(first)), b = QString::fromUtf8(Read(second));
    EXPECT_NE(a, b);
    EXPECT_EQ(a.replace(setName, QStringLiteral("TSet")),
              b.replace(setName, QStringLiteral("TSet")));

    // The opened document shows its last set, with its elements as they were written.
    EXPECT_EQ(w->SettingList_NXI()->Value("LabelTitle_EDT"), QStringLiteral("Logo"));
    // The shown set is the last one in the file, which holds Image4 and Label5.
    EXPECT_EQ(ElementNames(), (QStringList{"Image4", "Label5"}));
    QWidget* image = SurfaceElements(w->Designer_PNL())[0];
    ASSERT_EQ(designer::KindOf(image), document::ElementKind::Picture);
    EXPECT_EQ(render::PictureStore::Shared().Picture(El(image).src).size(), QSize(20, 10));
    // Image4 has Enabled="0" in the source, and it must come back with tag 1.
    EXPECT_EQ(designer::ElementTag(image), 1) << "locked";
    // There is one thumbnail for each of the three sets.
    EXPECT_EQ(w->Thumbnails()->Count(), 3);
    // The caption ends with the file's base name, without ".vlb".
    EXPECT_EQ(Caption(), QStringLiteral("بارکد ساز وانتو - second"));
    EXPECT_TRUE(w->IsSaved());
}

TEST_F(Files, FileIsIndentedUtf8XmlInItsOrder)
{
    const QString saved = dir.filePath("saved.vlb");
    ASSERT_TRUE(Convert(source, saved));
    const QByteArray data = Read(saved);
    EXPECT_TRUE(data.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TVantuBarcode "));
    EXPECT_TRUE(data.contains(QStringLiteral("Title=\"قیمت ویژه\"").toUtf8()))
        << "Persian as UTF-8";
    EXPECT_TRUE(data.contains("\n    <TUnit ")) << "indented by depth";
    const QStringList order = {
        QStringLiteral("<TVantuBarcode app=\"Vantu Barcode Maker\" ver=\"3.61.2\" "
                       "guid=\"6B558607-8524-49A3-9F99-C572860786D9\">"),
        QStringLiteral("<TPage Zoom=\"2\" Type=\"0\" Width=\"210\" Height=\"297\" LeftMargin=\"5\" "
                       "TopMargin=\"5\" RightMargin=\"5\" BottomMargin=\"5\">"),
        QStringLiteral("<TUnit Col=\"2\" Row=\"2\" Top=\"5\" Left=\"5\" BoxWidth=\"51\" "
                       "BoxHeight=\"34\" PrintBorder=\"1\" SetCount=\"3\">"),
    };
    const QString text = QString::fromUtf8(data);
    qsizetype at = 0;
    // Each line is searched for from where the previous one was found, so the order root, page,
    // unit is enforced as well as presence.
    for (const QString& line : order) {
        const qsizetype found = text.indexOf(line, at);
        // indexOf returns -1 when the line is missing. At at = 0 the check reads -1 > -1 and
        // fails.
        EXPECT_GT(found, at - 1) << line.toStdString();
        at = found;
    }
}

TEST_F(Files, SavingAtZoomOneWritesWhatZoomTwoWrites)
{
    const QString atTwo = dir.filePath("two.vlb");
    ASSERT_TRUE(Convert(source, atTwo));
    ASSERT_TRUE(w->OpenDocumentFile(source));
    // The zoom changes after opening, so the elements are shown at zoom 1 before being stored.
    Get<QSlider>("Zoom_TB")->setValue(1);
    ASSERT_EQ(w->Zoom(), 1);
    w->StoreActiveSetForSaving();
    const QString atOne = dir.filePath("one.vlb");
    ASSERT_TRUE(w->WriteDocumentFile(atOne));
    EXPECT_EQ(SetsOf(atOne), SetsOf(atTwo));
    // Saving must not reset the zoom the user chose.
    EXPECT_EQ(w->Zoom(), 1);
}

// At zoom 1 an odd value such as 15 has no exact half. Matching output therefore shows that
// untouched values are written as they were read.
TEST_F(Files, UntouchedDocumentWithOddValuesIsSavedAsReadAtEitherZoom)
{
    const QString odd = dir.filePath("odd.vlb");
    Write(odd, QByteArray(kHeader) + R"(      <TSet1 Title="t" Count="1">
        <Label3 Name="Label3" Top="15" Left="287" Width="389" Height="33" Angle="0" Font="Vantu,178,0,25,1" Text="x" Border="0" Transparent="1" HAlignment="2" VAlignment="0" BackColor="clWindow" Enabled="1"/>
        <BarCode5 Name="BarCode5" Top="9" Left="1" Width="201" Height="97" Angle="0" Font="Vantu,1,0,13,0" Barcode="ABC-1" ShowText="1" BarcodeSymbology="8" Enabled="1"/>
      </TSet1>
      <TSet2 Title="u" Count="2">
        <Image7 Name="Image7" Top="3" Left="7" Width="99" Height="51" Src="@PICTURE@" Enabled="0"/>
      </TSet2>
)" + kFooter);
    QByteArray data = Read(odd);
    // The raw literal is concatenated as bytes first, then read back to put the picture's path in
    // place of the marker.
    Write(odd, data.replace("@PICTURE@", picture.toUtf8()));
    for (int zoom : {1, 2}) {
        SCOPED_TRACE(zoom);
        // Unlike the zoom test above, the zoom is set before opening, so the document is read at
        // that zoom.
        Get<QSlider>("Zoom_TB")->setValue(zoom);
        ASSERT_TRUE(w->OpenDocumentFile(odd)) << ErrorsText().toStdString();
        ASSERT_EQ(w->Zoom(), zoom);
        // Shown, switched away from and back: still untouched.
        const QString shown = w->ActiveSetName();
        // Switching to the first set and back stores the shown set and rebuilds it. The elements
        // must still be written unchanged afterwards.
        w->Image2Click(w->Thumbnails()->PictureOf(w->Thumbnails()->NameAt(0)));
        w->Image2Click(w->Thumbnails()->PictureOf(shown));
        w->StoreActiveSetForSaving();
        const QString saved = dir.filePath(QStringLiteral("saved%1.vlb").arg(zoom));
        ASSERT_TRUE(w->WriteDocumentFile(saved));
        EXPECT_EQ(SetsOf(saved), SetsOf(odd));
    }
}

TEST_F(Files, ByteOrderMarkReadsAlike)
{
    const QString marked = dir.filePath("marked.vlb");
    // These three bytes are the UTF-8 byte order mark. The marked file must give the same sets as
    // the unmarked one.
    Write(marked, "\xEF\xBB\xBF" + ThreeSets(picture));
    const QString a = dir.filePath("a.vlb"), b = dir.filePath("b.vlb");
    ASSERT_TRUE(Convert(source, a));
    ASSERT_TRUE(Convert(marked, b)) << ErrorsText().toStdString();
    EXPECT_EQ(SetsOf(a), SetsOf(b));
}

TEST_F(Files, RefusedFilesSayWhyAndLeaveAnUntitledDocument)
{
    const QString guid = QStringLiteral("guid=\"6B558607-8524-49A3-9F99-C572860786D9\"");
    const QString invalid = QStringLiteral("فایل انتخابی معتبر نیست");
    const QString version = QStringLiteral("نگارش فایل با این برنامه سازگاری ندارد");
    const QString prefix = QStringLiteral("خطایی در خواندن فایل رخ داده است - ");
    const QString oneSet = QStringLiteral("<TPage><TUnit><TSet1/></TUnit></TPage>");
    const struct {
        const char* name;
        QString xml;
        QString content;
        QString details; // the start of the details
    } rows[] = {
        {"later version", "<TVantuBarcode ver=\"3.7\" " + guid + ">" + oneSet + "</TVantuBarcode>",
         version, QStringLiteral("نگارش فایل انتخابی : 3.7")},
        {"no guid", "<TVantuBarcode ver=\"3.61.2\">" + oneSet + "</TVantuBarcode>", version,
         "Incorect GUID"},
        {"wrong guid", "<TVantuBarcode guid=\"6B558607\">" + oneSet + "</TVantuBarcode>", version,
         "Incorect GUID"},
        {"no page", "<TVantuBarcode " + guid + "/>", invalid, prefix + "TPage Is Null"},
        {"no set", "<TVantuBarcode " + guid + "><TPage><TUnit/></TPage></TVantuBarcode>", invalid,
         prefix + "Control Is Null"},
        {"malformed", "<TVantuBarcode " + guid + "><TPage>", kReadFailed, QString()},
        {"non-numeric",
         "<TVantuBarcode " + guid +
             "><TPage><TUnit><TSet1><BarCode1 Left=\"abc\"/>"
             "</TSet1></TUnit></TPage></TVantuBarcode>",
         kReadFailed, "'abc'"},
    };
    for (const auto& row : rows) {
        const QString path = dir.filePath("refused.vlb");
        Write(path, row.xml.toUtf8());
        // A barcode is added before each open, so an empty element list afterwards shows that the
        // refused open discarded earlier work.
        w->Barcode_BTNClick();
        // Clearing the messages leaves only the message from this open to count.
        messages.Clear();
        EXPECT_FALSE(w->OpenDocumentFile(path)) << row.name;
        ASSERT_EQ(messages.tasks().size(), 1u) << row.name;
        const TaskMessage& m = messages.tasks()[0];
        EXPECT_EQ(m.instruction, kInstruction) << row.name;
        EXPECT_EQ(m.kind, MessageKind::Error) << row.name;
        EXPECT_EQ(m.content, row.content) << row.name;
        EXPECT_TRUE(m.details.startsWith(row.details) || m.details.contains(row.details))
            << row.name << ": " << m.details.toStdString();
        EXPECT_FALSE(m.details.isEmpty()) << row.name;
        EXPECT_TRUE(ElementNames().isEmpty()) << row.name;
        EXPECT_TRUE(Caption().startsWith(QStringLiteral("بارکد ساز وانتو - untitled"))) << row.name;
        // Even after a refusal, at least one set exists to receive new elements.
        EXPECT_GE(w->Thumbnails()->Count(), 1) << row.name << ": a set to keep new work in";
        EXPECT_TRUE(ActiveSetNode()) << row.name;
        // The window's zoom must still agree with the slider after the refusal.
        EXPECT_EQ(w->Zoom(), Get<QSlider>("Zoom_TB")->value()) << row.name;
    }
}

TEST_F(Files, FirstFormatFileOpensAsOneSetAndKeepsOldNames)
{
    const QString old = dir.filePath("old.vlb");
    // In the first format, elements sit directly under TUnit with no set. Logo1 has no name or
    // attributes and does not appear among the elements.
    Write(old, R"(<?xml version="1.0" encoding="utf-8"?>
<TVantuBarcode guid="6B558607-8524-49A3-9F99-C572860786D9"><TPage><TUnit BoxWidth="51" BoxHeight="34">
  <TLabel1 Name="TLabel1" Text="قدیمی"/><Logo1/><TBarcode7 Name="TBarcode7" Barcode="12345670" BarcodeSymbology="1"/>
</TUnit></TPage></TVantuBarcode>)");
    ASSERT_TRUE(w->OpenDocumentFile(old)) << ErrorsText().toStdString();
    ASSERT_EQ(Xml().setNodes().size(), 1u);
    const pugi::xml_node set = ActiveSetNode();
    // With no set in the file, a default title is given, and the count defaults to 1.
    EXPECT_EQ(document::Attribute(set, "Title"), QStringLiteral("تعریف نشده"));
    EXPECT_EQ(document::Attribute(set, "Count"), QStringLiteral("1"));
    EXPECT_EQ(ElementNames(), (QStringList{"TLabel1", "TBarcode7"}));

    // Shown again after another set, the elements with old names are still there.
    const QString oldSet = document::NodeName(set);
    // Switching to a new set and back rebuilds the elements from the XML. The old-format names
    // must survive that rebuild.
    w->NewSet_BTNClick();
    w->Image2Click(w->Thumbnails()->PictureOf(oldSet));
    EXPECT_EQ(ElementNames(), (QStringList{"TLabel1", "TBarcode7"}));
    QWidget* code = SurfaceElements(w->Designer_PNL())[1];
    ASSERT_EQ(designer::KindOf(code), document::ElementKind::Barcode);
    EXPECT_EQ(El(code).value, QStringLiteral("12345670"));
    // The XML set node still holds the element under its old node name.
    EXPECT_TRUE(Xml().setNode(oldSet).child("TBarcode7"));
}

TEST_F(Files, MissingAttributesTakeTheReadingDefaults)
{
    const QString path = dir.filePath("defaults.vlb");
    Write(path,
          QByteArray(kHeader) +
              R"(<TSet1 Title="x"><Label1 Name="Label1"/><BarCode2 Name="BarCode2"/></TSet1>)" +
              kFooter);
    ASSERT_TRUE(w->OpenDocumentFile(path));
    const QSize s = w->Designer_PNL()->size();
    const auto elements = SurfaceElements(w->Designer_PNL());
    ASSERT_EQ(elements.size(), 2);
    QWidget* text = elements[0];
    ASSERT_EQ(designer::KindOf(text), document::ElementKind::Text);
    // A text element with no geometry is placed at (5,5) with a third of the panel's width and
    // height.
    EXPECT_EQ(text->geometry(), QRect(5, 5, s.width() / 3, s.height() / 3));
    EXPECT_EQ(El(text).text, QStringLiteral("متن"));
    EXPECT_EQ(El(text).hAlignment, 1) << "right";
    EXPECT_EQ(El(text).vAlignment, 1) << "bottom";
    QWidget* code = elements[1];
    ASSERT_EQ(designer::KindOf(code), document::ElementKind::Barcode);
    // These are the symbology and value that a barcode with no attributes must read as.
    EXPECT_EQ(El(code).symbology, 4);
    EXPECT_EQ(El(code).value, QStringLiteral("9771210107001"));
    // A barcode with no geometry takes half of the panel rather than a third.
    EXPECT_EQ(code->geometry(), QRect(5, 5, s.width() / 2, s.height() / 2));
    // Count is absent from the set, and it reads as 1.
    EXPECT_EQ(document::Attribute(ActiveSetNode(), "Count"), QStringLiteral("1"));
}

TEST_F(Files, NamesThatWouldNotReadBackAreDrawnAnew)
{
    const QString path = dir.filePath("names.vlb");
    Write(path,
          QByteArray(kHeader) +
              R"(<TSet1><Image6 Name="Imega6"/><BarCode2 Name="Label2"/><Label3 Name="Label 3"/>)"
              R"(<Label4 Name="Label4"/></TSet1>)" +
              kFooter);
    ASSERT_TRUE(w->OpenDocumentFile(path)) << ErrorsText().toStdString();
    const QStringList names = ElementNames();
    ASSERT_EQ(names.size(), 4);
    EXPECT_TRUE(names[0].startsWith("Image") && names[0] != "Imega6") << names[0].toStdString();
    EXPECT_TRUE(names[1].startsWith("BarCode")) << names[1].toStdString();
    EXPECT_TRUE(names[2].startsWith("Label") && !names[2].contains(u' ')) << names[2].toStdString();
    EXPECT_EQ(names[3], "Label4");
    // Shown again, all four are still there.
    const QString set = w->ActiveSetName();
    w->NewSet_BTNClick();
    w->Image2Click(w->Thumbnails()->PictureOf(set));
    EXPECT_EQ(ElementNames(), names);
}

TEST_F(Files, MissingPictureOpensAsPlaceholderKeepingItsPath)
{
    const QString gone = dir.filePath("gone.png");
    const QString path = dir.filePath("missing.vlb");
    // The path is written into the file but no picture exists there.
    Write(path, ThreeSets(gone));
    ASSERT_TRUE(w->OpenDocumentFile(path)) << ErrorsText().toStdString();
    QWidget* image = SurfaceElements(w->Designer_PNL())[0];
    ASSERT_EQ(designer::KindOf(image), document::ElementKind::Picture);
    // The missing path is kept on the element, not cleared.
    EXPECT_EQ(El(image).src, gone) << "the user learns which file was meant";
    EXPECT_TRUE(render::PictureStore::Shared().Picture(El(image).src).isNull())
        << "the placeholder is shown";
    // grab paints the element, and only then is the tooltip read.
    image->grab();
    EXPECT_TRUE(image->toolTip().contains(gone)) << image->toolTip().toStdString();
    EXPECT_TRUE(image->toolTip().contains(QStringLiteral("file not found")))
        << image->toolTip().toStdString();
    w->StoreActiveSetForSaving();
    const QString saved = dir.filePath("saved.vlb");
    ASSERT_TRUE(w->WriteDocumentFile(saved));
    // Saving writes the missing path back unchanged.
    EXPECT_TRUE(Read(saved).contains(QStringLiteral("Src=\"%1\"").arg(gone).toUtf8()))
        << "the next save keeps the path";
}

TEST_F(Files, PictureDeletedWhileOpenKeepsItsPathAcrossSetSwitches)
{
    ASSERT_TRUE(w->OpenDocumentFile(source));
    const QString logoSet = w->ActiveSetName();
    // The file disappears only after opening, so the picture was loaded once.
    ASSERT_TRUE(QFile::remove(picture));
    w->NewSet_BTNClick();
    // Coming back to the set rebuilds the element without its file. The path must stay both on the
    // element and in the XML node.
    w->Image2Click(w->Thumbnails()->PictureOf(logoSet));
    QWidget* image = SurfaceElements(w->Designer_PNL())[0];
    ASSERT_EQ(designer::KindOf(image), document::ElementKind::Picture);
    EXPECT_TRUE(render::PictureStore::Shared().Picture(El(image).src).isNull())
        << "the placeholder is shown";
    EXPECT_EQ(El(image).src, picture);
    EXPECT_EQ(document::Attribute(ActiveSetNode().child("Image4"), "Src"), picture);
}

TEST_F(Files, SaveCommandAsksForANameEveryTime)
{
    // A fresh window has no change, so Save does nothing and opens no dialog.
    w->Save_BTNClick();
    EXPECT_TRUE(dialogs.fileCalls().empty()) << "nothing changed: Save is disabled";

    w->Barcode_BTNClick();
    dialogs.QueueCancel();
    w->Save_BTNClick();
    ASSERT_EQ(dialogs.fileCalls().size(), 1u);
    const FileDialogRequest& r = dialogs.fileCalls()[0].request;
    EXPECT_EQ(dialogs.fileCalls()[0].kind, ScriptedDialogPresenter::Kind::Save);
    EXPECT_EQ(r.title, QStringLiteral("Vantu Barcode File"));
    EXPECT_EQ(r.filter, QStringLiteral("Vantu Barcode File|*.vlb"));
    EXPECT_EQ(r.defaultExtension, QStringLiteral(".vlb"));
    EXPECT_EQ(r.fileName, QStringLiteral("untitled"));
    // The trailing asterisk marks unsaved changes. It stays after a cancelled dialog.
    EXPECT_TRUE(Caption().endsWith(u'*')) << "cancelled: still unsaved";

    const QString path = dir.filePath("labels.vlb");
    dialogs.QueueFileName(path);
    w->Save_BTNClick();
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(Caption(), QStringLiteral("بارکد ساز وانتو - labels"));
    // After a successful save, Save is disabled, one success flash is shown and no element is
    // current.
    EXPECT_FALSE(Get<QToolButton>("Save_BTN")->isEnabled());
    ASSERT_EQ(messages.flashes().size(), 1u);
    EXPECT_EQ(messages.flashes()[0].text, QStringLiteral("فایل با موفقیت ایجاد گردید."));
    EXPECT_EQ(w->CurrentControl(), nullptr);

    // Another change asks again, with the document's name.
    w->Text_BTNClick();
    dialogs.QueueCancel();
    w->Save_BTNClick();
    // Call 0 was cancelled and call 1 saved, so call 2 is the new request. It offers the
    // document's name instead of "untitled".
    ASSERT_EQ(dialogs.fileCalls().size(), 3u);
    EXPECT_EQ(dialogs.fileCalls()[2].request.fileName, QStringLiteral("labels"));
}

TEST_F(Files, OpenCommandAsksAboutChangesThenForAFile)
{
    w->Barcode_BTNClick();
    // Cancel on the unsaved-changes question stops before the file dialog. The next try answers
    // No, which opens the dialog without saving.
    messages.AnswerWith(ModalResult::Cancel);
    w->Open_BTNClick();
    EXPECT_TRUE(dialogs.fileCalls().empty());

    messages.AnswerWith(ModalResult::No);
    dialogs.QueueFileName(source);
    w->Open_BTNClick();
    ASSERT_EQ(dialogs.fileCalls().size(), 1u);
    EXPECT_EQ(dialogs.fileCalls()[0].kind, ScriptedDialogPresenter::Kind::Open);
    EXPECT_EQ(dialogs.fileCalls()[0].request.title, QStringLiteral("Vantu Barcode File"));
    EXPECT_EQ(dialogs.fileCalls()[0].request.filter, QStringLiteral("Vantu Barcode File|*.vlb"));
    EXPECT_EQ(Caption(), QStringLiteral("بارکد ساز وانتو - source"));
    EXPECT_EQ(Xml().setNodes().size(), 3u);
    // The shown set is the last one, with two elements, so the object list has two top-level
    // items.
    EXPECT_EQ(w->Object_LV()->topLevelItemCount(), 2);
}

TEST_F(Files, CommandLineDocumentOpensAtTheFirstShow)
{
    // The window built by SetUp is destroyed, and a new one gets the document before it is first
    // shown.
    w.reset();
    Build(false);
    w->SetCommandLineDocument(source);
    w->show();
    // Processing events lets the work queued by the first show run, which is where the
    // command-line document opens.
    QApplication::processEvents();
    EXPECT_TRUE(w->CommandLineDocumentOpened());
    EXPECT_EQ(Xml().setNodes().size(), 3u);
    EXPECT_EQ(Caption(), QStringLiteral("بارکد ساز وانتو - source"));
    EXPECT_TRUE(messages.tasks().empty()) << ErrorsText().toStdString();
}

TEST_F(Files, DroppedFileOpensForReal)
{
    // A dropped file is opened and not just accepted: the sets and the caption change.
    w->DropFiles({source});
    EXPECT_EQ(Xml().setNodes().size(), 3u);
    EXPECT_EQ(Caption(), QStringLiteral("بارکد ساز وانتو - source"));
}

// A save that fails leaves the file on disk and the document's unsaved state as they were.
class FailedSave : public Files {
protected:
    void SetUp() override
    {
        Files::SetUp();
        // Saving once gives old.vlb known content. The barcode added afterwards leaves an unsaved
        // change for the failing save to keep.
        ASSERT_TRUE(Convert(source, oldFile));
        before = Read(oldFile);
        w->Barcode_BTNClick();
        ASSERT_TRUE(Caption().endsWith(u'*'));
        // Clearing the messages leaves only the failing save's messages to count.
        messages.Clear();
    }

    void ExpectNothingLost(const char* how)
    {
        ASSERT_EQ(messages.tasks().size(), 1u) << how;
        EXPECT_EQ(messages.tasks()[0].content, kSaveFailed) << how;
        EXPECT_FALSE(messages.tasks()[0].details.isEmpty()) << how;
        EXPECT_TRUE(messages.flashes().empty()) << how;
        EXPECT_EQ(Read(oldFile), before) << how;
        EXPECT_EQ(Caption(), QStringLiteral("بارکد ساز وانتو - old*")) << how;
        EXPECT_TRUE(Get<QToolButton>("Save_BTN")->isEnabled()) << how;
        // A leftover file whose name contains "old", such as a temporary copy beside the target,
        // would appear in this list.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).filter(QStringLiteral("old")),
                  QStringList{"old.vlb"})
            << how << ": no temporary file left";
    }

    // dir belongs to the Files base class and is built before this member, so filePath works here.
    QString oldFile = dir.filePath("old.vlb");
    QByteArray before;
};

TEST_F(FailedSave, IntoAFolderThatCannotBeWritten)
{
    // Root writes into read-only folders; no one writes into /proc.
    QString target = QStringLiteral("/proc/vantu-labels.vlb");
    QTemporaryDir locked;
    if (geteuid() != 0) {
        target = locked.filePath("labels.vlb");
        // Dropping the owner's write permission makes creating a file in the folder fail for a
        // user who is not root.
        QFile::setPermissions(locked.path(), QFile::ReadOwner | QFile::ExeOwner);
    }
    EXPECT_FALSE(w->WriteDocumentFile(target));
    // Write permission is restored so that QTemporaryDir can remove the folder afterwards.
    QFile::setPermissions(locked.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ExpectNothingLost("read-only folder");
}

TEST_F(FailedSave, WriteBreaksOffOverTheOldFile)
{
    // The disk fills up halfway through the new file.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // The default action of SIGXFSZ ends the process. With it ignored, a write past the limit
    // fails with an error instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // The limit is 64 bytes, which is reached partway through the header, so the write breaks off.
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The target is the old file itself, so ExpectNothingLost shows that the old content survived
    // the broken write.
    const bool written = w->WriteDocumentFile(oldFile);
    // The limit and the handler are restored before any assertion, so the rest of the run writes
    // normally.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(written);
    ExpectNothingLost("file size limit");
}

} // namespace
} // namespace vantu::app::testing
