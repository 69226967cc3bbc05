#pragma once

#include "document/LabelModel.h"

#include <QList>
#include <QString>
#include <QTreeWidget>

namespace vantu::designer {

// One row of the element list: the kind's word, the element's value, and its name (the key
// the list finds the element by).
struct ElementRow {
    QString Type;
    QString Value;
    QString Name;
};

// The rows of the elements of a set, in stacking order.
QList<ElementRow> ElementListRows(const std::vector<document::LabelElement>& elements);

// The element list (Object_LV): two right-aligned columns "نوع" and "مقدار" sharing the
// width 25 : 75, read-only, whole rows selected.
class TElementList : public QTreeWidget {
    Q_OBJECT
public:
    explicit TElementList(QWidget* parent = nullptr);

    static constexpr int kNameRole = Qt::UserRole + 1;

    void SetupColumns();
    void SetRows(const QList<ElementRow>& rows);
    QString RowName(int row) const;
    // Selects the first row of that name (none for an empty name) without being heard.
    void SelectName(const QString& name);

protected:
    bool viewportEvent(QEvent* event) override;

private:
    void FitColumns();
};

} // namespace vantu::designer
