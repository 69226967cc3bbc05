/*
 * Checks the colour value conversions: the table of 52 named colours, writing a value as its name
 * or as "$" with eight hex digits, reading names in any case and decimal or hex integers, refusing
 * any other text by ConversionError or an empty optional, and turning values into QColor and back.
 * Writing and reading depend on each other, since every written string must read back to the same
 * value.
 */
#include "document/ColorText.h"
#include "document/TextValues.h"
#include "document_test_printers.h"

#include <QSet>
#include <gtest/gtest.h>

namespace vantu::document {
namespace {

// Lets rows give colours as unsigned 32-bit hex patterns; the same bits also read as a signed
// number, so 0xFF000005 equals −16777211 and 0x80000000 equals INT32_MIN.
constexpr ColorValue V(std::uint32_t bits)
{
    return static_cast<ColorValue>(bits);
}

// Names are compared lower-cased, so no two differ only in case, which matters because reading
// ignores case; distinct values let writing pick a single name for each value.
TEST(ColorNamesTest, FiftyTwoDistinctNamesAndValues)
{
    const auto names = ColorNames();
    ASSERT_EQ(names.size(), 52u);
    QSet<QString> seenNames;
    QSet<ColorValue> seenValues;
    for (const NamedColor& entry : names) {
        ASSERT_NE(entry.name, nullptr);
        EXPECT_TRUE(QString::fromLatin1(entry.name).startsWith(QLatin1String("cl")));
        seenNames.insert(QString::fromLatin1(entry.name).toLower());
        seenValues.insert(entry.value);
    }
    EXPECT_EQ(seenNames.size(), 52);
    EXPECT_EQ(seenValues.size(), 52);
}

struct ToStringRow {
    ColorValue value;
    const char* expected;
};

// A value with a name is written as that name, any other as "$" and eight upper-case hex digits of
// its bits, so unnamed 0xFF000040 beside the named 0xFF0000xx values and INT32_MIN as $80000000
// carry no minus sign.
TEST(ColorToStringTest, NamesFirstThenDollarAndEightDigits)
{
    const ToStringRow rows[] = {
        {V(0xFF000005), "clWindow"},    {V(0xFF000008), "clWindowText"},
        {V(0x00000000), "clBlack"},     {V(0x00FFFFFF), "clWhite"},
        {V(0x000000FF), "clRed"},       {V(0x00F0CAA6), "clSkyBlue"},
        {V(0x1FFFFFFF), "clNone"},      {V(0x20000000), "clDefault"},
        {V(0xFF000000), "clScrollBar"}, {V(0xFF000016), "cl3DLight"},
        {V(0x00ABCDEF), "$00ABCDEF"},   {V(0x00000001), "$00000001"},
        {V(0xFF000040), "$FF000040"},   {V(0xFFFFFFFF), "$FFFFFFFF"},
        {INT32_MIN, "$80000000"},
    };
    for (const ToStringRow& row : rows) {
        SCOPED_TRACE(row.expected);
        EXPECT_EQ(ColorToString(row.value), QString::fromLatin1(row.expected));
    }
}

struct FromStringRow {
    const char* text;
    ColorValue expected;
};

// Names match in any case, and numbers may be decimal, negative included, "$" hex in either case,
// or "0x" hex, all giving the same 32 bits.
TEST(StringToColorTest, NamesInAnyCaseAndIntegers)
{
    const FromStringRow rows[] = {
        {"clwhite", V(0x00FFFFFF)},      {"CLWINDOW", V(0xFF000005)},
        {"clMoneyGreen", V(0x00C0DCC0)}, {"cl3ddkshadow", V(0xFF000015)},
        {"clNone", V(0x1FFFFFFF)},       {"255", 255},
        {"-16777211", V(0xFF000005)},    {"$FF000005", V(0xFF000005)},
        {"$00abcdef", V(0x00ABCDEF)},    {"0x0000FF00", V(0x0000FF00)},
    };
    for (const FromStringRow& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(StringToColor(QString::fromLatin1(row.text)), row.expected);
    }
}

// No leading space or other prefix such as "#" is taken, nor a bare "$" or trailing text, and
// numbers past 32 bits like 99999999999 or nine hex digits are refused; the throwing form raises
// ConversionError and the optional form gives an empty result for the same inputs.
TEST(StringToColorTest, TextThatIsNeitherNameNorIntegerRaises)
{
    for (const char* text : {"", "red", "clWhitish", " clWhite", "#FFFFFF", "$", "12px",
                             "99999999999", "$1FFFFFFFF"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(StringToColor(QString::fromLatin1(text)), ConversionError);
        EXPECT_FALSE(TryStringToColor(QString::fromLatin1(text)).has_value());
    }
}

// Writing then reading gives back every named value and unnamed ones up to 0xFFFFFFFF and
// 0x7FFFFFFF.
TEST(StringToColorTest, EveryWrittenValueReadsBack)
{
    for (const NamedColor& entry : ColorNames())
        EXPECT_EQ(StringToColor(ColorToString(entry.value)), entry.value) << entry.name;
    for (ColorValue value : {V(0x00123456), V(0xFF000040), V(0xFFFFFFFF), V(0x7FFFFFFF)})
        EXPECT_EQ(StringToColor(ColorToString(value)), value) << ColorToString(value).toStdString();
}

// The low byte is red and the third is blue, so 0x00123456 paints as (0x56, 0x34, 0x12); clWindow
// and clWindowText give white and black, clNone is fully transparent, clDefault takes the fallback
// passed in, and FromQColor reverses the byte order.
TEST(ColorPaintingTest, ValuesBecomePaintableColours)
{
    EXPECT_EQ(ToQColor(V(0x000000FF)), QColor(255, 0, 0));
    EXPECT_EQ(ToQColor(V(0x00FF0000)), QColor(0, 0, 255));
    EXPECT_EQ(ToQColor(V(0x00123456)), QColor(0x56, 0x34, 0x12));
    EXPECT_EQ(ToQColor(clWindow), QColor(Qt::white));
    EXPECT_EQ(ToQColor(clWindowText), QColor(Qt::black));
    EXPECT_EQ(ToQColor(clNone).alpha(), 0);
    EXPECT_EQ(ToQColor(clDefault, QColor(Qt::green)), QColor(Qt::green));
    EXPECT_EQ(FromQColor(QColor(0x56, 0x34, 0x12)), V(0x00123456));
    EXPECT_EQ(ColorToString(FromQColor(QColor(Qt::red))), QStringLiteral("clRed"));
}

} // namespace
} // namespace vantu::document
