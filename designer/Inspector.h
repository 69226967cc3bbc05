#pragma once

#include <QStringList>
#include <QTreeWidget>

namespace vantu::designer {

// Kinds of inspector items.
enum class ItemKind { Category, List, Number, CheckBox, Text, Button, Color, HAlign, VAlign };

// One row of the property inspector. The value is always held as text, the way the
// document and the designer read it ("51", "1"/"0" for check boxes, the caption for lists).
class TInspectorItem : public QTreeWidgetItem {
public:
    TInspectorItem(const QString& name, ItemKind kind, const QString& caption);

    QString Name;
    ItemKind Kind;
    QString Caption;
    QString Description;
    QString Suffix;
    QStringList Items; // list items; alignment items: the texts of their three buttons
    double MinValue = 0;
    double MaxValue = 0; // 0: no maximum
    bool Floats = false; // a decimal separator may be typed
    int MaxLength = 0;   // 0: unlimited
    QString EmptyValue;  // what an empty number reads as
    bool ReadOnly = false;

    QString Value() const { return value_; }
    int AsInteger() const;
    bool AsBoolean() const { return value_ == QLatin1String("1"); }
    int ItemIndex() const { return Items.indexOf(value_); }
    bool Visible() const { return !isHidden(); }
    bool Enabled() const { return !isDisabled(); }

private:
    friend class TNextInspector;
    QString value_;
};

// The property inspector (SettingList_NXI): a tree of categories and items with a value
// column and a suffix column. Values the user types or picks raise Edit and Change; values
// written in code are shown and not heard, so no write of the designer echoes back into it.
class TNextInspector : public QTreeWidget {
    Q_OBJECT
public:
    explicit TNextInspector(QWidget* parent = nullptr);

    TInspectorItem* AddItem(TInspectorItem* parent, const QString& name, ItemKind kind,
                            const QString& caption);
    // The item named so, or null.
    TInspectorItem* Item(const QString& name) const;
    // The category or item with this caption (first in tree order), or null.
    TInspectorItem* ItemByCaption(const QString& caption) const;

    void SetValue(TInspectorItem* item, const QString& value);
    void SetValue(const QString& name, const QString& value);
    void SetBoolean(TInspectorItem* item, bool value);
    void SetItemIndex(TInspectorItem* item, int index);
    void SetIntValue(TInspectorItem* item, int value) { SetValue(item, QString::number(value)); }
    QString Value(const QString& name) const;

    void SetItemVisible(TInspectorItem* item, bool visible);
    void SetItemEnabled(TInspectorItem* item, bool enabled);
    void SetMaxValue(TInspectorItem* item, double max);
    // Shows the item's value in the family, style and colour of `font` (a font item shows
    // the font it describes); the size stays the inspector's.
    void SetValueFont(TInspectorItem* item, const QFont& font, const QColor& color);

    // A value the user typed or picked: Edit first (applied at once for some items), then
    // Change, and for lists CloseUp once the pick is taken. Values outside the item's range
    // are brought into it.
    void UserEdit(TInspectorItem* item, const QString& value);
    // Clicks on an item's "..." button or on one of its alignment buttons.
    void ClickButton(TInspectorItem* item) { emit ButtonClick(item); }
    void ClickToolButton(TInspectorItem* item, int index) { emit ToolButtonClick(item, index); }

    static QColor SelectionColor() { return QColor(196, 0, 0); }

    // Widens the caption column to the longest caption; returns the width the whole inspector
    // needs to show every caption and a usable value column.
    int FitCaptions();
    // Only ever scrolls up and down: an editor that opens never pushes the captions out.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

signals:
    void Change(TInspectorItem* item, const QString& value);
    void Edit(TInspectorItem* item, const QString& value);
    void CloseUp(TInspectorItem* item);
    void SelectItem(TInspectorItem* item);
    void ButtonClick(TInspectorItem* item);
    void ToolButtonClick(TInspectorItem* item, int index);
    void Entered();
    void Left();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void ShowValue(TInspectorItem* item);
    void OnItemChanged(QTreeWidgetItem* item, int column);
    bool updating_ = false;
};

// A Persian text with its Latin fragments ("[0-9]", "{$ / + %}", a font "Tahoma,8,[]") kept in
// reading order inside a right-to-left line: each fragment is embedded left to right. For
// display only; the text itself is what is stored.
QString IsolateLatinFragments(const QString& text);
// The same for a text that is wholly left to right, such as a path or a font description.
QString LeftToRightRun(const QString& text);

// Builds the designer's item tree into an empty inspector: the page, label-grid, label-set,
// barcode, text and picture categories with their captions, ranges, start values and
// descriptions.
void BuildSettingItems(TNextInspector& inspector);

} // namespace vantu::designer
