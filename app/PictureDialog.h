#pragma once
// The picture dialog of the designer: the same title and filter for a new picture element
// and for changing the picture of one.
#include "app/DialogSeams.h"

namespace vantu::app {

inline FileDialogRequest PictureDialogRequest()
{
    FileDialogRequest request;
    request.title = QStringLiteral("انتخاب تصویر");
    request.filter = QStringLiteral(
        "All (*.gif;*.gif;*.jpg;*.jpeg;*.bmp;*.emf;*.wmf)|*.gif;*.bmp;*.jpg;*.jpeg;*.emf;*.wmf|"
        "GIF Image (*.gif)|*.gif|JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg|"
        "Bitmaps (*.bmp)|*.bmp|Enhanced Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf");
    return request;
}

} // namespace vantu::app
