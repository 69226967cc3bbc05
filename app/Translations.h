#pragma once
// Qt's own texts (the buttons and captions of the standard dialogs, the overwrite question) in
// Persian, from the translations Qt ships, so that they match the rest of the interface.
class QTranslator;

namespace vantu::app {

// Loads Qt's Persian translations into the application and returns them (the application
// owns them), or nullptr when Qt's translations are not installed: its texts stay English.
QTranslator* InstallQtTranslations();

} // namespace vantu::app
