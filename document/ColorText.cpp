#include "document/ColorText.h"

#include "document/TextValues.h"

#include <array>

namespace vantu::document {
namespace {

constexpr ColorValue Sys(std::uint32_t index)
{
    return static_cast<ColorValue>(0xFF000000u | index);
}

constexpr std::array<NamedColor, 52> kColorNames{{
    {"clBlack", 0x00000000},
    {"clMaroon", 0x00000080},
    {"clGreen", 0x00008000},
    {"clOlive", 0x00008080},
    {"clNavy", 0x00800000},
    {"clPurple", 0x00800080},
    {"clTeal", 0x00808000},
    {"clGray", 0x00808080},
    {"clSilver", 0x00C0C0C0},
    {"clRed", 0x000000FF},
    {"clLime", 0x0000FF00},
    {"clYellow", 0x0000FFFF},
    {"clBlue", 0x00FF0000},
    {"clFuchsia", 0x00FF00FF},
    {"clAqua", 0x00FFFF00},
    {"clWhite", 0x00FFFFFF},
    {"clMoneyGreen", 0x00C0DCC0},
    {"clSkyBlue", 0x00F0CAA6},
    {"clCream", 0x00F0FBFF},
    {"clMedGray", 0x00A4A0A0},
    {"clActiveBorder", Sys(0x0A)},
    {"clActiveCaption", Sys(0x02)},
    {"clAppWorkSpace", Sys(0x0C)},
    {"clBackground", Sys(0x01)},
    {"clBtnFace", Sys(0x0F)},
    {"clBtnHighlight", Sys(0x14)},
    {"clBtnShadow", Sys(0x10)},
    {"clBtnText", Sys(0x12)},
    {"clCaptionText", Sys(0x09)},
    {"clDefault", 0x20000000},
    {"clGradientActiveCaption", Sys(0x1B)},
    {"clGradientInactiveCaption", Sys(0x1C)},
    {"clGrayText", Sys(0x11)},
    {"clHighlight", Sys(0x0D)},
    {"clHighlightText", Sys(0x0E)},
    {"clHotLight", Sys(0x1A)},
    {"clInactiveBorder", Sys(0x0B)},
    {"clInactiveCaption", Sys(0x03)},
    {"clInactiveCaptionText", Sys(0x13)},
    {"clInfoBk", Sys(0x18)},
    {"clInfoText", Sys(0x17)},
    {"clMenu", Sys(0x04)},
    {"clMenuBar", Sys(0x1E)},
    {"clMenuHighlight", Sys(0x1D)},
    {"clMenuText", Sys(0x07)},
    {"clNone", 0x1FFFFFFF},
    {"clScrollBar", Sys(0x00)},
    {"cl3DDkShadow", Sys(0x15)},
    {"cl3DLight", Sys(0x16)},
    {"clWindow", Sys(0x05)},
    {"clWindowFrame", Sys(0x06)},
    {"clWindowText", Sys(0x08)},
}};

// Default Windows system colours (RGB), by system colour index. A design made on another
// machine is painted the same everywhere instead of following this desktop's theme.
constexpr std::array<QRgb, 31> kSystemColors{{
    0xC8C8C8, // scroll bar
    0x000000, // background
    0x99B4D1, // active caption
    0xBFCDDB, // inactive caption
    0xF0F0F0, // menu
    0xFFFFFF, // window
    0x646464, // window frame
    0x000000, // menu text
    0x000000, // window text
    0x000000, // caption text
    0xB4B4B4, // active border
    0xF4F7FC, // inactive border
    0xABABAB, // application work space
    0x3399FF, // highlight
    0xFFFFFF, // highlight text
    0xF0F0F0, // button face
    0xA0A0A0, // button shadow
    0x6D6D6D, // gray text
    0x000000, // button text
    0x434E54, // inactive caption text
    0xFFFFFF, // button highlight
    0x696969, // 3D dark shadow
    0xE3E3E3, // 3D light
    0x000000, // info text
    0xFFFFE1, // info background
    0xB5B5B5, // (unused index)
    0x0066CC, // hot light
    0xB9D1EA, // gradient active caption
    0xD7E4F2, // gradient inactive caption
    0x3399FF, // menu highlight
    0xF0F0F0, // menu bar
}};

} // namespace

std::span<const NamedColor> ColorNames()
{
    return kColorNames;
}

QString ColorToString(ColorValue value)
{
    for (const NamedColor& entry : kColorNames) {
        if (entry.value == value)
            return QString::fromLatin1(entry.name);
    }
    return QStringLiteral("$%1")
        .arg(static_cast<std::uint32_t>(value), 8, 16, QLatin1Char('0'))
        .toUpper();
}

std::optional<ColorValue> TryStringToColor(const QString& text)
{
    for (const NamedColor& entry : kColorNames) {
        if (text.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
            return entry.value;
    }
    return ParseInteger(text);
}

ColorValue StringToColor(const QString& text)
{
    if (const auto value = TryStringToColor(text))
        return *value;
    throw ConversionError(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

QColor ToQColor(ColorValue value, const QColor& defaultColor)
{
    const auto bits = static_cast<std::uint32_t>(value);
    if (value == clNone)
        return QColor(Qt::transparent);
    if (value == clDefault)
        return defaultColor;
    if ((bits & 0xFF000000u) == 0xFF000000u) {
        const std::uint32_t index = bits & 0xFFu;
        return index < kSystemColors.size() ? QColor(QRgb(kSystemColors[index]))
                                            : QColor(Qt::black);
    }
    // $00BBGGRR; other high bytes (palette-relative forms) keep their RGB part.
    return QColor(int(bits & 0xFF), int((bits >> 8) & 0xFF), int((bits >> 16) & 0xFF));
}

ColorValue FromQColor(const QColor& color)
{
    const QColor rgb = color.toRgb();
    return static_cast<ColorValue>(std::uint32_t(rgb.red()) | (std::uint32_t(rgb.green()) << 8) |
                                   (std::uint32_t(rgb.blue()) << 16));
}

} // namespace vantu::document
