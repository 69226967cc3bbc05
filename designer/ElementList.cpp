/*
 * Turns label elements into rows and shows them in a read-only, right-to-left tree of two columns
 * that split the viewport width 25 : 75. ElementListRows walks the elements in their given order,
 * skipping None ones. SetRows rebuilds the tree from those rows and keeps each element's name
 * hidden in kNameRole of column 0. RowName and SelectName find rows by that name. Filling and
 * selecting run with the tree's signals blocked, and FitColumns reruns on every viewport resize.
 */
#include "designer/ElementList.h"

#include "designer/Enum_Types_UNT.h"

#include <QEvent>
#include <QHeaderView>
#include <QSignalBlocker>

namespace vantu::designer {

QList<ElementRow> ElementListRows(const std::vector<document::LabelElement>& elements)
{
    QList<ElementRow> rows;
    // Pictures have no value to show, so each is numbered by its order among pictures only: the
    // third picture reads as number 3 even when texts and barcodes come between.
    int pictures = 0;
    for (const document::LabelElement& e : elements) {
        ElementRow row;
        row.Name = e.name;
        switch (e.kind) {
        case document::ElementKind::Text: {
            const QString text = e.text;
            row.Type = QStringLiteral("متن");
            // An empty text still gets a placeholder, so its row is never blank.
            row.Value = text.isEmpty() ? QStringLiteral("[متن]") : text;
            break;
        }
        case document::ElementKind::Barcode: {
            row.Type = QStringLiteral("بارکد");
            // The value reads "[short symbology name] value", with the name made by
            // ShortSymbologyName.
            row.Value = QStringLiteral("[%1] %2").arg(
                ShortSymbologyName(static_cast<barcode::TvnBarcodeSymbology>(e.symbology)),
                e.value);
            break;
        }
        case document::ElementKind::Picture:
            row.Type = QStringLiteral("تصویر");
            row.Value = QStringLiteral("تصویر %1").arg(++pictures);
            break;
        // None elements get no row, so row indexes count only text, barcode and picture elements.
        case document::ElementKind::None:
            continue;
        }
        rows.append(row);
    }
    return rows;
}

TElementList::TElementList(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("Object_LV"));
    setRootIsDecorated(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLayoutDirection(Qt::RightToLeft);
    header()->setSectionsClickable(false);
    header()->setMinimumSectionSize(8);
    header()->setStretchLastSection(false);
}

void TElementList::SetupColumns()
{
    // Old rows go before the header is replaced, so a second call starts from an empty tree.
    clear();
    setColumnCount(2);
    auto* head = new QTreeWidgetItem;
    head->setText(0, QStringLiteral("نوع"));
    head->setText(1, QStringLiteral("مقدار"));
    head->setTextAlignment(0, Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    head->setTextAlignment(1, Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    setHeaderItem(head);
    FitColumns();
    update();
}

void TElementList::SetRows(const QList<ElementRow>& rows)
{
    // Rows made in code are no pick of the user's: nobody is told.
    const QSignalBlocker quiet(this);
    // Updates are held off while the items are rebuilt, so the tree is drawn once with the full
    // set rather than after each added row.
    setUpdatesEnabled(false);
    clear();
    for (const ElementRow& r : rows) {
        auto* item = new QTreeWidgetItem(this);
        item->setText(0, r.Type);
        item->setText(1, r.Value);
        item->setTextAlignment(0, Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
        // The name is kept out of sight under its own role; RowName reads it back to tell which
        // element a row stands for.
        item->setData(0, kNameRole, r.Name);
    }
    setUpdatesEnabled(true);
}

QString TElementList::RowName(int row) const
{
    const QTreeWidgetItem* item = topLevelItem(row);
    // A row outside the list has no item and gives an empty name.
    return item ? item->data(0, kNameRole).toString() : QString();
}

void TElementList::SelectName(const QString& name)
{
    const QSignalBlocker quiet(this);
    clearSelection();
    // Only the first row with that name is selected; a later duplicate stays unselected.
    if (!name.isEmpty()) {
        for (int i = 0; i < topLevelItemCount(); ++i) {
            if (RowName(i) == name) {
                topLevelItem(i)->setSelected(true);
                break;
            }
        }
    }
    viewport()->update();
}

bool TElementList::viewportEvent(QEvent* event)
{
    // The viewport's size is used rather than the widget's, so the columns follow the area the
    // rows are drawn in.
    if (event->type() == QEvent::Resize)
        FitColumns();
    return QTreeWidget::viewportEvent(event);
}

void TElementList::FitColumns()
{
    const int w = viewport()->width();
    // Integer division truncates both shares: a 203-pixel viewport gives 50 and 152, leaving one
    // pixel unused.
    setColumnWidth(0, w * 25 / 100);
    setColumnWidth(1, w * 75 / 100);
}

} // namespace vantu::designer
