#pragma once
// A private CUPS server for tests and benchmarks: its own configuration, spool and logs in a
// temporary folder, a Unix socket there, and label queues whose PPDs default to a chosen
// resolution and write each job, as sent, to a file (a `passthru` filter that copies the PDF,
// and a `file:` device). The process's CUPS_SERVER points at it while it runs, so the program's
// own printer code and any command line started from here talk to it and to nothing else.
// Tests that print through the server measure what arrived with these.
#include "support/Raster.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace vantu::test {

struct TCupsQueue {
    QString name;
    int dpi = 203;
    // The PPD's default page size: "Label" (50 x 30 mm) or "A4".
    QString defaultPage = QStringLiteral("Label");
    bool isDefault = false;
    // A queue that refuses new jobs.
    bool accepting = true;
};

class CupsServer {
public:
    // Whether cupsd (and the cups-exec helper it runs filters through) is installed.
    static bool Installed();

    explicit CupsServer(std::vector<TCupsQueue> queues);
    // Stops the server, whatever happened before.
    ~CupsServer();
    CupsServer(const CupsServer&) = delete;
    CupsServer& operator=(const CupsServer&) = delete;

    // Writes the configuration, starts cupsd in the foreground and waits for its socket. False
    // with Problem() (and the server's error log) when it did not come up.
    bool Start();
    void Stop();
    QString Problem() const { return problem_; }
    QString Socket() const;
    QString ErrorLog() const;

    // The file the queue's device writes a job to.
    QString DevicePath(const QString& queue) const;
    // Removes what the queue received so far.
    void ClearDevice(const QString& queue) const;
    // What the queue's device received (empty when nothing arrived).
    QByteArray Received(const QString& queue) const;
    // Waits until the job is no longer pending or processing; true when it completed.
    bool WaitForJob(int id, int timeoutMs = 20000) const;
    // Jobs the server has been given so far (all states).
    int JobCount() const;
    // A job's attribute as the server keeps it ("media" -> "Custom.50x30mm"); empty when the
    // job has none.
    QString JobAttribute(int id, const char* name) const;

private:
    QString Path(const QString& relative) const;
    bool WriteFiles();

    std::vector<TCupsQueue> queues_;
    QTemporaryDir dir_;
    QProcess daemon_;
    QString problem_;
    QByteArray savedServer_;
    bool hadServer_ = false;
};

// One private server for a test suite, with a configuration folder of its own (printer
// calibrations live there): started in SetUpTestSuite, stopped in TearDownTestSuite.
class CupsSuite {
public:
    // Nothing is started when cupsd is not installed.
    void Start(std::vector<TCupsQueue> queues);
    void Stop();
    CupsServer& Server() const { return *server_; }
    const QString& Problem() const { return problem_; }

private:
    std::unique_ptr<CupsServer> server_;
    std::unique_ptr<QTemporaryDir> home_;
    QByteArray savedHome_;
    QString problem_;
};

} // namespace vantu::test
