// The check of typed barcode values: length before characters, the first refused character,
// the exact message of every refusal.
#include "designer/BarcodeValueCheck.h"
#include "designer/Enum_Types_UNT.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vantu::designer;

namespace {

// The expected refusal texts are compared character for character, spacing included; kDigits,
// unlike the others, has two spaces after the colon and one at the end.
const QString kEmpty = QStringLiteral("لطفا مقدار بارکد را مشخص نمایید.");
const QString kInvalid = QStringLiteral("مقدار بارکد معتبر نیست.");
const QString kDigits = QStringLiteral("کاراکترهای مجاز عبارتنداز :  [0-9] ");
const QString kCode39 = QStringLiteral("کاراکترهای مجاز عبارتنداز : [A-Z] [0-9] {$ / + %}");
const QString kCode93 = QStringLiteral("کاراکترهای مجاز عبارتنداز : [A-Z] [0-9] {- . $ / + %}");
const QString kCodabar =
    QStringLiteral("کاراکترهای مجاز عبارتنداز : [0-9] {-$:/.+* abcdetn ABCDETN}");
const QString kMatrix = QStringLiteral("کاراکترهای مجاز عبارتنداز : [A-Z] [0-9] {$ / + - * . %}");
const QString kEan8Length = QStringLiteral("تعداد ارقام بارکد باید 7 یا 8 عدد باشد");
const QString kEan13Length = QStringLiteral("تعداد ارقام بارکد باید 12 یا 13 عدد باشد");
const QString kItfLength = QStringLiteral("تعداد ارقام بارکد باید 14 عدد باشد");
// Persian digits one to four.
const QString kPersianDigits = QStringLiteral("۱۲۳۴");

// One typed value and its verdict: the symbology index, whether it is accepted, and for a refusal
// its content and details, both left empty for an accepted value.
struct Row {
    const char* what;
    int index;
    QString value;
    bool accepted;
    QString content; // of the refusal
    QString details;
};

// Built once in a function-local static and shared by the two tests below, so both walk the very
// same cases.
const std::vector<Row>& Rows()
{
    // The cases fix the order of checks: an empty value is refused first and with no details, even
    // at an index no symbology has; then the length, so "12A" for EAN8 gets the length message;
    // then the characters, where only ASCII 0 to 9 count as digits, so seven Persian digits pass
    // the EAN8 length yet are refused. Indices outside the list, like Code128 at 0, take any
    // non-empty text.
    static const std::vector<Row> rows = {
        {"Code128 any text", 0, QStringLiteral("a b:é~"), true, {}, {}},
        {"Code128 empty", 0, QString(), false, kEmpty, {}},
        {"index outside the list, any text", 16, QStringLiteral("x y"), true, {}, {}},
        {"index -1, any text", -1, QStringLiteral("x"), true, {}, {}},
        {"index outside the list, empty", 20, QString(), false, kEmpty, {}},
        {"Code39 letters digits and signs", 1, QStringLiteral("ABC$%+/129"), true, {}, {}},
        {"Code39 lower case", 1, QStringLiteral("ABc"), false, kInvalid, kCode39},
        {"Code39 hyphen", 1, QStringLiteral("AB-1"), false, kInvalid, kCode39},
        {"Code39 space", 1, QStringLiteral("AB 1"), false, kInvalid, kCode39},
        {"Code39 dot", 1, QStringLiteral("AB.1"), false, kInvalid, kCode39},
        {"Code39 empty", 1, QString(), false, kEmpty, {}},
        {"Code93 hyphen and dot", 2, QStringLiteral("AB-1.2$%+/"), true, {}, {}},
        {"Code93 lower case", 2, QStringLiteral("abc"), false, kInvalid, kCode93},
        {"Code93 star", 2, QStringLiteral("A*B"), false, kInvalid, kCode93},
        {"EAN8 seven digits", 3, QStringLiteral("1234567"), true, {}, {}},
        {"EAN8 eight digits", 3, QStringLiteral("12345670"), true, {}, {}},
        {"EAN8 five digits", 3, QStringLiteral("12345"), false, kEan8Length, {}},
        {"EAN8 nine digits", 3, QStringLiteral("123456789"), false, kEan8Length, {}},
        {"EAN8 letter", 3, QStringLiteral("123456A"), false, kInvalid, kDigits},
        {"EAN8 short with a letter: length first",
         3,
         QStringLiteral("12A"),
         false,
         kEan8Length,
         {}},
        {"EAN8 Persian digits", 3, kPersianDigits + kPersianDigits.left(3), false, kInvalid,
         kDigits},
        {"EAN13 twelve digits", 4, QStringLiteral("123456789043"), true, {}, {}},
        {"EAN13 thirteen digits", 4, QStringLiteral("9771210107001"), true, {}, {}},
        {"EAN13 eleven digits", 4, QStringLiteral("12345678904"), false, kEan13Length, {}},
        {"EAN13 fourteen digits", 4, QStringLiteral("12345678904312"), false, kEan13Length, {}},
        {"EAN13 twelve with a letter", 4, QStringLiteral("12345678904X"), false, kInvalid, kDigits},
        {"EAN13 Persian digits", 4, kPersianDigits + kPersianDigits + kPersianDigits, false,
         kInvalid, kDigits},
        {"Codabar sample", 5, QStringLiteral("A0123+-$/:68A"), true, {}, {}},
        {"Codabar every listed letter", 5, QStringLiteral("abcdentABCDENT*."), true, {}, {}},
        {"Codabar letter F", 5, QStringLiteral("A12F"), false, kInvalid, kCodabar},
        {"Codabar lower f", 5, QStringLiteral("a12f"), false, kInvalid, kCodabar},
        {"Codabar space", 5, QStringLiteral("A1 2A"), false, kInvalid, kCodabar},
        {"QR Code lower case and signs",
         6,
         QStringLiteral("Vantu-Barcode.Maker/1$%*+"),
         true,
         {},
         {}},
        {"QR Code space", 6, QStringLiteral("Vantu Barcode"), false, kInvalid, kMatrix},
        {"QR Code colon", 6, QStringLiteral("https://x"), false, kInvalid, kMatrix},
        {"Data Matrix lower case", 7, QStringLiteral("abcXYZ09"), true, {}, {}},
        {"Data Matrix colon", 7, QStringLiteral("a:b"), false, kInvalid, kMatrix},
        {"ITF fourteen digits", 8, QStringLiteral("09771210107001"), true, {}, {}},
        {"ITF thirteen digits", 8, QStringLiteral("0977121010700"), false, kItfLength, {}},
        {"ITF fifteen digits", 8, QStringLiteral("097712101070012"), false, kItfLength, {}},
        {"ITF fourteen with a letter", 8, QStringLiteral("0977121010700A"), false, kInvalid,
         kDigits},
        {"ITF Persian digits", 8,
         kPersianDigits + kPersianDigits + kPersianDigits + kPersianDigits.left(2), false, kInvalid,
         kDigits},
        {"ITF empty", 8, QString(), false, kEmpty, {}},
    };
    return rows;
}

// ASSERT ends the test at the first row whose verdict differs, since the message checks after it
// would read a refusal that is not there.
TEST(BarcodeValueCheck, EveryRuleWithItsMessage)
{
    for (const Row& r : Rows()) {
        // The result is an empty optional on acceptance and a refusal with content and details
        // otherwise.
        const auto refusal = CheckBarcodeValue(r.value, r.index);
        ASSERT_EQ(!refusal.has_value(), r.accepted) << r.what;
        if (!refusal)
            continue;
        EXPECT_EQ(refusal->Content, r.content) << r.what;
        EXPECT_EQ(refusal->Details, r.details) << r.what;
    }
}

// ValidateBarcodeValue calls the callback exactly once on refusal, with a fixed instruction text
// and the same content and details CheckBarcodeValue gives, never on acceptance, and returns the
// verdict.
TEST(BarcodeValueCheck, ValidateReportsOneMessageOnlyOnRefusal)
{
    for (const Row& r : Rows()) {
        // Reset for each row, so each row counts only its own calls.
        int calls = 0;
        QString instruction, content, details;
        const bool accepted = ValidateBarcodeValue(
            r.value, r.index, [&](const QString& i, const QString& c, const QString& d) {
                ++calls;
                instruction = i;
                content = c;
                details = d;
            });
        EXPECT_EQ(accepted, r.accepted) << r.what;
        EXPECT_EQ(calls, r.accepted ? 0 : 1) << r.what;
        if (!r.accepted) {
            EXPECT_EQ(instruction, QStringLiteral("اعتبارسنجی")) << r.what;
            EXPECT_EQ(content, r.content) << r.what;
            EXPECT_EQ(details, r.details) << r.what;
        }
    }
}

// The value a switch of symbology puts in must be one the user could have typed: a sample the
// rules refuse leaves the element with a value its own inspector will not take back.
TEST(BarcodeValueCheck, EverySymbologySampleIsAccepted)
{
    // Row i of the symbology list is the symbology the checker knows by index i, so each sample is
    // checked under its own rules.
    const auto& rows = SymbologyRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(CheckBarcodeValue(rows[i].Sample, int(i)), std::nullopt)
            << rows[i].Caption.toStdString() << ": " << rows[i].Sample.toStdString();
    }
}

} // namespace

namespace {

// The symbologies after the first nine, and QR Code and Data Matrix as GS1 symbols: the
// character and length rules, then the engine's (check digits, GS1 identifiers, capacity),
// each refusal in its Persian words.
struct AddedRow {
    const char* what;
    int index;
    QString value;
    // Whether the value is checked as a GS1 symbol; only the QR Code and Data Matrix rows here set
    // it.
    bool gs1;
    QString content; // empty: accepted
    QString details;
};

// Indices 9 to 15 follow the first nine; a wrong check digit is refused with details naming the
// right one. For UPC-A 03600029145 the digits in odd places sum to 14, times 3 is 42, the others
// sum to 16, and (10 − 58 mod 10) mod 10 = 2. An ISBN may carry hyphens, and GS1 values must start
// with a bracketed identifier; an unknown identifier, 21 characters under (10) and letters in a
// GTIN are refused.
TEST(BarcodeValueCheck, AddedSymbologiesAndGS1)
{
    // Shared by the UPC-A, ISBN and SSCC-18 rows, whose details then give the expected digit.
    const QString checkDigit = QStringLiteral("رقم کنترل بارکد درست نیست.");
    // Details of both GS1 refusals that concern identifier (01).
    const QString gtin = QStringLiteral("شناسه کاربردی (01)");
    const AddedRow rows[] = {
        {"UPC-A eleven digits", 9, QStringLiteral("03600029145"), false, {}, {}},
        {"UPC-A wrong check digit", 9, QStringLiteral("036000291453"), false, checkDigit,
         QStringLiteral("رقم کنترل باید 2 باشد.")},
        {"UPC-A too short",
         9,
         QStringLiteral("0360002914"),
         false,
         QStringLiteral("تعداد ارقام بارکد باید 11 یا 12 عدد باشد"),
         {}},
        {"UPC-A letter", 9, QStringLiteral("0360002914A"), false, kInvalid, kDigits},
        {"UPC-E six digits", 10, QStringLiteral("425261"), false, {}, {}},
        {"UPC-E number system 1",
         10,
         QStringLiteral("1425261"),
         false,
         QStringLiteral("بارکد UPC-E باید با رقم 0 آغاز شود."),
         {}},
        {"ISBN with hyphens", 11, QStringLiteral("978-0-306-40615-7"), false, {}, {}},
        {"ISBN prefix",
         11,
         QStringLiteral("9770306406157"),
         false,
         QStringLiteral("شابک باید با 978 یا 979 آغاز شود."),
         {}},
        {"ISBN wrong check digit", 11, QStringLiteral("9780306406158"), false, checkDigit,
         QStringLiteral("رقم کنترل باید 7 باشد.")},
        {"GS1-128", 12, QStringLiteral("(01)09501101530003(17)251231(10)AB12"), false, {}, {}},
        {"GS1-128 wrong check digit", 12, QStringLiteral("(01)09501101530004"), false,
         QStringLiteral("رقم کنترل شناسه GS1 درست نیست."), gtin},
        {"GS1-128 unknown identifier", 12, QStringLiteral("(23)12"), false,
         QStringLiteral("شناسه کاربردی GS1 شناخته نشد."), QStringLiteral("شناسه کاربردی (23)")},
        {"GS1-128 field too long", 12, QStringLiteral("(10)ABCDEFGHIJKLMNOPQRSTU"), false,
         QStringLiteral("طول مقدار شناسه GS1 معتبر نیست."), QStringLiteral("شناسه کاربردی (10)")},
        {"GS1-128 letters in a GTIN", 12, QStringLiteral("(01)0950110153000X"), false,
         QStringLiteral("مقدار این شناسه GS1 باید عدد باشد."), gtin},
        {"GS1-128 without brackets",
         12,
         QStringLiteral("0109501101530003"),
         false,
         QStringLiteral("مقدار GS1 باید با شناسه کاربردی در پرانتز آغاز شود، مانند (01)."),
         {}},
        {"SSCC-18 wrong check digit", 13, QStringLiteral("106141411234567890"), false, checkDigit,
         QStringLiteral("رقم کنترل باید 7 باشد.")},
        {"PDF417 Persian text", 14, QStringLiteral("فاکتور ۱۴۰۵"), false, {}, {}},
        {"PDF417 too long",
         14,
         QString(2000, QChar(0x06F1)),
         false,
         QStringLiteral("مقدار بارکد برای این نوع بارکد بیش از اندازه طولانی است."),
         {}},
        {"Aztec too long",
         15,
         QString(2000, QChar(0x06F1)),
         false,
         QStringLiteral("مقدار بارکد برای این نوع بارکد بیش از اندازه طولانی است."),
         {}},
        {"GS1 QR Code", 6, QStringLiteral("(01)09501101530003(10)AB12"), true, {}, {}},
        {"GS1 Data Matrix wrong check digit", 7, QStringLiteral("(01)09501101530004"), true,
         QStringLiteral("رقم کنترل شناسه GS1 درست نیست."), gtin},
        // Without GS1 the brackets are characters the first rules refuse.
        {"QR Code brackets", 6, QStringLiteral("(01)09501101530003"), false, kInvalid, kMatrix},
    };
    for (const AddedRow& r : rows) {
        const auto refusal = CheckBarcodeValue(r.value, r.index, r.gs1);
        // An empty expected content marks a row whose value must be accepted.
        ASSERT_EQ(refusal.has_value(), !r.content.isEmpty()) << r.what;
        if (!refusal)
            continue;
        EXPECT_EQ(refusal->Content, r.content) << r.what;
        EXPECT_EQ(refusal->Details, r.details) << r.what;
    }
}

} // namespace
