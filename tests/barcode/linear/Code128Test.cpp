// Code 128 code set choice: the symbol values chosen for each kind of character sequence.

#include "LinearTestUtil.h"
#include "barcode/linear/vnCheckDigits.h"
#include "barcode/linear/vnLinear.h"

#include <gtest/gtest.h>

#include <vector>

namespace vantu::barcode {
namespace {

// Symbol values that the rows name.
constexpr int StartA = 103, StartB = 104, StartC = 105;
// In code sets A and B, 99, 100 and 101 switch the rest of the symbol to C, B or A; Shift changes
// only the next character between A and B.
constexpr int CodeA = 101, CodeB = 100, CodeC = 99, Shift = 98;

// A value and the exact symbol values Compress128 must give, start code included and check value
// excluded.
struct CompressRow {
    const char* name;
    std::u16string value;
    std::vector<int> symbols;
};

TEST(Compress128, ChoosesCodeSetsAndShifts)
{
    // In set B a character's value is its code minus 32 ("A" is 33, "1" is 17, "a" is 65), in set
    // A the control \x01 is 65, and in set C each digit pair is its own number. A run of five
    // digits after letters leaves "1" in B and packs "2345" into C, while three digits alone stay
    // in B.
    const CompressRow rows[] = {
        {"letters, odd digit run, lower case",
         u"ABC12345abc",
         {StartB, 33, 34, 35, 17, CodeC, 23, 45, CodeB, 65, 66, 67}},
        {"even digits only", u"123456", {StartC, 12, 34, 56}},
        {"odd digits only", u"12345", {StartC, 12, 34, CodeB, 21}},
        {"four digits", u"1234", {StartC, 12, 34}},
        {"three digits stay in B", u"123", {StartB, 17, 18, 19}},
        {"even run after a letter", u"A1234", {StartB, 33, CodeC, 12, 34}},
        {"odd run after a letter", u"A123456789", {StartB, 33, 17, CodeC, 23, 45, 67, 89}},
        {"letter after a digit run", u"1234A", {StartC, 12, 34, CodeB, 33}},
        {"control then lower at the start",
         u"\x01"
         u"a\x02",
         {StartA, 65, CodeB, 65, CodeA, 66}},
        {"control then lower then letter",
         u"\x01"
         u"ab",
         {StartA, 65, CodeB, 65, 66}},
        {"control, lower, control in B",
         u"A\x01"
         u"b\x02",
         {StartB, 33, Shift, 65, 66, Shift, 66}},
        {"lower, control, lower in A",
         u"\x01\x02"
         u"a\x03"
         u"b",
         {StartB, CodeA, 65, 66, Shift, 65, 67, Shift, 66}},
        {"lowers one by one in A",
         u"\x01\x02"
         u"ab",
         {StartB, CodeA, 65, 66, Shift, 65, Shift, 66}},
        {"control then lower after digits",
         u"1234\x01"
         u"a",
         {StartC, 12, 34, CodeA, 65, Shift, 65}},
        {"control after digits", u"1234\x01", {StartC, 12, 34, CodeB, CodeA, 65}},
        {"brace in A", u"\x01\x02{", {StartB, CodeA, 65, 66, CodeB, 91}},
        {"odd digit run in A",
         u"\x01\x02"
         u"12345",
         {StartB, CodeA, 65, 66, 17, CodeC, 23, 45}},
        {"space and tilde", u" ~", {StartB, 0, 94}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Compress128(row.value), row.symbols);
    }
}

TEST(Compress128, CheckValueOfTheWorkedExample)
{
    // Start 104 plus each value times its position, 33x1 + 34x2 + ... + 67x11, is 4108, and 4108
    // mod 103 = 91.
    const std::vector<int> symbols = Compress128(u"ABC12345abc");
    EXPECT_EQ(Code128CheckValue(symbols), 91);
    // The encoded symbol carries it: start, 11 values, check, stop.
    const TvnModulePattern p = EncodeLinear(bcCode128, u"ABC12345abc", kDesignerOptions, true);
    // The start, 11 values and the check are 13 symbols of 11 modules each, and the stop adds 13
    // more modules.
    EXPECT_EQ(p.Modules.size(), 11u * 13 + 13);
    // The check is the thirteenth symbol, so it starts at module 11 x 12 = 132.
    EXPECT_EQ(p.Modules.substr(11 * 12, 11), "11110110110"); // 91: widths 4 1 2 1 2 1
}

} // namespace
} // namespace vantu::barcode
