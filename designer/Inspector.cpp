/*
 * A right-to-left property tree with three columns, caption, value and suffix, whose value cell
 * opens an editor matched to the item's kind. Each item keeps its value as a string in value_.
 * SetValue and the other setters change it and redraw the cell through ShowValue without emitting
 * anything. Every change from the user, whether from an editor, a tool button or a check box, goes
 * through UserEdit. UserEdit clamps numbers and emits Edit, then Change, and CloseUp for lists.
 * The updating_ flag is raised around changes made in code, so the itemChanged handler ignores
 * them.
 */
#include "designer/Inspector.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDoubleValidator>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QTreeWidgetItemIterator>

#include <cmath>

namespace vantu::designer {

namespace {

constexpr int kValueColumn = 1;
constexpr int kSuffixColumn = 2;

TInspectorItem* AsItem(QTreeWidgetItem* i)
{
    // The downcast relies on each item in the tree being a TInspectorItem, as AddItem creates
    // them.
    return static_cast<TInspectorItem*>(i);
}

// Captions and suffixes are the program's texts: no editor opens on them.
class ReadOnlyDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        // With no editor returned, nothing opens even though every edit trigger is on.
        return nullptr;
    }
};

// Editors of the value column, one per item kind.
class ValueDelegate : public QStyledItemDelegate {
public:
    explicit ValueDelegate(TNextInspector* inspector)
        : QStyledItemDelegate(inspector), inspector_(inspector)
    {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override
    {
        if (index.column() != kValueColumn)
            return nullptr;
        TInspectorItem* item = AsItem(inspector_->itemFromIndex(index));
        // Read-only or disabled items open no editor. Categories have nothing to edit, and check
        // boxes change through their check state, which OnItemChanged handles.
        if (!item || item->ReadOnly || !item->Enabled())
            return nullptr;
        switch (item->Kind) {
        case ItemKind::Category:
        case ItemKind::CheckBox:
            return nullptr;
        case ItemKind::List: {
            auto* combo = new QComboBox(parent);
            combo->addItems(item->Items);
            // A pick from the drop-down is taken at once, as the list closes up.
            auto* self = const_cast<ValueDelegate*>(this);
            QObject::connect(combo, &QComboBox::activated, self, [self, combo] {
                emit self->commitData(combo);
                emit self->closeEditor(combo);
            });
            return combo;
        }
        case ItemKind::Color: {
            auto* combo = new QComboBox(parent);
            // The colour combo is editable, so a name missing from the list can be typed;
            // setModelData takes its text as it stands.
            combo->setEditable(true);
            combo->addItems({"clWhite", "clBlack", "clRed", "clGreen", "clBlue", "clYellow",
                             "clSilver", "clGray", "clNone"});
            return combo;
        }
        case ItemKind::HAlign:
        case ItemKind::VAlign: {
            auto* box = new QWidget(parent);
            auto* row = new QHBoxLayout(box);
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(1);
            // One of the three is down at a time.
            auto* group = new QButtonGroup(box);
            group->setExclusive(true);
            for (int i = 0; i < 3; ++i) {
                auto* b = new QToolButton(box);
                group->addButton(b, i);
                b->setText(item->Items.value(i));
                b->setCheckable(true);
                // The button whose index matches the stored value starts down: value "2" checks
                // the third.
                b->setChecked(item->Value() == QString::number(i));
                // Clicks go straight to ClickToolButton. setModelData takes nothing from this box,
                // since it is neither a combo nor a line edit.
                QObject::connect(b, &QToolButton::clicked, inspector_,
                                 [this, item, i] { inspector_->ClickToolButton(item, i); });
                row->addWidget(b);
            }
            return box;
        }
        case ItemKind::Button: {
            auto* box = new QWidget(parent);
            auto* row = new QHBoxLayout(box);
            row->setContentsMargins(0, 0, 0, 0);
            // The text is read-only; the value changes only through ClickButton.
            auto* text = new QLineEdit(box);
            text->setReadOnly(true);
            text->setText(item->Value());
            auto* b = new QToolButton(box);
            b->setText(QStringLiteral("..."));
            QObject::connect(b, &QToolButton::clicked, inspector_,
                             [this, item] { inspector_->ClickButton(item); });
            row->addWidget(text, 1);
            row->addWidget(b);
            return box;
        }
        case ItemKind::Number:
        case ItemKind::Text: {
            auto* edit = new QLineEdit(parent);
            // A MaxLength of 0 or less leaves the editor's default limit.
            if (item->MaxLength > 0)
                edit->setMaxLength(item->MaxLength);
            if (item->Kind == ItemKind::Number) {
                if (item->Floats)
                    edit->setValidator(new QDoubleValidator(edit));
                else
                    edit->setValidator(new QIntValidator(edit));
            }
            return edit;
        }
        }
        return nullptr;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        TInspectorItem* item = AsItem(inspector_->itemFromIndex(index));
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            // Editable combos show the value as text, while fixed lists select the item's index.
            if (combo->isEditable())
                combo->setCurrentText(item->Value());
            else
                combo->setCurrentIndex(item->ItemIndex());
        } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
            edit->setText(item->Value());
        }
    }

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        TInspectorItem* item = AsItem(inspector_->itemFromIndex(index));
        QString value;
        if (auto* combo = qobject_cast<QComboBox*>(editor))
            value = combo->currentText();
        else if (auto* edit = qobject_cast<QLineEdit*>(editor))
            value = edit->text();
        else
            return;
        // An unchanged value sends no edit.
        if (value != item->Value())
            inspector_->UserEdit(item, value);
    }

private:
    TNextInspector* inspector_;
};

} // namespace

TInspectorItem::TInspectorItem(const QString& name, ItemKind kind, const QString& caption)
    : Name(name), Kind(kind), Caption(caption)
{
    setText(0, caption);
    // Check boxes become checkable and other kinds editable, except categories, which are neither.
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (kind == ItemKind::CheckBox)
        f |= Qt::ItemIsUserCheckable;
    else if (kind != ItemKind::Category)
        f |= Qt::ItemIsEditable;
    setFlags(f);
    if (kind == ItemKind::CheckBox) {
        // A check box starts with the value "0" and shown unchecked.
        value_ = QStringLiteral("0");
        setCheckState(kValueColumn, Qt::Unchecked);
    }
}

int TInspectorItem::AsInteger() const
{
    bool ok = false;
    // The text is read as a number and truncated toward zero: "12.9" gives 12 and "-3.7" gives -3.
    // Text that is not a number falls back to EmptyValue as an integer.
    const double d = value_.trimmed().toDouble(&ok);
    if (!ok)
        return EmptyValue.toInt();
    return int(std::trunc(d));
}

TNextInspector::TNextInspector(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("SettingList_NXI"));
    setColumnCount(3);
    setHeaderHidden(true);
    // Mirrored: captions on the right, values to their left.
    setLayoutDirection(Qt::RightToLeft);
    setRootIsDecorated(true);
    setIndentation(10);
    setUniformRowHeights(true);
    setAlternatingRowColors(false);
    // Every trigger is on, so a click or a change of current item opens the value editor.
    setEditTriggers(QAbstractItemView::AllEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setItemDelegateForColumn(0, new ReadOnlyDelegate(this));
    setItemDelegateForColumn(kValueColumn, new ValueDelegate(this));
    setItemDelegateForColumn(kSuffixColumn, new ReadOnlyDelegate(this));
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::Interactive);
    header()->setSectionResizeMode(kValueColumn, QHeaderView::Stretch);
    header()->setSectionResizeMode(kSuffixColumn, QHeaderView::Fixed);
    setColumnWidth(0, 150);
    setColumnWidth(kSuffixColumn, 35);
    QFont f(QStringLiteral("VantuNum"));
    f.setBold(true);
    setFont(f);
    setStyleSheet(
        QStringLiteral("QTreeView { gridline-color: silver; }"
                       "QTreeView::item { height: 18px; border-bottom: 1px solid silver; }"
                       "QTreeView::item:selected { background: rgb(196, 0, 0); color: white; }"));
    connect(this, &QTreeWidget::itemChanged, this, &TNextInspector::OnItemChanged);
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem*) {
                // Losing the current item reports a null item.
                emit SelectItem(current ? AsItem(current) : nullptr);
            });
}

TInspectorItem* TNextInspector::AddItem(TInspectorItem* parent, const QString& name, ItemKind kind,
                                        const QString& caption)
{
    auto* item = new TInspectorItem(name, kind, caption);
    // Insertion and styling run under updating_, so any itemChanged they raise is ignored.
    updating_ = true;
    if (parent)
        parent->addChild(item);
    else
        addTopLevelItem(item);
    if (kind == ItemKind::Category) {
        // A category spans all three columns; top-level categories are gray and nested ones
        // lighter.
        item->setFirstColumnSpanned(true);
        item->setBackground(0, parent ? QColor(218, 218, 218) : QColor(Qt::gray));
        QFont f = font();
        f.setBold(true);
        item->setFont(0, f);
    }
    updating_ = false;
    return item;
}

TInspectorItem* TNextInspector::Item(const QString& name) const
{
    // The whole tree is searched in tree order, hidden items included; the first item with the
    // name wins, and null comes back for none.
    for (QTreeWidgetItemIterator it(const_cast<TNextInspector*>(this)); *it; ++it) {
        if (AsItem(*it)->Name == name)
            return AsItem(*it);
    }
    return nullptr;
}

TInspectorItem* TNextInspector::ItemByCaption(const QString& caption) const
{
    for (QTreeWidgetItemIterator it(const_cast<TNextInspector*>(this)); *it; ++it) {
        // Captions are matched the same way; the first item with that caption in tree order wins.
        if (AsItem(*it)->Caption == caption)
            return AsItem(*it);
    }
    return nullptr;
}

QString LeftToRightRun(const QString& text)
{
    if (text.isEmpty())
        return text;
    // Empty text comes back unchanged, so no lone direction marks are stored.
    return QChar(0x202A) + text + QChar(0x202C); // LEFT-TO-RIGHT EMBEDDING ... POP
}

QString IsolateLatinFragments(const QString& text)
{
    // A bracketed or braced group without a letter of the Arabic script is a Latin fragment.
    static const QRegularExpression group(QStringLiteral(R"(\[[^\]]*\]|\{[^}]*\})"));
    static const QRegularExpression arabic(QStringLiteral("\\p{Arabic}"));
    QString out;
    qsizetype from = 0;
    for (auto it = group.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        // Text between groups is copied as it stands; each group is either kept or wrapped. "a
        // [0-9] b" becomes "a ", the wrapped "[0-9]" and " b".
        out += text.mid(from, m.capturedStart() - from);
        const QString fragment = m.captured();
        out += fragment.contains(arabic) ? fragment : LeftToRightRun(fragment);
        from = m.capturedEnd();
    }
    // The text after the last group is appended; text without groups comes back whole.
    return out + text.mid(from);
}

int TNextInspector::FitCaptions()
{
    const QFontMetrics metrics(font());
    int widest = 0;
    for (QTreeWidgetItemIterator it(this); *it; ++it) {
        int depth = 0;
        for (const QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent())
            ++depth;
        // Each caption needs its text width plus one indentation per level and one more for the
        // branch mark: a 100-pixel caption one level deep, with indentation 10, needs 120.
        const int needed = metrics.horizontalAdvance((*it)->text(0)) + indentation() * (depth + 1);
        widest = std::max(widest, needed);
    }
    // Room for the branch mark and the cell's margins.
    setColumnWidth(0, widest + 24);
    // The width suggested for the whole inspector is the caption column, 120 for values, the
    // suffix column and both frame edges.
    return columnWidth(0) + 120 + columnWidth(kSuffixColumn) + 2 * frameWidth();
}

void TNextInspector::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    QTreeWidget::scrollTo(index, hint);
    // The horizontal position is reset after every scroll, so bringing an item into view moves the
    // tree only vertically.
    horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
}

void TNextInspector::ShowValue(TInspectorItem* item)
{
    updating_ = true;
    if (item->Kind == ItemKind::CheckBox) {
        item->setCheckState(kValueColumn, item->AsBoolean() ? Qt::Checked : Qt::Unchecked);
    } else if (item->Kind == ItemKind::HAlign || item->Kind == ItemKind::VAlign) {
        // Alignments store an index into Items, and an index out of range shows empty text.
        const int i = item->value_.toInt();
        item->setText(kValueColumn, item->Items.value(i));
    } else if (item->Kind == ItemKind::Button) {
        // Paths and font texts read left to right inside the mirrored inspector.
        item->setText(kValueColumn, LeftToRightRun(item->value_));
    } else {
        item->setText(kValueColumn, item->value_);
    }
    // The suffix is rewritten on each show, so a changed Suffix appears with the next value.
    item->setText(kSuffixColumn, item->Suffix);
    updating_ = false;
}

void TNextInspector::SetValue(TInspectorItem* item, const QString& value)
{
    if (!item)
        return;
    // The value is stored and shown without any signal; a null item is ignored.
    item->value_ = value;
    ShowValue(item);
}

void TNextInspector::SetValue(const QString& name, const QString& value)
{
    SetValue(Item(name), value);
}

void TNextInspector::SetBoolean(TInspectorItem* item, bool value)
{
    SetValue(item, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TNextInspector::SetItemIndex(TInspectorItem* item, int index)
{
    // An index outside Items is ignored. The value becomes the item's text at that index, not the
    // index itself.
    if (item && index >= 0 && index < item->Items.size())
        SetValue(item, item->Items[index]);
}

QString TNextInspector::Value(const QString& name) const
{
    const TInspectorItem* item = Item(name);
    return item ? item->Value() : QString();
}

void TNextInspector::SetItemVisible(TInspectorItem* item, bool visible)
{
    if (item)
        item->setHidden(!visible);
}

void TNextInspector::SetItemEnabled(TInspectorItem* item, bool enabled)
{
    if (!item)
        return;
    updating_ = true;
    item->setDisabled(!enabled);
    updating_ = false;
}

void TNextInspector::SetMaxValue(TInspectorItem* item, double max)
{
    if (item)
        item->MaxValue = max;
}

void TNextInspector::SetValueFont(TInspectorItem* item, const QFont& font, const QColor& color)
{
    if (!item)
        return;
    // Only the family and style come from the given font; the size stays the inspector's, so rows
    // keep their height.
    QFont shown = this->font();
    shown.setFamily(font.family());
    shown.setBold(font.bold());
    shown.setItalic(font.italic());
    shown.setUnderline(font.underline());
    shown.setStrikeOut(font.strikeOut());
    updating_ = true;
    item->setFont(kValueColumn, shown);
    item->setForeground(kValueColumn, color);
    updating_ = false;
}

void TNextInspector::UserEdit(TInspectorItem* item, const QString& value)
{
    // This guard covers every path in, including tool buttons and check boxes, which bypass the
    // editor checks.
    if (!item || item->ReadOnly)
        return;
    QString v = value;
    // Empty number text passes through unclamped.
    if (item->Kind == ItemKind::Number && !v.trimmed().isEmpty()) {
        bool ok = false;
        double d = v.trimmed().toDouble(&ok);
        if (!ok)
            return;
        if (d < item->MinValue)
            d = item->MinValue;
        // A MaxValue of 0 or less means no upper bound, while MinValue always applies. With a
        // range of 0 to 100, "150.7" becomes "100", "-2" becomes "0" and "12.9" becomes "12".
        if (item->MaxValue > 0 && d > item->MaxValue)
            d = item->MaxValue;
        // The designer works in whole millimetres.
        v = QString::number(std::trunc(d), 'f', 0);
    }
    // Edit goes out before the value is stored, so its handlers still read the old Value(); Change
    // follows with the new value in place.
    emit Edit(item, v);
    item->value_ = v;
    ShowValue(item);
    emit Change(item, v);
    if (item->Kind == ItemKind::List)
        emit CloseUp(item);
}

void TNextInspector::OnItemChanged(QTreeWidgetItem* i, int column)
{
    // Changes made in code and changes to other columns are ignored.
    if (updating_ || column != kValueColumn)
        return;
    TInspectorItem* item = AsItem(i);
    if (item->Kind != ItemKind::CheckBox)
        return;
    const bool checked = item->checkState(kValueColumn) == Qt::Checked;
    // A check state that already matches the stored value sends nothing.
    if (checked != item->AsBoolean())
        UserEdit(item, checked ? QStringLiteral("1") : QStringLiteral("0"));
}

void TNextInspector::focusInEvent(QFocusEvent* event)
{
    QTreeWidget::focusInEvent(event);
    // Entered is emitted after the base handling, and Left likewise below.
    emit Entered();
}

void TNextInspector::focusOutEvent(QFocusEvent* event)
{
    QTreeWidget::focusOutEvent(event);
    emit Left();
}

} // namespace vantu::designer
