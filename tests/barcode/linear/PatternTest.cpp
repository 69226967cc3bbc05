// Module patterns and text marks. The expected patterns are written out here from the
// published symbol character tables, one symbol character a line.

#include "LinearTestUtil.h"
#include "barcode/linear/vnLinear.h"

#include <gtest/gtest.h>

#include <array>

namespace vantu::barcode {
namespace {

using testutil::Utf8;

// Same as the designer options with boAutoCheckDigit off. The rows below show what that removes:
// the Code 128 check character, the Codabar check and, for Code 93, only C. K is still added, so
// VANTU takes 73 modules instead of 82.
const TvnBarcodeOptions kNoCheck = kDesignerOptions.with(boAutoCheckDigit, false);

// One expected encoding. In modules, '1' is a bar module and '0' a space module. '2' is a bar
// module of the EAN guards and of the Code 39, Code 93, Codabar and Code 128 start and stop
// characters. 'X' is the add-on marker, and a blank is an empty module kept for text. Blanks
// appear only in rows with humanTextVisible set: eight in front of EAN-13 for its first digit, and
// ten at each end of ITF.
struct PatternRow {
    const char* name;
    TvnBarcodeSymbology symbology;
    std::u16string value;
    TvnBarcodeOptions options;
    bool humanTextVisible;
    std::string modules;
};

TEST(EncodeLinear, PatternsFollowThePublishedTables)
{
    // Worked check for the Code 128 Wikipedia row: Start B is 104, and 104 + 55·1 + 73·2 + 75·3 +
    // 73·4 + 80·5 + 69·6 + 68·7 + 73·8 + 65·9 = 3281. Then 3281 mod 103 = 88, which is the listed
    // check.
    const PatternRow rows[] = {
        {"EAN-13 4006381333931", bcEan13, u"4006381333931", kDesignerOptions, false,
         "202"
         "0001101" // 0 set A (first digit 4: A B A A B B)
         "0100111" // 0 B
         "0101111" // 6 A
         "0111101" // 3 A
         "0001001" // 8 B
         "0110011" // 1 B
         "02020"
         "1000010" // 3 C
         "1000010" // 3 C
         "1000010" // 3 C
         "1110100" // 9 C
         "1000010" // 3 C
         "1100110" // 1 C
         "202"},
        {"EAN-13 with text: room for the first digit", bcEan13, u"4006381333931", kDesignerOptions,
         true,
         "        "
         "202"
         "0001101"
         "0100111"
         "0101111"
         "0111101"
         "0001001"
         "0110011"
         "02020"
         "1000010"
         "1000010"
         "1000010"
         "1110100"
         "1000010"
         "1100110"
         "202"},
        {"EAN-13 with two-digit add-on 12 (12 mod 4 = 0: A A)", bcEan13, u"4006381333931 12",
         kDesignerOptions, false,
         "202"
         "0001101"
         "0100111"
         "0101111"
         "0111101"
         "0001001"
         "0110011"
         "02020"
         "1000010"
         "1000010"
         "1000010"
         "1110100"
         "1000010"
         "1100110"
         "202"
         "000000000X1011"
         "0011001" // 1 A
         "01"
         "0010011"}, // 2 A
        {"EAN-8 96385074", bcEan8, u"96385074", kDesignerOptions, true,
         "202"
         "0001011" // 9 A
         "0101111" // 6 A
         "0111101" // 3 A
         "0110111" // 8 A
         "02020"
         "1001110" // 5 C
         "1110010" // 0 C
         "1000100" // 7 C
         "1011100" // 4 C
         "202"},
        {"EAN-8 with five-digit add-on 52495 (checksum 1: B A B A A)", bcEan8, u"96385074 52495",
         kDesignerOptions, true,
         "202"
         "0001011"
         "0101111"
         "0111101"
         "0110111"
         "02020"
         "1001110"
         "1110010"
         "1000100"
         "1011100"
         "202"
         "000000000X1011"
         "0111001" // 5 B
         "01"
         "0010011" // 2 A
         "01"
         "0011101" // 4 B
         "01"
         "0001011" // 9 A
         "01"
         "0110001"}, // 5 A
        {"Code 39 A1", bcCode39Standard, u"A1", kDesignerOptions, true,
         "2002022022020"  // * with its gap
         "1101010010110"  // A and gap
         "1101001010110"  // 1 and gap
         "200202202202"}, // *
        {"Code 93 TEST93 with C and K", bcCode93Standard, u"TEST93", kDesignerOptions, true,
         "202022220"    // start
         "110100110"    // T
         "110010010"    // E
         "110101100"    // S
         "110100110"    // T
         "100001010"    // 9
         "101000010"    // 3
         "101110110"    // C = "+"
         "100100010"    // K = "6"
         "2020222202"}, // stop and termination bar
        {"Code 93 TEST93 without C", bcCode93Standard, u"TEST93", kNoCheck, true,
         "202022220"
         "110100110"
         "110010010"
         "110101100"
         "110100110"
         "100001010"
         "101000010"
         "101110110" // K over the data alone, the same weights as C here: "+"
         "2020222202"},
        {"Codabar 123 framed A...A", bcCodabar, u"123", kDesignerOptions, true,
         "20220020020"  // A with its gap
         "1010110010"   // 1
         "1010010110"   // 2
         "1100101010"   // 3
         "1001010110"   // check: 1 + 2 + 3 = 6
         "2022002002"}, // A
        {"Codabar with its own frame B...D", bcCodabar, u"b12E", kNoCheck, true,
         "20020020220"  // B with its gap
         "1010110010"   // 1
         "1010010110"   // 2
         "2020022002"}, // D
        {"Code 128 Wikipedia", bcCode128, u"Wikipedia", kDesignerOptions, true,
         "22020020000"     // Start B
         "11101000110"     // W 55
         "10000110100"     // i 73
         "11000010010"     // k 75
         "10000110100"     // i
         "10100111100"     // p 80
         "10110010000"     // e 69
         "10000100110"     // d 68
         "10000110100"     // i
         "10010110000"     // a 65
         "11110010010"     // check 88
         "2200022202022"}, // stop
        {"Code 128 123456", bcCode128, u"123456", kNoCheck, true,
         "22020022200" // Start C
         "10110011100" // 12
         "10001011000" // 34
         "11100010110" // 56
         "2200022202022"},
        {"ITF 1234", bcITF, u"1234", kDesignerOptions, true,
         "          "
         "1010"
         "11010010101100" // 1 in the bars, 2 in the spaces
         "11011010010100" // 3, 4
         "1101"
         "          "},
    };
    // Each row is checked twice. CheckBarCode must accept the value with those options, and
    // EncodeLinear must produce exactly the listed module string, so a value the checker rejects
    // fails even when its pattern matches.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(CheckBarCode(row.symbology, row.value, row.options));
        EXPECT_EQ(EncodeLinear(row.symbology, row.value, row.options, row.humanTextVisible).Modules,
                  row.modules);
    }
}

// marks holds the six CaptionMarks that EncodeLinear reports, with unused entries set to 0. With
// text, the EAN-13 marks shift by the eight blank modules (4 becomes 12, 91 becomes 99), while the
// EAN-8 marks do not move, since EAN-8 gets no blank room.
struct MarksRow {
    const char* name;
    TvnBarcodeSymbology symbology;
    std::u16string value;
    TvnBarcodeOptions options;
    bool humanTextVisible;
    std::size_t length;
    std::array<int, 6> marks;
};

TEST(EncodeLinear, LengthsAndTextMarks)
{
    // Code 39 uses 13 modules per character including the gap, less the last gap, so ten
    // characters plus two asterisks give 12·13 − 1 = 155. Code 93 uses 9 modules per character
    // plus a 10-module stop, so VANTU with start, C and K gives 8·9 + 10 = 82. The 12-digit EAN-13
    // gets its check digit computed: 9+7+2+0+0+0 + 3·(7+1+1+1+7+0) = 69, so the check is 70 − 69 =
    // 1.
    const MarksRow rows[] = {
        {"EAN-13 without text",
         bcEan13,
         u"9771210107001",
         kDesignerOptions,
         false,
         95,
         {4, 44, 51, 91, 0, 0}},
        {"EAN-13 with text",
         bcEan13,
         u"9771210107001",
         kDesignerOptions,
         true,
         103,
         {12, 52, 59, 99, 0, 0}},
        {"EAN-13 from 12 digits",
         bcEan13,
         u"977121010700",
         kDesignerOptions,
         true,
         103,
         {12, 52, 59, 99, 0, 0}},
        {"EAN-13 two-digit add-on",
         bcEan13,
         u"9771210107001 12",
         kDesignerOptions,
         true,
         133,
         {12, 52, 59, 99, 113, 0}},
        {"EAN-13 five-digit add-on without text",
         bcEan13,
         u"9771210107001 12345",
         kDesignerOptions,
         false,
         152,
         {4, 44, 51, 91, 105, 0}},
        {"EAN-8", bcEan8, u"1234567", kDesignerOptions, true, 67, {4, 30, 37, 63, 0, 0}},
        {"EAN-8 two-digit add-on",
         bcEan8,
         u"12345670 12",
         kDesignerOptions,
         true,
         97,
         {4, 30, 37, 63, 77, 0}},
        {"Code 39 ten characters",
         bcCode39Standard,
         u"ABC1234567",
         kDesignerOptions,
         true,
         155,
         {14, 142, 0, 0, 0, 0}},
        {"Code 93 with C and K",
         bcCode93Standard,
         u"VANTU",
         kDesignerOptions,
         true,
         82,
         {10, 71, 0, 0, 0, 0}},
        {"Code 93 with K only",
         bcCode93Standard,
         u"VANTU",
         kNoCheck,
         true,
         73,
         {10, 62, 0, 0, 0, 0}},
        {"Codabar sample, own frame",
         bcCodabar,
         u"A0123+-$/:68A",
         kDesignerOptions,
         true,
         144,
         {12, 133, 0, 0, 0, 0}},
        {"Codabar framed A...A",
         bcCodabar,
         u"123",
         kDesignerOptions,
         true,
         61,
         {12, 50, 0, 0, 0, 0}},
        {"Code 128 with check",
         bcCode128,
         u"ABC12345abc",
         kDesignerOptions,
         true,
         156,
         {12, 142, 0, 0, 0, 0}},
        {"Code 128 without check",
         bcCode128,
         u"ABC12345abc",
         kNoCheck,
         true,
         145,
         {12, 131, 0, 0, 0, 0}},
        {"ITF-14", bcITF, u"09771210107001", kDesignerOptions, true, 126, {15, 111, 0, 0, 0, 0}},
    };
    // Only the module count and the marks are compared here. An add-on counts 9 gap modules, the
    // X, the 4-module add-on guard, 7 modules per digit and 2 per separator, so 103 + 30 = 133 for
    // the two-digit add-on.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const TvnModulePattern p =
            EncodeLinear(row.symbology, row.value, row.options, row.humanTextVisible);
        EXPECT_EQ(p.Modules.size(), row.length);
        EXPECT_EQ(p.CaptionMarks, row.marks);
    }
}

// CaptionMarks[4] is one past the add-on marker. With text, the main symbol is 103 modules and the
// gap is 9, so the X sits at index 112 and the mark is 113. The find check also rules out any
// earlier X.
TEST(EncodeLinear, EanAddOnMarkerSitsAtTheAddOnMark)
{
    const TvnModulePattern p =
        EncodeLinear(bcEan13, u"9771210107001 12345", kDesignerOptions, true);
    EXPECT_EQ(p.Modules[static_cast<std::size_t>(p.CaptionMarks[4] - 1)], 'X');
    EXPECT_EQ(p.Modules.find('X'), static_cast<std::size_t>(p.CaptionMarks[4] - 1));
}

// symbol is the full run of Codabar symbol characters: start letter, data, check when enabled,
// stop letter. The rows show that lower-case frame letters are upper-cased, t and e read as A and
// D, and * and N as C and B. A value with only one frame letter keeps it as data inside an added
// A...A frame.
struct CodabarRow {
    const char* name;
    std::u16string value;
    TvnBarcodeOptions options;
    std::u16string symbol;
};

TEST(CodabarSymbolCharacters, OwnFrameOrAFrame)
{
    const CodabarRow rows[] = {
        {"sample keeps its frame, check before the stop", u"A0123+-$/:68A", kDesignerOptions,
         u"A0123+-$/:681A"},
        {"sample without check", u"A0123+-$/:68A", kNoCheck, u"A0123+-$/:68A"},
        {"digits get A...A", u"123", kDesignerOptions, u"A1236A"},
        {"digits without check", u"123", kNoCheck, u"A123A"},
        {"lower-case frame", u"a123b", kDesignerOptions, u"A1237B"},
        {"aliases t and e", u"t12e", kDesignerOptions, u"A12.D"},
        {"aliases * and N", u"*5N", kDesignerOptions, u"C59B"},
        {"start letter only: framed", u"A123", kDesignerOptions, u"AA123.A"},
        {"stop letter only: framed", u"123D", kNoCheck, u"A123DA"},
        {"a lone letter is framed", u"A", kDesignerOptions, u"AA8A"},
    };
    // Both sides go through Utf8 so that a failure message shows the characters as text.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Utf8(CodabarSymbolCharacters(row.value, row.options)), Utf8(row.symbol));
    }
}

// The four characters stand for the Code 93 shift symbol characters, values 43 to 46. The fifth
// value is K, which kNoCheck still appends. In the second call, C = (3·1 + 9·2 + 29·3 + 28·4 +
// 14·5 + 29·6) mod 47 = 464 mod 47 = 41. K = (41·1 + 3·2 + 9·3 + 29·4 + 28·5 + 14·6 + 29·7) mod 47
// = 617 mod 47 = 6.
TEST(Code93SymbolValues, ShiftCharactersAreValues43To46)
{
    const std::vector<int> values = Code93SymbolValues(u"&\"()", kNoCheck);
    ASSERT_EQ(values.size(), 5u);
    EXPECT_EQ(std::vector<int>(values.begin(), values.end() - 1),
              (std::vector<int>{43, 44, 45, 46}));
    EXPECT_EQ(Code93SymbolValues(u"TEST93", kDesignerOptions),
              (std::vector<int>{29, 14, 28, 29, 9, 3, 41, 6}));
}

} // namespace
} // namespace vantu::barcode
