/*
 * Runs a throwaway cupsd for tests. WriteFiles lays out a configuration, spool, log and output
 * tree inside a temporary directory. Start launches the daemon on a Unix socket there and points
 * CUPS_SERVER at it, and Stop terminates it and puts the variable back. Each queue gets a
 * generated PPD, a passthru filter and a file: device under out/, so Received reads back the bytes
 * a job delivered. WaitForJob, JobCount and JobAttribute query the daemon through libcups, so they
 * reach this server only between Start and Stop. CupsSuite wraps one server and also redirects
 * XDG_CONFIG_HOME while it lives.
 */
#include "support/CupsServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#ifndef _WIN32
#include <cups/cups.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <unistd.h>
#endif
#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace vantu::test {

namespace {

// Searches only the three listed sbin directories, not PATH; the result is empty when cupsd is in
// none of them.
QString Cupsd()
{
    return QStandardPaths::findExecutable(
        QStringLiteral("cupsd"),
        {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"), QStringLiteral("/usr/local/sbin")});
}

// Returns the first fixed install location that holds an executable cups-exec, or an empty string;
// WriteFiles copies the result into the private ServerBin.
QString CupsExec()
{
    for (const char* path : {"/usr/lib/cups/daemon/cups-exec", "/usr/libexec/cups/daemon/cups-exec",
                             "/usr/local/lib/cups/daemon/cups-exec"})
        if (QFileInfo(QString::fromLatin1(path)).isExecutable())
            return QString::fromLatin1(path);
    return {};
}

// Fails on an open error or a short write; permissions are set only after the data is written and
// the file closed.
bool Write(const QString& path, const QByteArray& text, QFile::Permissions permissions)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size())
        return false;
    file.close();
    return file.setPermissions(permissions);
}

// Owner read/write/execute, group and others read/execute (0755); kProgram reuses it for the
// copied cups-exec and the passthru script.
constexpr QFile::Permissions kPublicDir = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                          QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                          QFile::ExeOther;
constexpr QFile::Permissions kProgram = kPublicDir;
// Owner read/write, group and others read only (0644), for PPDs and configuration files.
constexpr QFile::Permissions kReadable =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;

// A label printer's PPD: two resolutions (its own the default), a 50 x 30 mm label and A4,
// and PDF passed through to the device unchanged.
QByteArray Ppd(const TCupsQueue& q)
{
    const QByteArray dpi = QByteArray::number(q.dpi);
    // The alternate resolution is 600 unless the queue's own is 600, then 300: a 203 dpi queue
    // offers 203 (default) and 600, a 600 dpi queue offers 600 and 300.
    const QByteArray other = q.dpi == 600 ? "300" : "600";
    // Any defaultPage other than exactly "A4" selects w142h85, so "Label" and unrecognised strings
    // both give the label default.
    const QByteArray page = q.defaultPage == QLatin1String("A4") ? "A4" : "w142h85";
    QByteArray ppd = R"PPD(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "LABEL.PPD"
*Manufacturer: "Test"
*Product: "(Label printer)"
*ModelName: "Label @DPI@"
*ShortNickName: "Label @DPI@"
*NickName: "Label printer @DPI@ dpi"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsVersion: 2.4
*cupsFilter2: "application/pdf application/pdf 0 passthru"
*OpenUI *Resolution/Resolution: PickOne
*OrderDependency: 10 AnySetup *Resolution
*DefaultResolution: @DPI@dpi
*Resolution @DPI@dpi/@DPI@ dpi: "<</HWResolution[@DPI@ @DPI@]>>setpagedevice"
*Resolution @OTHER@dpi/@OTHER@ dpi: "<</HWResolution[@OTHER@ @OTHER@]>>setpagedevice"
*CloseUI: *Resolution
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: @PAGE@
*PageSize w142h85/50 x 30 mm: "<</PageSize[141.73 85.04]>>setpagedevice"
*PageSize A4/A4: "<</PageSize[595.28 841.89]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: @PAGE@
*PageRegion w142h85/50 x 30 mm: "<</PageSize[141.73 85.04]>>setpagedevice"
*PageRegion A4/A4: "<</PageSize[595.28 841.89]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: @PAGE@
*ImageableArea w142h85/50 x 30 mm: "0 0 141.73 85.04"
*ImageableArea A4/A4: "0 0 595.28 841.89"
*DefaultPaperDimension: @PAGE@
*PaperDimension w142h85/50 x 30 mm: "141.73 85.04"
*PaperDimension A4/A4: "595.28 841.89"
*DefaultFont: Courier
*Font Courier: Standard "(002.004S)" Standard ROM
)PPD";
    // Each placeholder is replaced everywhere it occurs, so ModelName, the option lists and every
    // Default line agree on the same resolution and page.
    return ppd.replace("@DPI@", dpi).replace("@OTHER@", other).replace("@PAGE@", page);
}

} // namespace

bool CupsServer::Installed()
{
#ifdef _WIN32
    return false;
#else
    // Both programs are required: cupsd runs filters through cups-exec, and WriteFiles fails
    // without a copy of it.
    return !Cupsd().isEmpty() && !CupsExec().isEmpty();
#endif
}

CupsServer::CupsServer(std::vector<TCupsQueue> queues) : queues_(std::move(queues)) {}

CupsServer::~CupsServer()
{
    // Stop only signals a process that is not NotRunning, so it also works on a server whose Start
    // failed early.
    Stop();
}

QString CupsServer::Path(const QString& relative) const
{
    // Every server path resolves inside the temporary directory, so these paths only mean
    // something while dir_ exists.
    return dir_.filePath(relative);
}

QString CupsServer::Socket() const
{
    return Path(QStringLiteral("cups.sock"));
}

QString CupsServer::ErrorLog() const
{
    QFile log(Path(QStringLiteral("logs/error_log")));
    // Empty when the log cannot be opened, for example before cupsd has written anything; Start
    // appends this text to problem_ on failure.
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

QString CupsServer::DevicePath(const QString& queue) const
{
    // This is the same path that WriteFiles puts into each queue's DeviceURI, so Received and
    // ClearDevice address the file that cupsd's file: device writes.
    return Path(QStringLiteral("out/") + queue + QStringLiteral(".prn"));
}

void CupsServer::ClearDevice(const QString& queue) const
{
    // Lets a test discard earlier jobs' output before printing the job it measures.
    QFile::remove(DevicePath(queue));
}

QByteArray CupsServer::Received(const QString& queue) const
{
    QFile file(DevicePath(queue));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool CupsServer::WriteFiles()
{
#ifdef _WIN32
    return false;
#else
    // The scheduler runs filters as an unprivileged user, which must reach the spool and the
    // filters; and it refuses programs that are not the owner's alone to change.
    QString user = QStringLiteral("lp");
    QString groupName = QStringLiteral("lp");
    // Without root the daemon cannot switch to another user, so the effective user's and group's
    // names replace lp. Each name falls back to lp when its lookup fails.
    if (::geteuid() != 0) {
        if (const passwd* pw = ::getpwuid(::geteuid()))
            user = QString::fromLocal8Bit(pw->pw_name);
        if (const struct group* gr = ::getgrgid(::getegid()))
            groupName = QString::fromLocal8Bit(gr->gr_name);
    }
    QDir root(dir_.path());
    // mkpath creates parents and accepts directories that already exist. Each directory gets 0755
    // so the filter user can traverse the tree; out/ receives the device files.
    for (const char* sub : {"conf", "conf/ppd", "bin", "bin/filter", "bin/daemon", "bin/backend",
                            "spool", "spool/tmp", "cache", "state", "logs", "out"})
        if (!root.mkpath(QString::fromLatin1(sub)) ||
            !QFile::setPermissions(Path(QString::fromLatin1(sub)), kPublicDir))
            return false;
    // QTemporaryDir creates the directory owner-only, so it must be opened up as well or none of
    // its children are reachable.
    if (!QFile::setPermissions(dir_.path(), kPublicDir))
        return false;
    const QString exec = Path(QStringLiteral("bin/daemon/cups-exec"));
    // QFile::copy fails on an empty source or an existing destination, so this step also fails
    // when CupsExec found nothing.
    if (!QFile::copy(CupsExec(), exec) || !QFile::setPermissions(exec, kProgram))
        return false;
    // This is the filter named in each PPD's cupsFilter2 line. It copies the file given as
    // argument 6 to stdout, or stdin when that argument is absent, so the PDF passes through
    // unchanged.
    if (!Write(Path(QStringLiteral("bin/filter/passthru")), "#!/bin/sh\nexec cat ${6:+\"$6\"}\n",
               kProgram))
        return false;

    // Roots every server directory in the temporary tree but reads shared data from
    // /usr/share/cups. FileDevice Yes allows the file: DeviceURIs below. SystemGroup is root when
    // running as root, otherwise the user's own group.
    const QByteArray files = QStringLiteral(R"(ServerRoot %1/conf
ServerBin %1/bin
DataDir /usr/share/cups
RequestRoot %1/spool
TempDir %1/spool/tmp
CacheDir %1/cache
StateDir %1/state
AccessLog %1/logs/access_log
ErrorLog %1/logs/error_log
PageLog %1/logs/page_log
FileDevice Yes
User %2
Group %3
SystemGroup %4
)")
                                 .arg(dir_.path(), user, groupName,
                                      ::geteuid() == 0 ? QStringLiteral("root") : groupName)
                                 .toUtf8();
    // The daemon listens only on the Unix socket, with no browsing or authentication.
    // PreserveJobHistory keeps finished jobs listed for WaitForJob and JobCount, and the policy
    // exposes job values to any user so JobAttribute can read them.
    const QByteArray daemon = QStringLiteral(R"(Listen %1
LogLevel info
Browsing No
WebInterface No
DefaultAuthType None
MaxJobs 0
PreserveJobHistory Yes
PreserveJobFiles No
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
)")
                                  .arg(Socket())
                                  .toUtf8();
    QByteArray printers;
    for (const TCupsQueue& q : queues_) {
        const QByteArray tag = q.isDefault ? "DefaultPrinter" : "Printer";
        printers += "<" + tag + " " + q.name.toUtf8() + ">\nInfo " + q.name.toUtf8() +
                    "\nDeviceURI file://" + DevicePath(q.name).toUtf8() +
                    "\nState Idle\nAccepting " + (q.accepting ? "Yes" : "No") + "\nShared No\n</" +
                    tag + ">\n";
        // Each PPD is named after its queue in conf/ppd. A failed write returns before any
        // configuration file is written.
        if (!Write(Path(QStringLiteral("conf/ppd/") + q.name + QStringLiteral(".ppd")), Ppd(q),
                   kReadable))
            return false;
    }
    // The configuration files are written last; printers.conf is owner-only (0600).
    return Write(Path(QStringLiteral("conf/cups-files.conf")), files, kReadable) &&
           Write(Path(QStringLiteral("conf/cupsd.conf")), daemon, kReadable) &&
           Write(Path(QStringLiteral("conf/printers.conf")), printers,
                 QFile::ReadOwner | QFile::WriteOwner);
#endif
}

bool CupsServer::Start()
{
#ifdef _WIN32
    problem_ = QStringLiteral("no CUPS on this platform");
    return false;
#else
    // Each early failure sets problem_ and leaves the environment untouched.
    if (!Installed()) {
        problem_ = QStringLiteral("cupsd is not installed");
        return false;
    }
    if (!dir_.isValid() || !WriteFiles()) {
        problem_ = QStringLiteral("cannot write the server's files in ") + dir_.path();
        return false;
    }
    daemon_.setProgram(Cupsd());
    // -f keeps cupsd in the foreground so QProcess owns it and can terminate it; -c and -s select
    // the generated files instead of the system ones.
    daemon_.setArguments({QStringLiteral("-f"), QStringLiteral("-c"),
                          Path(QStringLiteral("conf/cupsd.conf")), QStringLiteral("-s"),
                          Path(QStringLiteral("conf/cups-files.conf"))});
    // Merged channels let a failed start report stdout and stderr together through one readAll.
    daemon_.setProcessChannelMode(QProcess::MergedChannels);
#ifdef __linux__
    // A test that dies takes its server with it.
    daemon_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
#endif
    daemon_.start();
    if (!daemon_.waitForStarted(5000)) {
        problem_ = QStringLiteral("cupsd did not start: ") + daemon_.errorString();
        return false;
    }
    // The old CUPS_SERVER value, and whether one existed, are saved before it is changed, so Stop
    // can restore the value or remove the variable.
    hadServer_ = qEnvironmentVariableIsSet("CUPS_SERVER");
    savedServer_ = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", Socket().toLocal8Bit());
    // The default printer is the server's, not one a user's environment names.
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
    // Resetting libcups's server choice makes later calls read CUPS_SERVER again and reach the new
    // socket.
    cupsSetServer(nullptr);
    // Polls every 50 ms for up to 15 s. The server counts as ready when the socket exists and it
    // lists exactly as many destinations as there are queues: two queues need a count of 2. A
    // daemon that exits ends the wait early.
    QDeadlineTimer deadline(15000);
    while (!deadline.hasExpired()) {
        if (daemon_.state() != QProcess::Running)
            break;
        if (QFileInfo::exists(Socket())) {
            cups_dest_t* dests = nullptr;
            const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
            cupsFreeDests(count, dests);
            if (count == int(queues_.size()))
                return true;
        }
        QThread::msleep(50);
    }
    problem_ = QStringLiteral("cupsd did not come up:\n") +
               QString::fromLocal8Bit(daemon_.readAll()) + ErrorLog();
    // Stop terminates the daemon and restores CUPS_SERVER, so a failed start leaves no server
    // behind.
    Stop();
    return false;
#endif
}

void CupsServer::Stop()
{
    if (daemon_.state() != QProcess::NotRunning) {
        // Sends SIGTERM and allows 10 s, then SIGKILL with 5 s more.
        daemon_.terminate();
        if (!daemon_.waitForFinished(10000)) {
            daemon_.kill();
            daemon_.waitForFinished(5000);
        }
    }
    if (hadServer_)
        qputenv("CUPS_SERVER", savedServer_);
    else
        qunsetenv("CUPS_SERVER");
    hadServer_ = false;
#ifndef _WIN32
    // Drops libcups's current server choice so the restored variable takes effect.
    cupsSetServer(nullptr);
#endif
}

bool CupsServer::WaitForJob(int id, int timeoutMs) const
{
#ifdef _WIN32
    return false;
#else
    // Polls every 25 ms. A job missing from the list counts as pending. Canceled, aborted and
    // completed are the IPP states at or above CANCELED, and only COMPLETED returns true; a
    // stopped job keeps the loop waiting until the timeout.
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        cups_job_t* jobs = nullptr;
        // Lists the jobs of every destination and every user, in any state.
        const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
        ipp_jstate_t state = IPP_JSTATE_PENDING;
        for (int i = 0; i < count; ++i)
            if (jobs[i].id == id)
                state = jobs[i].state;
        cupsFreeJobs(count, jobs);
        if (state >= IPP_JSTATE_CANCELED)
            return state == IPP_JSTATE_COMPLETED;
        QThread::msleep(25);
    }
    return false;
#endif
}

int CupsServer::JobCount() const
{
#ifdef _WIN32
    return 0;
#else
    cups_job_t* jobs = nullptr;
    // Counts jobs in every state; finished ones stay listed because the server keeps job history.
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
    cupsFreeJobs(count, jobs);
    return count;
#endif
}

QString CupsServer::JobAttribute(int id, const char* name) const
{
#ifdef _WIN32
    return {};
#else
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    const QByteArray uri = "ipp://localhost/jobs/" + QByteArray::number(id);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "all");
    // cupsDoRequest takes ownership of request; the response is freed below.
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    QString value;
    // IPP_TAG_ZERO matches the name whatever its value type. ippAttributeString renders the value
    // as text into the 1024-byte buffer, truncating longer values.
    if (ipp_attribute_t* attribute = ippFindAttribute(response, name, IPP_TAG_ZERO)) {
        char text[1024] = "";
        ippAttributeString(attribute, text, sizeof text);
        value = QString::fromUtf8(text);
    }
    ippDelete(response);
    return value;
#endif
}

void CupsSuite::Start(std::vector<TCupsQueue> queues)
{
    // Without cupsd, nothing is created or changed and problem_ stays empty.
    if (!CupsServer::Installed())
        return;
    // XDG_CONFIG_HOME points at a fresh temporary folder before the server starts, so settings the
    // code under test writes land there; the previous value is kept for Stop.
    home_ = std::make_unique<QTemporaryDir>();
    savedHome_ = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", home_->path().toLocal8Bit());
    server_ = std::make_unique<CupsServer>(std::move(queues));
    if (!server_->Start())
        problem_ = server_->Problem();
}

void CupsSuite::Stop()
{
    // The server goes first because its destructor stops cupsd and restores CUPS_SERVER.
    // XDG_CONFIG_HOME is restored only when Start replaced it, and then its folder is deleted.
    server_.reset();
    if (home_)
        qputenv("XDG_CONFIG_HOME", savedHome_);
    home_.reset();
}

} // namespace vantu::test
