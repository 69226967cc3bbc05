#pragma once
// The small control kit the wizard and the import dialog build their fields from. The dialogs
// rely on a control's text, its numeric value, its spin range, its enabled and visible state and
// its change, click and exit signals; everything else here is look.
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QObject>
#include <QRadioButton>

class QGridLayout;

namespace vantu::wizard {

// The style every control of the kit takes when it is built: font, right-to-left layout and
// colours. One shared instance; dialogs may change it before they build their controls.
class TSmartSettingManager_VNT : public QObject {
    Q_OBJECT
public:
    explicit TSmartSettingManager_VNT(QObject* parent = nullptr);

    static TSmartSettingManager_VNT& Default();

    QString FontFamily = QStringLiteral("Vantu");
    int FontPointSize = 9;
    QColor PanelColor = QColor(245, 246, 248);
    QColor CaptionColor = QColor(222, 228, 236);
    QColor CaptionTextColor = QColor(40, 48, 60);
    QColor BorderColor = QColor(180, 188, 200);

    QFont Font() const;
    // Font and right-to-left layout for `widget`.
    void Apply(QWidget* widget) const;
};

// A whole number as the fields show it, other numbers in the user's locale.
QString FormatFieldNumber(double value);
// A field's text as a number in the user's locale (plain digits are read in any locale);
// 0 when the text is empty or not a number.
double ReadFieldNumber(const QString& text);

// Edit box for text or numbers with optional spin buttons. The spin buttons, the arrow keys and
// the wheel step by 1 within [MinValue, MaxValue]; a typed number outside the range is brought
// into it when editing ends. Change is raised by every change of the text, also in code.
class TSmartEdit_VNT : public QAbstractSpinBox {
    Q_OBJECT
public:
    enum class EditType { Text, Numeric };

    explicit TSmartEdit_VNT(QWidget* parent = nullptr, EditType type = EditType::Numeric);

    EditType Type() const { return type_; }
    void SetType(EditType type) { type_ = type; }

    QString Text() const;
    void SetText(const QString& text);
    // The text read as a number (see ReadFieldNumber).
    double Value() const { return ReadFieldNumber(Text()); }
    void SetValue(double value) { SetText(FormatFieldNumber(value)); }

    double MinValue() const { return min_; }
    double MaxValue() const { return max_; }
    void SetMinValue(double v) { min_ = v; }
    void SetMaxValue(double v) { max_ = v; }
    void SetRange(double min, double max)
    {
        min_ = min;
        max_ = max;
    }

    bool SpinButtonsVisible() const { return buttonSymbols() != QAbstractSpinBox::NoButtons; }
    void SetSpinButtonsVisible(bool visible);

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;

signals:
    void Change();
    // Focus left the field.
    void Exit();

protected:
    StepEnabled stepEnabled() const override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void BringIntoRange();

    EditType type_;
    double min_ = 0;
    double max_ = 0;
};

// Combo box. A drop-down list shows one of its entries; a drop-down also takes typed text.
// Change follows every change of the selection or of the text, also in code.
class TSmartComboBox_VNT : public QComboBox {
    Q_OBJECT
public:
    enum class ComboStyle { DropDownList, DropDown };

    explicit TSmartComboBox_VNT(QWidget* parent = nullptr,
                                ComboStyle style = ComboStyle::DropDownList);

    int ItemIndex() const { return currentIndex(); }
    void SetItemIndex(int index) { setCurrentIndex(index); }
    // A drop-down list with no entry selected shows the text SetText gave it.
    QString Text() const
    {
        return !isEditable() && currentIndex() < 0 ? placeholderText() : currentText();
    }
    // A drop-down takes any text; a drop-down list selects the entry with this text, or shows
    // the text with no entry selected when there is none.
    void SetText(const QString& text);

signals:
    void Change();
    void Exit();

protected:
    void focusOutEvent(QFocusEvent* event) override;
};

// Panel with an optional caption strip across its top (a group of fields, a header). The strip
// is kept out of the contents, so a layout on the panel starts below it.
class TSmartPanel_VNT : public QWidget {
    Q_OBJECT
public:
    explicit TSmartPanel_VNT(QWidget* parent = nullptr, const QString& caption = QString());

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    QColor Color() const { return color_; }
    void SetColor(const QColor& color);
    bool Border() const { return border_; }
    void SetBorder(bool border);

    // Height of the caption strip (0 without a caption).
    int CaptionHeight() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void KeepContentsBelowCaption();

    QString caption_;
    QColor color_;
    bool border_ = false;
};

class TSmartLabel_VNT : public QLabel {
    Q_OBJECT
public:
    explicit TSmartLabel_VNT(const QString& caption = QString(), QWidget* parent = nullptr);

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
    void SetFontColor(const QColor& color);
    QColor FontColor() const;
};

// Click is raised by every change of the check state, also in code.
class TSmartCheckBox_VNT : public QCheckBox {
    Q_OBJECT
public:
    explicit TSmartCheckBox_VNT(const QString& caption = QString(), QWidget* parent = nullptr);

    bool Checked() const { return isChecked(); }
    void SetChecked(bool checked) { setChecked(checked); }

signals:
    void Click();
};

// Click is raised when the button becomes checked, also in code.
class TSmartRadioButton_VNT : public QRadioButton {
    Q_OBJECT
public:
    explicit TSmartRadioButton_VNT(const QString& caption = QString(), QWidget* parent = nullptr);

    bool Checked() const { return isChecked(); }
    void SetChecked(bool checked) { setChecked(checked); }

signals:
    void Click();
};

// Layout shared by the dialogs made of the kit: a bordered group with its caption strip, and
// the caption/field grid inside it.
TSmartPanel_VNT* GroupPanel(const QString& caption, QWidget* parent);
QGridLayout* FieldGrid(QWidget* panel);

} // namespace vantu::wizard
