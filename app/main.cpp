/*
 * Creates the application, installs font substitutions and Qt translations, then runs start-up on
 * the arguments without the program path.
 */
#include "app/Fonts.h"
#include "app/StartUp.h"
#include "app/Translations.h"

int main(int argc, char** argv)
{
    vantu::app::TVantuApplication app(argc, argv);
    vantu::app::InstallFontSubstitutions();
    vantu::app::InstallQtTranslations();
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    return vantu::app::RunStartUp(app, arguments);
}
