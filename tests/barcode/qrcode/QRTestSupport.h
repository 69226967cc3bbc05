#pragma once

#include "barcode/core/TvnMatrix.h"
#include "barcode/core/vnParams.h"
#include "barcode/qrcode/vnQRCode.h"

#include <array>
#include <string>

namespace vantu::test::qr {

using barcode::TvnMatrix;
using barcode::TvnQrEccLevel;
using barcode::TvnQrMode;
using barcode::TvnQRParams;

// Figures typed from ISO/IEC 18004, independent of the encoder's own tables.
// Total codewords of versions 1..40 (index 0 unused).
inline constexpr std::array<int, 41> kTotalCodewords = {
    0,    26,   44,   70,   100,  134,  172,  196,  242,  292,  346,  404,  466,  532,
    581,  655,  733,  815,  901,  991,  1085, 1156, 1258, 1364, 1474, 1588, 1706, 1828,
    1921, 2051, 2185, 2323, 2465, 2611, 2761, 2876, 3034, 3196, 3362, 3532, 3706};
// Data codewords at level M of versions 1..40.
inline constexpr std::array<int, 41> kDataCodewordsM = {
    0,    16,   28,   44,   64,   86,   108,  124,  154,  182,  216,  254,  290,  334,
    365,  415,  453,  507,  563,  627,  669,  714,  782,  860,  914,  1000, 1062, 1128,
    1193, 1267, 1373, 1455, 1541, 1631, 1725, 1812, 1914, 1992, 2102, 2216, 2334};

inline int RemainderBitsOf(int version)
{
    if (version >= 2 && version <= 6)
        return 7;
    if ((version >= 14 && version <= 20) || (version >= 28 && version <= 34))
        return 3;
    if (version >= 21 && version <= 27)
        return 4;
    return 0;
}

// How many characters of a mode fit a version at level M (mode indicator, count field and
// data bits within the data codewords).
inline int CapacityM(TvnQrMode mode, int version)
{
    const int range = version <= 9 ? 0 : version <= 26 ? 1 : 2;
    const int bits = 8 * kDataCodewordsM[static_cast<std::size_t>(version)] - 4;
    switch (mode) {
    case barcode::QrNumeric: {
        const int avail = bits - std::array{10, 12, 14}[static_cast<std::size_t>(range)];
        const int rest = avail % 10;
        return avail / 10 * 3 + (rest >= 7 ? 2 : rest >= 4 ? 1 : 0);
    }
    case barcode::QrAlphanumeric: {
        const int avail = bits - std::array{9, 11, 13}[static_cast<std::size_t>(range)];
        return avail / 11 * 2 + (avail % 11 >= 6 ? 1 : 0);
    }
    default:
        return (bits - std::array{8, 16, 16}[static_cast<std::size_t>(range)]) / 8;
    }
}

struct Settings {
    TvnQrEccLevel level = barcode::QrEccLevelM;
    TvnQrMode mode = barcode::QrAutomatic;
    int version = 0;
    int mask = 0;
};

inline void Apply(const Settings& s, TvnQRParams& p)
{
    p.SetEccLevel(s.level);
    p.SetMode(s.mode);
    p.SetVersion(s.version);
    p.SetMask(s.mask);
}

// The 15 format bits, most significant first, of the copy around the top-left finder
// (copy 0) or split beside the other two finders (copy 1), as a text of "0" and "1".
inline std::string ReadFormatBits(const TvnMatrix& g, int copy)
{
    const int n = g.NR();
    std::string bits;
    auto take = [&](int c, int r) { bits += g.IsDark(c, r) ? '1' : '0'; };
    if (copy == 0) {
        for (int c = 0; c <= 5; ++c)
            take(c, 8);
        take(7, 8);
        take(8, 8);
        take(8, 7);
        for (int r = 5; r >= 0; --r)
            take(8, r);
    } else {
        for (int r = n - 1; r >= n - 7; --r)
            take(8, r);
        for (int c = n - 8; c <= n - 1; ++c)
            take(c, 8);
    }
    return bits;
}

// The 18 version bits, most significant first, of the block above the bottom-left finder
// (copy 0) or left of the top-right finder (copy 1).
inline std::string ReadVersionBits(const TvnMatrix& g, int copy)
{
    const int n = g.NR();
    std::string bits;
    for (int a = 5; a >= 0; --a)
        for (int b = n - 9; b >= n - 11; --b)
            bits += (copy == 0 ? g.IsDark(a, b) : g.IsDark(b, a)) ? '1' : '0';
    return bits;
}

struct DecodedFormat {
    char level = '?';
    int mask = -1;
};

// Removes the format mask and splits the five data bits into level and mask.
inline DecodedFormat DecodeFormat(const std::string& bits)
{
    const unsigned raw = static_cast<unsigned>(std::stoul(bits, nullptr, 2)) ^ 0b101010000010010u;
    const unsigned data = raw >> 10;
    static constexpr char levels[] = {'M', 'L', 'H', 'Q'};
    return {levels[data >> 3], static_cast<int>(data & 7u)};
}

// The UTF-8 characters of text repeated as often as they fit into `bytes` bytes, the rest
// filled with ".".
inline std::string Utf8Repeat(const std::string& text, std::size_t bytes)
{
    std::string out;
    for (std::size_t k = 0;;) {
        std::size_t len = 1;
        while (k + len < text.size() && (static_cast<unsigned char>(text[k + len]) & 0xC0) == 0x80)
            ++len;
        if (out.size() + len > bytes)
            break;
        out.append(text, k, len);
        k = (k + len) % text.size();
    }
    out.append(bytes - out.size(), '.');
    return out;
}

} // namespace vantu::test::qr
