#pragma once

#include "barcode/core/vnTypes.h"

#include <QString>

#include <array>

namespace vantu::designer {

struct TPaper {
    QString Name;
    int Height; // millimetres
    int Width;  // millimetres
};

// The paper sizes offered, in list order; the index is the document page's Type. The
// custom size is the second-to-last entry, the roll the last.
const std::array<TPaper, 8>& PaperSizes();
inline constexpr int kCustomPaperIndex = 6;
inline constexpr int kRollPaperIndex = 7;

// One row of the symbology list of the inspector's type item.
struct TSymbologyRow {
    QString Caption;
    barcode::TvnBarcodeSymbology Symbology;
    QString Sample;
    int MaxLength; // 0: unlimited
    QString Description;
};

// The nine of the first list (indexes 0 to 8), then the symbologies added after them.
const std::array<TSymbologyRow, 16>& SymbologyRows();
inline constexpr int kFirstAddedIndex = 9;
// The list index of a symbology, or -1 when it is not offered.
int SymbologyListIndex(barcode::TvnBarcodeSymbology s);
// The symbology's enumeration name without any "bc" and "standard" (Code39, Ean13, QRCode).
QString ShortSymbologyName(barcode::TvnBarcodeSymbology s);

} // namespace vantu::designer
