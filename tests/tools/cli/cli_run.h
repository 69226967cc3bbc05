#pragma once
// Runs the command line as a script would and keeps what it printed.
#include <QProcess>
#include <QString>
#include <QStringList>

namespace vantu::testing {

struct CliRun {
    int exitCode = -1;
    QString out;
    QString err;
};

inline CliRun Cli(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(VANTU_CLI), args);
    p.waitForFinished(60000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

} // namespace vantu::testing
