/*
 * Loads a workbook either by running a separate reader program and decoding what it writes to
 * standard output, or, when no reader is found, by reading the file in this process. The reader is
 * looked up in order: the path given to SetReaderProgram, the VANTU_XLS_READER environment
 * variable, then an executable beside the application. Serialize and Deserialize define the binary
 * answer shared by the reader and Open: a header, then each sheet's name, column count and rows.
 * ChooseSheet and FindSheet turn a person's choice or a table name into a sheet index.
 */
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

namespace vantu::import {

namespace {

// A function-local static holds the SetReaderProgram value; empty means no override.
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
    // The build tree and the tests keep the reader apart from the programs that run it.
    const QString fromEnvironment = qEnvironmentVariable("VANTU_XLS_READER");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    // Without an application object there is no application directory to search, so no reader is
    // used.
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
        // kReaderTimeoutMs is 120000 ms, two minutes; the process is killed and reaped before the
        // error is thrown.
        if (clock.elapsed() > kReaderTimeoutMs) {
            process.kill();
            process.waitForFinished();
            throw ImportError("Reading the workbook took too long; it may be damaged.");
        }
        process.waitForReadyRead(200);
        output += process.readAllStandardOutput();
    }
    // Collects output written between the last poll and the exit.
    output += process.readAllStandardOutput();
    // A crash is not a NormalExit, so it is reported as a damaged workbook before the exit code is
    // read.
    if (process.exitStatus() != QProcess::NormalExit)
        throw ImportError("The workbook is damaged: reading it failed.");
    if (process.exitCode() != 0) {
        // A non-zero exit passes the reader's standard error text on as the message, or a generic
        // one when the reader wrote none.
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
    // Serialize and Deserialize pin the same stream version so the encoding of QString and
    // QStringList matches on both sides.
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
    // Magic and format are checked before any sheet is read; a mismatch rejects output not written
    // in this form.
    if (magic != kMagic || format != kFormat)
        throw ImportError("The workbook reader answered in a form this program does not know.");
    auto book = std::unique_ptr<ExcelWorkbook>(new ExcelWorkbook);
    book->path_ = path;
    // Both loops stop at the first stream error, so a truncated answer ends the reading instead of
    // filling sheets with empty rows; the check after the loop then throws.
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

std::unique_ptr<ExcelWorkbook> ExcelWorkbook::OpenInProcess(const QString& path)
{
    QFile file(path);
    // isFile turns away directories and missing paths before open is tried.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        throw ImportError(("Cannot open " + path + ": the file does not exist or cannot be opened.")
                              .toStdString());
    // peek reads the first 8 bytes without moving the read position, so readAll below still gets
    // the whole file.
    if (DetectWorkbookFormat(path, file.peek(8)) == WorkbookFormat::Xls)
        throw ImportError(("Cannot open " + path +
                           ": Excel 97-2003 and Excel 5.0/95 workbooks (.xls) are read by the "
                           "program vantu-xls-reader, which is not installed beside this program.")
                              .toStdString());
    // The limit in the message is in whole megabytes, by integer division.
    if (file.size() > kMaxFileBytes)
        throw ImportError(QStringLiteral("Cannot open %1: the file is larger than %2 MB.")
                              .arg(path)
                              .arg(kMaxFileBytes / (1024 * 1024))
                              .toStdString());
    return FromSheets(path, ReadWorkbookBytes(path, file.readAll()));
}

QStringList ExcelWorkbook::SheetNames() const
{
    QStringList names;
    for (const SheetCells& s : sheets_)
        names.append(s.name);
    return names;
}

int ChooseSheet(const QStringList& sheetNames, const QString& choice)
{
    // Example with names "2014" and "Data": "2014" matches exactly, index 0; "2" is position 2,
    // index 1; "data" matches ignoring case; "0" or "3" give -1 without trying names.
    if (const qsizetype exact = sheetNames.indexOf(choice); exact >= 0)
        return static_cast<int>(exact);
    bool isNumber = false;
    const int position = choice.trimmed().toInt(&isNumber);
    // A whole-number choice never falls back to name matching.
    if (isNumber)
        return position >= 1 && position <= sheetNames.size() ? position - 1 : -1;
    for (qsizetype i = 0; i < sheetNames.size(); ++i)
        if (sheetNames[i].compare(choice, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

int ExcelWorkbook::FindSheet(const QString& name) const
{
    // Returns the first sheet whose name matches ignoring case.
    for (std::size_t i = 0; i < sheets_.size(); ++i)
        if (sheets_[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

} // namespace vantu::import
