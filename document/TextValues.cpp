/*
 * Turns attribute text into 32-bit integers and flags. ParseInteger reads a sign, then an optional
 * hexadecimal prefix, then digits. ParseBool tries the words true and false before falling back to
 * ParseInteger. Each To function wraps its parser and turns a missing value into a ConversionError
 * that quotes the text.
 */
#include "document/TextValues.h"

namespace vantu::document {

ConversionError::ConversionError(const QString& message) : std::runtime_error(message.toStdString())
{
}

std::optional<std::int32_t> ParseInteger(QStringView text)
{
    qsizetype pos = 0;
    bool negative = false;
    // The sign comes before any hexadecimal prefix, so "-$10" is accepted and gives -16.
    if (pos < text.size() && (text[pos] == u'-' || text[pos] == u'+')) {
        negative = text[pos] == u'-';
        ++pos;
    }
    bool hex = false;
    if (pos < text.size() && text[pos] == u'$') {
        hex = true;
        ++pos;
    } else if (pos + 1 < text.size() && text[pos] == u'0' &&
               (text[pos + 1] == u'x' || text[pos + 1] == u'X')) {
        hex = true;
        pos += 2;
    }
    // Rejects empty text and a sign or prefix with no digits after it: "+", "$" and "0x" have no
    // value.
    if (pos >= text.size())
        return std::nullopt;

    // Hexadecimal spans the full unsigned 32-bit range; decimal must fit a signed integer.
    const std::uint64_t limit = hex ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
    std::uint64_t value = 0;
    for (; pos < text.size(); ++pos) {
        const char16_t c = text[pos].unicode();
        unsigned digit;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (hex && c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (hex && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else
            return std::nullopt;
        value = value * (hex ? 16 : 10) + digit;
        // Checking after every digit keeps value at most 0xFFFFFFFF, so the next multiply and add
        // cannot overflow 64 bits.
        if (value > limit)
            return std::nullopt;
    }
    auto bits = static_cast<std::uint32_t>(value);
    // Negation works on the unsigned bits: "-2147483648" meets the 0x80000000 limit, and 0 -
    // 0x80000000 wraps to the same pattern, the smallest int32.
    if (negative)
        bits = 0u - bits;
    return static_cast<std::int32_t>(bits);
}

std::int32_t ToInteger(QStringView text)
{
    if (const auto value = ParseInteger(text))
        return *value;
    throw ConversionError(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

std::optional<bool> ParseBool(QStringView text)
{
    if (text.compare(u"true", Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(u"false", Qt::CaseInsensitive) == 0)
        return false;
    // Any integer the parser accepts counts, so "2" and "$FF" are true and "-0" is false.
    if (const auto value = ParseInteger(text))
        return *value != 0;
    return std::nullopt;
}

bool ToBool(QStringView text)
{
    if (const auto value = ParseBool(text))
        return *value;
    throw ConversionError(QStringLiteral("'%1' is not a valid boolean value").arg(text));
}

} // namespace vantu::document
