#pragma once

#include "barcode/core/TvnMatrix.h"
#include "barcode/core/vnErrors.h"
#include "barcode/core/vnParams.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vantu::barcode {

// Builds a QR Code symbol of the UTF-8 bytes into grid and writes the Used* values back
// into params. Throws vnBarcodeException ("Max. QR code capacity exceded.", erCharOutOfSet
// for a fixed mode) and leaves grid empty on failure.
// With gs1 the bytes are a GS1 element string (FNC1 separators written as GS, 0x1D): the
// symbol starts with the FNC1-in-first-position indicator.
void EncodeQRCode(const std::string& utf8, TvnQRParams& params, TvnMatrix& grid,
                  bool gs1 = false);

// The mask evaluation score of a symbol, one field per rule, so a caller can see which
// rule drove a choice.
struct TvnQRPenalty {
    int Runs = 0;       // every run of five or more modules of one colour: its length - 2
    int Blocks = 0;     // 3 for every 2 x 2 block of one colour
    int FinderLike = 0; // 40 for every 1:1:3:1:1 sequence with light or the edge on both sides
    int Balance = 0;    // 10 for every 5 points the dark share is away from 50 %

    int Total() const { return Runs + Blocks + FinderLike + Balance; }
};

// One encoding: created with the settings, fed with the bytes, then asked for the grid.
//
//   TvnQRCode qr(params);
//   if (qr.Encode(bytes)) qr.BuildGrid(grid);
class TvnQRCode {
public:
    explicit TvnQRCode(const TvnQRParams& params, bool gs1 = false);

    // Chooses the mode and the version and computes the final codeword sequence. False
    // when the bytes cannot be encoded; FailureDetails() and FailureMessage() tell why.
    bool Encode(const std::string& bytes);

    // The symbol of the last successful Encode, masked and with its format information.
    // With Mask -1 the mask of the lowest penalty is chosen; UsedMask() tells which.
    void BuildGrid(TvnMatrix& grid);

    // Steps of Encode, public so the intermediate results can be checked on their own.
    // EncodeData builds the data bit stream (with terminator and pad codewords) for the
    // mode chosen by Encode; false when it does not fit the version.
    bool EncodeData(int version);
    // Splits the data codewords into blocks, adds their error correction and interleaves.
    void EncodeECC();

    static int SizeInModules(int version) { return 4 * version + 17; }
    static int GetDataCodeWords(int version, TvnQrEccLevel level);
    static int TotalDataBits(int version, TvnQrEccLevel level)
    {
        return 8 * GetDataCodeWords(version, level);
    }
    static int RemainderBits(int version);

    // The score of a grid as the mask evaluation computes it (dark = odd module character).
    static TvnQRPenalty Penalty(const TvnMatrix& grid);

    int UsedVersion() const { return version_; }
    TvnQrMode UsedMode() const { return mode_; }
    TvnQrEccLevel UsedEccLevel() const { return level_; }
    // The mask of the last BuildGrid.
    int UsedMask() const { return usedMask_; }

    // The data bit stream, "0" and "1", TotalDataBits long.
    const std::string& BitStream() const { return bits_; }
    const std::vector<std::uint8_t>& DataCodewords() const { return data_; }
    // Data codewords then error-correction codewords, both interleaved; the remainder bits
    // follow them in the symbol.
    const std::vector<std::uint8_t>& FinalCodewords() const { return final_; }

    const BarcodeErrorDetails& FailureDetails() const { return failure_; }
    const std::string& FailureMessage() const { return failureMessage_; }

private:
    bool ChooseMode();
    int StreamBits(int version) const;
    void FailCapacity();
    void FailChar(std::size_t index);

    // Settings.
    int fixedVersion_;
    TvnQrMode fixedMode_;
    TvnQrEccLevel level_;
    int mask_;
    bool gs1_ = false;

    std::string input_;
    TvnQrMode mode_ = QrBytes;
    int version_ = 0;
    int usedMask_ = 0;

    std::string bits_;
    std::vector<std::uint8_t> data_;
    std::vector<std::uint8_t> final_;

    BarcodeErrorDetails failure_;
    std::string failureMessage_;
};

} // namespace vantu::barcode
