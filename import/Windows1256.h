#pragma once

#include <QByteArray>
#include <QString>

namespace vantu::import {

// Windows-1256 (Arabic and Persian) to Unicode. Qt's own decoder for it needs ICU, which a
// Windows build may lack, so the table is ours. Every byte maps to one character.
QString DecodeWindows1256(QByteArrayView bytes);

} // namespace vantu::import
