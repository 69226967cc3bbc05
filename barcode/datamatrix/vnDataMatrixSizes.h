#pragma once

#include "barcode/core/vnParams.h"

#include <array>

namespace vantu::barcode {

// One ECC 200 symbol size: a row of the symbol attribute table of ISO/IEC 16022.
struct TvnDataMatrixSize {
    int Regions;       // data regions in the symbol
    int DataCodewords; // total over all blocks
    int EccCodewords;  // total over all blocks
    int Blocks;        // interleaved Reed-Solomon blocks
    int RegionWidth;   // modules inside one region's finder pattern
    int RegionHeight;
    int MappingWidth; // the symbol without its finder patterns
    int MappingHeight;
    int NumericCapacity;
    int AlphanumericCapacity;
    int ByteCapacity;

    constexpr bool Valid() const { return DataCodewords > 0; }
    constexpr int RegionsAcross() const { return RegionWidth ? MappingWidth / RegionWidth : 0; }
    constexpr int RegionsDown() const { return RegionHeight ? MappingHeight / RegionHeight : 0; }
    constexpr int SymbolWidth() const { return MappingWidth + 2 * RegionsAcross(); }
    constexpr int SymbolHeight() const { return MappingHeight + 2 * RegionsDown(); }
    constexpr int EccPerBlock() const { return Blocks ? EccCodewords / Blocks : 0; }
};

// Indexed by TvnDataMatrixVersion; row 0 (vnDMAutomatic) is all zero. Squares first, then
// the six rectangles, so a search in table order only ever reaches a square.
// clang-format off
inline constexpr std::array<TvnDataMatrixSize, 31> kDataMatrixSizes = {{
    // reg data   ecc  blk   rw   rh    mw    mh   num  alnum  byte
    {  0,    0,    0,   0,   0,   0,    0,    0,    0,     0,    0}, // automatic
    {  1,    3,    5,   1,   8,   8,    8,    8,    6,     3,    1}, // 10x10
    {  1,    5,    7,   1,  10,  10,   10,   10,   10,     6,    3}, // 12x12
    {  1,    8,   10,   1,  12,  12,   12,   12,   16,    10,    6}, // 14x14
    {  1,   12,   12,   1,  14,  14,   14,   14,   24,    16,   10}, // 16x16
    {  1,   18,   14,   1,  16,  16,   16,   16,   36,    25,   16}, // 18x18
    {  1,   22,   18,   1,  18,  18,   18,   18,   44,    31,   20}, // 20x20
    {  1,   30,   20,   1,  20,  20,   20,   20,   60,    43,   28}, // 22x22
    {  1,   36,   24,   1,  22,  22,   22,   22,   72,    52,   34}, // 24x24
    {  1,   44,   28,   1,  24,  24,   24,   24,   88,    64,   42}, // 26x26
    {  4,   62,   36,   1,  14,  14,   28,   28,  124,    91,   60}, // 32x32
    {  4,   86,   42,   1,  16,  16,   32,   32,  172,   127,   84}, // 36x36
    {  4,  114,   48,   1,  18,  18,   36,   36,  228,   169,  112}, // 40x40
    {  4,  144,   56,   1,  20,  20,   40,   40,  288,   214,  142}, // 44x44
    {  4,  174,   68,   1,  22,  22,   44,   44,  348,   259,  172}, // 48x48
    {  4,  204,   84,   2,  24,  24,   48,   48,  408,   304,  202}, // 52x52
    { 16,  280,  112,   2,  14,  14,   56,   56,  560,   418,  277}, // 64x64
    { 16,  368,  144,   4,  16,  16,   64,   64,  736,   550,  365}, // 72x72
    { 16,  456,  192,   4,  18,  18,   72,   72,  912,   682,  453}, // 80x80
    { 16,  576,  224,   4,  20,  20,   80,   80, 1152,   862,  573}, // 88x88
    { 16,  696,  272,   4,  22,  22,   88,   88, 1392,  1042,  693}, // 96x96
    { 16,  816,  336,   6,  24,  24,   96,   96, 1632,  1222,  813}, // 104x104
    { 36, 1050,  408,   6,  18,  18,  108,  108, 2100,  1573, 1047}, // 120x120
    { 36, 1304,  496,   8,  20,  20,  120,  120, 2608,  1954, 1301}, // 132x132
    { 36, 1558,  620,  10,  22,  22,  132,  132, 3116,  2335, 1555}, // 144x144
    {  1,    5,    7,   1,  16,   6,   16,    6,   10,     6,    3}, // 8x18 (rows x columns)
    {  2,   10,   11,   1,  14,   6,   28,    6,   20,    13,    8}, // 8x32
    {  1,   16,   14,   1,  24,  10,   24,   10,   32,    22,   14}, // 12x26
    {  2,   22,   18,   1,  16,  10,   32,   10,   44,    31,   20}, // 12x36
    {  2,   32,   24,   1,  16,  14,   32,   14,   64,    46,   30}, // 16x36
    {  2,   49,   28,   1,  22,  14,   44,   14,   98,    72,   47}, // 16x48
}};
// clang-format on

// The largest data codeword count of any size: more cannot be encoded.
inline constexpr int kDataMatrixMaxCodewords = 1558;

constexpr bool DataMatrixSizesConsistent()
{
    for (std::size_t i = 1; i < kDataMatrixSizes.size(); ++i) {
        const TvnDataMatrixSize& s = kDataMatrixSizes[i];
        if (s.MappingWidth % s.RegionWidth || s.MappingHeight % s.RegionHeight)
            return false;
        if (s.RegionsAcross() * s.RegionsDown() != s.Regions || s.EccCodewords % s.Blocks)
            return false;
        // Every module of the mapping matrix holds a codeword bit, except for the fixed
        // 2x2 pattern that fills four modules left over in some sizes.
        const int modules = s.MappingWidth * s.MappingHeight;
        const int bits = 8 * (s.DataCodewords + s.EccCodewords);
        if (modules != bits && modules != bits + 4)
            return false;
        if (s.NumericCapacity != 2 * s.DataCodewords || s.DataCodewords > kDataMatrixMaxCodewords)
            return false;
    }
    return !kDataMatrixSizes[0].Valid();
}
static_assert(DataMatrixSizesConsistent());

} // namespace vantu::barcode
