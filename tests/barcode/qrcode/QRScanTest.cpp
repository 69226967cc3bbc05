/*
 * Round-trip tests: each value is encoded, the grid is rendered to an image, and the image is
 * decoded. The decoded text, error correction level and the encoder's Used* choices are then
 * checked. The suites cover every mode and version at level M with values that exactly fill the
 * version, every version at levels L, Q and H, each fixed mask at three versions, and masks chosen
 * by the penalty rules. EncodeAndScan bundles the parameters, grid and decode result of one symbol
 * in a Scan.
 */
#include "QRTestSupport.h"

#include "support/Decode.h"
#include "support/TestMain.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <tuple>

VANTU_GUI_TEST_MAIN()

namespace vantu::test::qr {
namespace {

using namespace vantu::barcode;

// The params are kept after encoding because EncodeQRCode fills in their Used* fields, which the
// tests read.
struct Scan {
    TvnQRParams params;
    TvnMatrix grid;
    Decoded decoded;
};

// With default Settings this means level M, automatic mode, automatic version (0) and fixed mask
// 0. The Scan is returned on the heap.
std::unique_ptr<Scan> EncodeAndScan(const std::string& value, const Settings& s = {})
{
    auto scan = std::make_unique<Scan>();
    Apply(s, scan->params);
    EncodeQRCode(value, scan->params, scan->grid);
    scan->decoded = DecodeImage(RenderMatrix(scan->grid, 3, 4), false);
    return scan;
}

// Used only to build test names; any mode other than numeric or alphanumeric is named Bytes.
const char* ModeName(TvnQrMode mode)
{
    switch (mode) {
    case QrNumeric:
        return "Numeric";
    case QrAlphanumeric:
        return "Alphanumeric";
    default:
        return "Bytes";
    }
}

// A value of the given mode exactly as long as version v holds at level M, so the
// encoder has to pick v itself.
std::string FullValue(TvnQrMode mode, int v)
{
    // For version 1, level M holds 16 data codewords, which is 124 bits after the 4-bit mode
    // indicator. That leaves 114 bits for numeric digits after the count field, giving 11 * 3 + 1
    // = 34 digits. It leaves 20 alphanumeric characters, and (124 - 8) / 8 = 14 bytes.
    const auto n = static_cast<std::size_t>(CapacityM(mode, v));
    std::string out;
    switch (mode) {
    case QrNumeric:
        for (std::size_t k = 0; k < n; ++k)
            out += static_cast<char>('0' + (k * 7 + v) % 10);
        return out;
    case QrAlphanumeric: {
        static const std::string set = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";
        for (std::size_t k = 0; k < n; ++k)
            out += set[(k * 11 + static_cast<std::size_t>(v)) % set.size()];
        return out;
    }
    default:
        // "بارکد وانتو " in UTF-8 (two bytes a letter), cut to the byte count.
        return Utf8Repeat("\u0628\u0627\u0631\u06a9\u062f \u0648\u0627\u0646\u062a\u0648 ", n);
    }
}

class QRScanEveryVersion : public ::testing::TestWithParam<std::tuple<TvnQrMode, int>> {};

TEST_P(QRScanEveryVersion, FullSymbolReadsBack)
{
    const auto [mode, version] = GetParam();
    const std::string value = FullValue(mode, version);
    const auto scan = EncodeAndScan(value);
    EXPECT_EQ(scan->params.UsedVersion, version);
    // Automatic mode must pick the mode the value's characters call for.
    EXPECT_EQ(scan->params.UsedMode, mode);
    // ASSERT stops the case before the text is compared against a failed decode.
    ASSERT_TRUE(scan->decoded.ok);
    EXPECT_EQ(scan->decoded.text, value);
    EXPECT_EQ(scan->decoded.ecLevel, "M");
}

// 3 modes times versions 1 to 40 give 120 cases, named for example "Numeric_v1".
INSTANTIATE_TEST_SUITE_P(Modes, QRScanEveryVersion,
                         ::testing::Combine(::testing::Values(QrNumeric, QrAlphanumeric, QrBytes),
                                            ::testing::Range(1, 41)),
                         [](const auto& info) {
                             return std::string(ModeName(std::get<0>(info.param))) + "_v" +
                                    std::to_string(std::get<1>(info.param));
                         });

// The block structure of the other levels: a short value in a fixed version fills all
// blocks with pad codewords, and the reader checks every block's error correction.
std::string LevelName(TvnQrEccLevel level)
{
    // The level's numeric value picks one letter of "LMQH". That letter goes into the test names
    // and is also compared with the level the decoder reports.
    return std::string(1, "LMQH"[level]);
}

class QRScanEveryLevel : public ::testing::TestWithParam<std::tuple<TvnQrEccLevel, int>> {};

TEST_P(QRScanEveryLevel, FixedVersionReadsBack)
{
    const auto [level, version] = GetParam();
    // For level Q and version 12 this gives "VANTU Q12", short enough that pad codewords fill most
    // of every block.
    const std::string value = "VANTU " + LevelName(level) + std::to_string(version);
    const auto scan = EncodeAndScan(value, {level, QrAutomatic, version});
    EXPECT_EQ(scan->params.UsedVersion, version);
    EXPECT_EQ(scan->params.UsedECCLevel, level);
    ASSERT_TRUE(scan->decoded.ok);
    EXPECT_EQ(scan->decoded.text, value);
    EXPECT_EQ(scan->decoded.ecLevel, LevelName(level));
}

// Level M is left out here because the every-version suite already decodes it at all 40 versions.
INSTANTIATE_TEST_SUITE_P(Levels, QRScanEveryLevel,
                         ::testing::Combine(::testing::Values(QrEccLevelL, QrEccLevelQ,
                                                              QrEccLevelH),
                                            ::testing::Range(1, 41)),
                         [](const auto& info) {
                             return LevelName(std::get<0>(info.param)) + "_v" +
                                    std::to_string(std::get<1>(info.param));
                         });

TEST(QRScan, EveryFixedMaskReadsBack)
{
    // Version 1 has no alignment pattern, version 7 is the first with version information, and
    // version 25 has many alignment patterns.
    for (const int version : {1, 7, 25})
        for (int mask = 0; mask < 8; ++mask) {
            SCOPED_TRACE("version " + std::to_string(version) + " mask " + std::to_string(mask));
            // The Persian letters keep the value in byte mode at every mask.
            const std::string value = "M" + std::to_string(mask) + " \u0645\u0627\u0633\u06a9";
            const auto scan = EncodeAndScan(value, {QrEccLevelM, QrAutomatic, version, mask});
            EXPECT_EQ(scan->params.UsedMask, mask);
            ASSERT_TRUE(scan->decoded.ok);
            EXPECT_EQ(scan->decoded.text, value);
        }
}

TEST(QRScan, PenaltyChosenMasksReadBack)
{
    std::set<int> masks;
    // The last value is 2331 bytes, which is exactly the byte capacity of version 40 at level M:
    // (8 * 2334 - 4 - 16) / 8 = 2331.
    for (const std::string& value :
         {std::string("12345678"), std::string("HTTPS://VANTU.IR/LABEL"),
          std::string(
              "\u06af\u0631\u0648\u0647 \u0646\u0631\u0645 \u0627\u0641\u0632\u0627\u0631\u06cc"),
          FullValue(QrBytes, 9), FullValue(QrAlphanumeric, 16), FullValue(QrNumeric, 27),
          std::string(2331, 'z')}) {
        SCOPED_TRACE(value.substr(0, 16));
        // Version 0 lets the encoder choose the size, and mask -1 lets the penalty rules choose
        // the mask.
        const auto scan = EncodeAndScan(value, {QrEccLevelM, QrAutomatic, 0, -1});
        EXPECT_GE(scan->params.UsedMask, 0);
        EXPECT_LE(scan->params.UsedMask, 7);
        masks.insert(scan->params.UsedMask);
        ASSERT_TRUE(scan->decoded.ok);
        EXPECT_EQ(scan->decoded.text, value);
    }
    // The selection really selects: these values do not all end on one mask.
    EXPECT_GT(masks.size(), 1u);
}

} // namespace
} // namespace vantu::test::qr
