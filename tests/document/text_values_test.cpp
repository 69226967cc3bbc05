/*
 * Tests the parsing of integer and boolean attribute texts: ParseInteger and ParseBool return an
 * empty optional for text they refuse, while ToInteger and ToBool throw ConversionError instead.
 * The rows fix the accepted forms and the 32-bit limits.
 */
#include "document/TextValues.h"
#include "document_test_printers.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <optional>

namespace vantu::document {
namespace {

struct IntegerRow {
    const char* text;
    std::optional<std::int32_t> expected;
};

TEST(ParseIntegerTest, DecimalAndHexFormsAndTheirLimits)
{
    // Hex after $, 0x or 0X reads as 32 bits and wraps: $FFFFFFFF gives -1 and $FF000005 keeps its
    // bit pattern, while a ninth digit is refused. A sign may precede $, so -$10 is -16, and
    // whitespace on either side refuses the text.
    const IntegerRow rows[] = {
        {"0", 0},
        {"42", 42},
        {"+42", 42},
        {"-16777208", -16777208},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"$FF", 255},
        {"$ff", 255},
        {"0x0000FF", 255},
        {"0XFF", 255},
        {"$FF000005", static_cast<std::int32_t>(0xFF000005u)},
        {"$FFFFFFFF", -1},
        {"$100000000", std::nullopt},
        {"-$10", -16},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"$", std::nullopt},
        {"0x", std::nullopt},
        {"12a", std::nullopt},
        {"$FG", std::nullopt},
        {" 12", std::nullopt},
        {"12 ", std::nullopt},
        {"1.5", std::nullopt},
        {"١٢", std::nullopt}, // Arabic-Indic digits are not numbers of the file format
    };
    for (const IntegerRow& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(ParseInteger(QString::fromUtf8(row.text)), row.expected);
    }
}

TEST(ParseIntegerTest, ToIntegerNamesTheTextThatDidNotConvert)
{
    try {
        ToInteger(u"abc");
        FAIL() << "no error raised";
    } catch (const ConversionError& error) {
        // The message quotes the refused text in single quotes.
        EXPECT_EQ(error.message(), QStringLiteral("'abc' is not a valid integer value"));
    }
}

struct BoolRow {
    const char* text;
    std::optional<bool> expected;
};

TEST(ParseBoolTest, NumbersAndWords)
{
    // Any nonzero integer, negative ones too, is true; the words true and false match in any case;
    // other words, empty text and a trailing space give no value.
    const BoolRow rows[] = {
        {"0", false},       {"1", true},           {"-1", true},        {"7", true},
        {"true", true},     {"TRUE", true},        {"False", false},    {"fAlSe", false},
        {"", std::nullopt}, {"yes", std::nullopt}, {"t", std::nullopt}, {"1 ", std::nullopt},
    };
    for (const BoolRow& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(ParseBool(QString::fromUtf8(row.text)), row.expected);
    }
    EXPECT_THROW(ToBool(u"maybe"), ConversionError);
}

} // namespace
} // namespace vantu::document
