// GS1 element strings: the bracketed value checked against the identifiers' rules, with the
// check digits completed and FNC1 only where a reader needs it.
#include "barcode/core/vnErrors.h"
#include "barcode/gs1/vnGS1.h"

#include <gtest/gtest.h>

using namespace vantu::barcode;

namespace {

// One accepted input with its expected bracketed text and element string; an empty expectation
// skips that comparison.
struct Accepted {
    const char16_t* value;
    const char* bracketed;
    const char* elementString; // FNC1 separators written as "|"
};

TEST(GS1Parse, AcceptedValues)
{
    // (01)0950110153000 is one digit short and gets check 3, and (00)10614141123456789 gets 7. In
    // "(30)12345678(37)5(20)01(99)internal" the variable fields (30) and (37) are followed by "|",
    // while the fixed (20) and the last field (99) are not.
    const Accepted rows[] = {
        {u"(01)09501101530003", "(01)09501101530003", "0109501101530003"},
        // A GTIN one digit short gets its check digit.
        {u"(01)0950110153000", "(01)09501101530003", "0109501101530003"},
        // Fixed-length fields need no separator; variable ones do, unless last.
        {u"(01)09501101530003(17)251231(10)AB-12(21)SN/1", "", ""},
        {u"(10)ABC(01)09501101530003", "(10)ABC(01)09501101530003", "10ABC|0109501101530003"},
        {u"(00)10614141123456789", "(00)106141411234567897", "00106141411234567897"},
        {u"(3103)001250(15)260101", "(3103)001250(15)260101", "310300125015260101"},
        {u"(3922)1999(8008)26010112", "(3922)1999(8008)26010112", "39221999|800826010112"},
        {u"(3912)978123(7003)2601011230", "(3912)978123(7003)2601011230",
         "3912978123|70032601011230"},
        {u"(414)5412345000013(421)364AB12", "(414)5412345000013(421)364AB12",
         "4145412345000013421364AB12"},
        {u"(30)12345678(37)5(20)01(99)internal", "(30)12345678(37)5(20)01(99)internal",
         "3012345678|375|200199internal"},
    };
    for (const Accepted& row : rows) {
        const std::u16string value(row.value);
        // Copies each UTF-16 unit into a char, which is enough for the ASCII values here to name a
        // failing row.
        const std::string name(value.begin(), value.end());
        std::vector<TvnGS1Element> e;
        // A throw ends the test here, since the comparisons below would have no elements to look
        // at.
        ASSERT_NO_THROW(e = ParseGS1(value)) << name;
        if (*row.bracketed) {
            EXPECT_EQ(GS1BracketedText(e), row.bracketed) << name;
        }
        if (*row.elementString) {
            EXPECT_EQ(GS1ElementString(e, '|'), row.elementString) << name;
        }
    }
}

// (01) and (17) are fixed-length and need no separator, (10) is variable and followed by another
// field so it gets one, and (21) is last.
TEST(GS1Parse, SeparatorsFollowOnlyVariableFieldsThatAreNotLast)
{
    const auto e = ParseGS1(u"(01)09501101530003(17)251231(10)AB-12(21)SN/1");
    EXPECT_EQ(GS1ElementString(e, '|'), "010950110153000317251231"
                                        "10AB-12|21SN/1");
}

// One refused input with the error code and the exact what() text its exception must carry.
struct Refused {
    const char16_t* value;
    TvnBarcodeErrorCode code;
    const char* message;
};

TEST(GS1Parse, RefusedValues)
{
    // (17)251331 fails as a date because of month 13, (10)AB#1 fails on "#", "(01" has no closing
    // bracket, and (10) with nothing after it is refused for length 0.
    const Refused rows[] = {
        {u"(01)09501101530004", erGS1, "Bad GS1 check digit of (01): must be 3."},
        {u"(00)106141411234567890", erGS1, "Bad GS1 check digit of (00): must be 7."},
        {u"(414)5412345000014", erGS1, "Bad GS1 check digit of (414): must be 3."},
        {u"(19)123", erGS1_AI_NotFound, "GS1 application identifier (19) not found."},
        {u"(3106)123456", erGS1_AI_NotFound, "GS1 application identifier (3106) not found."},
        {u"(10)ABCDEFGHIJKLMNOPQRSTU", erGS1_BadValueLength,
         "Bad length of GS1 value (10): 21 characters, must be up to 20."},
        {u"(17)2512", erGS1_BadValueLength,
         "Bad length of GS1 value (17): 4 characters, must be 6."},
        {u"(01)0950110153000X", erGS1_ValueMustBeInteger, "GS1 value (01) must be an integer."},
        {u"(17)251331", erGS1, "GS1 date (17) must be YYMMDD."},
        {u"(10)AB#1", erGS1, "GS1 value (10) has a character outside the GS1 set."},
        {u"(10)", erGS1_BadValueLength,
         "Bad length of GS1 value (10): 0 characters, must be up to 20."},
        {u"0109501101530003", erGS1_AI_MustBeInteger,
         "GS1 value must begin with an application identifier in parentheses."},
        {u"(1A)12", erGS1_AI_MustBeInteger,
         "GS1 application identifier (1A) must be an integer of 2 to 4 digits."},
        {u"(01", erGS1_AI_MustBeInteger, "GS1 application identifier has no closing \")\"."},
    };
    for (const Refused& row : rows) {
        const std::u16string value(row.value);
        const std::string name(value.begin(), value.end());
        // A value that parses falls through to ADD_FAILURE; an exception of another type escapes
        // the catch and gtest reports it as uncaught.
        try {
            ParseGS1(value);
            ADD_FAILURE() << name << ": accepted";
        } catch (const vnBarcodeException& e) {
            EXPECT_EQ(e.code(), row.code) << name;
            EXPECT_STREQ(e.what(), row.message) << name;
        }
    }
}

// Weights 3 and 1 alternate starting from the rightmost digit. For "0950110153000" the weighted
// sum is 47, so the check digit is 10 - 7 = 3, and the GLN "541234500001" also sums to 47 and gets
// 3.
TEST(GS1CheckDigit, WeightsRunFromTheRight)
{
    EXPECT_EQ(GS1CheckDigit("0950110153000"), 3);     // GTIN-13 data of a GTIN-14
    EXPECT_EQ(GS1CheckDigit("10614141123456789"), 7); // SSCC
    EXPECT_EQ(GS1CheckDigit("541234500001"), 3);      // GLN
}

} // namespace

namespace {

// The parse kept for the last value must never stand for another value, nor survive a refusal.
TEST(GS1Parse, TheKeptParseFollowsTheValue)
{
    EXPECT_EQ(GS1BracketedText(ParsedGS1(u"(10)A")), "(10)A");
    // "#" is outside the GS1 set, so this value throws, as in RefusedValues.
    EXPECT_THROW(ParsedGS1(u"(10)#"), vnBarcodeException);
    // The same value as before the refusal must still give its own parse.
    EXPECT_EQ(GS1BracketedText(ParsedGS1(u"(10)A")), "(10)A");
    // A value one character away must not get the (10)A parse.
    EXPECT_EQ(GS1BracketedText(ParsedGS1(u"(10)B")), "(10)B");
}

} // namespace
