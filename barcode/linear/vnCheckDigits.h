#pragma once

#include <span>
#include <string_view>

namespace vantu::barcode {

// Modulo 10 with weights 1 (odd positions from the left) and 3 (even positions): EAN-13.
// A character that is not a digit counts as 0.
int CheckDigitMod10Weight13(std::u16string_view digits);
// Modulo 10 with weights 3 (odd positions from the left) and 1: EAN-8 and ITF. Both rules
// give the GS1 check digit for their lengths.
int CheckDigitMod10Weight31(std::u16string_view digits);

// (start value + sum of k x value_k over the following values, k from 1) mod 103; values[0]
// is the start character.
int Code128CheckValue(std::span<const int> values);

// Sum of weight x value from the right end, the weight running 1..maxWeight and back to 1,
// mod 47: C with maxWeight 20, K with 15.
int Code93CheckValue(std::span<const int> values, int maxWeight);

} // namespace vantu::barcode
