#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vantu::barcode {

// Ordinals are stored in documents; never reorder.
enum TvnBarcodeSymbology : std::uint8_t {
    bcNone,
    bcEan8,
    bcEan13,
    bcCodabar,
    bcCode39Standard,
    bcCode39Full,
    bcCode93Standard,
    bcCode93Full,
    bcCode128,
    bcABCCodabar,
    bc25Datalogic,
    bc25Interleaved,
    bc25Matrix,
    bc25Industrial,
    bc25IATA,
    bc25Invert,
    bcITF,
    bcISBN,
    bcISSN,
    bcISMN,
    bcUPCA,
    bcUPCE0,
    bcUPCE1,
    bcUPCShipping,
    bcSCC14,
    bcJAN8,
    bcJAN13,
    bcMSIPlessey,
    bcPostNet,
    bcPlanet,
    bcRoyalMail,
    bc4State,
    bcDutch4StatePostal,
    bcSwissPostal,
    bcSingapore4StatePostalCode,
    bcPostBar,
    bcPostbarCPC4State,
    bcOPC,
    bcUccEan128,
    bc25Coop,
    bcCode11,
    bcPZN,
    bcPDF417,
    bcCodablockF,
    bcSSCC,
    bcSISAC,
    bcCode16K,
    bcCodabarMonarch,
    bcFim,
    bcTelepen,
    bcIntelligentMail,
    bcAustraliaPost,
    bcDataMatrix,
    bcQRCode,
    bcAztec
};
inline constexpr int kSymbologyCount = 55;

// Enumeration name as the user interface shows it ("bcCode128"); empty for an unknown ordinal.
std::string_view SymbologyName(TvnBarcodeSymbology s);
// Reverse lookup of SymbologyName; returns false for an unknown name.
bool SymbologyFromName(std::string_view name, TvnBarcodeSymbology& out);

enum TvnBarcodeOption : unsigned {
    boTransparent,
    boSecurity,
    boStartStopLines,
    boAddOnUp,
    boEnableEditor,
    boAutoSize,
    boAutoHint,
    boAutoCheckDigit,
    boEditorAfterCreate,
    boFlipVertical,
    boFlipHorizontal,
    boReflectanceReversal,
    boPaintIfSmall,
    boAddLeadingZero,
    boAutoSecurity,
    boNoUpdateAfterSymbologyChange
};

// A 16-bit set of TvnBarcodeOption, stored as its integer value.
class TvnBarcodeOptions {
public:
    constexpr TvnBarcodeOptions() = default;
    constexpr explicit TvnBarcodeOptions(std::uint16_t bits) : bits_(bits) {}
    constexpr bool has(TvnBarcodeOption o) const { return (bits_ >> o) & 1u; }
    constexpr TvnBarcodeOptions with(TvnBarcodeOption o, bool on = true) const
    {
        return TvnBarcodeOptions(on ? std::uint16_t(bits_ | (1u << o))
                                    : std::uint16_t(bits_ & ~(1u << o)));
    }
    constexpr std::uint16_t bits() const { return bits_; }
    constexpr bool operator==(const TvnBarcodeOptions&) const = default;

private:
    std::uint16_t bits_ = 0x01FF;
};
inline constexpr TvnBarcodeOptions kDefaultOptions{0x01FF};
// What the designer gives every barcode element.
inline constexpr TvnBarcodeOptions kDesignerOptions{429};

enum TvnSymbolType {
    stUnknown,
    stLinear,
    stPostalCode,
    stStacked,
    stComposite,
    stMatrix,
    st3DCode,
    stColorCode
};

struct TvnBarCodeInfo {
    TvnBarcodeSymbology SelectedSymbology = bcNone;
    bool Supported = false;
    std::u16string Name;
    std::u16string LongName;
    std::u16string InitValue;
    std::u16string Chars; // empty: any character
    TvnBarcodeSymbology ParentCode = bcNone;
    int Year = 0;
    std::u16string Country;
    std::u16string CodeContry;
    bool EnabledAdd = false;
    bool AutoCaption = false;
    double OptCharWidthMM = 0;
    int Length = 0;
    TvnSymbolType SymbolType = stUnknown;
    bool VariableRatio = false;
    std::u16string Prefix;
    std::u16string Suffix;
};

TvnBarCodeInfo GetBarcodeInfo(TvnBarcodeSymbology s, const std::u16string& value = {});

// The symbologies the designer offers, in the order of its list: the first nine, then the
// ones added after them.
inline constexpr std::array<TvnBarcodeSymbology, 16> kOfferedSymbologies = {
    bcCode128,   bcCode39Standard, bcCode93Standard, bcEan8,
    bcEan13,     bcCodabar,        bcQRCode,         bcDataMatrix,
    bcITF,       bcUPCA,           bcUPCE0,          bcISBN,
    bcUccEan128, bcSSCC,           bcPDF417,         bcAztec};

// Drawn as a module grid (PDF417 rows are grid rows of their height in modules).
inline bool IsMatrixSymbology(TvnBarcodeSymbology s)
{
    return s == bcQRCode || s == bcDataMatrix || s == bcPDF417 || s == bcAztec;
}

// QR Code and Data Matrix take the GS1 option.
inline bool TakesGS1Option(TvnBarcodeSymbology s)
{
    return s == bcQRCode || s == bcDataMatrix;
}

} // namespace vantu::barcode
