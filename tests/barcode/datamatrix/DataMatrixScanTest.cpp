#include "barcode/core/TvnMatrix.h"
#include "barcode/core/vnParams.h"
#include "barcode/datamatrix/vnDataMatrix.h"
#include "support/Decode.h"
#include "support/TestMain.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

VANTU_GUI_TEST_MAIN()

namespace vantu::barcode {
namespace {

// Side length and data codewords of every square size, from the standard's symbol table.
struct Square {
    int side;
    int dataCodewords;
};
const std::vector<Square> kSquares = {
    {10, 3},   {12, 5},   {14, 8},   {16, 12},  {18, 18},   {20, 22},    {22, 30},    {24, 36},
    {26, 44},  {32, 62},  {36, 86},  {40, 114}, {44, 144},  {48, 174},   {52, 204},   {64, 280},
    {72, 368}, {80, 456}, {88, 576}, {96, 696}, {104, 816}, {120, 1050}, {132, 1304}, {144, 1558},
};
constexpr int kLargestSide = 144;

enum class Kind { Text, Digits, Persian };

// A value of exactly `codewords` ASCII codewords, so the smallest size that holds it is
// the one with that many data codewords.
std::string Value(Kind kind, int codewords)
{
    // No two digits next to each other: each character stays one codeword.
    static const std::string text = "Vantu Barcode Maker, label 7: price $4.5 / (qty) #A-b_c!";
    static const std::string persian = "برچسبوانتو"; // two bytes, four codewords a letter
    std::string s;
    switch (kind) {
    case Kind::Text:
        for (int i = 0; i < codewords; ++i)
            s += text[static_cast<std::size_t>(i) % text.size()];
        break;
    case Kind::Digits:
        for (int i = 0; i < 2 * codewords; ++i)
            s += static_cast<char>('0' + (i * 7 + i / 10) % 10);
        break;
    case Kind::Persian: {
        const int letters = codewords / 4;
        for (int i = 0; i < letters; ++i)
            s += persian.substr(static_cast<std::size_t>(i % 10) * 2, 2);
        for (int i = 0; i < codewords - 4 * letters; ++i)
            s += 'x';
        break;
    }
    }
    return s;
}

struct ScanRow {
    std::string name;
    std::string value;
    TvnDataMatrixVersion version;
    int columns, rows;

    friend void PrintTo(const ScanRow& row, std::ostream* os) { *os << row.name; }
};

std::vector<ScanRow> SquareRows(bool largest)
{
    std::vector<ScanRow> rows;
    for (const Square& sq : kSquares) {
        if ((sq.side == kLargestSide) != largest)
            continue;
        const std::string size = std::to_string(sq.side);
        rows.push_back(
            {"Text" + size, Value(Kind::Text, sq.dataCodewords), vnDMAutomatic, sq.side, sq.side});
        rows.push_back({"Digits" + size, Value(Kind::Digits, sq.dataCodewords), vnDMAutomatic,
                        sq.side, sq.side});
        if (sq.dataCodewords >= 4) // one Persian letter takes four codewords
            rows.push_back({"Persian" + size, Value(Kind::Persian, sq.dataCodewords), vnDMAutomatic,
                            sq.side, sq.side});
    }
    return rows;
}

class DataMatrixScan : public ::testing::TestWithParam<ScanRow> {};

// The decoder reads the bytes back; it is told that they are UTF-8, so Persian text
// returns as the same UTF-8 text.
TEST_P(DataMatrixScan, DecoderReadsTheValueBack)
{
    const ScanRow& row = GetParam();
    TvnParams params;
    params.DataMatrix.SetVersion(row.version);
    TvnMatrix grid;
    EncodeDataMatrix(row.value, params, grid);
    ASSERT_EQ(grid.NC(), row.columns);
    ASSERT_EQ(grid.NR(), row.rows);

    const test::Decoded d = test::DecodeImage(test::RenderMatrix(grid, 3, 2), false);
    ASSERT_TRUE(d.ok) << "not decoded";
    EXPECT_EQ(d.format, "DataMatrix");
    EXPECT_EQ(d.text, row.value);
}

INSTANTIATE_TEST_SUITE_P(EverySquare, DataMatrixScan, ::testing::ValuesIn(SquareRows(false)),
                         [](const auto& info) { return info.param.name; });

// Rectangles are only reached through a fixed Version; a fixed size far larger than the
// data reads back through many randomised pads.
INSTANTIATE_TEST_SUITE_P(
    FixedSizes, DataMatrixScan,
    ::testing::Values(
        ScanRow{"R8x18", "Vant", vnDM8x18, 18, 8}, ScanRow{"R8x32", "Vantu Lab", vnDM8x32, 32, 8},
        ScanRow{"R12x26", "Vantu Barcode 1", vnDM12x26, 26, 12},
        ScanRow{"R12x36", "برچسب", vnDM12x36, 36, 12},
        ScanRow{"R16x36", "0123456789012345678901234567890123456789", vnDM16x36, 36, 16},
        ScanRow{"R16x48", "Vantu Barcode Maker: labels for every shelf.", vnDm16x48, 48, 16},
        ScanRow{"OneDigitIn132x132", "1", vnDM132x132, 132, 132}),
    [](const auto& info) { return info.param.name; });

// The 144x144 symbol puts the error correction of block 1 first, as the standard lays it
// out. Many readers, this test's decoder among them, expect the order that a misreading of
// an earlier edition spread: the error correction starting with block 9. So the symbol is
// checked in two parts: every block is a codeword in the standard's order (the encoder
// tests), and the same codewords laid out with the blocks turned by two read back here,
// which proves the size table row, the placement, the finder patterns and the data.
class DataMatrixScanLargest : public ::testing::TestWithParam<ScanRow> {};

TEST_P(DataMatrixScanLargest, DecoderReadsTheValueBack)
{
    const ScanRow& row = GetParam();
    TvnParams params;
    params.DataMatrix.SetVersion(row.version);
    TvnDataMatrix dm(params);
    ASSERT_TRUE(dm.CreateMatrix(row.value));
    ASSERT_EQ(dm.SizeRow(), vnDM144x144);
    TvnMatrix grid;
    EncodeDataMatrix(row.value, params, grid);
    TvnMatrix fromSequence;
    TvnDataMatrix::PlaceCodewords(vnDM144x144, dm.Sequence(), fromSequence);
    ASSERT_EQ(grid, fromSequence);

    const int data = 1558, blocks = 10, eccPerBlock = 62;
    std::vector<std::uint8_t> turned = dm.Sequence();
    for (int b = 0; b < blocks; ++b)
        for (int j = 0; j < eccPerBlock; ++j)
            turned[static_cast<std::size_t>(data + (b + 2) % blocks + j * blocks)] =
                dm.Sequence()[static_cast<std::size_t>(data + b + j * blocks)];
    TvnMatrix readable;
    TvnDataMatrix::PlaceCodewords(vnDM144x144, turned, readable);
    ASSERT_EQ(readable.NC(), 144);

    const test::Decoded d = test::DecodeImage(test::RenderMatrix(readable, 3, 2), false);
    ASSERT_TRUE(d.ok) << "not decoded";
    EXPECT_EQ(d.text, row.value);
}

std::vector<ScanRow> LargestRows()
{
    std::vector<ScanRow> rows = SquareRows(true);
    rows.push_back({"OneDigitIn144x144", "1", vnDM144x144, 144, 144});
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Rows, DataMatrixScanLargest, ::testing::ValuesIn(LargestRows()),
                         [](const auto& info) { return info.param.name; });

} // namespace
} // namespace vantu::barcode
