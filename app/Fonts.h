#pragma once
// The interface and the barcode captions ask for the families "Vantu" and "VantuNum", which
// are not shipped with the program; they are mapped onto an installed family that can show
// Persian text. Documents keep the family names they were written with.
#include <QString>
#include <QStringList>

namespace vantu::app {

// Tried in order; the first one installed is used.
QStringList PersianFontCandidates();

// The first candidate among the installed families (letter case ignored), empty when none is.
QString ChoosePersianFamily(const QStringList& installed);

// Maps "Vantu" and "VantuNum" to the first installed candidate (unless a real "Vantu" family
// is installed) and returns the family chosen, or empty when none of them is installed.
// Needs a QGuiApplication.
QString InstallFontSubstitutions();

} // namespace vantu::app
