// The .xls record reader: any input ends in sheets or an ImportError. Input that starts as a
// compound file goes through libgsf; anything else is taken as the workbook stream itself, so
// the fuzzer reaches the records without having to build a compound file.
#include "import/xls/XlsReader.h"

#include <cstddef>
#include <cstdint>

using namespace vantu::import;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        if (bytes.startsWith("\xD0\xCF\x11\xE0"))
            (void)xls::ReadXlsBytes(bytes);
        else
            (void)xls::ReadBiffStream(bytes);
    } catch (const ImportError&) {
    }
    return 0;
}
