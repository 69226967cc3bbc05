/*
 * Keeps a process-wide list of script module factories, seeded with TFunctions and extended by
 * RegisterScriptModule. Each TfsScript builds one instance of every factory, in list order, and
 * lets it add its functions. The script keeps the functions and their owning modules in two
 * parallel vectors. Calls are matched case-insensitively on the name parsed from each declaration
 * and passed to the owning module in upper case.
 */
#include "printing/FastReport_Functions.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace vantu::printing {

namespace {

struct ModuleFactory {
    QString name;
    std::function<std::unique_ptr<TfsRTTIModule>()> make;
};

std::vector<ModuleFactory>& Factories()
{
    // The program's own module is there from the start, whoever creates the first engine.
    static std::vector<ModuleFactory> factories{
        {QStringLiteral("TFunctions"), [] { return std::make_unique<TFunctions>(); }}};
    // Being a function-local static, the list exists before any registration or engine uses it.
    return factories;
}

// The function's name: the word after "function" up to the parameter list.
QString FunctionName(const QString& declaration)
{
    QString d = declaration.trimmed();
    if (d.startsWith(QLatin1String("function "), Qt::CaseInsensitive))
        d = d.mid(9);
    else if (d.startsWith(QLatin1String("procedure "), Qt::CaseInsensitive))
        d = d.mid(10);
    // For example, "function FileExists(FileName:String) : Boolean" loses "function ", then stops
    // at '(' and gives "FileExists". A declaration with no delimiter is returned whole.
    const int end = d.indexOf(QRegularExpression(QStringLiteral("[(:; ]")));
    return (end < 0 ? d : d.left(end)).trimmed();
}

} // namespace

void RegisterScriptModule(const QString& name, std::function<std::unique_ptr<TfsRTTIModule>()> make)
{
    for (const ModuleFactory& f : Factories())
        if (f.name == name)
            return;
    // Only engines constructed after this call get the module.
    Factories().push_back({name, std::move(make)});
}

std::vector<QString> RegisteredScriptModules()
{
    std::vector<QString> names;
    for (const ModuleFactory& f : Factories())
        names.push_back(f.name);
    return names;
}

TfsScript::TfsScript()
{
    // When two modules declare the same name, the earlier one wins in both FindFunction and
    // CallFunction, since both return the first match.
    for (const ModuleFactory& f : Factories()) {
        modules_.push_back(f.make());
        modules_.back()->Register(*this);
    }
}

TfsScript::~TfsScript() = default;

void TfsScript::AddFunction(const TScriptFunction& function, TfsRTTIModule* module)
{
    // functions_ and owners_ grow together, so index i of one always pairs with index i of the
    // other.
    functions_.push_back(function);
    owners_.push_back(module);
}

const TScriptFunction* TfsScript::FindFunction(const QString& name) const
{
    for (const TScriptFunction& f : functions_)
        if (FunctionName(f.declaration).compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

std::optional<QVariant> TfsScript::CallFunction(const QString& name, const QVariantList& params)
{
    for (std::size_t i = 0; i < functions_.size(); ++i)
        if (FunctionName(functions_[i].declaration).compare(name, Qt::CaseInsensitive) == 0)
            return owners_[i]->CallMethod(name.toUpper(), params);
    return std::nullopt;
}

void TFunctions::Register(TfsScript& script)
{
    script.AddFunction({QStringLiteral("function FileExists(FileName:String) : Boolean"),
                        QStringLiteral("Vantu functions"), QStringLiteral("بررسي وجود فايل")},
                       this);
}

std::optional<QVariant> TFunctions::CallMethod(const QString& methodName,
                                               const QVariantList& params)
{
    if (methodName == QLatin1String("FILEEXISTS"))
        return QVariant(FileExists(params.value(0).toString()));
    return std::nullopt;
}

bool FileExists(const QString& fileName)
{
    // An empty name answers false without touching the disk.
    if (fileName.isEmpty())
        return false;
    // QFileInfo follows links: a dangling link does not exist.
    const QFileInfo info(fileName);
    return info.exists() && !info.isDir();
}

} // namespace vantu::printing
