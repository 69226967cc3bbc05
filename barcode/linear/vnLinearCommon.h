#pragma once

// Helpers shared by the linear encoders; not part of the engine's interface.

#include "barcode/core/vnTypes.h"
#include "barcode/linear/vnLinear.h"

#include <array>
#include <string>
#include <string_view>

namespace vantu::barcode::linear {

// Position of each character in a symbology's accepted characters (its Chars).
class CharPositions {
public:
    explicit CharPositions(std::u16string chars);
    // Position from 0, or -1 when the character is not accepted.
    int operator()(char16_t c) const
    {
        if (c < ascii_.size())
            return ascii_[c];
        const auto p = chars_.find(c);
        return p == std::u16string::npos ? -1 : static_cast<int>(p);
    }
    bool acceptsAll() const { return chars_.empty(); }
    char16_t CharAt(std::size_t position) const { return chars_.at(position); }

private:
    std::u16string chars_;
    std::array<short, 128> ascii_{};
};

// The accepted characters of a symbology, read once from its symbology table row.
const CharPositions& CharsOf(TvnBarcodeSymbology s);

// The character at index i (from 0) as UTF-8; a surrogate pair is taken whole.
std::string Utf8CharAt(std::u16string_view text, std::size_t i);

// Raises erCharOutOfSet for the first character of text[from, to) outside the set, with its
// position from 1 in text.
void RequireCharSet(const CharPositions& set, std::u16string_view text, std::size_t from = 0,
                    std::size_t to = std::u16string_view::npos);

// Raises erEmptyCode for an empty value.
void RequireNotEmpty(std::u16string_view value);

inline bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// The pattern's marks m0 and m1 from the text span [first, last].
inline void SetTextSpan(TvnModulePattern& p, int first, int last)
{
    p.CaptionMarks[0] = first;
    p.CaptionMarks[1] = last;
}

// Appends a table's module string, drawing its bars as guard bars when guard is set.
void AppendModules(std::string& out, std::string_view modules, bool guard = false);

// ---- One check and one encoder per symbology ----
// Checks raise the coded failures; the encoders run their check first.

std::u16string CompleteEan(std::u16string value, bool ean13);
void CheckEan(std::u16string_view value, bool ean13);
TvnModulePattern EncodeEan(std::u16string_view value, bool ean13, bool humanTextVisible);

void CheckCode39(std::u16string_view value);
TvnModulePattern EncodeCode39(std::u16string_view value);

void CheckCode93(std::u16string_view value);
TvnModulePattern EncodeCode93(std::u16string_view value, TvnBarcodeOptions options);

void CheckCodabar(std::u16string_view value);
TvnModulePattern EncodeCodabar(std::u16string_view value, TvnBarcodeOptions options);

void CheckCode128(std::u16string_view value);
TvnModulePattern EncodeCode128(std::u16string_view value, TvnBarcodeOptions options);

std::u16string CompleteItf(std::u16string value);
bool CheckItf(std::u16string_view value, TvnBarcodeOptions options);
TvnModulePattern EncodeItf(std::u16string_view value, TvnBarcodeOptions options);

std::u16string CompleteUpcA(std::u16string value);
void CheckUpcA(std::u16string_view value);
TvnModulePattern EncodeUpcA(std::u16string_view value, bool humanTextVisible);

// The eleven digits of the UPC-A that a UPC-E value (number system, six digits) stands for.
std::u16string UpcEToUpcA(std::u16string_view value);
std::u16string CompleteUpcE(std::u16string value);
void CheckUpcE(std::u16string_view value);
TvnModulePattern EncodeUpcE(std::u16string_view value, bool humanTextVisible);

std::u16string CompleteIsbn(std::u16string value);
void CheckIsbn(std::u16string_view value);
TvnModulePattern EncodeIsbn(std::u16string_view value, bool humanTextVisible);

std::u16string CompleteGS1(std::u16string value);
std::u16string CompleteSscc(std::u16string value);
// The one element (00) of an SSCC-18 value of 17 or 18 digits.
std::vector<TvnGS1Element> SsccElements(std::u16string_view value);
TvnModulePattern EncodeGS1Elements(const std::vector<TvnGS1Element>& elements);

} // namespace vantu::barcode::linear
