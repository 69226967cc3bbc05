// Aztec: the smallest symbol with at least 23 % + 3 codewords of error correction, read
// back by zxing-cpp.
#include "barcode/aztec/vnAztec.h"
#include "barcode/core/vnErrors.h"
#include "support/Decode.h"

#include <gtest/gtest.h>

#include <string>

using namespace vantu::barcode;

namespace {

// Concatenates s n times; a count of zero or less gives an empty string. The long rows below use
// it to push the encoder past compact symbols into full-range ones.
std::string Repeat(const std::string& s, int n)
{
    std::string out;
    for (int k = 0; k < n; ++k)
        out += s;
    return out;
}

TEST(AztecSymbol, SmallestSymbolReadBack)
{
    // Each row gives the input and the symbol form the encoder is expected to pick: compact or
    // full range, and the number of layers.
    const struct {
        const char* name;
        std::string value;
        bool compact;
        int layers;
    } rows[] = {
        {"one letter", "A", true, 1},
        {"digits", "0123456789012", true, 1},
        {"sentence", "Vantu Barcode Maker", true, 2},
        {"all modes", "Ticket #42: Row c, seat 7 @ 19:30; ~ok~ [A]", true, 4},
        {"bytes", "\xd8\xa8\xd9\x84\xdb\x8c\xd8\xb7 \x01\x02\x7f", true, 2},
        {"full range", Repeat("Aztec ticket 2026-12-13 ", 6), false, 6},
        {"reference grid crossed", Repeat("0123456789abcdefghij", 40), false, 16},
        {"long byte run", Repeat("\xc3\xa9", 40), false, 5},
    };
    for (const auto& row : rows) {
        TvnMatrix grid;
        const TvnAztecSymbol s = EncodeAztec(row.value, grid);
        EXPECT_EQ(s.Compact, row.compact) << row.name;
        EXPECT_EQ(s.Layers, row.layers) << row.name;
        // The grid's column count must match the side length that the encoder reports in Size.
        EXPECT_EQ(grid.NC(), s.Size) << row.name;
        const int ecc = s.TotalWords - s.DataWords;
        // Integer form of "error correction is at least 23 % of all words plus 3", which avoids
        // rounding. For example, 100 total words need 26 or more error correction words (2600 >=
        // 2300 + 300).
        EXPECT_GE(ecc * 100, 23 * s.TotalWords + 300) << row.name;
        // The rendered grid must decode as Aztec and give back exactly the input bytes, including
        // the raw control bytes and the multi-byte sequences.
        const vantu::test::Decoded d =
            vantu::test::DecodeImage(vantu::test::RenderMatrix(grid, 3, 4));
        ASSERT_TRUE(d.ok) << row.name;
        EXPECT_EQ(d.format, "Aztec") << row.name;
        EXPECT_EQ(d.text, row.value) << row.name;
    }
}

// Inputs of repeated 'A' pin the symbol side for each length. A single letter gets the smallest
// compact side of 15.
TEST(AztecSymbol, SizesOfTheStandard)
{
    // Compact 15..27, full range from 19 with the reference grid from 37 on.
    const struct {
        int length;
        int size;
    } rows[] = {{1, 15}, {40, 23}, {100, 31}, {400, 57}, {1500, 109}};
    for (const auto& row : rows) {
        TvnMatrix grid;
        const TvnAztecSymbol s =
            EncodeAztec(std::string(static_cast<std::size_t>(row.length), 'A'), grid);
        EXPECT_EQ(s.Size, row.size) << row.length;
    }
}

TEST(AztecSymbol, Failures)
{
    // One grid is shared by both failing calls, so the final check covers both of them. A failed
    // encode must leave no modules behind.
    TvnMatrix grid;
    try {
        EncodeAztec("", grid);
        ADD_FAILURE() << "empty accepted";
    } catch (const vnBarcodeException& e) {
        // Unlike Data Matrix, where an empty value simply builds nothing, Aztec rejects an empty
        // value with erEmptyCode.
        EXPECT_EQ(e.code(), erEmptyCode);
    }
    try {
        EncodeAztec(std::string(4000, '\x90'), grid);
        ADD_FAILURE() << "4000 bytes fit";
    } catch (const vnBarcodeException& e) {
        EXPECT_EQ(e.code(), erOutOfMaxCapacity);
    }
    EXPECT_TRUE(grid.Empty());
}

} // namespace
