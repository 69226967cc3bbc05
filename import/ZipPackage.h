#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace vantu::import {

// The parts of a package (.xlsx, .ods) by name; nothing when there is no such part. Throws
// ImportError when a part cannot be unpacked or passes the size bounds.
using PartReader = std::function<std::optional<QByteArray>(const QString& name)>;

// A zip archive held in memory. Sizes written in the archive are not trusted: unpacking
// stops as soon as a part, or all parts read together, pass the bounds.
class ZipPackage {
public:
    // Throws ImportError when the bytes are not a zip archive.
    explicit ZipPackage(QByteArray bytes, std::int64_t maxPartBytes = -1,
                        std::int64_t maxTotalBytes = -1);
    ~ZipPackage();
    ZipPackage(const ZipPackage&) = delete;
    ZipPackage& operator=(const ZipPackage&) = delete;

    bool Contains(const QString& name) const;
    std::optional<QByteArray> Read(const QString& name);
    PartReader Reader();

    // "PK\3\4" or the end record of an empty archive.
    static bool LooksLikeZip(QByteArrayView bytes);

private:
    struct Archive;
    QByteArray bytes_;
    std::unique_ptr<Archive> archive_;
    std::int64_t maxPart_;
    std::int64_t maxTotal_;
    std::int64_t unpacked_ = 0;
};

} // namespace vantu::import
