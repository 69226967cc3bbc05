// Value completion, check digits and the refusals of the value check.

#include "LinearTestUtil.h"
#include "barcode/core/vnErrors.h"
#include "barcode/linear/vnCheckDigits.h"
#include "barcode/linear/vnLinear.h"

#include <gtest/gtest.h>

namespace vantu::barcode {
namespace {

using testutil::Utf8;

// An input value and what BarcodeComplete must turn it into, with a name for SCOPED_TRACE.
struct CompletionRow {
    const char* name;
    TvnBarcodeSymbology symbology;
    std::u16string value;
    std::u16string completed;
};

TEST(BarcodeComplete, WritesOrCorrectsCheckDigits)
{
    // EAN-8 1234567: weights 3,1 from the right give 21+6+15+4+9+2+3 = 60, so the check is 0. ITF
    // 12345 gives 15+4+9+2+3 = 33, so the check is 7, making six digits. ITF values of 3 or 4
    // digits, short EAN-13 values, Code 128 and Codabar come back unchanged.
    const CompletionRow rows[] = {
        {"EAN-13 12 digits get the check digit", bcEan13, u"123456789043", u"1234567890432"},
        {"EAN-13 correct value unchanged", bcEan13, u"9771210107001", u"9771210107001"},
        {"EAN-13 wrong check digit corrected", bcEan13, u"9771210107005", u"9771210107001"},
        {"EAN-13 non-digit at the check position", bcEan13, u"977121010700x", u"9771210107001"},
        {"EAN-13 check digit corrected before an add-on", bcEan13, u"9771210107009 12",
         u"9771210107001 12"},
        {"EAN-13 short value untouched", bcEan13, u"12345", u"12345"},
        {"EAN-8 7 digits get the check digit", bcEan8, u"1234567", u"12345670"},
        {"EAN-8 wrong check digit corrected", bcEan8, u"12345679", u"12345670"},
        {"EAN-8 with add-on", bcEan8, u"96385071 12345", u"96385074 12345"},
        {"ITF-14 correct value unchanged", bcITF, u"09771210107001", u"09771210107001"},
        {"ITF-14 wrong check digit corrected", bcITF, u"09771210107009", u"09771210107001"},
        {"ITF 13 digits get the check digit", bcITF, u"0977121010700", u"09771210107001"},
        {"ITF 5 digits get the check digit", bcITF, u"12345", u"123457"},
        {"ITF 15 digits get the check digit", bcITF, u"123456789012345", u"1234567890123452"},
        {"ITF 3 digits untouched", bcITF, u"123", u"123"},
        {"ITF 4 digits untouched", bcITF, u"1234", u"1234"},
        {"Code 128 untouched", bcCode128, u"12345", u"12345"},
        {"Codabar untouched", bcCodabar, u"A0123+-$/:68A", u"A0123+-$/:68A"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Both sides go through Utf8 so that a mismatch prints as readable text.
        EXPECT_EQ(Utf8(BarcodeComplete(row.symbology, row.value)), Utf8(row.completed));
    }
}

// Every digit in the check position, the right one included, must yield the same completed value.
TEST(BarcodeComplete, AnyWrongEan13CheckDigitBecomesTheRightOne)
{
    for (char16_t last = u'0'; last <= u'9'; ++last) {
        const std::u16string value = std::u16string(u"977121010700") + last;
        EXPECT_EQ(Utf8(BarcodeComplete(bcEan13, value)), "9771210107001") << Utf8(value);
    }
}

TEST(CheckDigits, AgreeWithPublishedExamples)
{
    // GS1 examples: EAN-13 4006381333931, EAN-8 96385074, ITF-14 15400141288763.
    EXPECT_EQ(CheckDigitMod10Weight13(u"400638133393"), 1);
    EXPECT_EQ(CheckDigitMod10Weight31(u"9638507"), 4);
    EXPECT_EQ(CheckDigitMod10Weight31(u"1540014128876"), 3);
    // "TEST93" carries the check characters "+" (41) and "6".
    const int test93[] = {29, 14, 28, 29, 9, 3};
    // Code 93 values are weighted 1, 2, 3 and so on from the right: 3x1 + 9x2 + 29x3 + 28x4 + 14x5
    // + 29x6 = 464, and 464 mod 47 = 41.
    EXPECT_EQ(Code93CheckValue(test93, 20), 41);
    const int test93c[] = {29, 14, 28, 29, 9, 3, 41};
    // The second check takes the first one in at weight 1: the sum is 617, and 617 mod 47 = 6.
    EXPECT_EQ(Code93CheckValue(test93c, 15), 6);
}

TEST(CheckDigits, Code93WeightsWrapAfterTheirMaximum)
{
    // 21 characters of value 1 with C weights 1..20, 1: sum 211 = 4 x 47 + 23.
    const std::vector<int> ones(21, 1);
    // The second argument is the largest weight, after which the count starts again at 1.
    EXPECT_EQ(Code93CheckValue(ones, 20), 23);
    // 16 characters with K weights 1..15, 1: sum 121 = 2 x 47 + 27.
    const std::vector<int> ones16(16, 1);
    EXPECT_EQ(Code93CheckValue(ones16, 15), 27);
}

// A value that CheckBarCode must refuse, with the expected code, the 1-based position of the
// offending character (-1 when the refusal concerns the whole value) and that character in UTF-8.
struct RefusalRow {
    const char* name;
    TvnBarcodeSymbology symbology;
    std::u16string value;
    TvnBarcodeErrorCode code;
    int idx;
    std::string errorChar;
};

TEST(CheckBarCode, RefusesWithTheCodeAndPosition)
{
    // The allowed EAN-13 lengths 12, 13, 16 and 19 are the data without or with its check, plus a
    // space and a two- or five-digit add-on; EAN-8 gives 7, 8, 11 and 14 the same way. The emoji
    // takes two UTF-16 units yet is reported at position 2 as one character.
    const RefusalRow rows[] = {
        {"empty EAN-13", bcEan13, u"", erEmptyCode, -1, ""},
        {"empty Code 128", bcCode128, u"", erEmptyCode, -1, ""},
        {"empty ITF", bcITF, u"", erEmptyCode, -1, ""},
        {"EAN-13 abc", bcEan13, u"abc", erBarcodeLengthInvalid, -1, "12,13,16,19"},
        {"EAN-13 of 14 characters", bcEan13, u"97712101070011", erBarcodeLengthInvalid, -1,
         "12,13,16,19"},
        {"EAN-13 add-on after a hyphen", bcEan13, u"9771210107001-12", erCharMustBeSpace, 14, "-"},
        {"EAN-13 letter in the data", bcEan13, u"97712101A7001", erCharOutOfSet, 9, "A"},
        {"EAN-13 letter in the add-on", bcEan13, u"9771210107001 1A", erCharOutOfSet, 16, "A"},
        {"EAN-8 of 9 characters", bcEan8, u"123456701", erBarcodeLengthInvalid, -1, "7,8,11,14"},
        {"EAN-8 add-on after a slash", bcEan8, u"12345670/12", erCharMustBeSpace, 9, "/"},
        {"Code 39 lower case", bcCode39Standard, u"abc", erCharOutOfSet, 1, "a"},
        {"Code 39 star", bcCode39Standard, u"AB*", erCharOutOfSet, 3, "*"},
        {"Code 93 hash", bcCode93Standard, u"AB#", erCharOutOfSet, 3, "#"},
        {"Codabar F", bcCodabar, u"A12F", erCharOutOfSet, 4, "F"},
        {"Code 128 Persian letter", bcCode128, u"abc\u0628", erCharOutOfSet, 4, "\u0628"},
        {"Code 128 DEL", bcCode128, u"ab\u007f", erCharOutOfSet, 3, "\x7f"},
        {"Code 128 NUL", bcCode128, std::u16string(u"a\0b", 3), erCharOutOfSet, 2,
         std::string("\0", 1)},
        {"Code 128 character outside the BMP", bcCode128, u"A\U0001F600", erCharOutOfSet, 2,
         "\U0001F600"},
        {"ITF letter", bcITF, u"12a4", erCharOutOfSet, 3, "a"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        try {
            // In these rows CheckBarCode throws; for an odd ITF value it returns false instead.
            CheckBarCode(row.symbology, row.value, kDesignerOptions);
            ADD_FAILURE() << "accepted";
        } catch (const vnBarcodeException& e) {
            // Comparing names prints the codes symbolically when they differ.
            EXPECT_EQ(ErrorCodeName(e.code()), ErrorCodeName(row.code));
            EXPECT_EQ(e.details().Idx, row.idx);
            EXPECT_EQ(e.details().ErrorChar, row.errorChar);
        }
        // The encoder refuses what the check refuses, the same way.
        try {
            EncodeLinear(row.symbology, row.value, kDesignerOptions, true);
            ADD_FAILURE() << "encoded";
        } catch (const vnBarcodeException& e) {
            EXPECT_EQ(ErrorCodeName(e.code()), ErrorCodeName(row.code));
        }
    }
}

TEST(CheckBarCode, AcceptsEanValuesWithOrWithoutAddOn)
{
    // Each literal builds a std::u16string copy for the loop variable.
    for (const std::u16string value :
         {u"9771210107001", u"977121010700", u"9771210107001 12", u"9771210107001 12345"}) {
        EXPECT_TRUE(CheckBarCode(bcEan13, value, kDesignerOptions)) << Utf8(value);
    }
    for (const std::u16string value : {u"1234567", u"12345670", u"12345670 12", u"12345670 12345"})
        EXPECT_TRUE(CheckBarCode(bcEan8, value, kDesignerOptions)) << Utf8(value);
}

TEST(CheckBarCode, ItfOfOddLengthIsRefusedWithoutCodeUnlessLeadingZeroIsAdded)
{
    // Without the option, an odd-length ITF value is refused by returning false rather than by an
    // exception.
    EXPECT_FALSE(CheckBarCode(bcITF, u"123", kDesignerOptions));
    EXPECT_TRUE(CheckBarCode(bcITF, u"1234", kDesignerOptions));
    const TvnBarcodeOptions leadingZero = kDesignerOptions.with(boAddLeadingZero);
    EXPECT_TRUE(CheckBarCode(bcITF, u"123", leadingZero));
    // The encoder pads the odd value: "0123" gives the same symbol.
    EXPECT_EQ(EncodeLinear(bcITF, u"123", leadingZero, true).Modules,
              EncodeLinear(bcITF, u"0123", kDesignerOptions, true).Modules);
    // The encoder, unlike the check, throws for the same value, with erErrorInBarCode.
    try {
        EncodeLinear(bcITF, u"123", kDesignerOptions, true);
        ADD_FAILURE() << "encoded an odd ITF value";
    } catch (const vnBarcodeException& e) {
        EXPECT_EQ(e.code(), erErrorInBarCode);
    }
}

TEST(CheckBarCode, AcceptsEveryCharacterOfTheSymbologyTable)
{
    for (const TvnBarcodeSymbology s : {bcCode39Standard, bcCode93Standard, bcCodabar, bcCode128}) {
        // The symbology's own character table, passed whole as one value, must pass the check and
        // give a non-empty pattern.
        const std::u16string chars = GetBarcodeInfo(s).Chars;
        SCOPED_TRACE(std::string(SymbologyName(s)));
        EXPECT_TRUE(CheckBarCode(s, chars, kDesignerOptions));
        EXPECT_FALSE(EncodeLinear(s, chars, kDesignerOptions, true).Modules.empty());
    }
}

} // namespace
} // namespace vantu::barcode
