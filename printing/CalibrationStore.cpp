/*
 * Keeps each printer's calibration in an INI file through QSettings, with one percent-encoded
 * group per printer and four keys. CalibrationProblem validates ranges and is used by both Save
 * and Load. Load is lenient: a missing key takes the identity value, while anything unparseable or
 * out of range gives the whole identity. Save and Reset move a file QSettings cannot parse aside
 * before writing. Each call opens the file afresh; the store holds nothing but the path.
 */
#include "printing/CalibrationStore.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

#include <cmath>
#include <optional>

namespace vantu::printing {

namespace {

const QString kOffsetX = QStringLiteral("OffsetX");
const QString kOffsetY = QStringLiteral("OffsetY");
const QString kScaleX = QStringLiteral("ScaleX");
const QString kScaleY = QStringLiteral("ScaleY");

// Printer names may hold '/', '\\', '=' and anything else: percent-encoded, a name is one
// group of its own and reads back the same.
QString Group(const QString& printer)
{
    // For example, "Office/2" becomes "Printers/Office%2F2".
    return QStringLiteral("Printers/") + QString::fromLatin1(QUrl::toPercentEncoding(printer));
}

bool OnStep(double offset)
{
    // 0.3 / 0.1 gives 2.9999999999999996, which is within 1e-6 of 3 and so on step; 0.35 gives
    // 3.5, which is not.
    const double steps = offset / kCalibrationOffsetStepMM;
    return std::abs(steps - std::round(steps)) < 1e-6;
}

QString Text(double value)
{
    // Ten significant digits write 0.1 as "0.1" rather than its long binary expansion.
    return QString::number(value, 'g', 10);
}

// A key that is absent gives `fallback`; a key that is present but not a finite number gives no
// value.
std::optional<double> Read(const QSettings& settings, const QString& key, double fallback)
{
    const QVariant value = settings.value(key);
    if (!value.isValid())
        return fallback;
    bool ok = false;
    const double number = value.toString().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

// A file the settings cannot read would never be written again: it moves aside (to
// "printers.ini.damaged", for a person to look at) and the store starts afresh.
void KeepDamagedFile(const QString& file)
{
    // With no file there is nothing to move.
    if (!QFileInfo::exists(file))
        return;
    {
        QSettings settings(file, QSettings::IniFormat);
        // The file is read on first use only, and only then is its status known.
        settings.childGroups();
        if (settings.status() != QSettings::FormatError)
            return;
    }
    const QString aside = file + QStringLiteral(".damaged");
    // The old copy is removed first because QFile::rename does not overwrite an existing file.
    QFile::remove(aside);
    if (!QFile::rename(file, aside))
        throw std::runtime_error("the printer settings " + file.toStdString() +
                                 " are damaged and cannot be moved aside");
}

} // namespace

QString CalibrationFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Vantu/printers.ini");
}

// Returns the first problem found, in the order offset X, offset Y, scale X, scale Y. Scales have
// no step rule.
QString CalibrationProblem(const TCalibration& c)
{
    const auto offset = [](const char* axis, double value) -> QString {
        if (!std::isfinite(value) || value < kMinCalibrationOffsetMM ||
            value > kMaxCalibrationOffsetMM || !OnStep(value))
            return QStringLiteral("offset %1 %2 mm is outside %3 to %4 mm in steps of 0.1 mm")
                .arg(QLatin1String(axis), Text(value), Text(kMinCalibrationOffsetMM),
                     Text(kMaxCalibrationOffsetMM));
        return {};
    };
    const auto scale = [](const char* axis, double value) -> QString {
        if (!std::isfinite(value) || value < kMinCalibrationScalePercent ||
            value > kMaxCalibrationScalePercent)
            return QStringLiteral("scale %1 %2 % is outside %3 to %4 %")
                .arg(QLatin1String(axis), Text(value), Text(kMinCalibrationScalePercent),
                     Text(kMaxCalibrationScalePercent));
        return {};
    };
    for (const QString& problem : {offset("X", c.offsetXMM), offset("Y", c.offsetYMM),
                                   scale("X", c.scaleXPercent), scale("Y", c.scaleYPercent)})
        if (!problem.isEmpty())
            return problem;
    return {};
}

TCalibration TCalibrationStore::Load(const QString& printer) const
{
    if (!QFileInfo::exists(file_))
        return {};
    // A file that will not parse is left in place here; only Save and Reset move it aside.
    QSettings settings(file_, QSettings::IniFormat);
    settings.childGroups();
    if (settings.status() != QSettings::NoError)
        return {};
    settings.beginGroup(Group(printer));
    const TCalibration identity;
    // A group holding only OffsetX=1.5 loads as {1.5, 0, 100, 100}.
    const auto x = Read(settings, kOffsetX, identity.offsetXMM);
    const auto y = Read(settings, kOffsetY, identity.offsetYMM);
    const auto sx = Read(settings, kScaleX, identity.scaleXPercent);
    const auto sy = Read(settings, kScaleY, identity.scaleYPercent);
    if (!x || !y || !sx || !sy)
        return identity;
    // Stored values are whole tenths; a file written by hand may have more digits.
    const TCalibration stored{std::round(*x * 10) / 10, std::round(*y * 10) / 10, *sx, *sy};
    return CalibrationProblem(stored).isEmpty() ? stored : identity;
}

void TCalibrationStore::Save(const QString& printer, const TCalibration& calibration) const
{
    // Validating before anything else means a rejected value leaves the file untouched.
    if (const QString problem = CalibrationProblem(calibration); !problem.isEmpty())
        throw CalibrationRangeError(problem.toStdString());
    QDir().mkpath(QFileInfo(file_).absolutePath());
    // Done before opening, so the writes go to a fresh file instead of one QSettings cannot read.
    KeepDamagedFile(file_);
    QSettings settings(file_, QSettings::IniFormat);
    settings.beginGroup(Group(printer));
    settings.setValue(kOffsetX, Text(std::round(calibration.offsetXMM * 10) / 10));
    settings.setValue(kOffsetY, Text(std::round(calibration.offsetYMM * 10) / 10));
    settings.setValue(kScaleX, Text(calibration.scaleXPercent));
    settings.setValue(kScaleY, Text(calibration.scaleYPercent));
    settings.endGroup();
    // sync() flushes to disk, and only after it does status() report a write failure.
    settings.sync();
    if (settings.status() != QSettings::NoError)
        throw std::runtime_error("cannot write the printer settings " + file_.toStdString());
}

// When the file does not exist there is nothing to forget, and no file is created.
void TCalibrationStore::Reset(const QString& printer) const
{
    if (!QFileInfo::exists(file_))
        return;
    KeepDamagedFile(file_);
    QSettings settings(file_, QSettings::IniFormat);
    settings.remove(Group(printer));
    settings.sync();
    if (settings.status() != QSettings::NoError)
        throw std::runtime_error("cannot write the printer settings " + file_.toStdString());
}

bool TCalibrationStore::Has(const QString& printer) const
{
    if (!QFileInfo::exists(file_))
        return false;
    QSettings settings(file_, QSettings::IniFormat);
    settings.beginGroup(Group(printer));
    // Any key in the group counts, even one that Load would reject in favour of the identity.
    return !settings.childKeys().isEmpty();
}

} // namespace vantu::printing
