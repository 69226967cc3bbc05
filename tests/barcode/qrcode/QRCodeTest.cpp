/*
 * Tests the QR encoder by two routes. TvnQRCode's Encode exposes the bit stream, data codewords
 * and final codewords, while EncodeQRCode fills a TvnMatrix and writes the chosen mode, version,
 * level and mask back into TvnQRParams. Known answers come from the standard's worked example and
 * from hand-built stream prefixes, and version choice is probed at the level-M capacity edge of
 * each version through CapacityM. Failure rows require a coded vnBarcodeException, an emptied grid
 * and an unchanged UsedVersion. The size tables are compared version by version with
 * kDataCodewordsM and RemainderBitsOf.
 */
#include "QRTestSupport.h"

#include "barcode/core/vnErrors.h"

#include <gtest/gtest.h>

#include <bitset>
#include <ostream>

namespace vantu::test::qr {
namespace {

using namespace vantu::barcode;

// Concatenates each codeword as eight bits, most significant first, the order in which BitStream
// is compared.
std::string Bits(std::initializer_list<unsigned> codewords)
{
    std::string s;
    for (unsigned c : codewords)
        s += std::bitset<8>(c).to_string();
    return s;
}

// ISO/IEC 18004's worked example: "01234567" at version 1-M.
TEST(QRKnownAnswer, StandardExample01234567At1M)
{
    TvnQRParams params;
    TvnQRCode qr(params);
    ASSERT_TRUE(qr.Encode("01234567"));
    EXPECT_EQ(qr.UsedVersion(), 1);
    EXPECT_EQ(qr.UsedMode(), QrNumeric);

    // Mode, count 8, "012", "345", "67", terminator, then padding to the codeword boundary.
    const std::string stream = std::string("0001") + "0000001000" + "0000001100" + "0101011001" +
                               "1000011" + "0000" + "000";
    // Version 1-M holds 16 data codewords, or 128 bits. The 48 bits above are 45 from mode to
    // terminator plus 3 to reach a byte boundary, and they are followed by the alternating pad
    // codewords 0xEC and 0x11.
    ASSERT_EQ(qr.BitStream().size(), 128u);
    EXPECT_EQ(qr.BitStream().substr(0, stream.size()), stream);

    const std::vector<std::uint8_t> data = {0b00010000, 0b00100000, 0b00001100, 0b01010110,
                                            0b01100001, 0b10000000, 0b11101100, 0b00010001,
                                            0b11101100, 0b00010001, 0b11101100, 0b00010001,
                                            0b11101100, 0b00010001, 0b11101100, 0b00010001};
    EXPECT_EQ(qr.DataCodewords(), data);
    EXPECT_EQ(qr.BitStream(), Bits({0x10, 0x20, 0x0C, 0x56, 0x61, 0x80, 0xEC, 0x11, 0xEC, 0x11,
                                    0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11}));

    // These are the ten correction codewords of version 1-M. FinalCodewords must be the data
    // codewords followed directly by them.
    const std::vector<std::uint8_t> ecc = {0b10100101, 0b00100100, 0b11010100, 0b11000001,
                                           0b11101101, 0b00110110, 0b11000111, 0b10000111,
                                           0b00101100, 0b01010101};
    std::vector<std::uint8_t> expected = data;
    expected.insert(expected.end(), ecc.begin(), ecc.end());
    EXPECT_EQ(qr.FinalCodewords(), expected);
}

// streamStart is compared as a prefix of BitStream, so rows list only the header and the data bits
// they check. In the numeric row, 123, 456 and 78 become 10, 10 and 7 bits. In AB: the pair AB is
// 10·45 + 11 = 461, and the lone colon is 44 in six bits.
struct ModeRow {
    const char* name;
    std::string value;
    TvnQrMode mode;
    int version;
    std::string streamStart; // mode indicator, count and the first data bits
};

std::ostream& operator<<(std::ostream& os, const ModeRow& r)
{
    return os << r.name;
}

class QRModeTest : public ::testing::TestWithParam<ModeRow> {};

TEST_P(QRModeTest, ChoosesModeAndSmallestVersion)
{
    const ModeRow& row = GetParam();
    TvnQRParams params;
    TvnMatrix grid;
    // EncodeQRCode writes its choices into params. The second encode below feeds those same params
    // to TvnQRCode to read the bit stream.
    EncodeQRCode(row.value, params, grid);
    EXPECT_EQ(params.UsedMode, row.mode);
    EXPECT_EQ(params.UsedVersion, row.version);
    EXPECT_EQ(params.UsedECCLevel, QrEccLevelM);
    EXPECT_EQ(params.UsedMask, 0);
    EXPECT_FALSE(params.UsedMicroQR);
    // A version-v symbol is 4v + 17 modules square, so 21 for version 1.
    EXPECT_EQ(grid.NC(), 4 * row.version + 17);
    EXPECT_EQ(grid.NR(), 4 * row.version + 17);

    TvnQRCode qr(params);
    ASSERT_TRUE(qr.Encode(row.value));
    EXPECT_EQ(qr.BitStream().substr(0, row.streamStart.size()), row.streamStart);
}

// Persian letters take two UTF-8 bytes each, so four letters count 8 and the stream starts with D8
// B3. The last three rows are the version 40-M limits. For example, 2334 codewords leave (18672 −
// 20) / 8 = 2331 bytes after a 4-bit mode and a 16-bit count.
INSTANTIATE_TEST_SUITE_P(
    Rows, QRModeTest,
    ::testing::Values(
        ModeRow{"EightDigitsNumeric", "12345678", QrNumeric, 1,
                "0001"
                "0000001000"
                "0001111011"
                "0111001000"
                "1001110"},
        // "12", ":3", "0": the colon is 44, so the second pair is 45 * 44 + 3.
        ModeRow{"ClockTimeAlphanumeric", "12:30", QrAlphanumeric, 1,
                "0010"
                "000000101"
                "00000101111"
                "11110111111"
                "000000"},
        ModeRow{"TrailingColonAlone", "AB:", QrAlphanumeric, 1,
                "0010"
                "000000011"
                "00111001101"
                "101100"},
        ModeRow{"OneLowerCaseLetterMeansBytes", "ABC123x", QrBytes, 1,
                "0100"
                "00000111"
                "01000001"
                "01000010"
                "01000011"
                "00110001"
                "00110010"
                "00110011"
                "01111000"},
        ModeRow{"PersianAsUtf8Bytes", "\u0633\u0644\u0627\u0645", QrBytes, 1,
                "0100"
                "00001000"
                "11011000"
                "10110011"},
        ModeRow{"MaxBytesAtVersion40", std::string(2331, 'a'), QrBytes, 40, "0100"},
        ModeRow{"MaxDigitsAtVersion40", std::string(5596, '7'), QrNumeric, 40, "0001"},
        ModeRow{"MaxAlphanumericAtVersion40", std::string(3391, 'Z'), QrAlphanumeric, 40, "0010"}),
    [](const auto& info) { return std::string(info.param.name); });

// idx is the 1-based position of the rejected character and errorChar its UTF-8 text; rows with
// idx 0 skip both checks. Where a row fixes them, Settings gives the level, then the mode, then
// the version.
struct FailureRow {
    const char* name;
    std::string value;
    Settings settings;
    TvnBarcodeErrorCode code;
    std::string message;
    int idx;
    std::string errorChar;
};

std::ostream& operator<<(std::ostream& os, const FailureRow& r)
{
    return os << r.name;
}

class QRFailureTest : public ::testing::TestWithParam<FailureRow> {};

TEST_P(QRFailureTest, RaisesCodedFailureAndLeavesGridEmpty)
{
    const FailureRow& row = GetParam();
    TvnQRParams params;
    Apply(row.settings, params);
    params.UsedVersion = -7; // must stay untouched on failure
    // The grid starts non-empty so that the test shows the encoder clearing it on failure.
    TvnMatrix grid(21, 21);
    try {
        EncodeQRCode(row.value, params, grid);
        FAIL() << "no failure raised";
    } catch (const vnBarcodeException& e) {
        EXPECT_EQ(e.code(), row.code) << ErrorCodeName(e.code());
        EXPECT_EQ(std::string(e.what()), row.message);
        if (row.idx > 0) {
            EXPECT_EQ(e.details().Idx, row.idx);
            EXPECT_EQ(e.details().ErrorChar, row.errorChar);
        }
    }
    EXPECT_TRUE(grid.Empty());
    EXPECT_EQ(params.UsedVersion, -7);
}

// Shared by every capacity row; it must match e.what() character for character.
const std::string kCapacity = "Max. QR code capacity exceded.";

// Version 40-H has 1276 data codewords, and with the 20-bit byte header that holds (10208 − 20) /
// 8 = 1273 bytes, so 1274 fails. Version 1-M's 128 bits with an 8-bit count hold (128 − 12) / 8 =
// 14 bytes.
INSTANTIATE_TEST_SUITE_P(
    Rows, QRFailureTest,
    ::testing::Values(
        FailureRow{
            "OneByteTooMany", std::string(2332, 'a'), {}, erOutOfMaxCapacity, kCapacity, 0, ""},
        FailureRow{
            "OneDigitTooMany", std::string(5597, '1'), {}, erOutOfMaxCapacity, kCapacity, 0, ""},
        FailureRow{"OneAlphanumericTooMany",
                   std::string(3392, 'A'),
                   {},
                   erOutOfMaxCapacity,
                   kCapacity,
                   0,
                   ""},
        FailureRow{"FarBeyondTheBuffer",
                   std::string(20000, 'x'),
                   {},
                   erOutOfMaxCapacity,
                   kCapacity,
                   0,
                   ""},
        FailureRow{"TooMuchForLevelH",
                   std::string(1274, 'x'),
                   {QrEccLevelH},
                   erOutOfMaxCapacity,
                   kCapacity,
                   0,
                   ""},
        // Version 1-M holds 14 bytes.
        FailureRow{"FixedVersionTooSmall",
                   std::string(15, 'x'),
                   {QrEccLevelM, QrAutomatic, 1},
                   erOutOfMaxCapacity,
                   kCapacity,
                   0,
                   ""},
        FailureRow{"LetterInFixedNumeric",
                   "12A4",
                   {QrEccLevelM, QrNumeric},
                   erCharOutOfSet,
                   "Unvailable char for this barcode symbology (3.char - A)",
                   3,
                   "A"},
        FailureRow{"LowerCaseInFixedAlphanumeric",
                   "AbC",
                   {QrEccLevelM, QrAlphanumeric},
                   erCharOutOfSet,
                   "Unvailable char for this barcode symbology (2.char - b)",
                   2,
                   "b"},
        FailureRow{"PersianInFixedAlphanumeric",
                   "AB\u0628C",
                   {QrEccLevelM, QrAlphanumeric},
                   erCharOutOfSet,
                   "Unvailable char for this barcode symbology (3.char - \u0628)",
                   3,
                   "\u0628"},
        FailureRow{"Empty", "", {}, erEmptyCode, "Empty code.", 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The smallest version of each mode ends exactly at the capacity of the standard's table:
// one character more moves to the next version.
TEST(QRVersionChoice, OneCharacterPastCapacityTakesTheNextVersion)
{
    struct Row {
        const char* name;
        TvnQrMode mode;
        char filler;
    };
    // The loop stops at 39 because the n + 1 case needs version v + 1. The same TvnQRCode is
    // encoded twice, so the second result must not depend on the first.
    for (const Row& row : {Row{"numeric", QrNumeric, '5'}, Row{"alphanumeric", QrAlphanumeric, 'Q'},
                           Row{"bytes", QrBytes, 'q'}})
        for (int v = 1; v < 40; ++v) {
            SCOPED_TRACE(std::string(row.name) + " version " + std::to_string(v));
            TvnQRParams params;
            TvnQRCode qr(params);
            // n is taken as the largest count of that mode that still fits version v at level M,
            // and the test holds the encoder to exactly that edge.
            const auto n = static_cast<std::size_t>(CapacityM(row.mode, v));
            ASSERT_TRUE(qr.Encode(std::string(n, row.filler)));
            EXPECT_EQ(qr.UsedVersion(), v);
            EXPECT_EQ(qr.UsedMode(), row.mode);
            ASSERT_TRUE(qr.Encode(std::string(n + 1, row.filler)));
            EXPECT_EQ(qr.UsedVersion(), v + 1);
        }
}

// Eight digits fit version 1, but SetVersion(5) must win, giving 4·5 + 17 = 37 modules.
TEST(QRVersionChoice, FixedVersionIsUsedEvenWhenSmallerWouldDo)
{
    TvnQRParams params;
    params.SetVersion(5);
    TvnMatrix grid;
    EncodeQRCode("12345678", params, grid);
    EXPECT_EQ(params.UsedVersion, 5);
    EXPECT_EQ(grid.NC(), 37);
}

// A fixed mode is reported back as the mode used. Fixed Kanji with the digits 0123 is expected to
// come back as bytes, with the grid still filled.
TEST(QRVersionChoice, FixedModesWriteBackWhatWasUsed)
{
    struct Row {
        TvnQrMode fixed;
        TvnQrMode used;
    };
    for (const Row& row : {Row{QrNumeric, QrNumeric}, Row{QrAlphanumeric, QrAlphanumeric},
                           Row{QrBytes, QrBytes}, Row{QrKanji, QrBytes}}) {
        SCOPED_TRACE(static_cast<int>(row.fixed));
        TvnQRParams params;
        params.SetMode(row.fixed);
        TvnMatrix grid;
        EncodeQRCode("0123", params, grid);
        EXPECT_EQ(params.UsedMode, row.used);
        EXPECT_FALSE(grid.Empty());
    }
}

// kDataCodewordsM is indexed by version, so entry 0 is never read. Each version's data capacity in
// bits is eight times its data codewords.
TEST(QRTables, DataCodewordsAndRemainderBitsMatchTheStandard)
{
    for (int v = 1; v <= 40; ++v) {
        SCOPED_TRACE(v);
        EXPECT_EQ(TvnQRCode::GetDataCodeWords(v, QrEccLevelM), kDataCodewordsM[v]);
        EXPECT_EQ(TvnQRCode::TotalDataBits(v, QrEccLevelM), 8 * kDataCodewordsM[v]);
        EXPECT_EQ(TvnQRCode::RemainderBits(v), RemainderBitsOf(v));
        EXPECT_EQ(TvnQRCode::SizeInModules(v), 4 * v + 17);
    }
    // Corners of the standard's table at the other levels.
    EXPECT_EQ(TvnQRCode::GetDataCodeWords(1, QrEccLevelL), 19);
    EXPECT_EQ(TvnQRCode::GetDataCodeWords(1, QrEccLevelQ), 13);
    EXPECT_EQ(TvnQRCode::GetDataCodeWords(1, QrEccLevelH), 9);
    EXPECT_EQ(TvnQRCode::GetDataCodeWords(40, QrEccLevelL), 2956);
    EXPECT_EQ(TvnQRCode::GetDataCodeWords(40, QrEccLevelQ), 1666);
    EXPECT_EQ(TvnQRCode::GetDataCodeWords(40, QrEccLevelH), 1276);
}

} // namespace
} // namespace vantu::test::qr
