// Undo and redo of the designer: every change of the model is a step from what it was to what
// it became; the sets a step did not touch are not kept twice. A drag or a run of key nudges
// of one element is one step. The unsaved mark follows the model: undoing back to what was
// saved clears it.
#include "app/BarCode_Undo.h"

#include "app/BarCode_Components.h"

#include "app/Thumbnails.h"
#include "render/LabelRenderer.h"

#include <QApplication>
#include <QScopeGuard>
#include <QUndoCommand>

namespace vantu::app {

namespace {

// What one change did to the model.
struct ModelDiff {
    document::PageSettings sheetBefore;
    document::PageSettings sheetAfter;
    // Sets added, removed or reordered: the whole list; otherwise the sets that changed.
    bool wholeSets = false;
    std::vector<document::LabelSet> setsBefore;
    std::vector<document::LabelSet> setsAfter;
    std::vector<int> changed;
};

ModelDiff Diff(const document::LabelModel& before, const document::LabelModel& after)
{
    ModelDiff d;
    d.sheetBefore = before.sheet;
    d.sheetAfter = after.sheet;
    bool sameList = before.sets.size() == after.sets.size();
    for (std::size_t i = 0; sameList && i < before.sets.size(); ++i)
        sameList = before.sets[i].nodeName == after.sets[i].nodeName;
    if (!sameList) {
        d.wholeSets = true;
        d.setsBefore = before.sets;
        d.setsAfter = after.sets;
        return d;
    }
    for (std::size_t i = 0; i < before.sets.size(); ++i) {
        if (before.sets[i] == after.sets[i])
            continue;
        d.changed.push_back(int(i));
        d.setsBefore.push_back(before.sets[i]);
        d.setsAfter.push_back(after.sets[i]);
    }
    return d;
}

// The element whose frame alone a diff changed, empty for any other change.
QString MovedElement(const ModelDiff& d)
{
    if (d.wholeSets || d.changed.size() != 1 || !document::SamePage(d.sheetBefore, d.sheetAfter))
        return {};
    const document::LabelSet& a = d.setsBefore.front();
    const document::LabelSet& b = d.setsAfter.front();
    if (a.elements.size() != b.elements.size() || a.title != b.title || a.count != b.count)
        return {};
    QString moved;
    for (std::size_t i = 0; i < a.elements.size(); ++i) {
        if (a.elements[i] == b.elements[i])
            continue;
        document::LabelElement framed = a.elements[i];
        framed.SetGeometry(b.elements[i].Geometry());
        if (!moved.isEmpty() || !(framed == b.elements[i]))
            return {};
        moved = a.elements[i].name;
    }
    return moved;
}

class ModelStep final : public QUndoCommand {
public:
    ModelStep(TUndoHistory& h, const document::LabelModel& now, ModelDiff diff,
              QString activeBefore, QString activeAfter, bool mayMerge)
        : h_(h), now_(now), diff_(std::move(diff)), activeBefore_(std::move(activeBefore)),
          activeAfter_(std::move(activeAfter)), moved_(MovedElement(diff_)), mayMerge_(mayMerge)
    {
    }

    int id() const override { return moved_.isEmpty() ? -1 : 1; }

    bool mergeWith(const QUndoCommand* other) override
    {
        const auto* next = static_cast<const ModelStep*>(other);
        if (!next->mayMerge_ || next->moved_ != moved_ || next->diff_.changed != diff_.changed ||
            next->diff_.setsBefore.front().nodeName != diff_.setsAfter.front().nodeName)
            return false;
        diff_.setsAfter = next->diff_.setsAfter;
        activeAfter_ = next->activeAfter_;
        return true;
    }

    void undo() override { Apply(diff_.sheetBefore, diff_.setsBefore, activeBefore_); }

    void redo() override
    {
        // Pushed after the change was made: the first redo has nothing left to do.
        if (std::exchange(firstRedo_, false))
            return;
        Apply(diff_.sheetAfter, diff_.setsAfter, activeAfter_);
    }

private:
    void Apply(const document::PageSettings& sheet, const std::vector<document::LabelSet>& sets,
               const QString& active)
    {
        document::LabelModel model = now_;
        const int zoom = model.sheet.zoom; // the zoom is the view's, not the document's
        model.sheet = sheet;
        model.sheet.zoom = zoom;
        if (diff_.wholeSets) {
            model.sets = sets;
        } else {
            for (std::size_t i = 0; i < diff_.changed.size(); ++i)
                model.sets[std::size_t(diff_.changed[i])] = sets[i];
        }
        h_.Restore(std::move(model), active, diff_.wholeSets);
    }

    TUndoHistory& h_;
    const document::LabelModel& now_;
    ModelDiff diff_;
    QString activeBefore_;
    QString activeAfter_;
    QString moved_;
    bool mayMerge_;
    bool firstRedo_ = true;
};

} // namespace

TUndoHistory::TUndoHistory(TBarcode_FRM& window) : QObject(&window), w_(window)
{
    qApp->installEventFilter(this);
}

TUndoHistory::~TUndoHistory()
{
    qApp->removeEventFilter(this);
}

void TUndoHistory::Start()
{
    stack_.clear();
    fresh_ = true;
    gestureEnded_ = true;
}

void TUndoHistory::Saved()
{
    if (std::exchange(fresh_, false)) {
        // A document just made or opened: where its history starts.
        committed_ = w_.FModel;
        committedActive_ = w_.ActiveSetName();
    }
    Record();
    saved_ = w_.FModel;
}

void TUndoHistory::Record()
{
    if (restoring_ || fresh_ || document::SameDocument(w_.FModel, committed_))
        return;
    const bool mayMerge = !std::exchange(gestureEnded_, false);
    stack_.push(new ModelStep(*this, w_.FModel, Diff(committed_, w_.FModel), committedActive_,
                              w_.ActiveSetName(), mayMerge));
    committed_ = w_.FModel;
    committedActive_ = w_.ActiveSetName();
}

bool TUndoHistory::IsSaved() const
{
    return fresh_ || document::SameDocument(w_.FModel, saved_);
}

void TUndoHistory::Showing(const QString& set)
{
    if (!restoring_)
        committedActive_ = set;
}

void TUndoHistory::Undo()
{
    gestureEnded_ = true;
    stack_.undo();
    gestureEnded_ = true;
}

void TUndoHistory::Redo()
{
    gestureEnded_ = true;
    stack_.redo();
    gestureEnded_ = true;
}

void TUndoHistory::Restore(document::LabelModel model, const QString& active, bool setList)
{
    restoring_ = true;
    const auto restored = qScopeGuard([this] { restoring_ = false; });
    w_.SelectElement(nullptr);
    std::vector<int> redraw;
    if (!setList) {
        for (std::size_t i = 0; i < model.sets.size(); ++i) {
            if (!(model.sets[i] == w_.FModel.sets[i]))
                redraw.push_back(int(i));
        }
    }
    w_.FModel = std::move(model);
    const bool sheetChanged = !document::SamePage(w_.FModel.sheet, w_.PageFields());
    if (setList) {
        w_.ShowModel(0);
    } else if (sheetChanged) {
        w_.ShowSheet();
    }
    for (const int i : redraw)
        w_.RefreshThumbnail(i);
    const bool kept = w_.FModel.IndexOfSet(active) >= 0 || w_.FModel.sets.empty();
    w_.LoadSetOntoSurface(kept ? active : w_.FModel.sets.back().nodeName);
    committed_ = w_.FModel;
    committedActive_ = w_.ActiveSetName();
    // Shows the mark the restored model calls for; nothing is recorded while restoring.
    w_.SetSaved(false);
}

void TBarcode_FRM::Undo_PMIClick()
{
    FHistory->Undo();
}

void TBarcode_FRM::Redo_PMIClick()
{
    FHistory->Redo();
}

bool TUndoHistory::eventFilter(QObject*, QEvent* event)
{
    // A press or a release ends a drag: the next change is a step of its own.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)
        gestureEnded_ = true;
    return false;
}

} // namespace vantu::app
