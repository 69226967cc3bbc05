// PDF417: compaction, error correction and the symbol's layout, read back by zxing-cpp.
#include "barcode/core/vnErrors.h"
#include "barcode/pdf417/vnPDF417.h"
#include "support/Decode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace vantu::barcode;

namespace {

// Text compaction packs two submode values per codeword as 30·first + second. P,D gives 15·30 + 3
// = 453, F with the mixed latch 28 gives 178, then 4,1 gives 121, and 7 with pad 29 gives 239.
TEST(PDF417Compaction, IsoExampleInTextCompaction)
{
    // ISO/IEC 15438 annex: "PDF417" in the alpha and mixed submodes.
    EXPECT_EQ(PDF417DataCodewords("PDF417"), (std::vector<int>{453, 178, 121, 239}));
}

// Each row fixes only the leading codewords. 902 latches to numeric, 924 and 901 latch to bytes
// (six bytes against five), and 913 shifts a single byte inside text. 841 = 28·30 + 1 is the mixed
// latch followed by the digit 1.
TEST(PDF417Compaction, ModesChosenPerSegment)
{
    const struct {
        const char* name;
        std::string value;
        std::vector<int> prefix; // the first codewords
    } rows[] = {
        // Thirteen digits or more: numeric compaction, a leading 1 in base 900.
        {"digits", "1234567890123", {902, 17, 110, 836, 811, 223}},
        {"few digits stay text", "12345", {841, 63, 125}},
        {"six bytes", "\x80\x81\x82\x83\x84\x85", {924}},
        {"five bytes", "\x80\x81\x82\x83\x84", {901, 128, 129, 130, 131, 132}},
        {"one byte in text",
         "Abcde\x80"
         "Fghij",
         {27, 32, 94, 913, 128, 815}},
        {"text after numeric", "12345678901234Hello", {902}},
    };
    for (const auto& row : rows) {
        const std::vector<int> cw = PDF417DataCodewords(row.value);
        // Guards the slice below, which would read past the end of a shorter result.
        ASSERT_GE(cw.size(), row.prefix.size()) << row.name;
        EXPECT_EQ(std::vector<int>(cw.begin(), cw.begin() + static_cast<long>(row.prefix.size())),
                  row.prefix)
            << row.name;
    }
    // The text after the numeric run must come back through latch 900.
    const std::vector<int> mixed = PDF417DataCodewords("12345678901234Hello");
    EXPECT_NE(std::find(mixed.begin(), mixed.end(), 900), mixed.end()) << "latch back to text";
}

// Level 1 gives 2^(1+1) = 4 correction codewords. The leading 5 is the length descriptor, which
// counts itself and the four data codewords.
TEST(PDF417ErrorCorrection, IsoExampleAtLevelOne)
{
    // The example's symbol length descriptor and data, level 1 (four codewords).
    EXPECT_EQ(PDF417ErrorCorrection({5, 453, 178, 121, 239}, 1),
              (std::vector<int>{452, 327, 657, 619}));
}

std::string Repeat(const std::string& s, int n)
{
    std::string out;
    for (int k = 0; k < n; ++k)
        out += s;
    return out;
}

TEST(PDF417Symbol, ReadBackWithLevelByLength)
{
    const struct {
        const char* name;
        std::string value;
        double aspect;
        int level;
    } rows[] = {
        {"short text", "Vantu Barcode Maker", 3.0, 2},
        {"wide", "Vantu Barcode Maker", 8.0, 2},
        {"tall", "Vantu Barcode Maker", 0.5, 2},
        {"digits", "0123456789012345678901234567890123456789", 3.0, 2},
        {"mixed text", "Invoice 2026/17, total: $1,234.50 (paid) #77 <ok>", 3.0, 2},
        {"bytes", "\xd9\x88\xd8\xa7\xd9\x86\xd8\xaa\xd9\x88 barcode", 3.0, 2},
        {"long", Repeat("Transport label 0123456789; ", 12), 2.0, 4},
        {"longer", Repeat("abcdefghijklmnopqrstuvwxyz0123456789", 30), 1.0, 5},
    };
    for (const auto& row : rows) {
        TvnMatrix grid;
        const TvnPDF417Symbol s = EncodePDF417(row.value, row.aspect, grid);
        EXPECT_EQ(s.EccLevel, row.level) << row.name;
        // Beyond the data, each row has four codeword-wide columns (start, two row indicators and
        // stop), plus one module for the longer stop pattern. Each row is 3 grid rows high, and
        // Codewords already holds padding and correction, so it fills rows × columns.
        EXPECT_EQ(grid.NC(), 17 * (s.Columns + 4) + 1) << row.name;
        EXPECT_EQ(grid.NR(), 3 * s.Rows) << row.name;
        EXPECT_EQ(static_cast<int>(s.Codewords.size()), s.Rows * s.Columns) << row.name;
        const vantu::test::Decoded d =
            vantu::test::DecodeImage(vantu::test::RenderMatrix(grid, 2, 4));
        ASSERT_TRUE(d.ok) << row.name;
        EXPECT_EQ(d.format, "PDF417") << row.name;
        EXPECT_EQ(d.text, row.value) << row.name;
    }
}

TEST(PDF417Symbol, ColumnsFollowTheAspectRatio)
{
    const std::string value = Repeat("Vantu ", 20);
    double previous = 0;
    // The width-to-height ratio must rise with every wider aspect and stay within a factor of two
    // of it.
    for (double aspect : {0.5, 1.0, 2.0, 4.0, 8.0}) {
        TvnMatrix grid;
        const TvnPDF417Symbol s = EncodePDF417(value, aspect, grid);
        const double ratio = static_cast<double>(grid.NC()) / grid.NR();
        EXPECT_GT(ratio, previous) << aspect;
        // Within a factor of two of the room's shape (columns come in steps of 17 modules).
        EXPECT_LT(std::abs(std::log(ratio / aspect)), std::log(2.0)) << aspect;
        previous = ratio;
    }
}

TEST(PDF417Symbol, Failures)
{
    TvnMatrix grid;
    // Both failures use the same grid, which must end up empty. An empty value throws, and 2000
    // bytes of 0x90 must throw erOutOfMaxCapacity; reaching ADD_FAILURE means they were accepted.
    EXPECT_THROW(EncodePDF417("", 3.0, grid), vnBarcodeException);
    try {
        EncodePDF417(std::string(2000, '\x90'), 3.0, grid);
        ADD_FAILURE() << "2000 bytes fit";
    } catch (const vnBarcodeException& e) {
        EXPECT_EQ(e.code(), erOutOfMaxCapacity);
    }
    EXPECT_TRUE(grid.Empty());
}

} // namespace
