#include "ExcelWorkbook.h"

#include "import/CellText.h"
#include "import/SheetBuilder.h"
#include "import/WorkbookFormats.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <freexl.h>

#include <cmath>

namespace vantu::import {

namespace {

// Closes the reader's handle however reading ends.
struct HandleGuard {
    const void* handle = nullptr;
    ~HandleGuard()
    {
        if (handle)
            freexl_close(handle);
    }
};

QString Describe(int code)
{
    switch (code) {
    case FREEXL_FILE_NOT_FOUND:
        return QStringLiteral("The file does not exist or cannot be opened.");
    case FREEXL_INSUFFICIENT_MEMORY:
        return QStringLiteral("Not enough memory to read the workbook.");
    case FREEXL_INVALID_CHARACTER:
    case FREEXL_UNSUPPORTED_CHARSET:
        return QStringLiteral("The workbook uses a character set that cannot be read.");
    case FREEXL_CRAFTED_FILE:
        return QStringLiteral("The workbook is damaged.");
    default:
        return QStringLiteral("The file is not an Excel 97-2003 workbook (.xls) or is damaged "
                              "(reader code %1).")
            .arg(code);
    }
}

void Check(int code, const QString& what)
{
    if (code != FREEXL_OK)
        throw ImportError((what + QStringLiteral(": ") + Describe(code)).toStdString());
}

// Cells are read as text whatever their type, as the workbook's mixed columns need.
QString CellText(const FreeXL_CellValue& cell)
{
    switch (cell.type) {
    case FREEXL_CELL_INT:
        return QString::number(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return FormatNumber(cell.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        return cell.value.text_value ? QString::fromUtf8(cell.value.text_value) : QString();
    default:
        return QString();
    }
}

} // namespace

namespace {

QString& ConfiguredReader()
{
    static QString path;
    return path;
}

constexpr quint32 kMagic = 0x56584C53; // "VXLS"
constexpr quint32 kFormat = 1;
constexpr int kReaderTimeoutMs = 120000;

} // namespace

void ExcelWorkbook::SetReaderProgram(const QString& path)
{
    ConfiguredReader() = path;
}

QString ExcelWorkbook::ReaderProgram()
{
    if (!ConfiguredReader().isEmpty())
        return ConfiguredReader();
    if (!QCoreApplication::instance())
        return {};
    const QString beside =
        QCoreApplication::applicationDirPath() + QStringLiteral("/vantu-xls-reader");
    return QFileInfo(beside).isExecutable() ? beside : QString();
}

std::unique_ptr<ExcelWorkbook> ExcelWorkbook::Open(const QString& path)
{
    const QString reader = ReaderProgram();
    if (reader.isEmpty())
        return OpenInProcess(path);
    QProcess process;
    process.setProgram(reader);
    process.setArguments({path});
    process.start(QIODevice::ReadOnly);
    if (!process.waitForStarted())
        throw ImportError(
            ("The workbook reader could not be started: " + process.errorString()).toStdString());
    QByteArray output;
    QElapsedTimer clock;
    clock.start();
    // Read while it runs: a large workbook does not fit in the pipe's buffer.
    while (process.state() != QProcess::NotRunning) {
        if (clock.elapsed() > kReaderTimeoutMs) {
            process.kill();
            process.waitForFinished();
            throw ImportError("Reading the workbook took too long; it may be damaged.");
        }
        process.waitForReadyRead(200);
        output += process.readAllStandardOutput();
    }
    output += process.readAllStandardOutput();
    if (process.exitStatus() != QProcess::NormalExit)
        throw ImportError("The workbook is damaged: reading it failed.");
    if (process.exitCode() != 0) {
        const QString message = QString::fromUtf8(process.readAllStandardError()).trimmed();
        throw ImportError(
            (message.isEmpty() ? QStringLiteral("The workbook could not be read.") : message)
                .toStdString());
    }
    return Deserialize(path, output);
}

QByteArray ExcelWorkbook::Serialize() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << kMagic << kFormat << static_cast<quint32>(sheets_.size());
    for (const SheetCells& sheet : sheets_) {
        out << sheet.name << static_cast<qint32>(sheet.columnCount)
            << static_cast<quint32>(sheet.rows.size());
        for (const QStringList& row : sheet.rows)
            out << row;
    }
    return bytes;
}

std::unique_ptr<ExcelWorkbook> ExcelWorkbook::Deserialize(const QString& path,
                                                          const QByteArray& bytes)
{
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0, format = 0, count = 0;
    in >> magic >> format >> count;
    if (magic != kMagic || format != kFormat)
        throw ImportError("The workbook reader answered in a form this program does not know.");
    auto book = std::unique_ptr<ExcelWorkbook>(new ExcelWorkbook);
    book->path_ = path;
    for (quint32 s = 0; s < count && in.status() == QDataStream::Ok; ++s) {
        SheetCells sheet;
        qint32 columns = 0;
        quint32 rows = 0;
        in >> sheet.name >> columns >> rows;
        sheet.columnCount = columns;
        for (quint32 r = 0; r < rows && in.status() == QDataStream::Ok; ++r) {
            QStringList row;
            in >> row;
            sheet.rows.push_back(std::move(row));
        }
        book->sheets_.push_back(std::move(sheet));
    }
    if (in.status() != QDataStream::Ok || book->sheets_.size() != count)
        throw ImportError("The workbook reader's answer was cut short.");
    return book;
}

std::unique_ptr<ExcelWorkbook> ExcelWorkbook::FromSheets(const QString& path,
                                                         std::vector<SheetCells> sheets)
{
    auto book = std::unique_ptr<ExcelWorkbook>(new ExcelWorkbook);
    book->path_ = path;
    book->sheets_ = std::move(sheets);
    return book;
}

namespace {

std::vector<SheetCells> ReadXlsFile(const QString& path)
{
    HandleGuard guard;
    const QByteArray native = QFile::encodeName(path);
    Check(freexl_open(native.constData(), &guard.handle), QStringLiteral("Cannot open ") + path);

    unsigned int password = 0;
    if (freexl_get_info(guard.handle, FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK &&
        password == FREEXL_BIFF_OBFUSCATED)
        throw ImportError("The workbook is protected by a password and cannot be read.");

    unsigned int sheetCount = 0;
    Check(freexl_get_info(guard.handle, FREEXL_BIFF_SHEET_COUNT, &sheetCount),
          QStringLiteral("Cannot list the sheets"));

    std::vector<SheetCells> sheets;
    for (unsigned short s = 0; s < sheetCount; ++s) {
        SheetCells sheet;
        const char* name = nullptr;
        Check(freexl_get_worksheet_name(guard.handle, s, &name),
              QStringLiteral("Cannot read a sheet's name"));
        sheet.name = QString::fromUtf8(name ? name : "");
        Check(freexl_select_active_worksheet(guard.handle, s),
              QStringLiteral("Cannot read sheet ") + sheet.name);
        unsigned int rows = 0;
        unsigned short columns = 0;
        Check(freexl_worksheet_dimensions(guard.handle, &rows, &columns),
              QStringLiteral("Cannot read sheet ") + sheet.name);
        sheet.columnCount = columns;
        sheet.rows.reserve(rows);
        for (unsigned int r = 0; r < rows; ++r) {
            QStringList row;
            row.reserve(columns);
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue cell;
                Check(freexl_get_cell_value(guard.handle, r, c, &cell),
                      QStringLiteral("Cannot read sheet ") + sheet.name);
                row.append(CellText(cell));
            }
            sheet.rows.push_back(std::move(row));
        }
        sheets.push_back(std::move(sheet));
    }
    return sheets;
}

} // namespace

std::unique_ptr<ExcelWorkbook> ExcelWorkbook::OpenInProcess(const QString& path)
{
    if (!QFileInfo(path).isFile())
        throw ImportError(
            ("Cannot open " + path + ": " + Describe(FREEXL_FILE_NOT_FOUND)).toStdString());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ImportError(
            ("Cannot open " + path + ": " + Describe(FREEXL_FILE_NOT_FOUND)).toStdString());
    if (DetectWorkbookFormat(path, file.peek(8)) != WorkbookFormat::Xls) {
        if (file.size() > kMaxFileBytes)
            throw ImportError(QStringLiteral("Cannot open %1: the file is larger than %2 MB.")
                                  .arg(path)
                                  .arg(kMaxFileBytes / (1024 * 1024))
                                  .toStdString());
        return FromSheets(path, ReadWorkbookBytes(path, file.readAll()));
    }
    file.close();
    try {
        return FromSheets(path, ReadXlsFile(path));
    } catch (const ImportError&) {
        // Excel saves a password-protected .xlsx inside an OLE compound file, so the .xls
        // reader's message would mislead.
        if (QFileInfo(path).suffix().compare(QLatin1String("xlsx"), Qt::CaseInsensitive) == 0)
            throw ImportError("The workbook is protected by a password or is damaged; it cannot "
                              "be read.");
        throw;
    }
}

QStringList ExcelWorkbook::SheetNames() const
{
    QStringList names;
    for (const SheetCells& s : sheets_)
        names.append(s.name);
    return names;
}

int ExcelWorkbook::FindSheet(const QString& name) const
{
    for (std::size_t i = 0; i < sheets_.size(); ++i)
        if (sheets_[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

} // namespace vantu::import
