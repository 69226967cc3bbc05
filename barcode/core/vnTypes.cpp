/*
 * Describes the symbologies for the user interface. A name table parallel to TvnBarcodeSymbology
 * supports lookup both ways between ordinal and name. GetBarcodeInfo fills a TvnBarCodeInfo with
 * display name, allowed characters, sample value and symbol type. Symbologies with their own case
 * get hand-written data; every other one gets a name derived from its enumerator and a linear
 * type.
 */
#include "vnTypes.h"

namespace vantu::barcode {

namespace {

// Position i must spell enumerator i: SymbologyName and SymbologyFromName both rely on the index
// matching the ordinal, and the array size is tied to kSymbologyCount.
constexpr std::string_view kNames[kSymbologyCount] = {"bcNone",
                                                      "bcEan8",
                                                      "bcEan13",
                                                      "bcCodabar",
                                                      "bcCode39Standard",
                                                      "bcCode39Full",
                                                      "bcCode93Standard",
                                                      "bcCode93Full",
                                                      "bcCode128",
                                                      "bcABCCodabar",
                                                      "bc25Datalogic",
                                                      "bc25Interleaved",
                                                      "bc25Matrix",
                                                      "bc25Industrial",
                                                      "bc25IATA",
                                                      "bc25Invert",
                                                      "bcITF",
                                                      "bcISBN",
                                                      "bcISSN",
                                                      "bcISMN",
                                                      "bcUPCA",
                                                      "bcUPCE0",
                                                      "bcUPCE1",
                                                      "bcUPCShipping",
                                                      "bcSCC14",
                                                      "bcJAN8",
                                                      "bcJAN13",
                                                      "bcMSIPlessey",
                                                      "bcPostNet",
                                                      "bcPlanet",
                                                      "bcRoyalMail",
                                                      "bc4State",
                                                      "bcDutch4StatePostal",
                                                      "bcSwissPostal",
                                                      "bcSingapore4StatePostalCode",
                                                      "bcPostBar",
                                                      "bcPostbarCPC4State",
                                                      "bcOPC",
                                                      "bcUccEan128",
                                                      "bc25Coop",
                                                      "bcCode11",
                                                      "bcPZN",
                                                      "bcPDF417",
                                                      "bcCodablockF",
                                                      "bcSSCC",
                                                      "bcSISAC",
                                                      "bcCode16K",
                                                      "bcCodabarMonarch",
                                                      "bcFim",
                                                      "bcTelepen",
                                                      "bcIntelligentMail",
                                                      "bcAustraliaPost",
                                                      "bcDataMatrix",
                                                      "bcQRCode",
                                                      "bcAztec"};

// Shared character set of Code 39 Standard, which Code 93 Standard extends.
const std::u16string kCode39Chars = u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
// Sample values reused by several symbologies.
const std::u16string kSampleWord = u"VANTU";
const std::u16string kSampleSentence = u"Vantu Barcode Maker";

// Every code point from 1 through 126, 126 characters in all: NUL and code 127 are left out.
std::u16string Code128Chars()
{
    std::u16string s;
    for (char16_t c = 1; c <= 126; ++c)
        s += c;
    return s;
}

// Widens byte by byte, so each char becomes one char16_t of the same value; this suits the ASCII
// enumerator names it is used on.
std::u16string Widen(std::string_view s)
{
    return std::u16string(s.begin(), s.end());
}

} // namespace

std::string_view SymbologyName(TvnBarcodeSymbology s)
{
    // The range check keeps an out-of-range ordinal, such as 60 read from a document, from
    // indexing past the table.
    const int i = static_cast<int>(s);
    return i >= 0 && i < kSymbologyCount ? kNames[i] : std::string_view{};
}

// Linear, exact, case-sensitive match; out is written only on success, so the caller's value
// survives a miss.
bool SymbologyFromName(std::string_view name, TvnBarcodeSymbology& out)
{
    for (int i = 0; i < kSymbologyCount; ++i) {
        if (kNames[i] == name) {
            out = static_cast<TvnBarcodeSymbology>(i);
            return true;
        }
    }
    return false;
}

// The value argument is not read; the result depends only on the symbology.
TvnBarCodeInfo GetBarcodeInfo(TvnBarcodeSymbology s, const std::u16string& /*value*/)
{
    TvnBarCodeInfo info;
    info.SelectedSymbology = s;
    // Every symbology starts as Supported and linear; only the cases below change the type.
    info.Supported = true;
    info.SymbolType = stLinear;
    // Rows outside the nine offered symbologies carry their enumeration name only.
    std::string_view enumName = SymbologyName(s);
    // Drops the two-letter prefix, so bcCode39Full gives Code39Full; an unknown ordinal has an
    // empty name and stays empty.
    if (enumName.size() > 2)
        enumName.remove_prefix(2);
    info.Name = Widen(enumName);
    switch (s) {
    case bcEan8:
        info.Name = u"EAN 8";
        info.Chars = u"0123456789";
        info.InitValue = u"1234567";
        // Only EAN 8 and EAN 13 set EnabledAdd.
        info.EnabledAdd = true;
        break;
    case bcEan13:
        info.Name = u"EAN 13";
        info.Chars = u"0123456789";
        info.InitValue = u"9771210107001";
        info.EnabledAdd = true;
        break;
    case bcCodabar:
        info.Name = u"Codabar";
        info.Chars = u"0123456789-$:/.+abcdtn*eABCDETN";
        info.InitValue = u"A0123+-$/:68A";
        break;
    case bcCode39Standard:
        info.Name = u"Code 39 Standard";
        info.Chars = kCode39Chars;
        info.InitValue = kSampleWord;
        break;
    case bcCode93Standard:
        info.Name = u"Code 93 Standard";
        // Code 39's 43 characters plus four more, 47 in all.
        info.Chars = kCode39Chars + u"&\"()";
        info.InitValue = kSampleWord;
        break;
    case bcCode128:
        info.Name = u"Code 128";
        info.Chars = Code128Chars();
        info.InitValue = kSampleWord;
        break;
    case bcITF:
        info.Name = u"ITF";
        info.Chars = u"0123456789";
        info.InitValue = u"0977121010700";
        break;
    case bcDataMatrix:
        // DataMatrix, QR Code, PDF417 and Aztec leave Chars empty, which TvnBarCodeInfo treats as
        // any character.
        info.Name = u"DataMatrix";
        info.InitValue = kSampleSentence;
        info.SymbolType = stMatrix;
        break;
    case bcQRCode:
        info.Name = u"QR Code";
        info.InitValue = kSampleSentence;
        info.SymbolType = stMatrix;
        break;
    case bcUPCA:
        info.Name = u"UPC-A";
        info.Chars = u"0123456789";
        info.InitValue = u"03600029145";
        break;
    case bcUPCE0:
        info.Name = u"UPC-E";
        info.Chars = u"0123456789";
        info.InitValue = u"0425261";
        break;
    case bcISBN:
        info.Name = u"ISBN";
        info.Chars = u"0123456789-";
        info.InitValue = u"978030640615";
        break;
    case bcUccEan128:
        info.Name = u"GS1-128";
        // GS1-128 also leaves Chars empty; its sample writes the application identifiers in
        // parentheses.
        info.InitValue = u"(01)09501101530003(17)251231(10)AB12";
        break;
    case bcSSCC:
        info.Name = u"SSCC-18";
        info.Chars = u"0123456789";
        info.InitValue = u"10614141123456789";
        break;
    case bcPDF417:
        info.Name = u"PDF417";
        info.InitValue = kSampleSentence;
        info.SymbolType = stStacked;
        break;
    case bcAztec:
        info.Name = u"Aztec";
        info.InitValue = kSampleSentence;
        info.SymbolType = stMatrix;
        break;
    // These two keep the derived enumerator name and change only the symbol type.
    case bcCodablockF:
    case bcCode16K:
        info.SymbolType = stStacked;
        break;
    // All remaining symbologies keep the derived name, empty Chars and empty InitValue.
    default:
        break;
    }
    // LongName is always a copy of the final Name.
    info.LongName = info.Name;
    return info;
}

} // namespace vantu::barcode
