// Text files: decoding (UTF-8, UTF-16, the Windows-1256 table), separator detection and
// records. Any input ends in a table or an ImportError.
#include "import/CsvReader.h"
#include "import/Windows1256.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace vantu::import;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // One character per byte, none of them a surrogate half.
    const QString decoded = DecodeWindows1256(bytes);
    if (decoded.size() != bytes.size())
        std::abort();
    for (const QChar c : decoded)
        if (c.isSurrogate())
            std::abort();
    try {
        const SheetCells sheet = ParseCsv(bytes, QStringLiteral("T"));
        for (const QStringList& row : sheet.rows)
            if (row.size() != sheet.columnCount)
                std::abort();
    } catch (const ImportError&) {
    }
    return 0;
}
