/*
 * Checks the label-file reader end to end. Raw bytes go through ParseDocumentData into a pugixml
 * tree, and ReadDocumentTree then walks that tree. It either returns a refusal or reports each
 * page, unit, set and element to a sink. Read ties the two steps together and collects the sink's
 * calls, so most tests compare a list of recorded lines or the refusal's two texts. Root and
 * WithGuid build the root element around a given body. Parse failures and number conversion
 * failures are thrown rather than returned, so those tests catch the exceptions.
 */
#include "document/DocumentFile.h"
#include "document/TextValues.h"
#include "document_test_printers.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vantu::document {
namespace {

// Must match the root's guid attribute exactly; the refusal table shows that a lower-case copy of
// it is refused.
const char* const kGuid = "6B558607-8524-49A3-9F99-C572860786D9";

// Writes down every call of the reader, one line each.
class RecordingSink final : public DocumentFileSink {
public:
    // One line per sink call, in call order, so a test can compare the whole sequence of reads in
    // one comparison.
    QStringList calls;
    void ReadPage(const FilePage& p) override
    {
        // Margins are formatted left, right, top, bottom, so a page with LeftMargin 1, TopMargin
        // 2, RightMargin 3 and BottomMargin 4 records margins=1,3,2,4.
        calls << QStringLiteral("page zoom=%1 type=%2 h=%3 w=%4 margins=%5,%6,%7,%8")
                     .arg(p.zoom)
                     .arg(p.type)
                     .arg(p.height, p.width, p.leftMargin, p.rightMargin, p.topMargin,
                          p.bottomMargin);
    }
    void ReadUnit(const FileUnit& u) override
    {
        // Records columns x rows, then the row gap (Top) and column gap (Left), then the box size
        // and the border flag.
        calls << QStringLiteral("unit %1x%2 gaps=%3,%4 box=%5x%6 border=%7")
                     .arg(u.col, u.row, u.top, u.left, u.boxWidth, u.boxHeight)
                     .arg(u.printBorder);
    }
    // In every expected list this line comes once, before the first "new set".
    void BeginSets() override { calls << QStringLiteral("zoom 2"); }
    void BeginSet() override { calls << QStringLiteral("new set"); }
    void SetTitleAndCount(const QString& title, const QString& count) override
    {
        calls << QStringLiteral("title %1 count %2").arg(title, count);
    }
    void ReadElement(ElementKind kind, pugi::xml_node node) override
    {
        // The kind is recorded as its integer; the expected lists pair 1 with barcode names, 2
        // with label names and 3 with image names.
        calls << QStringLiteral("element %1 %2").arg(int(kind)).arg(NodeName(node));
    }
    // Each "new set" in an expected list is closed by one "store".
    void EndSet() override { calls << QStringLiteral("store"); }
};

// Result of one read: an empty refusal means the reader accepted the tree, and calls then hold
// everything it reported.
struct Outcome {
    std::optional<FileRefusal> refusal;
    QStringList calls;
};

// Exceptions from parsing or from number conversion are not caught here, which is what the
// throwing tests rely on.
Outcome Read(const QByteArray& xml)
{
    pugi::xml_document parsed;
    ParseDocumentData(xml, parsed);
    RecordingSink sink;
    Outcome out;
    // The refusal is the reader's return value; the recorded calls are copied out only after it
    // returns.
    out.refusal = ReadDocumentTree(parsed, sink);
    out.calls = sink.calls;
    return out;
}

QByteArray Root(const char* attributes, const char* inner)
{
    // The attributes text is pasted in as given, so callers supply their own quoting and may leave
    // out guid or ver entirely.
    return QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TVantuBarcode ") + attributes +
           ">" + inner + "</TVantuBarcode>";
}

QByteArray WithGuid(const char* ver, const char* inner)
{
    QByteArray attributes = QByteArray("guid=\"") + kGuid + "\"";
    // A null ver leaves the attribute out; otherwise ver comes before guid, so WithGuid("3.7",
    // body) writes ver="3.7" and then the guid.
    if (ver)
        attributes = QByteArray("ver=\"") + ver + "\" " + attributes;
    return Root(attributes.constData(), inner);
}

// One page with one unit holding one titled set and no elements, the smallest body the reader
// accepts.
const char* const kOneSet = "<TPage><TUnit><TSet5 Title='a' Count='3'/></TUnit></TPage>";

TEST(DocumentFileChecksTest, RefusalsInTheirOrder)
{
    const QString invalid = QStringLiteral("فایل انتخابی معتبر نیست");
    const QString version = QStringLiteral("نگارش فایل با این برنامه سازگاری ندارد");
    const QString prefix = QStringLiteral("خطایی در خواندن فایل رخ داده است - ");
    // Rows run in the order the checks fail, from an unreadable start through version, guid, page,
    // unit and first child. "version before guid" has no guid at all yet is refused for its
    // version, so the version is checked first. "text is no child" shows text nodes are passed
    // over: the unit is still found, but it counts as having no control.
    const struct {
        const char* name;
        QByteArray xml;
        QString content;
        QString details;
    } rows[] = {
        {"empty file", "", invalid, prefix + "FirstRead Null"},
        {"blank file", "  \r\n ", invalid, prefix + "FirstRead Null"},
        {"declaration only", "<?xml version=\"1.0\"?>", invalid, prefix + "TVantuBarcode Is Null"},
        {"later version", WithGuid("3.7", kOneSet), version,
         QStringLiteral("نگارش فایل انتخابی : 3.7")},
        {"version before guid", Root("ver='4'", kOneSet), version,
         QStringLiteral("نگارش فایل انتخابی : 4")},
        {"missing guid", Root("ver='3.61.2'", kOneSet), version, "Incorect GUID"},
        {"guid in lower case", Root("guid='6b558607-8524-49a3-9f99-c572860786d9'", kOneSet),
         version, "Incorect GUID"},
        {"root without children", WithGuid("3.61.2", ""), invalid, prefix + "TPage Is Null"},
        {"page without children", WithGuid("3.61.2", "<TPage/>"), invalid,
         prefix + "TUnit Is Null"},
        {"text is no child", WithGuid("3.61.2", "<TPage>x<TUnit>y</TUnit></TPage>"), invalid,
         prefix + "Control Is Null"},
    };
    for (const auto& row : rows) {
        const Outcome out = Read(row.xml);
        // ASSERT stops at an accepted row, because the next two lines dereference the refusal.
        ASSERT_TRUE(out.refusal) << row.name;
        EXPECT_EQ(out.refusal->content, row.content) << row.name;
        EXPECT_EQ(out.refusal->details, row.details) << row.name;
    }
}

TEST(DocumentFileChecksTest, VersionsCompareCharacterByCharacter)
{
    // Versions compare as text against the current "3.61.2", so "10.0" passes ('1' < '3') and
    // "3.61.10" passes ('1' < '2' at the fifth character). "3.7" ('7' > '6') and "3.61.3" are
    // refused, and a file without ver is accepted.
    const struct {
        const char* ver;
        bool refused;
    } rows[] = {{"3.7", true},      {"10.0", false},  {"3.61.2", false},
                {"3.61.10", false}, {"3.61.3", true}, {nullptr, false}};
    for (const auto& row : rows) {
        const Outcome out = Read(WithGuid(row.ver, kOneSet));
        EXPECT_EQ(bool(out.refusal), row.refused) << (row.ver ? row.ver : "no ver");
    }
}

TEST(DocumentFileReadTest, SetsAndElementsInFileOrder)
{
    // The unit's SetCount of 99 shows up in no call. The comment node and Logo1 are skipped, while
    // the old TBarcode7 prefix still counts as a barcode when a file is opened. TSet3 has neither
    // Title nor Count, so it reports the default title and count 1.
    const Outcome out = Read(WithGuid("3.61.2", R"(
        <TPage Zoom="1" Type="6" Width="100" Height="150.5" LeftMargin="1" TopMargin="2" RightMargin="3" BottomMargin="4">
          <TUnit Col="3" Row="7" Top="0" Left="2" BoxWidth="40" BoxHeight="25" PrintBorder="1" SetCount="99">
            <TSet12 Title="قیمت" Count="10">
              <BarCode1 Name="BarCode1"/><Logo1/><TBarcode7/><Label2/>
            </TSet12>
            <!-- a comment -->
            <TSet3><Image4/></TSet3>
          </TUnit>
        </TPage>)"));
    // The streamed details are built only when the assertion fails, which is exactly when there is
    // a refusal to dereference.
    ASSERT_FALSE(out.refusal) << out.refusal->details.toStdString();
    EXPECT_EQ(out.calls, (QStringList{
                             "page zoom=1 type=6 h=150.5 w=100 margins=1,3,2,4",
                             "unit 3x7 gaps=0,2 box=40x25 border=1",
                             "zoom 2",
                             "new set",
                             "title قیمت count 10",
                             "element 1 BarCode1",
                             "element 1 TBarcode7",
                             "element 2 Label2",
                             "store",
                             "new set",
                             "title تعریف نشده count 1",
                             "element 3 Image4",
                             "store",
                         }));
}

TEST(DocumentFileReadTest, MissingPageAttributesTakeTheirDefaults)
{
    // A missing ver is accepted, and with every page and unit attribute missing the two first
    // calls show the defaults. These are zoom 1, type 0, 210 by 297, margins 5, a 2 by 2 grid with
    // gaps 5, a 1 by 1 box and no border.
    const Outcome out = Read(WithGuid(nullptr, "<TPage><TUnit><TSet1/></TUnit></TPage>"));
    ASSERT_FALSE(out.refusal);
    EXPECT_EQ(out.calls.mid(0, 2), (QStringList{"page zoom=1 type=0 h=297 w=210 margins=5,5,5,5",
                                                "unit 2x2 gaps=5,5 box=1x1 border=0"}));
}

TEST(DocumentFileReadTest, FirstFormatLabelUnderTheGrid)
{
    // With no ver, elements placed straight under TUnit with no set around them come back as one
    // set. It holds them in file order with the default title and count 1, and Logo1 is dropped.
    const Outcome out = Read(
        WithGuid(nullptr, "<TPage><TUnit><TLabel1/><TImage2/><Logo1/><BarCode3/></TUnit></TPage>"));
    ASSERT_FALSE(out.refusal);
    EXPECT_EQ(out.calls.mid(2),
              (QStringList{"zoom 2", "new set", "title تعریف نشده count 1", "element 2 TLabel1",
                           "element 3 TImage2", "element 1 BarCode3", "store"}));

    // Another version with elements under the grid keeps the new set's own title.
    const Outcome later = Read(WithGuid("2.0", "<TPage><TUnit><Label1/></TUnit></TPage>"));
    // "2.0" compares below the current version character by character, so it is accepted; its set
    // reports no title line.
    ASSERT_FALSE(later.refusal);
    EXPECT_EQ(later.calls.mid(2), (QStringList{"zoom 2", "new set", "element 2 Label1", "store"}));
}

TEST(DocumentFileReadTest, NumbersThatDoNotConvertStopTheReading)
{
    const struct {
        const char* inner;
        const char* quoted;
    } rows[] = {
        {"<TPage Zoom='two'><TUnit><TSet1/></TUnit></TPage>", "'two'"},
        {"<TPage Height='tall'><TUnit><TSet1/></TUnit></TPage>", "'tall'"},
        {"<TPage><TUnit Col='2.5'><TSet1/></TUnit></TPage>", "'2.5'"},
        {"<TPage><TUnit BoxWidth='nan'><TSet1/></TUnit></TPage>", "'nan'"},
        {"<TPage><TUnit BoxHeight='100000'><TSet1/></TUnit></TPage>", "'100000'"},
        {"<TPage><TUnit PrintBorder='maybe'><TSet1/></TUnit></TPage>", "'maybe'"},
        {"<TPage><TUnit><TSet1 Count='many'/></TUnit></TPage>", "'many'"},
    };
    // Each row breaks one number on the page, unit or set, for instance '2.5' where a whole column
    // count is needed. The read must end in a ConversionError whose message quotes the bad text.
    // Only ConversionError is caught, so any other exception fails the test.
    for (const auto& row : rows) {
        try {
            Read(WithGuid("3.61.2", row.inner));
            // Reached only if the read returned normally.
            ADD_FAILURE() << row.inner << ": read without error";
        } catch (const ConversionError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(row.quoted))) << row.inner;
        }
    }
}

TEST(DocumentFileParseTest, ByteOrderMarkMakesNoDifference)
{
    const QByteArray xml =
        WithGuid("3.61.2", "<TPage><TUnit><TSet1 Title='عنوان'/></TUnit></TPage>");
    const Outcome plain = Read(xml);
    // The three leading bytes are the UTF-8 byte order mark; with or without it the reader must
    // report identical calls, including the non-Latin title.
    const Outcome marked = Read(QByteArray("\xEF\xBB\xBF") + xml);
    ASSERT_FALSE(plain.refusal);
    ASSERT_FALSE(marked.refusal);
    EXPECT_EQ(plain.calls, marked.calls);
}

TEST(DocumentFileParseTest, MalformedFilesRaiseWithTheReason)
{
    // An unclosed tag, mismatched tags, a cut-off start tag and garbage after a byte order mark
    // each fail to parse, and the error text must mention an offset into the data.
    for (const char* xml : {"<TVantuBarcode><TPage></TVantuBarcode>", "<a></b>",
                            "<TVantuBarcode guid='x'", "\xEF\xBB\xBF<<<"}) {
        pugi::xml_document parsed;
        try {
            ParseDocumentData(QByteArray(xml), parsed);
            ADD_FAILURE() << xml << ": parsed";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("offset"), std::string::npos) << xml;
        }
    }
    QTemporaryDir dir;
    pugi::xml_document parsed;
    // The file was never created inside the fresh temporary folder, and reading it throws
    // std::runtime_error as well.
    EXPECT_THROW(ParseDocumentFile(dir.filePath("missing.vlb"), parsed), std::runtime_error);
}

} // namespace
} // namespace vantu::document
