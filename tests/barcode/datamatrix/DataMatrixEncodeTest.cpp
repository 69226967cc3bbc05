/*
 * Exercises the Data Matrix encoder through TvnDataMatrix and EncodeDataMatrix. The suites cover
 * the ASCII codeword stream, the choice of symbol size and pad codewords, capacity failures, and
 * Reed-Solomon error correction with block interleaving. Parameterised suites take rows of inputs
 * and expected values, and each row's PrintTo makes gtest show the row name rather than raw bytes.
 * A TvnDataMatrix is built from TvnParams, and CreateMatrix must succeed before Codewords,
 * PaddedCodewords, Sequence, DataSize or EccSize are read.
 */
#include "barcode/core/ReedSolomon.h"
#include "barcode/core/TvnMatrix.h"
#include "barcode/core/vnErrors.h"
#include "barcode/core/vnParams.h"
#include "barcode/datamatrix/vnDataMatrix.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace vantu::barcode {
namespace {

using Codewords = std::vector<std::uint8_t>;

// Ten Persian letters, two UTF-8 bytes each, every byte from 128.
const std::string kPersianTen = "ابپتثجچحخد";

// Concatenates unit the given number of times; builds inputs that exactly fill, or just overflow,
// a symbol.
std::string Repeat(const std::string& unit, int times)
{
    std::string s;
    for (int i = 0; i < times; ++i)
        s += unit;
    return s;
}

// ---------------------------------------------------------------------------------------
// ASCII encodation

struct EncodeRow {
    const char* name;
    std::string input;
    Codewords expected;
    // Lets gtest print the row name in failure messages instead of the whole input.
    friend void PrintTo(const EncodeRow& row, std::ostream* os) { *os << row.name; }
};

class DataMatrixEncode : public ::testing::TestWithParam<EncodeRow> {};

TEST_P(DataMatrixEncode, ProducesAsciiCodewords)
{
    TvnParams params;
    TvnDataMatrix dm(params);
    // Encode returns the unpadded ASCII codewords. A digit pair gives 130 plus its value ("12"
    // gives 142). Any other byte below 128 gives the byte plus 1 ('A' = 65 gives 66). A byte from
    // 128 up gives 235 followed by the byte minus 127.
    EXPECT_EQ(dm.Encode(GetParam().input), GetParam().expected);
}

// Worked example for the last row: "12" gives 142; 0xC3 gives 235, 195-127 = 68; 0xA9 gives 235,
// 169-127 = 42; "34" gives 164.
INSTANTIATE_TEST_SUITE_P(
    Rows, DataMatrixEncode,
    ::testing::Values(
        EncodeRow{"DigitPairs", "123456", {142, 164, 186}},
        EncodeRow{"OddDigitCountEndsSingle", "12345", {142, 164, 54}},
        EncodeRow{"SingleDigit", "1", {50}}, EncodeRow{"PairZeroZero", "00", {130}},
        EncodeRow{"PairNineNine", "99", {229}}, EncodeRow{"LetterBreaksPairs", "1a2", {50, 98, 51}},
        EncodeRow{"PairThenLetter", "12a", {142, 98}}, EncodeRow{"Letters", "Ab", {66, 99}},
        EncodeRow{"NulByte", std::string("\0", 1), {1}}, EncodeRow{"Delete", "\x7f", {128}},
        EncodeRow{"FirstUpperByte", "\x80", {235, 1}},
        EncodeRow{"LastUpperByte", "\xff", {235, 128}},
        EncodeRow{"PersianLetterIsTwoUpperShifts", "س", {235, 0xD8 - 127, 235, 0xB3 - 127}},
        EncodeRow{"DigitsAroundUpperByte",
                  "12\xc3\xa9"
                  "34",
                  {142, 235, 68, 235, 42, 164}}),
    [](const auto& info) { return std::string(info.param.name); });

// Encodations other than ASCII are not offered: every choice encodes as ASCII.
TEST(DataMatrixEncodation, EveryEncodingChoiceEncodesAscii)
{
    // Every encoding value, including the non-ASCII ones, must give the ASCII codewords for
    // "AB12": 66, 67, and 142 for the pair "12". CurrentEncodation must also report ASCII.
    for (TvnDataMatrixEncoding e :
         {dmeAutomatic, dmeASCII, dmeBinary, dmeEDIFACT, dmeText, dmeX12, dmeC40}) {
        TvnParams params;
        params.DataMatrix.SetEncoding(e);
        TvnDataMatrix dm(params);
        ASSERT_TRUE(dm.CreateMatrix("AB12"));
        EXPECT_EQ(dm.Codewords(), (Codewords{66, 67, 142})) << "encoding " << e;
        EXPECT_EQ(dm.CurrentEncodation(), dmeASCII) << "encoding " << e;
    }
}

// ---------------------------------------------------------------------------------------
// Size choice and padding

struct SizeRow {
    const char* name;
    std::string input;
    TvnDataMatrixVersion version; // asked for
    TvnDataMatrixVersion chosen;
    int columns, rows;     // of the symbol
    // The count of codewords before padding. paddedTail is compared against the end of the padded
    // stream.
    std::size_t codewords; // before padding
    Codewords paddedTail;  // last padded codewords
    friend void PrintTo(const SizeRow& row, std::ostream* os) { *os << row.name; }
};

class DataMatrixSize : public ::testing::TestWithParam<SizeRow> {};

TEST_P(DataMatrixSize, ChoosesSizeAndPads)
{
    const SizeRow& row = GetParam();
    TvnParams params;
    params.DataMatrix.SetVersion(row.version);
    TvnDataMatrix dm(params);
    ASSERT_TRUE(dm.CreateMatrix(row.input));
    EXPECT_EQ(dm.SizeRow(), row.chosen);
    EXPECT_EQ(dm.Codewords().size(), row.codewords);
    // The padded stream must be exactly as long as the chosen symbol's data capacity.
    ASSERT_EQ(static_cast<int>(dm.PaddedCodewords().size()), dm.DataSize());
    ASSERT_GE(dm.PaddedCodewords().size(), row.paddedTail.size());
    // Takes the last paddedTail.size() codewords. An empty tail therefore checks nothing beyond
    // the size assertions.
    const Codewords tail(dm.PaddedCodewords().end() - static_cast<long>(row.paddedTail.size()),
                         dm.PaddedCodewords().end());
    EXPECT_EQ(tail, row.paddedTail);
    // The full sequence is the padded data followed by all error correction codewords.
    EXPECT_EQ(static_cast<int>(dm.Sequence().size()), dm.DataSize() + dm.EccSize());

    TvnMatrix grid;
    // Columns are the symbol's width and rows its height, so the 8x18 rectangle gives 18 columns
    // and 8 rows.
    dm.dmGrid(grid);
    EXPECT_EQ(grid.NC(), row.columns);
    EXPECT_EQ(grid.NR(), row.rows);
}

// Pads: 129 first, then 129 + ((149 * P) mod 253) + 1, less 254 above 254. Worked by hand:
// P=3: 129+195=324 -> 70; P=4: 129+91=220; P=5: 129+240=369 -> 115;
// P=42: 129+187=316 -> 62; P=43: 129+83=212; P=44: 129+232=361 -> 107.
INSTANTIATE_TEST_SUITE_P(
    Rows, DataMatrixSize,
    ::testing::Values(
        SizeRow{"DigitsFill10x10", "123456", vnDMAutomatic, vnDM10x10, 10, 10, 3, {142, 164, 186}},
        SizeRow{"OneDigitPadsTwice", "1", vnDMAutomatic, vnDM10x10, 10, 10, 1, {50, 129, 70}},
        SizeRow{
            "FixedSizeKeepsPadding", "1", vnDM12x12, vnDM12x12, 12, 12, 1, {50, 129, 70, 220, 115}},
        SizeRow{"FourCodewordsTakeSquareNotRectangle",
                "ABCD",
                vnDMAutomatic,
                vnDM12x12,
                12,
                12,
                4,
                {66, 67, 68, 69, 129}},
        SizeRow{"TenPersianLetters",
                kPersianTen,
                vnDMAutomatic,
                vnDM26x26,
                26,
                26,
                40,
                {129, 62, 212, 107}},
        SizeRow{"FortyNineCodewordsTake32x32",
                Repeat("A", 49),
                vnDMAutomatic,
                vnDM32x32,
                32,
                32,
                49,
                {}},
        SizeRow{"Largest1558Letters",
                Repeat("A", 1558),
                vnDMAutomatic,
                vnDM144x144,
                144,
                144,
                1558,
                {66}},
        SizeRow{"Largest3116Digits",
                Repeat("12", 1558),
                vnDMAutomatic,
                vnDM144x144,
                144,
                144,
                1558,
                {142}},
        SizeRow{"Largest779UpperBytes",
                Repeat("\xc0", 779),
                vnDMAutomatic,
                vnDM144x144,
                144,
                144,
                1558,
                {235, 0xC0 - 127}},
        SizeRow{"FixedRectangle8x18", "ABCDE", vnDM8x18, vnDM8x18, 18, 8, 5, {70}},
        SizeRow{"FixedRectangle16x48", "A", vnDm16x48, vnDm16x48, 48, 16, 1, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The 144x144 symbol splits its 1558 data codewords into 10 blocks, and 620 = 10 x 62 error
// correction codewords.
TEST(DataMatrixSize, LargestSymbolHasTenBlocks)
{
    TvnParams params;
    TvnDataMatrix dm(params);
    ASSERT_TRUE(dm.CreateMatrix(Repeat("A", 1558)));
    EXPECT_EQ(dm.Size().Blocks, 10);
    EXPECT_EQ(dm.DataSize(), 1558);
    EXPECT_EQ(dm.EccSize(), 620);
}

// ---------------------------------------------------------------------------------------
// Capacity failures

struct FailureRow {
    const char* name;
    std::string input;
    TvnDataMatrixVersion version;
    std::string message;
    friend void PrintTo(const FailureRow& row, std::ostream* os) { *os << row.name; }
};

class DataMatrixCapacity : public ::testing::TestWithParam<FailureRow> {};

// The grid starts as 7x7, so the Empty check proves that a failing encode clears its output. The
// message quotes the capacity of the fixed size asked for, or 1558 when the size is automatic.
TEST_P(DataMatrixCapacity, FailsAndLeavesGridEmpty)
{
    const FailureRow& row = GetParam();
    TvnParams params;
    params.DataMatrix.SetVersion(row.version);
    TvnMatrix grid(7, 7);
    try {
        EncodeDataMatrix(row.input, params, grid);
        FAIL() << "no failure";
    } catch (const vnBarcodeException& e) {
        EXPECT_EQ(e.code(), erOutOfMaxCapacity);
        EXPECT_EQ(std::string(e.what()), row.message);
    }
    EXPECT_TRUE(grid.Empty());
}

// Over by one in each mode: 1559 letters give 1559 codewords; 3117 digits give 1558 pairs plus one
// single; 780 upper bytes give 1560 codewords. "ABCD" needs 4 codewords against 3 in 10x10, and
// ten Persian letters need 40 against 32 in 16x36.
INSTANTIATE_TEST_SUITE_P(
    Rows, DataMatrixCapacity,
    ::testing::Values(FailureRow{"Letters1559", Repeat("A", 1559), vnDMAutomatic,
                                 "Max.codeword capacity ( 1558 codewords) overcome."},
                      FailureRow{"Digits3117", Repeat("1", 3117), vnDMAutomatic,
                                 "Max.codeword capacity ( 1558 codewords) overcome."},
                      FailureRow{"UpperBytes780", Repeat("\xc0", 780), vnDMAutomatic,
                                 "Max.codeword capacity ( 1558 codewords) overcome."},
                      FailureRow{"FarBeyond", Repeat("x", 10000), vnDMAutomatic,
                                 "Max.codeword capacity ( 1558 codewords) overcome."},
                      FailureRow{"FixedSizeTooSmall", "ABCD", vnDM10x10,
                                 "Max.codeword capacity ( 3 codewords) overcome."},
                      FailureRow{"FixedRectangleTooSmall", kPersianTen, vnDM16x36,
                                 "Max.codeword capacity ( 32 codewords) overcome."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DataMatrixCapacity, EmptyValueBuildsNothing)
{
    TvnParams params;
    TvnMatrix grid(7, 7);
    // An empty value is not an error here: the call returns normally and clears the 7x7 grid.
    EXPECT_NO_THROW(EncodeDataMatrix("", params, grid));
    EXPECT_TRUE(grid.Empty());
}

// ---------------------------------------------------------------------------------------
// Error correction

// The worked example of ISO/IEC 16022: "123456" in a 10x10 symbol, data 142 164 186 and
// error correction 114 25 5 88 102.
TEST(DataMatrixReedSolomon, StandardWorkedExample)
{
    const TvnReedSolomon rs(301);
    // The data and error correction words are the worked example from the comment above. The
    // shared coder returned by DataMatrixReedSolomon() must agree with a freshly built
    // TvnReedSolomon(301).
    EXPECT_EQ(rs.Encode({142, 164, 186}, 5, 1), (Codewords{114, 25, 5, 88, 102}));
    EXPECT_EQ(DataMatrixReedSolomon().Encode({142, 164, 186}, 5, 1),
              (Codewords{114, 25, 5, 88, 102}));

    TvnParams params;
    TvnDataMatrix dm(params);
    ASSERT_TRUE(dm.CreateMatrix("123456"));
    EXPECT_EQ(dm.Sequence(), (Codewords{142, 164, 186, 114, 25, 5, 88, 102}));
}

TEST(DataMatrixReedSolomon, OneCoderForTheProcess)
{
    // Two calls must return the same object, so every caller shares one coder.
    EXPECT_EQ(&DataMatrixReedSolomon(), &DataMatrixReedSolomon());
}

// Every block, taken back out of the interleaved sequence, must be a codeword of the code
// whose generator has the roots alpha^1..alpha^E: its polynomial vanishes at each root.
// This checks block lengths, interleaving and the coder without re-running the encoder.
struct BlockRow {
    const char* name;
    TvnDataMatrixVersion version;
    std::vector<int> blockDataLengths;
    int eccPerBlock;
    friend void PrintTo(const BlockRow& row, std::ostream* os) { *os << row.name; }
};

class DataMatrixBlocks : public ::testing::TestWithParam<BlockRow> {};

TEST_P(DataMatrixBlocks, EveryBlockIsACodeword)
{
    const BlockRow& row = GetParam();
    TvnParams params;
    params.DataMatrix.SetVersion(row.version);
    TvnDataMatrix dm(params);
    // 24 codewords: "Vantu " takes 6, ten digits take 5 pairs, the space takes 1, and three
    // Persian letters take 4 each. This fits every size listed below.
    ASSERT_TRUE(dm.CreateMatrix("Vantu 0123456789 ابپ")); // 24 codewords
    const Codewords& seq = dm.Sequence();
    const int blocks = static_cast<int>(row.blockDataLengths.size());
    const int data = dm.DataSize();
    // DataSize is the padded capacity, so the sequence length is the capacity plus error
    // correction for every block.
    ASSERT_EQ(static_cast<int>(seq.size()), data + blocks * row.eccPerBlock);

    const TvnReedSolomon field(301);
    for (int b = 0; b < blocks; ++b) {
        Codewords block;
        // Data is interleaved, so codeword k belongs to block k mod blocks. In 144x144, 1558 = 155
        // x 10 + 8, so blocks 0..7 get 156 codewords and blocks 8 and 9 get 155.
        for (int k = b; k < data; k += blocks)
            block.push_back(seq[static_cast<std::size_t>(k)]);
        EXPECT_EQ(static_cast<int>(block.size()), row.blockDataLengths[static_cast<std::size_t>(b)])
            << "block " << b;
        for (int j = 0; j < row.eccPerBlock; ++j)
            block.push_back(seq[static_cast<std::size_t>(data + b + j * blocks)]);
        for (int r = 1; r <= row.eccPerBlock; ++r) {
            std::uint8_t value = 0;
            for (std::uint8_t c : block)
                value = field.Multiply(value, field.Exp(r)) ^ c;
            EXPECT_EQ(value, 0) << "block " << b << ", root alpha^" << r;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DataMatrixBlocks,
    ::testing::Values(
        BlockRow{"S26x26", vnDM26x26, {44}, 28}, BlockRow{"S52x52", vnDM52x52, {102, 102}, 42},
        BlockRow{"S104x104", vn104x104, {136, 136, 136, 136, 136, 136}, 56},
        BlockRow{"S120x120", vnDM120x120, {175, 175, 175, 175, 175, 175}, 68},
        BlockRow{"S144x144", vnDM144x144, {156, 156, 156, 156, 156, 156, 156, 156, 155, 155}, 62},
        BlockRow{"R16x48", vnDm16x48, {49}, 28}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vantu::barcode
