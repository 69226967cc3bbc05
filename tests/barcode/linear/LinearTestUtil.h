#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace vantu::barcode::testutil {

// UTF-8 of a UTF-16 text, for readable failure messages and decoder comparisons.
inline std::string Utf8(std::u16string_view s)
{
    // Qt's conversion, not ours: the expected texts must not share the encoder's code.
    return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size())).toStdString();
}

} // namespace vantu::barcode::testutil
