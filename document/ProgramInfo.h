#pragma once
// Fixed facts about the program that documents, captions and the shell share.
#include <QStringView>

namespace vantu {

// Task bar title and the prefix of the main window's caption.
inline constexpr QStringView kApplicationTitle = u"بارکد ساز وانتو";
// Written into every document as `ver` and shown in the information strip.
inline constexpr QStringView kProgramVersion = u"3.61.2";
inline constexpr QStringView kDocumentExtension = u".vlb";
// The desktop's name for label documents (the installed MIME package declares it).
inline constexpr QStringView kDocumentMimeType = u"application/x-vantu-label";
// Root attributes that identify a label document.
inline constexpr QStringView kDocumentAppName = u"Vantu Barcode Maker";
inline constexpr QStringView kDocumentFormatGuid = u"6B558607-8524-49A3-9F99-C572860786D9";
// Shown in the caption while a document has no file name.
inline constexpr QStringView kUntitledName = u"untitled";

} // namespace vantu
