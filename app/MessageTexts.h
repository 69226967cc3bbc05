#pragma once
// The fixed texts of the message dialogs.
#include <QStringView>

namespace vantu::app {

// Title of every message dialog.
inline constexpr QStringView kMakerLine = u"گروه نرم افزاری وانتو";
// The control that unfolds the details, folded and unfolded.
inline constexpr QStringView kExpandDetailsCaption = u"نمايش راهنمايي بيشتر";
inline constexpr QStringView kCollapseDetailsCaption = u"بستن راهنمايي بيشتر";
// The check box that asks not to repeat the question.
inline constexpr QStringView kDontAskAgainText = u"اين سوال دوباره پرسيده نشود";
// Caption of a self-closing notice.
inline constexpr QStringView kFlashCaption = u"پیغام";
// Button captions.
inline constexpr QStringView kButtonOk = u"تأييـد";
inline constexpr QStringView kButtonCancel = u"انصراف";
inline constexpr QStringView kButtonNo = u"خير";
inline constexpr QStringView kButtonYes = u"بله";
inline constexpr QStringView kButtonRetry = u"تلاش مجدد";
inline constexpr QStringView kButtonAbort = u"توقف";
inline constexpr QStringView kButtonIgnore = u"صرف نظر";
// The save question.
inline constexpr QStringView kSaveChangesInstruction = u"ذخیره سازی فایل";
inline constexpr QStringView kSaveChangesNamedContent =
    u"آیا مایل به ذخیره اطلاعات فایل '%1' هستید؟";
inline constexpr QStringView kSaveChangesUnnamedContent =
    u"آیا مایل به ذخیره اطلاعات این قایل هستید؟";
// The message of a failed start-up.
inline constexpr QStringView kFatalInstruction = u"اجرای ناموفق برنامه";
inline constexpr QStringView kFatalContent =
    u"خطایی در اجرای برنامه رخ داده است، ادامه اجرا امکان پذیر نیست.";

} // namespace vantu::app
