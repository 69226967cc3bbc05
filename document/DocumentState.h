#pragma once
// The document's name and saved state as the main window shows them: the caption
// "<title> - <name>" with a "*" while there are unsaved changes, and the Save command
// enabled only then. The window copies caption() and saveEnabled() onto its widgets, or
// listens through the callbacks.
#include <QString>
#include <functional>

namespace vantu::document {

class DocumentState {
public:
    explicit DocumentState(QString applicationTitle = {});

    // Empty name: "untitled". A different name replaces the caption (dropping any "*"). The
    // current name changes nothing, so a "*" stays.
    void SetDocumentName(const QString& name);

    // false after a change: the first change after a save adds "*" and enables Save.
    // true: drops the caption's last character when it holds a "*" and disables Save.
    // `storeActiveSet` runs between the caption update and the new saved state; the window
    // passes its write-back of the active set (when a set is shown and write-back is allowed).
    void SetSaved(bool flag, const std::function<void()>& storeActiveSet = {});

    const QString& fileName() const { return fileName_; }
    bool isSaved() const { return isSaved_; }
    const QString& caption() const { return caption_; }
    bool saveEnabled() const { return saveEnabled_; }

    std::function<void(const QString&)> onCaptionChanged;
    std::function<void(bool)> onSaveEnabledChanged;

private:
    void SetCaption(const QString& caption);
    void SetSaveEnabled(bool enabled);

    QString applicationTitle_;
    QString fileName_;
    QString caption_;
    bool isSaved_ = false;
    bool saveEnabled_ = true;
};

} // namespace vantu::document
