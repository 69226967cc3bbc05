/*
 * Keeps the window caption and the Save command's enabled state in step with the document name and
 * saved flag, firing each callback only when its value really changes.
 */
#include "document/DocumentState.h"

#include "document/ProgramInfo.h"

namespace vantu::document {

// An empty title falls back to kApplicationTitle; the caption is the bare title until a name is
// set.
DocumentState::DocumentState(QString applicationTitle)
    : applicationTitle_(applicationTitle.isEmpty() ? kApplicationTitle.toString()
                                                   : std::move(applicationTitle)),
      caption_(applicationTitle_)
{
}

void DocumentState::SetDocumentName(const QString& name)
{
    if (name.isEmpty()) {
        fileName_ = kUntitledName.toString();
        SetCaption(applicationTitle_ + QStringLiteral(" - ") + fileName_);
    } else if (name != fileName_) {
        fileName_ = name;
        SetCaption(applicationTitle_ + QStringLiteral(" - ") + fileName_);
    }
}

void DocumentState::SetSaved(bool flag, const std::function<void()>& storeActiveSet)
{
    // Only a change from saved to unsaved adds "*", so repeated changes never stack asterisks; the
    // state starts unsaved, so changes before the first save add none.
    if (!flag && isSaved_) {
        SetCaption(caption_ + u'*');
        SetSaveEnabled(true);
    }
    if (flag) {
        if (caption_.contains(u'*'))
            SetCaption(caption_.chopped(1));
        SetSaveEnabled(false);
    }
    if (storeActiveSet)
        storeActiveSet();
    isSaved_ = flag;
}

void DocumentState::SetCaption(const QString& caption)
{
    // Equal captions return early, which keeps onCaptionChanged from firing when nothing changed.
    if (caption == caption_)
        return;
    caption_ = caption;
    if (onCaptionChanged)
        onCaptionChanged(caption_);
}

void DocumentState::SetSaveEnabled(bool enabled)
{
    if (enabled == saveEnabled_)
        return;
    saveEnabled_ = enabled;
    if (onSaveEnabledChanged)
        onSaveEnabledChanged(saveEnabled_);
}

} // namespace vantu::document
