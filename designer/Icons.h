#pragma once

#include <QIcon>
#include <QString>

namespace vantu::designer {

// The pictures of the toolbar and set buttons, drawn by the program itself: "new", "open",
// "save", "print", "preview", "barcode", "text", "image", "delete", "about", "newset",
// "copyset", "deleteset", "import". An unknown name gives an empty icon.
QIcon CommandIcon(const QString& name, int size = 32);

} // namespace vantu::designer
