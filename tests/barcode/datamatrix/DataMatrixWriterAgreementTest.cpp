#include "barcode/core/TvnMatrix.h"
#include "barcode/core/vnParams.h"
#include "barcode/datamatrix/vnDataMatrix.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace vantu::barcode {
namespace {

// A decoder corrects a few wrong modules without a word, so reading symbols back cannot
// catch a placement that is off by a module or two. An independent writer can: for digit
// values, where ASCII encodation is the only sensible choice, its symbol must equal ours
// module for module (padding, error correction, placement and finder patterns alike).

struct AgreementRow {
    std::string name;
    TvnDataMatrixVersion version;
    int columns, rows;
    int codewords;

    friend void PrintTo(const AgreementRow& row, std::ostream* os) { *os << row.name; }
};

std::string Digits(int codewords)
{
    std::string s;
    for (int i = 0; i < 2 * codewords; ++i)
        s += static_cast<char>('0' + (i * 7 + i / 10) % 10);
    return s;
}

// Every square size (side and data codewords from the standard's symbol table) and the
// rectangles that the other writer reaches by itself.
std::vector<AgreementRow> Rows()
{
    const std::vector<std::pair<int, int>> squares = {
        {10, 3},   {12, 5},   {14, 8},    {16, 12},    {18, 18},    {20, 22},
        {22, 30},  {24, 36},  {26, 44},   {32, 62},    {36, 86},    {40, 114},
        {44, 144}, {48, 174}, {52, 204},  {64, 280},   {72, 368},   {80, 456},
        {88, 576}, {96, 696}, {104, 816}, {120, 1050}, {132, 1304}, {144, 1558},
    };
    std::vector<AgreementRow> rows;
    int previous = 0;
    for (const auto& [side, data] : squares) {
        const std::string size = std::to_string(side);
        rows.push_back({"Full" + size, vnDMAutomatic, side, side, data});
        rows.push_back({"OnePad" + size, vnDMAutomatic, side, side, data - 1});
        // Mostly padding. Where a rectangle would hold that much, the other writer takes it.
        if (side != 16 && side != 18 && side != 24 && side != 32)
            rows.push_back({"ManyPads" + size, vnDMAutomatic, side, side, previous + 1});
        previous = data;
    }
    // Rectangles, where the other writer picks them too; they hold the corner shapes that
    // no square uses.
    for (int codewords : {9, 10})
        rows.push_back({"Rect8x32_" + std::to_string(codewords), vnDM8x32, 32, 8, codewords});
    for (int codewords : {13, 16})
        rows.push_back({"Rect12x26_" + std::to_string(codewords), vnDM12x26, 26, 12, codewords});
    for (int codewords : {31, 32})
        rows.push_back({"Rect16x36_" + std::to_string(codewords), vnDM16x36, 36, 16, codewords});
    for (int codewords : {45, 49})
        rows.push_back({"Rect16x48_" + std::to_string(codewords), vnDm16x48, 48, 16, codewords});
    return rows;
}

class DataMatrixWriterAgreement : public ::testing::TestWithParam<AgreementRow> {};

TEST_P(DataMatrixWriterAgreement, SameModulesAsAnIndependentWriter)
{
    const AgreementRow& row = GetParam();
    const std::string value = Digits(row.codewords);
    TvnParams params;
    params.DataMatrix.SetVersion(row.version);
    TvnMatrix grid;
    EncodeDataMatrix(value, params, grid);
    ASSERT_EQ(grid.NC(), row.columns);
    ASSERT_EQ(grid.NR(), row.rows);

    const ZXing::BitMatrix other =
        ZXing::MultiFormatWriter(ZXing::BarcodeFormat::DataMatrix).setMargin(0).encode(value, 0, 0);
    ASSERT_EQ(other.width(), row.columns);
    ASSERT_EQ(other.height(), row.rows);
    int differing = 0;
    for (int r = 0; r < row.rows; ++r)
        for (int c = 0; c < row.columns; ++c)
            if (other.get(c, r) != grid.IsDark(c, r)) {
                if (++differing <= 5)
                    ADD_FAILURE() << "module column " << c << ", row " << r << " differs";
            }
    EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(EverySquare, DataMatrixWriterAgreement, ::testing::ValuesIn(Rows()),
                         [](const auto& info) { return info.param.name; });

} // namespace
} // namespace vantu::barcode
