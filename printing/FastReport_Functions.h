#pragma once
// Functions the program adds to the report script language. A script module registers its
// functions (declaration, category, description) and answers the calls; every script engine
// instance loads all registered modules. The program's module, TFunctions, adds
// "function FileExists(FileName:String) : Boolean".
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vantu::printing {

struct TScriptFunction {
    QString declaration;
    QString category;
    QString description;
};

class TfsScript;

class TfsRTTIModule {
public:
    virtual ~TfsRTTIModule() = default;
    // Adds the module's functions to a script engine instance.
    virtual void Register(TfsScript& script) = 0;
    // A call of one of the module's methods; the engine passes the method name in upper
    // case. No value means the result is left unassigned.
    virtual std::optional<QVariant> CallMethod(const QString& methodName,
                                               const QVariantList& params) = 0;
};

// Makes a module part of every script engine created from now on (start-up registration).
// Registering the same factory name twice keeps the first.
void RegisterScriptModule(const QString& name,
                          std::function<std::unique_ptr<TfsRTTIModule>()> make);
// Names of the registered modules, in registration order ("TFunctions" among them).
std::vector<QString> RegisteredScriptModules();

// One script engine instance with every registered module loaded.
class TfsScript {
public:
    TfsScript();
    ~TfsScript();
    TfsScript(const TfsScript&) = delete;
    TfsScript& operator=(const TfsScript&) = delete;

    void AddFunction(const TScriptFunction& function, TfsRTTIModule* module);
    const std::vector<TScriptFunction>& Functions() const { return functions_; }
    const TScriptFunction* FindFunction(const QString& name) const;
    // Calls a function by name (any letter case); no value when no module assigned one.
    std::optional<QVariant> CallFunction(const QString& name, const QVariantList& params);

private:
    std::vector<std::unique_ptr<TfsRTTIModule>> modules_;
    std::vector<TScriptFunction> functions_;
    std::vector<TfsRTTIModule*> owners_;
};

// The program's module.
class TFunctions final : public TfsRTTIModule {
public:
    void Register(TfsScript& script) override;
    std::optional<QVariant> CallMethod(const QString& methodName,
                                       const QVariantList& params) override;
};

// True when a file of that name exists; a symbolic link counts when its target exists.
bool FileExists(const QString& fileName);

} // namespace vantu::printing
