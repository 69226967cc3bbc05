/*
 * Gives GoogleTest readable failure output: QString in quotes, QPoint as (x, y), and ModalResult
 * by name with its number, falling back to "?" outside the eight names.
 */
#pragma once
// Readable failure messages for Qt values in GoogleTest.
#include <QPoint>
#include <QString>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QPoint& point, std::ostream* out)
{
    *out << '(' << point.x() << ", " << point.y() << ')';
}

#include "app/MessagePresenter.h"

namespace vantu::app {

inline void PrintTo(ModalResult result, std::ostream* out)
{
    static const char* const names[] = {"None",  "Ok",     "Cancel", "Abort",
                                        "Retry", "Ignore", "Yes",    "No"};
    const int value = static_cast<int>(result);
    *out << (value >= 0 && value < 8 ? names[value] : "?") << " (" << value << ')';
}

} // namespace vantu::app
