/*
 * Weighted check values: one modulo 10 routine serves both the EAN and the ITF weight orders,
 * while Code 128 and Code 93 weight whole symbol values by their position.
 */
#include "vnCheckDigits.h"

namespace vantu::barcode {

namespace {

int Mod10(std::u16string_view digits, int oddWeight, int evenWeight)
{
    int sum = 0;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const char16_t c = digits[i];
        const int d = c >= u'0' && c <= u'9' ? c - u'0' : 0;
        sum += d * (i % 2 == 0 ? oddWeight : evenWeight);
    }
    const int s = sum % 10;
    // With weights 3 and 1, "123" sums 3 + 2 + 9 = 14, so s = 4 and the check is 6; a sum that is
    // already a multiple of 10 gives 0, not 10.
    return s == 0 ? 0 : 10 - s;
}

} // namespace

int CheckDigitMod10Weight13(std::u16string_view digits)
{
    return Mod10(digits, 1, 3);
}

int CheckDigitMod10Weight31(std::u16string_view digits)
{
    return Mod10(digits, 3, 1);
}

int Code128CheckValue(std::span<const int> values)
{
    if (values.empty())
        return 0;
    long long sum = values[0];
    for (std::size_t k = 1; k < values.size(); ++k)
        sum += static_cast<long long>(k % 103) * values[k];
    return static_cast<int>(sum % 103);
}

int Code93CheckValue(std::span<const int> values, int maxWeight)
{
    int sum = 0;
    int weight = 1;
    for (auto it = values.rbegin(); it != values.rend(); ++it) {
        sum = (sum + weight * *it) % 47;
        weight = weight == maxWeight ? 1 : weight + 1;
    }
    return sum;
}

} // namespace vantu::barcode
