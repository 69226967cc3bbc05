#pragma once

// Symbol character tables of the linear symbologies, kept in the form the standards publish
// them (module strings for EAN, element widths for Code 128 and Code 93, narrow/wide element
// strings for Code 39, Codabar and 2 of 5) and expanded at compile time into module strings
// with "1" for a bar module and "0" for a space module.

#include <array>
#include <cstddef>
#include <string_view>

namespace vantu::barcode::linear {

// ---- EAN-13 / EAN-8 and their add-ons (ISO/IEC 15420) ----

// Number set A (odd parity), left half.
inline constexpr std::array<std::string_view, 10> kEanSetA = {
    "0001101", "0011001", "0010011", "0111101", "0100011",
    "0110001", "0101111", "0111011", "0110111", "0001011"};
// Number set B (even parity), left half.
inline constexpr std::array<std::string_view, 10> kEanSetB = {
    "0100111", "0110011", "0011011", "0100001", "0011101",
    "0111001", "0000101", "0010001", "0001001", "0010111"};
// Number set C, right half.
inline constexpr std::array<std::string_view, 10> kEanSetC = {
    "1110010", "1100110", "1101100", "1000010", "1011100",
    "1001110", "1010000", "1000100", "1001000", "1110100"};

// Number sets of EAN-13 digits 2 to 7, chosen by the leading (implied) digit.
inline constexpr std::array<std::string_view, 10> kEan13LeftParity = {
    "AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
    "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA"};

// Two-digit add-on: number sets by the add-on's value mod 4.
inline constexpr std::array<std::string_view, 4> kEanAddOn2Parity = {"AA", "AB", "BA", "BB"};
// Five-digit add-on: number sets by (3 x (d1 + d3 + d5) + 9 x (d2 + d4)) mod 10.
inline constexpr std::array<std::string_view, 10> kEanAddOn5Parity = {
    "BBAAA", "BABAA", "BAABA", "BAAAB", "ABBAA", "AABBA", "AAABB", "ABABA", "ABAAB", "AABAB"};

// ---- Expansion helpers ----

// Row of each ASCII character in an alphabet, -1 for characters outside it.
constexpr std::array<signed char, 128> AsciiIndex(std::u16string_view alphabet)
{
    std::array<signed char, 128> r{};
    r.fill(-1);
    for (std::size_t i = 0; i < alphabet.size(); ++i)
        r[alphabet[i]] = static_cast<signed char>(i);
    return r;
}

// A symbol character as modules; 16 is more than any character of these symbologies needs.
struct ModuleString {
    std::array<char, 16> m{};
    std::size_t n = 0;
    constexpr std::string_view view() const { return {m.data(), n}; }
};

// Alternating bar/space element widths, bar first ("212222").
constexpr ModuleString FromWidths(std::string_view widths)
{
    ModuleString r;
    for (std::size_t e = 0; e < widths.size(); ++e)
        for (int k = 0; k < widths[e] - '0'; ++k)
            r.m[r.n++] = e % 2 == 0 ? '1' : '0';
    return r;
}

// Alternating bar/space elements, bar first, "N" narrow (one module) and "W" wide (two).
constexpr ModuleString FromNarrowWide(std::string_view elements)
{
    ModuleString r;
    for (std::size_t e = 0; e < elements.size(); ++e)
        for (int k = 0; k < (elements[e] == 'W' ? 2 : 1); ++k)
            r.m[r.n++] = e % 2 == 0 ? '1' : '0';
    return r;
}

template <std::size_t N, typename F>
constexpr std::array<ModuleString, N> ExpandTable(const std::array<std::string_view, N>& t, F f)
{
    std::array<ModuleString, N> r{};
    for (std::size_t i = 0; i < N; ++i)
        r[i] = f(t[i]);
    return r;
}

// ---- Code 39 (ISO/IEC 16388) ----

// Characters in value order; the start/stop character "*" follows as the last row.
inline constexpr std::u16string_view kCode39Alphabet =
    u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
inline constexpr std::array<std::string_view, 44> kCode39Elements = {
    "NNNWWNWNN", "WNNWNNNNW", "NNWWNNNNW", "WNWWNNNNN", "NNNWWNNNW", // 0-4
    "WNNWWNNNN", "NNWWWNNNN", "NNNWNNWNW", "WNNWNNWNN", "NNWWNNWNN", // 5-9
    "WNNNNWNNW", "NNWNNWNNW", "WNWNNWNNN", "NNNNWWNNW", "WNNNWWNNN", // A-E
    "NNWNWWNNN", "NNNNNWWNW", "WNNNNWWNN", "NNWNNWWNN", "NNNNWWWNN", // F-J
    "WNNNNNNWW", "NNWNNNNWW", "WNWNNNNWN", "NNNNWNNWW", "WNNNWNNWN", // K-O
    "NNWNWNNWN", "NNNNNNWWW", "WNNNNNWWN", "NNWNNNWWN", "NNNNWNWWN", // P-T
    "WWNNNNNNW", "NWWNNNNNW", "WWWNNNNNN", "NWNNWNNNW", "WWNNWNNNN", // U-Y
    "NWWNWNNNN", "NWNNNNWNW", "WWNNNNWNN", "NWWNNNWNN", "NWNWNWNNN", // Z - . space $
    "NWNWNNNWN", "NWNNNWNWN", "NNNWNWNWN",                           // / + %
    "NWNNWNWNN"};                                                    // *
inline constexpr std::size_t kCode39StartStop = 43;
inline constexpr auto kCode39Modules = ExpandTable(kCode39Elements, FromNarrowWide);
inline constexpr auto kCode39Index = AsciiIndex(kCode39Alphabet);

// ---- Code 93 (AIM USS Code 93) ----

// Values 0-42 are the Code 39 characters, 43-46 the shift characters ($) (%) (/) (+),
// 47 the start/stop character (its stop form adds the termination bar).
inline constexpr std::array<std::string_view, 48> kCode93Widths = {
    "131112", "111213", "111312", "111411", "121113", "121212", "121311", "111114",  // 0-7
    "131211", "141111", "211113", "211212", "211311", "221112", "221211", "231111",  // 8-F
    "112113", "112212", "112311", "122112", "132111", "111123", "111222", "111321",  // G-N
    "121122", "131121", "212112", "212211", "211122", "211221", "221121", "222111",  // O-V
    "112122", "112221", "122121", "123111", "121131", "311112", "311211", "321111",  // W-$
    "112131", "113121", "211131", "121221", "312111", "311121", "122211", "111141"}; // /-*
inline constexpr std::size_t kCode93StartStop = 47;
inline constexpr auto kCode93Modules = ExpandTable(kCode93Widths, FromWidths);

// ---- Code 128 (ISO/IEC 15417) ----

// Symbol values 0-105 (103-105 the start characters A, B, C) and the stop character (106,
// seven elements including the termination bar).
inline constexpr std::array<std::string_view, 107> kCode128Widths = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", // 0
    "132212", "221213", "221312", "231212", "112232", "122132", "122231", "113222", // 8
    "123122", "123221", "223211", "221132", "221231", "213212", "223112", "312131", // 16
    "311222", "321122", "321221", "312212", "322112", "322211", "212123", "212321", // 24
    "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313", // 32
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", // 40
    "313121", "211331", "231131", "213113", "213311", "213131", "311123", "311321", // 48
    "331121", "312113", "312311", "332111", "314111", "221411", "431111", "111224", // 56
    "111422", "121124", "121421", "141122", "141221", "112214", "112412", "122114", // 64
    "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111", // 72
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", // 80
    "421211", "212141", "214121", "412121", "111143", "111341", "131141", "114113", // 88
    "114311", "411113", "411311", "113141", "114131", "311141", "411131", "211412", // 96
    "211214", "211232", "2331112"};                                                 // 104
inline constexpr int kCode128Shift = 98;
inline constexpr int kCode128CodeC = 99;
inline constexpr int kCode128CodeB = 100;
inline constexpr int kCode128CodeA = 101;
inline constexpr int kCode128StartA = 103;
inline constexpr int kCode128StartB = 104;
inline constexpr int kCode128StartC = 105;
inline constexpr int kCode128Stop = 106;
inline constexpr auto kCode128Modules = ExpandTable(kCode128Widths, FromWidths);

// ---- Codabar ----

// Data characters in order, then the start/stop characters A, B, C, D.
inline constexpr std::u16string_view kCodabarAlphabet = u"0123456789-$:/.+ABCD";
inline constexpr std::array<std::string_view, 20> kCodabarElements = {
    "NNNNNWW", "NNNNWWN", "NNNWNNW", "WWNNNNN", "NNWNNWN",  // 0-4
    "WNNNNWN", "NWNNNNW", "NWNNWNN", "NWWNNNN", "WNNWNNN",  // 5-9
    "NNNWWNN", "NNWWNNN", "WNNNWNW", "WNWNNNW", "WNWNWNN",  // - $ : / .
    "NNWNWNW", "NNWWNWN", "NWNWNNW", "NNNWNWW", "NNNWWWN"}; // + A B C D
inline constexpr auto kCodabarModules = ExpandTable(kCodabarElements, FromNarrowWide);
inline constexpr auto kCodabarIndex = AsciiIndex(kCodabarAlphabet);

// ---- Interleaved 2 of 5 (ISO/IEC 16390) ----

// The five elements of each digit; in a pair the first digit's go to the bars and the
// second's to the spaces.
inline constexpr std::array<std::string_view, 10> kTwoOfFiveElements = {
    "NNWWN", "WNNNW", "NWNNW", "WWNNN", "NNWNW", "WNWNN", "NWWNN", "NNNWW", "WNNWN", "NWNWN"};

} // namespace vantu::barcode::linear
