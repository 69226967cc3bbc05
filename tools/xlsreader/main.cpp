// vantu-xls-reader FILE: reads a workbook (.xls, .xlsx, .ods, .fods, .csv) and writes its sheets
// to stdout for the program that started it. It exists so that a damaged file can take down only
// this process, and it alone links the .xls record reader; exit 1 with a message on stderr for a
// file it refuses.
#include "import/xls/XlsReader.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        std::fputs("usage: vantu-xls-reader FILE\n", stderr);
        return 2;
    }
    try {
        const auto book = vantu::import::xls::OpenWorkbookFile(args[1]);
        const QByteArray bytes = book->Serialize();
        std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    } catch (const vantu::import::ImportError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
