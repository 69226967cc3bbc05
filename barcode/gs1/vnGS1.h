#pragma once

// GS1 element strings: the value typed as "(AI)data(AI)data...", checked against the
// application identifiers that labels in trade and logistics use every day.

#include <string>
#include <string_view>
#include <vector>

namespace vantu::barcode {

struct TvnGS1Element {
    std::string AI;   // "01", "3103", ...
    std::string Data; // the field, check digit included
    // A field that a reader cannot tell the end of: it needs FNC1 after it unless it is last.
    bool NeedsSeparator = false;
};

// Parses and checks a bracketed element string. A field whose last digit is a GS1 check
// digit gets it added when it is one digit short. Raises vnBarcodeException with the GS1
// codes: erGS1_AI_NotFound (unknown identifier), erGS1_AI_MustBeInteger (an identifier
// that is not digits, or a value that does not start with "("), erGS1_BadValueLength,
// erGS1_ValueMustBeInteger (a numeric field with other characters), erGS1 (a wrong check
// digit, whose position from 1 is the failure's Idx; a character outside the GS1 set; an
// impossible date). The failure's ErrorChar is the identifier.
std::vector<TvnGS1Element> ParseGS1(std::u16string_view value);

// ParseGS1 through a cache of the last value this thread parsed: completing a value and
// encoding it, or painting one symbol again, parse once. The reference stays valid until
// the next call on the same thread.
const std::vector<TvnGS1Element>& ParsedGS1(std::u16string_view value);

// The bracketed form, "(01)09501101530003(10)AB12": the human-readable text.
std::string GS1BracketedText(const std::vector<TvnGS1Element>& elements);

// The element string as a symbol carries it, FNC1 written as `separator` between a
// variable field and the next identifier; no leading FNC1.
std::string GS1ElementString(const std::vector<TvnGS1Element>& elements, char separator);

// The GS1 check digit (modulo 10, weights 3 and 1 from the right) of a digit string.
int GS1CheckDigit(std::string_view digits);

} // namespace vantu::barcode
