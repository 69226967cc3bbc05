#pragma once
// The designer's history: each change of the label model is a step that can be taken back and
// done again, and the unsaved mark says whether the model differs from what was last saved or
// opened.
#include "document/LabelModel.h"

#include <QObject>
#include <QUndoStack>

namespace vantu::app {

class TBarcode_FRM;

class TUndoHistory final : public QObject {
public:
    explicit TUndoHistory(TBarcode_FRM& window);
    ~TUndoHistory() override;

    // A document is being made or opened: nothing to undo, and no steps until it is saved.
    void Start();
    void Saved();  // the model as it is was written or read
    void Record(); // after a change of the window's model: a step, unless nothing changed
    bool IsSaved() const;
    void Showing(const QString& set); // the user shows another set: undo comes back to it
    void Undo();
    void Redo();
    QUndoStack& Stack() { return stack_; }

    // Puts a model back into the window: page fields, label box, thumbnails, and `active` as
    // the shown set (the last one when it is gone).
    void Restore(document::LabelModel model, const QString& active, bool setList);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TBarcode_FRM& w_;
    QUndoStack stack_;
    document::LabelModel committed_; // the model as the last step left it
    QString committedActive_;
    document::LabelModel saved_;
    bool fresh_ = true;
    bool gestureEnded_ = true;
    bool restoring_ = false;
};

} // namespace vantu::app
