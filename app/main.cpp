#include "app/Fonts.h"
#include "app/StartUp.h"

int main(int argc, char** argv)
{
    vantu::app::TVantuApplication app(argc, argv);
    vantu::app::InstallFontSubstitutions();
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    return vantu::app::RunStartUp(app, arguments);
}
