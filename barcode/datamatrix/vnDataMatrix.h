#pragma once

#include "barcode/core/ReedSolomon.h"
#include "barcode/core/TvnMatrix.h"
#include "barcode/core/vnParams.h"
#include "barcode/datamatrix/vnDataMatrixSizes.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vantu::barcode {

// Builds an ECC 200 Data Matrix symbol of the UTF-8 bytes into grid. An empty value builds
// nothing (the grid is left empty). Throws vnBarcodeException (erOutOfMaxCapacity past 1558
// codewords, or past the data codewords of a fixed Version) and leaves grid empty on
// failure.
void EncodeDataMatrix(const std::string& utf8, const TvnParams& params, TvnMatrix& grid);

// The Reed-Solomon coder of Data Matrix (GF(256), polynomial 301), made once for the process.
const TvnReedSolomon& DataMatrixReedSolomon();

// What one encoding was asked for, copied from the parameters. ECI and structured append
// codewords are never written (ECI is -1 and the file identifier empty in this program).
// Function-1 codewords are written for GS1 only, whose bytes are an element string with GS
// (0x1D) between fields.
struct TvnDataMatrixSettings {
    TvnDataMatrixEncoding Encoding = dmeAutomatic;
    TvnDataMatrixVersion Version = vnDMAutomatic;
    int ECI = -1;
    int SegmentCount = 1;
    int SegmentIndex = 0;
    std::string FileID;
    bool GS1 = false;
};

// The working object of one encoding.
class TvnDataMatrix {
public:
    explicit TvnDataMatrix(const TvnParams& params);

    // Bytes to data codewords in ASCII encodation. The Base 256, EDIFACT, Text, X12 and C40
    // encodations are not offered here: choosing one of them encodes as ASCII, which every
    // reader accepts as well.
    const std::vector<std::uint8_t>& Encode(std::string_view bytes);

    // Encodes, chooses the size, pads and adds the error correction. False when there is
    // nothing to encode; throws erOutOfMaxCapacity when the codewords do not fit.
    bool CreateMatrix(std::string_view bytes);

    // The finished symbol (finder patterns included, no quiet zone) of the last successful
    // CreateMatrix; "1" dark, "0" light.
    void dmGrid(TvnMatrix& grid) const;

    // Lays a complete codeword sequence (data then error correction, as Sequence() holds it)
    // into a symbol of the given size with its finder patterns. A sequence of the wrong
    // length, or the automatic row, leaves the grid empty.
    static void PlaceCodewords(TvnDataMatrixVersion size, const std::vector<std::uint8_t>& sequence,
                               TvnMatrix& grid);

    // Data codewords as encoded, before padding.
    const std::vector<std::uint8_t>& Codewords() const { return codewords_; }
    // Data codewords of the chosen size, padded.
    const std::vector<std::uint8_t>& PaddedCodewords() const { return padded_; }
    // What is placed into the symbol: the padded data, then the interleaved error correction.
    const std::vector<std::uint8_t>& Sequence() const { return sequence_; }

    TvnDataMatrixVersion SizeRow() const { return sizeRow_; }
    const TvnDataMatrixSize& Size() const { return kDataMatrixSizes[sizeRow_]; }
    int DataSize() const { return Size().DataCodewords; }
    int EccSize() const { return Size().EccCodewords; }
    TvnDataMatrixEncoding CurrentEncodation() const { return currentEncodation_; }
    const TvnDataMatrixSettings& Settings() const { return settings_; }

private:
    void ChooseSize();
    void Pad();
    void AddErrorCorrection();

    TvnDataMatrixSettings settings_;

    TvnDataMatrixEncoding currentEncodation_ = dmeASCII;
    TvnDataMatrixVersion sizeRow_ = vnDMAutomatic;
    std::vector<std::uint8_t> codewords_;
    std::vector<std::uint8_t> padded_;
    std::vector<std::uint8_t> sequence_;
};

} // namespace vantu::barcode
