/*
 * Opens a zip archive held in memory with libzip and unpacks its parts by name, counting every
 * unpacked byte against a bound per part and a bound for all parts read so far. The constructor
 * hands libzip a view of `bytes_`, which the package keeps for its whole life. `Read` streams a
 * part in chunks and throws as soon as a bound is passed. `unpacked_` is shared by every `Read`,
 * so the total bound covers all reads together. `Reader` wraps `Read` in a `PartReader` that
 * captures `this`, so the package must outlive it.
 */
#include "ZipPackage.h"

#include "import/SheetTypes.h"
#include "import/SheetBuilder.h"

#include <zip.h>

namespace vantu::import {

// Holds the libzip handle so that zip.h stays out of the header. `zip_discard` closes the archive
// without writing anything back.
struct ZipPackage::Archive {
    zip_t* zip = nullptr;
    ~Archive()
    {
        if (zip)
            zip_discard(zip);
    }
};

namespace {

// Closes the opened entry on every way out of `Read`, including the throws inside its read loop.
struct FileGuard {
    zip_file_t* file = nullptr;
    ~FileGuard()
    {
        if (file)
            zip_fclose(file);
    }
};

// Whole megabytes print as MB, anything else as bytes: 2097152 gives "2 MB", 1048577 gives
// "1048577 bytes".
QString SizeText(std::int64_t bytes)
{
    constexpr std::int64_t mb = 1024 * 1024;
    return bytes >= mb && bytes % mb == 0 ? QStringLiteral("%1 MB").arg(bytes / mb)
                                          : QStringLiteral("%1 bytes").arg(bytes);
}

} // namespace

// A negative bound selects the default. A bound of 0 refuses any part that yields even one byte.
ZipPackage::ZipPackage(QByteArray bytes, std::int64_t maxPartBytes, std::int64_t maxTotalBytes)
    : bytes_(std::move(bytes)), archive_(std::make_unique<Archive>()),
      maxPart_(maxPartBytes < 0 ? kMaxPartBytes : maxPartBytes),
      maxTotal_(maxTotalBytes < 0 ? kMaxPackageBytes : maxTotalBytes)
{
    zip_error_t error;
    zip_error_init(&error);
    // With freep 0, libzip reads `bytes_` in place and does not free it. `archive_` is declared
    // after `bytes_`, so it is destroyed first and the zip is discarded before its buffer goes.
    zip_source_t* source =
        zip_source_buffer_create(bytes_.isEmpty() ? nullptr : bytes_.constData(),
                                 static_cast<zip_uint64_t>(bytes_.size()), 0, &error);
    if (!source) {
        zip_error_fini(&error);
        throw ImportError("Not enough memory to read the workbook.");
    }
    archive_->zip = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (!archive_->zip) {
        // When opening fails, the source still belongs to the caller and is freed here. When
        // opening succeeds, the archive owns it.
        zip_source_free(source);
        const QString reason = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        throw ImportError(QStringLiteral("The file is not a workbook package or is damaged (%1).")
                              .arg(reason)
                              .toStdString());
    }
    zip_error_fini(&error);
    // `archive_` is already built when this throws, so its destructor still discards the zip.
    if (zip_get_num_entries(archive_->zip, 0) > kMaxPackageEntries)
        throw ImportError(
            QStringLiteral("The workbook package holds more than %1 parts; it is not read.")
                .arg(kMaxPackageEntries)
                .toStdString());
}

ZipPackage::~ZipPackage() = default;

bool ZipPackage::LooksLikeZip(QByteArrayView bytes)
{
    return bytes.startsWith("PK\x03\x04") || bytes.startsWith("PK\x05\x06");
}

bool ZipPackage::Contains(const QString& name) const
{
    // Names are matched without regard to case, as they are in `Read`.
    return zip_name_locate(archive_->zip, name.toUtf8().constData(), ZIP_FL_NOCASE) >= 0;
}

std::optional<QByteArray> ZipPackage::Read(const QString& name)
{
    const zip_int64_t index =
        zip_name_locate(archive_->zip, name.toUtf8().constData(), ZIP_FL_NOCASE);
    // A missing part is not an error; callers decide whether they need it.
    if (index < 0)
        return std::nullopt;
    FileGuard guard;
    guard.file = zip_fopen_index(archive_->zip, static_cast<zip_uint64_t>(index), 0);
    if (!guard.file)
        throw ImportError(
            QStringLiteral("The workbook is damaged: its part %1 cannot be unpacked (%2).")
                .arg(name, QString::fromUtf8(zip_strerror(archive_->zip)))
                .toStdString());
    QByteArray part;
    char chunk[64 * 1024];
    for (;;) {
        const zip_int64_t got = zip_fread(guard.file, chunk, sizeof chunk);
        if (got < 0)
            throw ImportError(
                QStringLiteral("The workbook is damaged: its part %1 cannot be unpacked (%2).")
                    .arg(name, QString::fromUtf8(zip_file_strerror(guard.file)))
                    .toStdString());
        if (got == 0)
            break;
        // The chunk is counted before the checks, so the total grows even for a read that then
        // throws.
        unpacked_ += got;
        // The check uses the bytes actually unpacked, not any size written in the archive. For
        // example, with a 10 MB bound, a part 10 bytes short of it and a 64 KB chunk throws before
        // that chunk is appended.
        if (part.size() + got > maxPart_)
            throw ImportError(
                QStringLiteral("The workbook's part %1 unpacks to more than %2; it is not "
                               "read.")
                    .arg(name, SizeText(maxPart_))
                    .toStdString());
        if (unpacked_ > maxTotal_)
            throw ImportError(
                QStringLiteral("The workbook unpacks to more than %1; it is not read.")
                    .arg(SizeText(maxTotal_))
                    .toStdString());
        part.append(chunk, static_cast<qsizetype>(got));
    }
    return part;
}

PartReader ZipPackage::Reader()
{
    // The lambda captures `this`; the package must outlive every copy of the returned reader.
    return [this](const QString& name) { return Read(name); };
}

} // namespace vantu::import
