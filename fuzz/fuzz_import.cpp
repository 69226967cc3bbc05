// The workbook reader and the query over it: any file ends in sheets or an ImportError.
#include "import/ExcelConnection.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

using namespace vantu::import;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("input.xls"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    TExcelConnection connection;
    connection.ConnectionString = TExcelConnection::ConnectionStringFor(path);
    try {
        connection.Open();
        TExcelQuery query;
        query.Connection = &connection;
        for (const QString& table : connection.GetTableNames()) {
            query.SQL = QStringLiteral("Select * From [%1]").arg(table);
            query.Open();
            for (query.First(); !query.Eof(); query.Next())
                for (int i = 0; i < query.FieldCount(); ++i)
                    (void)query.Value(i);
        }
    } catch (const ImportError&) {
        // A refused file is a valid answer.
    }
    return 0;
}
