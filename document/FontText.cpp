/*
 * Converts label fonts to and from their comma-joined text and supplies the two starting fonts.
 * FontToString writes family, character set, colour, point size and style bits in that order.
 * StringToFont walks the same fields from the left over NewFontDefaults(), handing each closed
 * field to an Apply helper that ignores text which does not convert. pointSize() and styleBits()
 * reduce a QFont to the integers the text holds, so operator== compares fonts as they would be
 * written.
 */
#include "document/FontText.h"

#include "document/TextValues.h"

namespace vantu::document {
namespace {

// Pixels per inch used to turn a pixel-sized font into points, at 72 points per inch: 12 pixels
// give 9 points.
constexpr int kScreenPixelsPerInch = 96;

// Integer rounding of a × b ÷ c, as the Windows font sizes are converted.
int MulDiv(int a, int b, int c)
{
    // The product is taken in 64 bits so a × b cannot overflow int. Half of c is added away from
    // zero before the truncating division, so halves round outward: MulDiv(12, 72, 96) is (864 +
    // 48) / 96 = 9, and MulDiv(-12, 72, 96) is -9.
    const long long product = static_cast<long long>(a) * b;
    return static_cast<int>((product + (product >= 0 ? c / 2 : -c / 2)) / c);
}

void ApplyCharset(LabelFont& font, QStringView part)
{
    if (const auto value = ParseInteger(part); value && *value >= 0 && *value <= 255)
        font.charset = *value;
}

void ApplyColor(LabelFont& font, QStringView part)
{
    if (const auto value = ParseInteger(part))
        font.color = *value;
}

void ApplySize(LabelFont& font, QStringView part)
{
    // QFont cannot hold a zero or negative point size.
    if (const auto value = ParseInteger(part); value && *value > 0)
        font.font.setPointSize(*value);
}

void ApplyStyle(LabelFont& font, QStringView part)
{
    if (const auto value = ParseInteger(part))
        font.setStyleBits(*value);
}

} // namespace

int LabelFont::pointSize() const
{
    // A font sized in pixels reports no positive point size, so the pixel size is converted
    // instead; a fractional point size is rounded as a last resort.
    if (font.pointSize() > 0)
        return font.pointSize();
    if (font.pixelSize() > 0)
        return MulDiv(font.pixelSize(), 72, kScreenPixelsPerInch);
    return qRound(font.pointSizeF());
}

int LabelFont::styleBits() const
{
    return (font.bold() ? fsBold : 0) | (font.italic() ? fsItalic : 0) |
           (font.underline() ? fsUnderline : 0) | (font.strikeOut() ? fsStrikeOut : 0);
}

// Each of the four bits sets or clears its property, so a bit that is not given switches that
// style off; higher bits are ignored.
void LabelFont::setStyleBits(int bits)
{
    font.setBold(bits & fsBold);
    font.setItalic(bits & fsItalic);
    font.setUnderline(bits & fsUnderline);
    font.setStrikeOut(bits & fsStrikeOut);
}

// Goes through pointSize() and styleBits(), so a 12-pixel font equals a 9-point one of the same
// family, and QFont properties the text does not store do not count.
bool LabelFont::operator==(const LabelFont& other) const
{
    return font.family() == other.font.family() && pointSize() == other.pointSize() &&
           styleBits() == other.styleBits() && charset == other.charset && color == other.color;
}

LabelFont NewFontDefaults()
{
    LabelFont result;
    result.font = QFont(QStringLiteral("Tahoma"));
    result.font.setPointSize(8);
    result.setStyleBits(0);
    result.charset = kDefaultCharset;
    result.color = clWindowText;
    return result;
}

LabelFont MainWindowFont()
{
    LabelFont result;
    result.font = QFont(QStringLiteral("Vantu"));
    result.font.setPointSize(MulDiv(12, 72, kScreenPixelsPerInch));
    result.setStyleBits(fsBold);
    result.charset = kArabicCharset;
    result.color = clWindowText;
    return result;
}

QString FontToString(const LabelFont& font)
{
    // Built in one buffer: every element of a document is written with its font.
    const QString family = font.font.family();
    QString text;
    // Room for the family plus four comma-led integers of at most 12 characters each, sign
    // included, so the text normally needs no reallocation.
    text.reserve(family.size() + 48);
    const auto field = [&text](int value) {
        text += u',';
        text += QString::number(value);
    };
    text += family;
    field(font.charset);
    field(font.color);
    field(font.pointSize());
    field(font.styleBits());
    return text;
}

LabelFont StringToFont(const QString& text)
{
    const qsizetype firstComma = text.indexOf(u',');
    if (text.isEmpty() || firstComma < 0)
        return MainWindowFont();

    LabelFont result = NewFontDefaults();
    const QString family = text.left(firstComma).trimmed();
    if (!family.isEmpty())
        result.font.setFamily(family);

    // Character set, colour and size are each applied only when a comma closes their field.
    using Apply = void (*)(LabelFont&, QStringView);
    // Second to fourth fields in the order FontToString writes them; the style comes last and
    // needs no closing comma.
    constexpr Apply kFields[] = {ApplyCharset, ApplyColor, ApplySize};
    qsizetype start = firstComma + 1;
    for (Apply apply : kFields) {
        const qsizetype comma = text.indexOf(u',', start);
        // A missing comma ends reading with the fields read so far: in "X,178" no comma closes
        // 178, so the default character set stays.
        if (comma < 0)
            return result;
        const QStringView part = QStringView(text).mid(start, comma - start).trimmed();
        if (!part.isEmpty())
            apply(result, part);
        start = comma + 1;
    }
    // Everything after the fourth comma, further commas included, is taken as the style field.
    const QStringView style = QStringView(text).mid(start).trimmed();
    if (!style.isEmpty())
        ApplyStyle(result, style);
    return result;
}

} // namespace vantu::document
