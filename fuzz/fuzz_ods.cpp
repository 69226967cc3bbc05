// The .ods reader: content.xml, then styles.xml after a NUL byte; input starting "PK" is a
// whole package. Any input ends in sheets or an ImportError.
#include "import/OdsReader.h"
#include "import/WorkbookFormats.h"

#include <cstddef>
#include <cstdint>

using namespace vantu::import;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        if (bytes.startsWith("PK")) {
            (void)ReadPackage(bytes);
            return 0;
        }
        const qsizetype nul = bytes.indexOf('\0');
        const QByteArray content = nul < 0 ? bytes : bytes.left(nul);
        const QByteArray styles = nul < 0 ? QByteArray() : bytes.mid(nul + 1);
        (void)ParseOdsContent(content, styles);
    } catch (const ImportError&) {
    }
    return 0;
}
