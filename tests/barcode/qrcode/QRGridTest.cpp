#include "QRTestSupport.h"

#include <gtest/gtest.h>

#include <set>

namespace vantu::test::qr {
namespace {

using namespace vantu::barcode;

TvnMatrix Build(const std::string& value, const Settings& s = {})
{
    TvnQRParams params;
    Apply(s, params);
    TvnMatrix grid;
    EncodeQRCode(value, params, grid);
    return grid;
}

bool IsDataModule(char m)
{
    return m == '0' || m == '1' || m == '8' || m == '9';
}

// The standard's mask conditions, i the row and j the column.
bool MaskHolds(int mask, int i, int j)
{
    switch (mask) {
    case 0:
        return (i + j) % 2 == 0;
    case 1:
        return i % 2 == 0;
    case 2:
        return j % 3 == 0;
    case 3:
        return (i + j) % 3 == 0;
    case 4:
        return (i / 2 + j / 3) % 2 == 0;
    case 5:
        return (i * j) % 2 + (i * j) % 3 == 0;
    case 6:
        return ((i * j) % 2 + (i * j) % 3) % 2 == 0;
    default:
        return ((i + j) % 2 + (i * j) % 3) % 2 == 0;
    }
}

// Every module not taken by a function pattern carries one bit of the codeword sequence
// or a remainder bit, so the count of data modules checks all function patterns at once.
TEST(QRGrid, DataModulesHoldExactlyTheCodewordsAndRemainderBits)
{
    for (int v = 1; v <= 40; ++v) {
        SCOPED_TRACE("version " + std::to_string(v));
        const TvnMatrix g = Build("VANTU", {QrEccLevelM, QrAutomatic, v});
        ASSERT_EQ(g.NC(), 4 * v + 17);
        int data = 0, version = 0, format = 0;
        for (char m : g.Modules()) {
            data += IsDataModule(m);
            version += m == '4' || m == '5';
            format += m == '6' || m == '7';
        }
        EXPECT_EQ(data, 8 * kTotalCodewords[v] + RemainderBitsOf(v));
        EXPECT_EQ(version, v >= 7 ? 36 : 0);
        EXPECT_EQ(format, 31); // two copies of 15 bits and the dark module
        EXPECT_EQ(g.Get(8, g.NR() - 8), '7');
    }
}

TEST(QRGrid, FinderAndTimingPatterns)
{
    const TvnMatrix g = Build("12345678");
    const std::string finder[] = {"1111111", "1000001", "1011101", "1011101",
                                  "1011101", "1000001", "1111111"};
    const int n = g.NR();
    for (const auto& [left, top] : {std::pair{0, 0}, std::pair{n - 7, 0}, std::pair{0, n - 7}})
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < 7; ++c) {
                SCOPED_TRACE(std::to_string(left) + "," + std::to_string(top));
                EXPECT_EQ(g.IsDark(left + c, top + r), finder[r][c] == '1');
                EXPECT_TRUE(g.Get(left + c, top + r) == '2' || g.Get(left + c, top + r) == '3');
            }
    // Separators: the row under the top-left finder and the column beside it.
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(g.Get(k, 7), '2');
        EXPECT_EQ(g.Get(7, k), '2');
    }
    for (int k = 8; k < n - 8; ++k) {
        EXPECT_EQ(g.IsDark(k, 6), k % 2 == 0) << k;
        EXPECT_EQ(g.IsDark(6, k), k % 2 == 0) << k;
    }
}

TEST(QRGrid, AlignmentPatternsOfVersion7)
{
    // Centres 6, 22, 38; the three next to the finder patterns are left out.
    const TvnMatrix g = Build("VANTU", {QrEccLevelM, QrAutomatic, 7});
    for (const auto& [cx, cy] : {std::pair{22, 6}, std::pair{6, 22}, std::pair{22, 22},
                                 std::pair{38, 22}, std::pair{22, 38}, std::pair{38, 38}})
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const bool ring = std::max(std::abs(dx), std::abs(dy)) == 1;
                EXPECT_EQ(g.IsDark(cx + dx, cy + dy), !ring) << cx << "," << cy;
            }
    // The patterns left out would have covered format modules beside the finders.
    EXPECT_EQ(g.Get(40, 8) | 1, '7');
    EXPECT_EQ(g.Get(8, 40) | 1, '7');
}

// Format information read back from the grid, both copies, decoded: the defaults give
// level M and mask 0 whatever the content.
TEST(QRGrid, DefaultSymbolsCarryLevelMAndMask0)
{
    for (const std::string& value :
         {std::string("12345678"), std::string("12:30"), std::string("ABC123x"),
          std::string("\u0648\u0627\u0646\u062a\u0648"), std::string(300, 'k'),
          std::string(2331, 'b')}) {
        SCOPED_TRACE(value.substr(0, 12));
        const TvnMatrix g = Build(value);
        const std::string first = ReadFormatBits(g, 0);
        EXPECT_EQ(first, "101010000010010");
        EXPECT_EQ(ReadFormatBits(g, 1), first);
        const DecodedFormat f = DecodeFormat(first);
        EXPECT_EQ(f.level, 'M');
        EXPECT_EQ(f.mask, 0);
    }
}

TEST(QRGrid, FormatInformationOfEveryLevelAndMask)
{
    // Level M's words from the standard's table of format information.
    const char* levelM[] = {"101010000010010", "101000100100101", "101111001111100",
                            "101101101001011", "100010111111001", "100000011001110",
                            "100111110010111", "100101010100000"};
    struct Level {
        TvnQrEccLevel level;
        char name;
    };
    for (const Level& l : {Level{QrEccLevelL, 'L'}, Level{QrEccLevelM, 'M'},
                           Level{QrEccLevelQ, 'Q'}, Level{QrEccLevelH, 'H'}})
        for (int mask = 0; mask < 8; ++mask) {
            SCOPED_TRACE(std::string(1, l.name) + " mask " + std::to_string(mask));
            const TvnMatrix g = Build("VANTU 2024", {l.level, QrAutomatic, 2, mask});
            const std::string bits = ReadFormatBits(g, 0);
            EXPECT_EQ(ReadFormatBits(g, 1), bits);
            const DecodedFormat f = DecodeFormat(bits);
            EXPECT_EQ(f.level, l.name);
            EXPECT_EQ(f.mask, mask);
            if (l.level == QrEccLevelM) {
                EXPECT_EQ(bits, levelM[mask]);
            }
        }
}

TEST(QRGrid, VersionInformationFromVersion7)
{
    struct Row {
        int version;
        const char* bits;
    };
    for (const Row& row : {Row{7, "000111110010010100"}, Row{21, "010101011010000011"},
                           Row{40, "101000110001101001"}}) {
        SCOPED_TRACE(row.version);
        const TvnMatrix g = Build("VANTU", {QrEccLevelM, QrAutomatic, row.version});
        EXPECT_EQ(ReadVersionBits(g, 0), row.bits);
        EXPECT_EQ(ReadVersionBits(g, 1), row.bits);
    }
}

// The mask turns data modules into "8"/"9" exactly where its condition holds and leaves
// every function module alone.
TEST(QRGrid, MaskedModulesFollowTheMaskCondition)
{
    const TvnMatrix plain = Build("MASKS", {QrEccLevelM, QrAutomatic, 2, 0});
    for (int mask = 0; mask < 8; ++mask) {
        SCOPED_TRACE("mask " + std::to_string(mask));
        const TvnMatrix g = Build("MASKS", {QrEccLevelM, QrAutomatic, 2, mask});
        int wrong = 0;
        for (int r = 0; r < g.NR(); ++r)
            for (int c = 0; c < g.NC(); ++c) {
                const char m = g.Get(c, r);
                const char p = plain.Get(c, r);
                if (!IsDataModule(m)) {
                    // Function modules do not depend on the mask (format bits aside).
                    if (m != '6' && m != '7')
                        wrong += m != p;
                    continue;
                }
                const bool flipped = m == '8' || m == '9';
                wrong += flipped != MaskHolds(mask, r, c);
                // The bit before masking is the same for every mask.
                const bool bit = flipped ? m == '8' : m == '1';
                const bool plainBit = (p == '8' || p == '9') ? p == '8' : p == '1';
                wrong += bit != plainBit;
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(QRGrid, OnlyTheDocumentedModuleCharacters)
{
    const TvnMatrix g = Build(std::string(400, 'w'), {QrEccLevelM, QrAutomatic, 0, -1});
    const std::set<char> used(g.Modules().begin(), g.Modules().end());
    for (char m : used)
        EXPECT_TRUE(m >= '0' && m <= '9') << m;
}

} // namespace
} // namespace vantu::test::qr
