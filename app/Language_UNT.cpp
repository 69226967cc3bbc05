/*
 * Decides at start-up whether to offer a Persian regional set-up and, on a Yes, writes it into the
 * registry. RunLanguageCheck reads the "Lang" flag from the configuration file and skips
 * everything on a Persian system language or a non-Windows system; otherwise it asks through the
 * presenter, and InstallPersianRegionalSettings writes several registry keys in a fixed order and
 * then offers a restart. Every operating-system query goes through one LanguagePlatform that is
 * created on first use and can be swapped, so the whole path can run without a real system.
 * Registry failures come out of the small open and write helpers as LanguageSetupError, which
 * stops the writes that remain.
 */
#include "app/Language_UNT.h"

#include "app/INI_Utility.h"
#include "app/Message_UNT.h"
#include "app/Registry.h"
#include "app/StartUp.h"

#include <QLocale>
#include <QMessageBox>
#include <QOperatingSystemVersion>

#include <array>
#include <utility>

#ifdef _WIN32
#include <windows.h>
#endif

namespace vantu::app {

namespace {

// The real platform: Qt's locale and version queries, a Qt question box and, on Windows, the
// system reboot call.
class SystemLanguagePlatform final : public LanguagePlatform {
public:
    QString SystemDefaultLanguageName() const override
    {
        // Gives the locale language's English name, such as "Persian", which IsPersianLanguageName
        // then matches.
        return QLocale::languageToString(QLocale::system().language());
    }

    int WindowsMajorVersion() const override
    {
        const auto v = QOperatingSystemVersion::current();
        // Any system other than Windows reports 0, which RunLanguageCheck takes as a reason to ask
        // nothing.
        return v.type() == QOperatingSystemVersion::Windows ? v.majorVersion() : 0;
    }

    bool AskRestart() override
    {
        // The box has no parent, so it is not tied to any window; only an explicit Yes counts as
        // true.
        return QMessageBox::question(nullptr, QStringLiteral("Warning"),
                                     QStringLiteral("Please Restart your Computer?"),
                                     QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    }

    bool RestartComputer() override
    {
#ifdef _WIN32
        HANDLE token = nullptr;
        // The shutdown privilege is enabled on the process token first; if opening the token or
        // looking up the privilege fails, the reboot is still attempted and its own result is
        // returned.
        if (OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token)) {
            TOKEN_PRIVILEGES privileges{};
            if (LookupPrivilegeValueW(nullptr, L"SeShutdownPrivilege",
                                      &privileges.Privileges[0].Luid)) {
                privileges.PrivilegeCount = 1;
                privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
                // Its result is not checked; only ExitWindowsEx's result decides what this method
                // returns.
                AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr);
            }
            CloseHandle(token);
        }
        // EWX_FORCE stops running applications from holding up the reboot; non-zero means the
        // request was accepted.
        return ExitWindowsEx(EWX_REBOOT | EWX_FORCE, 0) != 0;
#else
        // Restarting the machine is the system's business here, not a label designer's.
        return false;
#endif
    }
};

// A function-local static holds the installed platform; it stays empty until
// CurrentLanguagePlatform first needs one.
std::unique_ptr<LanguagePlatform>& InstalledPlatform()
{
    static std::unique_ptr<LanguagePlatform> platform;
    return platform;
}

using Value = std::pair<const char*, const char*>;

// Order matters: the values are written as listed.
const Value kInternational[] = {
    {"iCalendarType", "12"},
    {"iCountry", "981"},
    {"iCurrDigits", "0"},
    {"iCurrency", "2"},
    {"iDate", "0"},
    {"iDigits", "2"},
    {"iFirstDayOfWeek", "5"},
    {"iFirstWeekOfYear", "0"},
    {"iLZero", "1"},
    {"iMeasure", "0"},
    {"iNegCurr", "3"},
    {"iNegNumber", "3"},
    {"iPaperSize", "9"},
    {"iTime", "0"},
    {"iTimePrefix", "0"},
    {"iTLZero", "1"},
    {"Locale", "00000429"},
    {"LocaleName", "fa-IR"},
    {"NumShape", "0"},
    {"s1159", "ق.ظ"},
    {"s2359", "ب.ظ"},
    {"sCountry", "Iran"},
    {"sDate", "/"},
    {"sDecimal", "."},
    {"sGrouping", "3;0"},
    {"sLanguage", "FAR"},
    {"sList", ";"},
    {"sLongDate", "yyyy/MM/dd"},
    {"sMonDecimalSep", "/"},
    {"sMonGrouping", "3;0"},
    {"sMonThousandSep", ","},
    {"sNativeDigits", "۰۱۲۳۴۵۶۷۸۹"},
    {"sNegativeSign", "-"},
    {"sShortDate", "yyyy/MM/dd"},
    {"sShortTime", "hh:mm tt"},
    {"sThousand", ","},
    {"sTime", ":"},
    {"sTimeFormat", "hh:mm:ss tt"},
    {"sYearMonth", "MMMM, yyyy"},
};

// Opens a key for reading and writing and creates it only when `create` is set; a key that cannot
// be opened becomes a LanguageSetupError naming the path, so callers never receive null.
std::unique_ptr<RegistryKey> OpenForWriting(RegistryRoot root, const char* path,
                                            bool create = false)
{
    auto key =
        CurrentRegistry().OpenKey(root, QString::fromUtf8(path), RegistryAccess::ReadWrite, create);
    if (!key)
        throw LanguageSetupError(std::string("Cannot open the registry key ") + path);
    return key;
}

// Writes one name and value pair as a string; `path` is used only in the error text.
void Write(RegistryKey& key, const char* path, const Value& value)
{
    if (!key.WriteString(QString::fromUtf8(value.first), QString::fromUtf8(value.second)))
        throw LanguageSetupError(std::string("Cannot write ") + value.first + " under " + path);
}

// Opens one key and writes the values in list order; a failed write throws and leaves the later
// values unwritten, and the key is released on the way out either way.
void WriteAll(RegistryRoot root, const char* path, std::initializer_list<Value> values,
              bool create = false)
{
    auto key = OpenForWriting(root, path, create);
    for (const Value& v : values)
        Write(*key, path, v);
}

} // namespace

LanguagePlatform& CurrentLanguagePlatform()
{
    auto& platform = InstalledPlatform();
    // The real platform is built lazily, and again after a null install, so callers always get a
    // live object.
    if (!platform)
        platform = std::make_unique<SystemLanguagePlatform>();
    return *platform;
}

std::unique_ptr<LanguagePlatform> SetLanguagePlatform(std::unique_ptr<LanguagePlatform> platform)
{
    // Returns the previous platform, which may be null, so a test can put it back afterwards.
    return std::exchange(InstalledPlatform(), std::move(platform));
}

bool IsPersianLanguageName(const QString& name)
{
    // Lowercasing first lets "Persian" and "FARSI" match; only "persian" is a substring test, so
    // "fa-IR" does not match the short exact names.
    const QString n = name.toLower();
    return n.contains(QLatin1String("persian")) || n == QLatin1String("farsi") ||
           n == QLatin1String("fa") || n == QLatin1String("pr");
}

bool IsPersianSystemLanguage()
{
    return IsPersianLanguageName(CurrentLanguagePlatform().SystemDefaultLanguageName());
}

bool RunLanguageCheck(MessagePresenter& messages, int restartPauseMs)
{
    // "Lang" is read with false as the default, so a start without the stored flag goes on to the
    // checks below.
    TSmartINI ini(QString::fromLatin1(kConfigurationFile));
    bool lang = ini.ReadBool(QStringLiteral("config"), QStringLiteral("Lang"), false);
    // A stored true suppresses the question at every later start; a Persian system needs no
    // question.
    if (IsPersianSystemLanguage() || lang)
        return true;
    // The regional set-up is Windows' code page for programs that are not Unicode; elsewhere
    // the program shows Persian through its own font mapping and there is nothing to ask.
    if (CurrentLanguagePlatform().WindowsMajorVersion() == 0)
        return true;
    bool checked = false;
    // Version 5 and lower get only an error notice and no install offer; the check box answer is
    // still saved as "Lang".
    if (CurrentLanguagePlatform().WindowsMajorVersion() <= 5) {
        ShowTaskMessage(
            messages, kMakerLine.toString(), QStringLiteral("زبان فارسی"),
            QStringLiteral("ممکن است زبان فارسی بر روی سیستم شما به صورت صحیح نصب نشده باشد"), 0,
            true, 0, ButtonSet::Ok, MessageKind::Error, QString(), checked);
        // A ticked check box stores true and stops the notice at later starts; an unticked one
        // brings it back next time.
        lang = checked;
    } else {
        const ModalResult answer =
            ShowTaskMessage(messages, kMakerLine.toString(), QStringLiteral("نصب زبان فارسی"),
                            QStringLiteral("آیا مایل به نصب زبان فارسی هستید؟"), 0, true, 0,
                            ButtonSet::NoYes, MessageKind::Question,
                            QStringLiteral("بعد از نصب سیستم شما نیاز به Restart دارد."), checked);
        lang = checked;
        // The install runs only on Yes; No, Esc and the close box all come back as No, through
        // CancelResultOf for this button set.
        if (answer == ModalResult::Yes)
            InstallPersianRegionalSettings(messages, restartPauseMs);
    }
    // Reached only after the dialog and any install have returned; a LanguageSetupError from the
    // install skips this write.
    ini.WriteBool(QStringLiteral("config"), QStringLiteral("Lang"), lang);
    return true;
}

void InstallPersianRegionalSettings(MessagePresenter& messages, int restartPauseMs)
{
    // While the UAC values match a blocking pattern, nothing is written and no restart is offered.
    if (IsUacPromptActive()) {
        ShowTaskMessage(
            messages, kMakerLine.toString(), QStringLiteral("اجرای ناموفق"),
            QStringLiteral("UAC بروی ویندوز شما فعال می باشد . برای ادامه عملیات لطفا") +
                QLatin1Char('"') + QStringLiteral(" UAC را غیر فعال نمائید ."),
            0, false, 0, ButtonSet::Ok, MessageKind::Error,
            QStringLiteral("روی برنامه راست کلیک کرده و گزینه run as administrator را کلیک کنید"));
        return;
    }
    {
        // Every value of kInternational goes under one key in table order; the key must already
        // exist, as `create` is not set.
        const char* path = "Control Panel\\International";
        auto key = OpenForWriting(RegistryRoot::CurrentUser, path);
        for (const Value& v : kInternational)
            Write(*key, path, v);
    }
    // Of the two keyboard keys, only Toggle is created when missing.
    WriteAll(RegistryRoot::CurrentUser, "Keyboard Layout\\Preload", {{"2", "00000429"}});
    WriteAll(RegistryRoot::CurrentUser, "Keyboard Layout\\Toggle",
             {{"Hotkey", "1"}, {"Language Hotkey", "1"}, {"Layout Hotkey", "2"}}, true);
    {
        const char* path = "Control Panel\\International\\Geo";
        auto key = OpenForWriting(RegistryRoot::CurrentUser, path);
        // Nation is read before any write: a missing value throws, and the write happens only when
        // the stored value differs from "116".
        const std::optional<QString> nation = key->ReadString(QStringLiteral("Nation"));
        if (!nation)
            throw LanguageSetupError(
                "The registry value Nation under Control Panel\\International\\Geo is missing");
        if (*nation != QLatin1String("116"))
            Write(*key, path, {"Nation", "116"});
    }
    // The LocalMachine keys come last, so a refused write there leaves the CurrentUser values
    // already in place.
    WriteAll(RegistryRoot::LocalMachine, "SYSTEM\\CurrentControlSet\\Control\\Nls\\CodePage",
             {{"ACP", "1256"}, {"MACCP", "10004"}, {"OEMCP", "720"}});
    WriteAll(RegistryRoot::LocalMachine, "SYSTEM\\CurrentControlSet\\Control\\Nls\\Language",
             {{"Default", "0429"}});
    PumpMessagesFor(restartPauseMs);
    // A No leaves the settings written but not applied until some later restart; the restart's own
    // result is ignored.
    if (CurrentLanguagePlatform().AskRestart())
        RestartComputer();
}

bool IsUacPromptActive()
{
    // Version 5 and lower, and non-Windows systems reporting 0, never count as prompting.
    if (CurrentLanguagePlatform().WindowsMajorVersion() <= 5)
        return false;
    auto key = CurrentRegistry().OpenKey(
        RegistryRoot::LocalMachine,
        QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Policies\\System"),
        RegistryAccess::ReadOnly);
    // A policies key that cannot be opened counts as no prompt, while a key that lacks any one of
    // the five values throws.
    if (!key)
        return false;
    std::array<int, 5> v{};
    const char* names[] = {"ConsentPromptBehaviorAdmin", "ConsentPromptBehaviorUser",
                           "EnableInstallerDetection", "EnableLUA", "PromptOnSecureDesktop"};
    for (std::size_t i = 0; i < v.size(); ++i) {
        const auto value = key->ReadInteger(QString::fromLatin1(names[i]));
        if (!value)
            throw LanguageSetupError(std::string("The registry value ") + names[i] + " is missing");
        v[i] = *value;
    }
    // The values read, in the order of `names`, must equal one of these rows exactly; any other
    // combination returns false.
    constexpr std::array<std::array<int, 5>, 3> blocking = {
        {{5, 3, 1, 1, 1}, {2, 3, 1, 1, 1}, {5, 3, 1, 1, 0}}};
    for (const auto& b : blocking)
        if (v == b)
            return true;
    return false;
}

bool RestartComputer()
{
    // Goes through the platform so that tests can replace the reboot.
    return CurrentLanguagePlatform().RestartComputer();
}

} // namespace vantu::app
