// Printer calibrations kept for the designer and the command line: one file in the user's
// configuration folder, a group per printer whatever its name, values checked both ways.
#include "printing/CalibrationStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace vantu::printing;

// Exact comparison of all four fields, because values written and read back must come out
// unchanged.
bool Same(const TCalibration& a, const TCalibration& b)
{
    return a.offsetXMM == b.offsetXMM && a.offsetYMM == b.offsetYMM &&
           a.scaleXPercent == b.scaleXPercent && a.scaleYPercent == b.scaleYPercent;
}

std::string Text(const TCalibration& c)
{
    return QStringLiteral("%1,%2 %3,%4")
        .arg(c.offsetXMM)
        .arg(c.offsetYMM)
        .arg(c.scaleXPercent)
        .arg(c.scaleYPercent)
        .toStdString();
}

// The user's configuration folder is a temporary one.
class CalibrationStoreTest : public ::testing::Test {
protected:
    // Points XDG_CONFIG_HOME at the temporary folder before each test, so CalibrationFile resolves
    // inside it; TearDown puts the saved value back.
    void SetUp() override
    {
        saved_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", home_.path().toLocal8Bit());
    }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", saved_); }

    // Writes raw bytes where the store looks, creating the Vantu folder first since no store may
    // have saved yet; Truncate drops what an earlier row wrote.
    void WriteFile(const QByteArray& text)
    {
        QDir().mkpath(QFileInfo(CalibrationFile()).absolutePath());
        QFile file(CalibrationFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    // Made with the fixture and deleted with it, so each test starts with an empty configuration
    // folder.
    QTemporaryDir home_;
    QByteArray saved_;
};

TEST_F(CalibrationStoreTest, OneFileInTheUsersConfigurationFolder)
{
    EXPECT_EQ(CalibrationFile(), home_.path() + QStringLiteral("/Vantu/printers.ini"));
    const TCalibrationStore store;
    // A printer never saved loads the default TCalibration, and Has is false for it.
    EXPECT_TRUE(Same(store.Load(QStringLiteral("label203")), TCalibration{}));
    EXPECT_FALSE(store.Has(QStringLiteral("label203")));
    store.Save(QStringLiteral("label203"), {1.5, -0.3, 101, 99.5});
    EXPECT_TRUE(QFile::exists(CalibrationFile()));
    // Another program (the designer, the command line) reads what one stored.
    const TCalibration read = TCalibrationStore(CalibrationFile()).Load(QStringLiteral("label203"));
    EXPECT_TRUE(Same(read, {1.5, -0.3, 101, 99.5})) << Text(read);
    // Reset drops the printer, so Load falls back to the defaults.
    store.Reset(QStringLiteral("label203"));
    EXPECT_FALSE(store.Has(QStringLiteral("label203")));
    EXPECT_TRUE(Same(store.Load(QStringLiteral("label203")), TCalibration{}));
}

TEST_F(CalibrationStoreTest, PrinterNamesAreKeptApart)
{
    // These names differ only in case, hold slashes or backslashes, ini syntax or a group header,
    // are Persian, are a percent escape of A, or are a prefix of another; each must keep its own
    // values.
    const QStringList names = {QStringLiteral("label"),     QStringLiteral("Label"),
                               QStringLiteral("a/b"),       QStringLiteral("a"),
                               QStringLiteral("a\\b"),      QStringLiteral("x=y;z"),
                               QStringLiteral("[General]"), QStringLiteral("چاپگر برچسب"),
                               QStringLiteral("%41"),       QStringLiteral("A")};
    const TCalibrationStore store;
    for (int i = 0; i < names.size(); ++i)
        store.Save(names[i], {0.1 * (i + 1), -0.1 * (i + 1), 100, 100});
    for (int i = 0; i < names.size(); ++i) {
        const TCalibration c = store.Load(names[i]);
        // EXPECT_NEAR is used because 0.1 × (i + 1) is not exact in binary.
        EXPECT_NEAR(c.offsetXMM, 0.1 * (i + 1), 1e-9) << names[i].toStdString();
        EXPECT_NEAR(c.offsetYMM, -0.1 * (i + 1), 1e-9) << names[i].toStdString();
    }
    // Resetting a must leave a/b, whose name begins with it.
    store.Reset(QStringLiteral("a"));
    EXPECT_TRUE(store.Has(QStringLiteral("a/b")));
    EXPECT_FALSE(store.Has(QStringLiteral("a")));
}

TEST_F(CalibrationStoreTest, ValuesOutsideTheirRangesAreRefusedAndNothingIsStored)
{
    // Offsets must lie in -10 to 10 mm in tenths and scales in 95 to 105 %. The edges themselves
    // are accepted, and NaN is refused.
    const struct {
        const char* what;
        TCalibration c;
        bool ok;
    } rows[] = {
        {"identity", {}, true},
        {"edges", {-10, 10, 95, 105}, true},
        {"offset X below", {-10.1, 0, 100, 100}, false},
        {"offset Y above", {0, 10.1, 100, 100}, false},
        {"offset between tenths", {0.05, 0, 100, 100}, false},
        {"scale X below", {0, 0, 94.9, 100}, false},
        {"scale Y above", {0, 0, 100, 105.1}, false},
        {"not a number", {std::nan(""), 0, 100, 100}, false},
    };
    const TCalibrationStore store;
    for (const auto& r : rows) {
        // A known value is stored before each row, so a refused Save can be seen to leave it in
        // place.
        store.Save(QStringLiteral("p"), {0.2, 0.2, 100, 100});
        if (r.ok) {
            EXPECT_NO_THROW(store.Save(QStringLiteral("p"), r.c)) << r.what;
            EXPECT_TRUE(Same(store.Load(QStringLiteral("p")), r.c)) << r.what;
        } else {
            EXPECT_THROW(store.Save(QStringLiteral("p"), r.c), CalibrationRangeError) << r.what;
            EXPECT_TRUE(Same(store.Load(QStringLiteral("p")), {0.2, 0.2, 100, 100})) << r.what;
            // CalibrationProblem names a fault for every value Save refuses.
            EXPECT_FALSE(CalibrationProblem(r.c).isEmpty()) << r.what;
        }
    }
    EXPECT_EQ(CalibrationProblem({0, 0, 94, 100}).toStdString(),
              "scale X 94 % is outside 95 to 105 %");
    EXPECT_EQ(CalibrationProblem({12, 0, 100, 100}).toStdString(),
              "offset X 12 mm is outside -10 to 10 mm in steps of 0.1 mm");
}

TEST_F(CalibrationStoreTest, ADamagedFileGivesTheIdentity)
{
    const struct {
        const char* what;
        QByteArray file;
    } rows[] = {
        {"not a number", "[Printers]\np\\OffsetX=abc\np\\OffsetY=1\n"},
        {"out of range", "[Printers]\np\\OffsetX=1\np\\ScaleX=500\n"},
        {"infinite", "[Printers]\np\\OffsetX=inf\n"},
        {"binary", QByteArray("\x00\xff\xfe[Printers\x01\n=\n\\\\\\", 17)},
        {"half a group", "[Printers\np\\OffsetX=2\n"},
    };
    for (const auto& r : rows) {
        WriteFile(r.file);
        // Even where some keys are good, as OffsetY=1 is, the whole calibration falls back to the
        // defaults.
        const TCalibration c = TCalibrationStore().Load(QStringLiteral("p"));
        EXPECT_TRUE(Same(c, TCalibration{})) << r.what << ": " << Text(c);
    }
    // Saving over a damaged file keeps the damaged one beside it and starts afresh.
    WriteFile(rows[3].file);
    const TCalibrationStore store;
    store.Save(QStringLiteral("p"), {0.5, 0, 100, 100});
    EXPECT_EQ(store.Load(QStringLiteral("p")).offsetXMM, 0.5);
    // The damaged bytes are kept unchanged in a file named like the store's file plus .damaged.
    QFile damaged(CalibrationFile() + QStringLiteral(".damaged"));
    ASSERT_TRUE(damaged.open(QIODevice::ReadOnly));
    EXPECT_EQ(damaged.readAll(), rows[3].file);

    // A good value beside it is read as it stands.
    WriteFile("[Printers]\np\\OffsetX=1.2\np\\OffsetY=-0.4\np\\ScaleX=100.5\np\\ScaleY=99\n");
    const TCalibration c = TCalibrationStore().Load(QStringLiteral("p"));
    EXPECT_TRUE(Same(c, {1.2, -0.4, 100.5, 99})) << Text(c);
}

} // namespace
