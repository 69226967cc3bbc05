/*
 * Reads a workbook through a connection and query pair shaped like a database provider's.
 * TExcelConnection keeps a provider-style connection string; Open takes the Data Source path out
 * of it and loads the whole workbook, and GetTableNames lists sheets with a trailing '$'.
 * TExcelQuery accepts only a select-all on one bracketed table, strips quotes and that '$', and
 * copies the sheet's non-empty rows under the header row's field names, keeping each row's
 * spreadsheet number. Records are then read by position with First, Next, Eof and Value; the
 * connection must be opened before the query.
 */
#include "ExcelConnection.h"

#include <QRegularExpression>

namespace vantu::import {

namespace {

const QString kProvider = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=");
const QString kProperties = QStringLiteral(";Extended Properties=\"Excel 8.0;IMEX=1;\"");

// Splits "key=value;key="quoted;value"" into pairs; quotes are doubled inside a quoted value.
QList<QPair<QString, QString>> ParseConnectionString(const QString& text)
{
    QList<QPair<QString, QString>> pairs;
    int i = 0;
    const int n = static_cast<int>(text.size());
    // Example: Data Source="a;b.xls";X=1 gives ("Data Source", "a;b.xls") and ("X", "1"). Parsing
    // stops at the first remaining text with no '='.
    while (i < n) {
        const int eq = static_cast<int>(text.indexOf(QLatin1Char('='), i));
        if (eq < 0)
            break;
        const QString key = text.mid(i, eq - i).trimmed();
        QString value;
        int j = eq + 1;
        // Quoted values keep inner spaces and may hold ';'; any text after the closing quote up to
        // the next ';' is skipped.
        if (j < n && (text[j] == QLatin1Char('"') || text[j] == QLatin1Char('\''))) {
            const QChar quote = text[j++];
            while (j < n) {
                if (text[j] == quote) {
                    if (j + 1 < n && text[j + 1] == quote) {
                        value += quote;
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                value += text[j++];
            }
            while (j < n && text[j] != QLatin1Char(';'))
                ++j;
        } else {
            const int end = static_cast<int>(text.indexOf(QLatin1Char(';'), j));
            // An unquoted value runs to the next ';' or the end and is trimmed.
            value = text.mid(j, end < 0 ? -1 : end - j).trimmed();
            j = end < 0 ? n : end;
        }
        pairs.append({key, value});
        i = j + 1;
    }
    return pairs;
}

// Field names for header cells left blank, as the provider names them.
QString DefaultFieldName(int column)
{
    return QStringLiteral("F%1").arg(column + 1);
}

bool WhollyEmpty(const QStringList& row)
{
    for (const QString& cell : row)
        if (!cell.isEmpty())
            return false;
    return true;
}

} // namespace

QString TExcelConnection::ConnectionStringFor(const QString& path)
{
    QString source = path;
    // The doubled inner quotes are what ParseConnectionString undoes, so DataSourceOf returns the
    // path unchanged.
    if (path.contains(QLatin1Char(';')) || path.contains(QLatin1Char('"')))
        source = QLatin1Char('"') +
                 QString(path).replace(QStringLiteral("\""), QStringLiteral("\"\"")) +
                 QLatin1Char('"');
    return kProvider + source + kProperties;
}

QString TExcelConnection::DataSourceOf(const QString& connectionString)
{
    // The key match ignores letter case; the first Data Source wins.
    for (const auto& [key, value] : ParseConnectionString(connectionString))
        if (key.compare(QLatin1String("Data Source"), Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

void TExcelConnection::Open()
{
    // Reset first so a failed Open leaves the connection not Connected instead of holding the
    // previous workbook.
    workbook_.reset();
    const QString path = DataSourceOf(ConnectionString);
    if (path.isEmpty())
        throw ImportError("The connection names no workbook (Data Source is missing).");
    workbook_ = ExcelWorkbook::Open(path);
}

QStringList TExcelConnection::GetTableNames() const
{
    QStringList tables;
    for (const QString& name : Workbook().SheetNames())
        tables.append(name + QLatin1Char('$'));
    return tables;
}

const ExcelWorkbook& TExcelConnection::Workbook() const
{
    if (!workbook_)
        throw ImportError("The connection to the workbook is not open.");
    return *workbook_;
}

void TExcelQuery::Open()
{
    // Close first so a query that throws below stays inactive and holds no records from an earlier
    // Open.
    Close();
    static const QRegularExpression select(
        QStringLiteral(R"(^\s*select\s+\*\s+from\s+\[([^\]]*)\]\s*;?\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = select.match(SQL);
    if (!m.hasMatch())
        throw ImportError(
            ("Only \"Select * From [sheet]\" can be read from a workbook, not: " + SQL)
                .toStdString());
    if (!Connection)
        throw ImportError("The query has no connection.");
    QString table = m.captured(1).trimmed();
    // Example: "[ 'Sheet1$' ]" captures "'Sheet1$'", loses the quotes, then the '$' that
    // GetTableNames adds, and is looked up as "Sheet1", ignoring case.
    if (table.size() >= 2 && table.startsWith(QLatin1Char('\'')) &&
        table.endsWith(QLatin1Char('\'')))
        table = table.mid(1, table.size() - 2);
    if (table.endsWith(QLatin1Char('$')))
        table.chop(1);
    const ExcelWorkbook& book = Connection->Workbook();
    const int index = book.FindSheet(table);
    if (index < 0)
        throw ImportError(("The workbook has no sheet named \"" + table + "\".").toStdString());

    const SheetCells& sheet = book.Sheet(index);
    if (!sheet.rows.empty()) {
        const QStringList& header = sheet.rows.front();
        // One field per sheet column; header cells that are blank or past the row's end get
        // provider-style names, so column index 2 becomes "F3".
        for (int c = 0; c < sheet.columnCount; ++c) {
            const QString name = header.value(c).trimmed();
            fieldNames_.append(name.isEmpty() ? DefaultFieldName(c) : name);
        }
        for (std::size_t r = 1; r < sheet.rows.size(); ++r) {
            if (WhollyEmpty(sheet.rows[r]))
                continue;
            records_.push_back(sheet.rows[r]);
            // r is a zero-based row index, so the header is row 1 and the first data row is 2;
            // skipped empty rows still advance the number.
            rowNumbers_.append(int(r) + 1);
        }
    }
    position_ = 0;
    active_ = true;
}

void TExcelQuery::Close()
{
    active_ = false;
    fieldNames_.clear();
    records_.clear();
    rowNumbers_.clear();
    position_ = 0;
}

QString TExcelQuery::Value(int field) const
{
    // Past the end or for a negative field the value is empty; a field beyond the record's own
    // cells is empty too, through QStringList::value.
    if (Eof() || field < 0)
        return {};
    return records_[static_cast<std::size_t>(position_)].value(field);
}

QString TExcelQuery::FieldByName(const QString& name) const
{
    const QString wanted = name.trimmed();
    // With duplicate header names, the first column in sheet order wins.
    for (int i = 0; i < fieldNames_.size(); ++i)
        if (fieldNames_[i].compare(wanted, Qt::CaseInsensitive) == 0)
            return Value(i);
    throw ImportError(("The sheet has no column named \"" + wanted + "\".").toStdString());
}

} // namespace vantu::import
