#pragma once

#include "barcode/core/vnParams.h"

#include <array>
#include <cstdint>

namespace vantu::barcode::qr {

// The fixed tables of QR Code (ISO/IEC 18004, Model 2): codeword capacities and block
// structure, alignment pattern centres, version and format information words.

constexpr int kMinVersion = 1;
constexpr int kMaxVersion = 40;

// Error-correction blocks of one version at one level: group 1 has Blocks1 blocks of Data1
// data codewords, group 2 has Blocks2 blocks of Data2 (= Data1 + 1). Every block of the
// version and level carries EccPerBlock error-correction codewords.
struct BlockStructure {
    int EccPerBlock;
    int Blocks1;
    int Data1;
    int Blocks2;
    int Data2;

    int Blocks() const { return Blocks1 + Blocks2; }
    int DataCodewords() const { return Blocks1 * Data1 + Blocks2 * Data2; }
    int EccCodewords() const { return Blocks() * EccPerBlock; }
};

struct VersionInfo {
    int TotalCodewords;
    int RemainderBits;
    // Indexed by TvnQrEccLevel (L, M, Q, H).
    std::array<BlockStructure, 4> Levels;
    // Row/column coordinates of the alignment pattern centres; 0 ends the list.
    std::array<std::uint8_t, 7> Alignment;
};

// Versions 1..40.
const VersionInfo& Version(int version);

// The 18-bit version information word (6 data bits and 12 BCH bits) for versions 7..40.
std::uint32_t VersionInformation(int version);

// The 15-bit format information word for a level and mask, BCH-coded and already XORed
// with the format mask 101010000010010.
std::uint16_t FormatInformation(TvnQrEccLevel level, int mask);

} // namespace vantu::barcode::qr
