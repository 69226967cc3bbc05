/*
 * Checks the encoder's mask penalty score and its mask choice. FromRows turns text rows into a
 * matrix, and each PenaltyRow case scores it with TvnQRCode::Penalty, comparing the four rule
 * scores and their total. The selection test encodes each value once with the automatic mask (-1)
 * and once with each of the eight fixed masks. It scores every fixed-mask grid after
 * WithoutFormat, then expects the automatic result to be the lowest-scoring grid, with the lower
 * mask winning a tie.
 */
#include "QRTestSupport.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace vantu::test::qr {
namespace {

using namespace vantu::barcode;

// Width comes from the first row and height from the row count, so rows must be non-empty and all
// of one length. Each character is stored as written, with Set taking column then row.
TvnMatrix FromRows(const std::vector<std::string>& rows)
{
    TvnMatrix g(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            g.Set(static_cast<int>(c), static_cast<int>(r), rows[r][c]);
    return g;
}

// The expected score of each of the four penalty rules for one hand-made grid. The name labels
// both the test instance and any failure message.
struct PenaltyRow {
    const char* name;
    std::vector<std::string> rows;
    int runs, blocks, finderLike, balance;
};

// Lets gtest print a case by its name rather than dumping the struct's bytes.
std::ostream& operator<<(std::ostream& os, const PenaltyRow& r)
{
    return os << r.name;
}

class QRPenaltyScore : public ::testing::TestWithParam<PenaltyRow> {};

TEST_P(QRPenaltyScore, ScoresEachRule)
{
    const PenaltyRow& row = GetParam();
    const TvnQRPenalty p = TvnQRCode::Penalty(FromRows(row.rows));
    EXPECT_EQ(p.Runs, row.runs);
    EXPECT_EQ(p.Blocks, row.blocks);
    EXPECT_EQ(p.FinderLike, row.finderLike);
    EXPECT_EQ(p.Balance, row.balance);
    // The total must be the plain sum of the four rules, with no extra weighting.
    EXPECT_EQ(p.Total(), row.runs + row.blocks + row.finderLike + row.balance);
}

// The weights these rows pin down are: a run of 5 costs 3, and a run of 6 costs 4; a 2x2 block of
// one colour costs 3; a finder-like pattern costs 40; and each 5 % step of the dark share away
// from 50 costs 10. For example, "11011101" has 6 dark of 8, which is 75 %, or five steps, so it
// scores 50. It scores no finder-like penalty because a dark module sits before the pattern.
INSTANTIATE_TEST_SUITE_P(
    HandMade, QRPenaltyScore,
    ::testing::Values(
        // Five runs of 5 each way (3 each), 16 blocks, no dark module at all.
        PenaltyRow{"AllLight5x5", {"00000", "00000", "00000", "00000", "00000"}, 30, 48, 0, 100},
        PenaltyRow{"RunsOfSixInTwoRows", {"111111", "000000"}, 8, 0, 0, 0},
        PenaltyRow{"RunOfFourIsFree", {"11110000"}, 0, 0, 0, 0},
        PenaltyRow{"AllDark3x3", {"111", "111", "111"}, 0, 12, 0, 100},
        PenaltyRow{"Checkerboard", {"0101", "1010", "0101", "1010"}, 0, 0, 0, 0},
        // 5 dark of 9 is 55.6 %, rounded to 56: one step of 5 away from 50.
        PenaltyRow{"FinderLikeBetweenLightModules", {"010111010"}, 0, 0, 40, 10},
        PenaltyRow{"FinderLikeBetweenTheEdges", {"1011101"}, 0, 0, 40, 40},
        PenaltyRow{
            "FinderLikeInAColumn", {"0", "1", "0", "1", "1", "1", "0", "1", "0"}, 0, 0, 40, 10},
        PenaltyRow{"FinderLikePrecededByDark", {"11011101"}, 0, 0, 0, 50},
        PenaltyRow{"FinderLikeFollowedByDark", {"10111011"}, 0, 0, 0, 50},
        // Function and masked module characters count by their parity like "0" and "1".
        PenaltyRow{"ModuleCharactersCountByParity", {"292333898"}, 0, 0, 40, 10},
        // 6 dark of 11 is 54.5 %: MulDiv rounds it to 55, a whole step away from 50.
        PenaltyRow{"DarkShareIsRounded", {"10101010110"}, 0, 0, 0, 10}),
    [](const auto& info) { return std::string(info.param.name); });

// The symbol with the format modules still reserved (light), as the mask evaluation sees it.
TvnMatrix WithoutFormat(TvnMatrix g)
{
    // Every dark format module '7' goes back to reserved light '6', except the dark module at (8,
    // n-8). The grid is taken by value, so the caller's encoded symbol is left untouched. The
    // symbol is square, so n serves for both rows and columns.
    const int n = g.NR();
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            if (g.Get(c, r) == '7' && !(c == 8 && r == n - 8))
                g.Set(c, r, '6');
    return g;
}

TEST(QRPenaltySelection, PicksTheLowestScoreAndTheLowerMaskOnATie)
{
    for (const std::string& value :
         {std::string("12345678"), std::string("HELLO WORLD"), std::string(60, 'A'),
          std::string("\u0648\u0627\u0646\u062a\u0648 \u0628\u0627\u0631\u06a9\u062f"),
          std::string(700, '\xc8')}) {
        SCOPED_TRACE(value.substr(0, 12));
        // Mask -1 asks the encoder to choose; UsedMask then reports its choice.
        TvnQRParams chosenParams;
        chosenParams.SetMask(-1);
        TvnMatrix chosen;
        EncodeQRCode(value, chosenParams, chosen);

        int bestMask = -1;
        int bestScore = 0;
        // Every fixed-mask grid is kept so that the chosen grid can be compared with the winner as
        // a whole.
        std::vector<TvnMatrix> fixed(8);
        for (int mask = 0; mask < 8; ++mask) {
            TvnQRParams params;
            params.SetMask(mask);
            EncodeQRCode(value, params, fixed[static_cast<std::size_t>(mask)]);
            const int score =
                TvnQRCode::Penalty(WithoutFormat(fixed[static_cast<std::size_t>(mask)])).Total();
            // Masks are tried in ascending order and only a strictly lower score replaces the
            // best, so a tie keeps the lower mask.
            if (bestMask < 0 || score < bestScore) {
                bestMask = mask;
                bestScore = score;
            }
        }
        EXPECT_EQ(chosenParams.UsedMask, bestMask);
        // Whole-grid equality also shows that the automatic path writes the same format bits as a
        // fixed mask would.
        EXPECT_TRUE(chosen == fixed[static_cast<std::size_t>(bestMask)]);
    }
}

} // namespace
} // namespace vantu::test::qr
