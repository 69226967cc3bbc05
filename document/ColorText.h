#pragma once
// Colour values as documents store them: a 32-bit value that is either an RGB colour laid out
// $00BBGGRR, a system colour $FF0000nn, "no colour" $1FFFFFFF or "default colour" $20000000.
#include <QColor>
#include <QString>
#include <cstdint>
#include <optional>
#include <span>

namespace vantu::document {

using ColorValue = std::int32_t;

inline constexpr ColorValue clBlack = 0x00000000;
inline constexpr ColorValue clWhite = 0x00FFFFFF;
inline constexpr ColorValue clWindow = static_cast<ColorValue>(0xFF000005u);
inline constexpr ColorValue clWindowText = static_cast<ColorValue>(0xFF000008u);
inline constexpr ColorValue clBtnFace = static_cast<ColorValue>(0xFF00000Fu);
inline constexpr ColorValue clNone = 0x1FFFFFFF;
inline constexpr ColorValue clDefault = 0x20000000;

struct NamedColor {
    const char* name;
    ColorValue value;
};

// The 52 colour names, in lookup order (the first name of a value wins when writing).
std::span<const NamedColor> ColorNames();

// The first name whose value is `value`, else "$" and eight upper-case hexadecimal digits.
QString ColorToString(ColorValue value);
// A name of the list (letter case ignored), else an integer (decimal, "$" or "0x" hex).
// Raises ConversionError for any other text.
ColorValue StringToColor(const QString& text);
std::optional<ColorValue> TryStringToColor(const QString& text);

// The colour to paint with. System colours take the usual Windows defaults; "no colour" is
// fully transparent; "default colour" gives `defaultColor`.
QColor ToQColor(ColorValue value, const QColor& defaultColor = Qt::white);
// An RGB colour value ($00BBGGRR) of an opaque colour.
ColorValue FromQColor(const QColor& color);

} // namespace vantu::document
