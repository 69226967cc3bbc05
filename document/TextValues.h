#pragma once
// Reading the numbers and flags that documents store as attribute text.
#include <QString>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace vantu::document {

// A stored value that does not convert; the message names the text, so that it can be shown
// to the user as the details of a message.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const QString& message);
    QString message() const { return QString::fromUtf8(what()); }
};

// A 32-bit integer written in decimal (with an optional sign) or in hexadecimal after "$" or
// "0x". Hexadecimal covers all 32 bits, so "$FF000005" is the negative value with that bit
// pattern. No blanks are allowed; the callers trim where the format allows blanks.
std::optional<std::int32_t> ParseInteger(QStringView text);
// As ParseInteger; raises ConversionError ("'abc' is not a valid integer value").
std::int32_t ToInteger(QStringView text);

// "0" is false; "1" or any other non-zero integer is true; "true" and "false" in any letter
// case are accepted as well. Anything else has no value.
std::optional<bool> ParseBool(QStringView text);
// As ParseBool; raises ConversionError ("'abc' is not a valid boolean value").
bool ToBool(QStringView text);

// Flags are written as "1" and "0".
inline QString BoolText(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace vantu::document
