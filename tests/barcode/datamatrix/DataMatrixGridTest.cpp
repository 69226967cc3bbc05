/*
 * Builds Data Matrix symbols at fixed sizes through EncodeDataMatrix and checks the module layout
 * rather than the data. Each data region's frame must have a solid left column and bottom row, and
 * an alternating top row and right column. Some small sizes must show a fixed 2x2 corner whatever
 * the value, and the module string must hold only '0' and '1'. Row and Column turn one grid line
 * into a string of '1' for dark and '0' for light; IsDark takes the column first, then the row.
 */
#include "barcode/core/TvnMatrix.h"
#include "barcode/core/vnParams.h"
#include "barcode/datamatrix/vnDataMatrix.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace vantu::barcode {
namespace {

// Encodes value at the requested version and returns the resulting grid.
TvnMatrix Symbol(const std::string& value, TvnDataMatrixVersion version)
{
    TvnParams params;
    params.DataMatrix.SetVersion(version);
    TvnMatrix grid;
    EncodeDataMatrix(value, params, grid);
    return grid;
}

// Reads one row left to right, calling IsDark with the column first.
std::string Row(const TvnMatrix& grid, int row)
{
    std::string s;
    for (int c = 0; c < grid.NC(); ++c)
        s += grid.IsDark(c, row) ? '1' : '0';
    return s;
}

std::string Column(const TvnMatrix& grid, int column)
{
    std::string s;
    for (int r = 0; r < grid.NR(); ++r)
        s += grid.IsDark(column, r) ? '1' : '0';
    return s;
}

// Starts with first and flips at each step: (4,'1') gives "1010" and (4,'0') gives "0101".
std::string Alternating(int length, char first)
{
    std::string s;
    for (int i = 0; i < length; ++i)
        s += (i % 2 == 0) ? first : (first == '1' ? '0' : '1');
    return s;
}

// The 32x32 symbol has four 14x14 regions, each framed by its own finder pattern: the
// frames meet at rows 15/16 and columns 15/16.
TEST(DataMatrixFinder, FourRegionsOf32x32)
{
    // Each frame is 14 + 2 = 16 modules wide, so frames span 0..15 and 16..31. Row 15 is the solid
    // bottom of the upper frames, and row 16 is the alternating top of the lower ones.
    const TvnMatrix grid = Symbol("Vantu Barcode Maker", vnDM32x32);
    ASSERT_EQ(grid.NC(), 32);
    ASSERT_EQ(grid.NR(), 32);
    const std::string solid(32, '1');
    const std::string topEdge = "10101010101010101010101010101010";
    const std::string rightEdge = "01010101010101010101010101010101";
    EXPECT_EQ(Row(grid, 0), topEdge);
    EXPECT_EQ(Row(grid, 15), solid);
    EXPECT_EQ(Row(grid, 16), topEdge);
    EXPECT_EQ(Row(grid, 31), solid);
    EXPECT_EQ(Column(grid, 0), solid);
    // Right edges start light at row 0, unlike top edges, which start dark.
    EXPECT_EQ(Column(grid, 15), rightEdge);
    EXPECT_EQ(Column(grid, 16), solid);
    EXPECT_EQ(Column(grid, 31), rightEdge);
}

// Frame sizes (region plus its two finder modules) from the standard's symbol table.
struct FinderRow {
    const char* name;
    TvnDataMatrixVersion version;
    int columns, rows;
    int frameWidth, frameHeight;
    friend void PrintTo(const FinderRow& row, std::ostream* os) { *os << row.name; }
};

class DataMatrixFinderLines : public ::testing::TestWithParam<FinderRow> {};

TEST_P(DataMatrixFinderLines, EveryRegionIsFramed)
{
    const FinderRow& row = GetParam();
    // "123456" takes 3 codewords, the capacity of the smallest size, so every listed version holds
    // it.
    const TvnMatrix grid = Symbol("123456", row.version); // fits every size
    ASSERT_EQ(grid.NC(), row.columns);
    ASSERT_EQ(grid.NR(), row.rows);
    // Steps one frame height at a time. In 64x64 the frame height is 16, so the tops are 0, 16,
    // 32, 48 and the bottoms are 15, 31, 47, 63.
    for (int top = 0; top < row.rows; top += row.frameHeight) {
        EXPECT_EQ(Row(grid, top), Alternating(row.columns, '1')) << "top edge, row " << top;
        const int bottom = top + row.frameHeight - 1;
        EXPECT_EQ(Row(grid, bottom), std::string(row.columns, '1')) << "bottom, row " << bottom;
    }
    // Steps one frame width at a time. R8x32 has frame width 16, so it has two frames side by
    // side, and left columns are 0 and 16.
    for (int left = 0; left < row.columns; left += row.frameWidth) {
        EXPECT_EQ(Column(grid, left), std::string(row.rows, '1')) << "left, column " << left;
        const int right = left + row.frameWidth - 1;
        EXPECT_EQ(Column(grid, right), Alternating(row.rows, '0')) << "right, column " << right;
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, DataMatrixFinderLines,
                         ::testing::Values(FinderRow{"S10x10", vnDM10x10, 10, 10, 10, 10},
                                           FinderRow{"S64x64", vnDM64x64, 64, 64, 16, 16},
                                           FinderRow{"S120x120", vnDM120x120, 120, 120, 20, 20},
                                           FinderRow{"S144x144", vnDM144x144, 144, 144, 24, 24},
                                           FinderRow{"R8x32", vnDM8x32, 32, 8, 16, 8},
                                           FinderRow{"R12x36", vnDM12x36, 36, 12, 18, 12},
                                           FinderRow{"R16x48", vnDm16x48, 48, 16, 24, 16}),
                         [](const auto& info) { return std::string(info.param.name); });

// In sizes whose mapping matrix has four modules more than its codewords fill, the
// bottom-right 2x2 square of the mapping matrix has a fixed pattern whatever the data.
struct CornerRow {
    const char* name;
    TvnDataMatrixVersion version;
    int side;
    friend void PrintTo(const CornerRow& row, std::ostream* os) { *os << row.name; }
};

class DataMatrixFixedCorner : public ::testing::TestWithParam<CornerRow> {};

TEST_P(DataMatrixFixedCorner, DarkCornerAndDiagonal)
{
    const CornerRow& row = GetParam();
    // Values of different content and encoding must all give the same corner, so the pattern
    // cannot come from the data.
    for (const std::string value : {"A", "0000000000", "ب", "\xff\xff"}) {
        const TvnMatrix grid = Symbol(value, row.version);
        ASSERT_EQ(grid.NC(), row.side);
        // For 12x12 last is 10: modules (10,10) and (9,9) must be dark, and (9,10) and (10,9)
        // light.
        const int last = row.side - 2; // last mapping column and row inside the finder
        EXPECT_TRUE(grid.IsDark(last, last)) << value;
        EXPECT_TRUE(grid.IsDark(last - 1, last - 1)) << value;
        EXPECT_FALSE(grid.IsDark(last - 1, last)) << value;
        EXPECT_FALSE(grid.IsDark(last, last - 1)) << value;
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, DataMatrixFixedCorner,
                         ::testing::Values(CornerRow{"S12x12", vnDM12x12, 12},
                                           CornerRow{"S16x16", vnDM16x16, 16},
                                           CornerRow{"S20x20", vnDM20x20, 20},
                                           CornerRow{"S24x24", vnDM24x24, 24}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DataMatrixGrid, UsesOnlyDarkOneAndLightZero)
{
    const TvnMatrix grid = Symbol("Vantu ابپ 123", vnDMAutomatic);
    ASSERT_FALSE(grid.Empty());
    // Modules() must contain nothing but '0' and '1'; find_first_not_of returns npos only then.
    EXPECT_EQ(grid.Modules().find_first_not_of("01"), std::string::npos);
}

} // namespace
} // namespace vantu::barcode
