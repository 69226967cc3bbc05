/*
 * Implements the control kit. Each control's constructor takes its font and right-to-left layout
 * from the one shared style object, then connects its Qt signal to the kit's Change or Click
 * signal. Numeric edits hold no number of their own: Value and SetValue go through ReadFieldNumber
 * and FormatFieldNumber on the text, so stepping, range clamping and display share one parse and
 * one format. Panels reserve their caption strip as a top contents margin, recomputed when the
 * caption or the font changes, so a layout set on them starts below the strip.
 */
#include "wizard/SmartControls.h"

#include <QGridLayout>

#include <QFocusEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vantu::wizard {
namespace {

// The user's locale is tried first and the C locale second. On failure, and also for NaN or
// infinity, *ok is false and the result is 0, so callers never clamp or format a non-finite value.
double ParseFieldNumber(const QString& text, bool* ok)
{
    const QString trimmed = text.trimmed();
    bool parsed = false;
    double value = QLocale().toDouble(trimmed, &parsed);
    // Plain digits with a point are what the program itself writes; they are read in any locale.
    if (!parsed)
        value = QLocale::c().toDouble(trimmed, &parsed);
    if (!parsed || !std::isfinite(value)) {
        *ok = false;
        return 0;
    }
    *ok = true;
    return value;
}

// Both the ASCII point, comma and signs and the locale's own symbols are accepted, so a number
// typed in either form passes validation. Only single characters are checked, not their order.
bool IsNumberCharacter(QChar c, const QLocale& locale)
{
    if (c.isDigit() || c == u'.' || c == u',' || c == u'-' || c == u'+' || c.isSpace())
        return true;
    return QString(c) == locale.decimalPoint() || QString(c) == locale.groupSeparator() ||
           QString(c) == locale.negativeSign() || QString(c) == locale.positiveSign();
}

} // namespace

TSmartSettingManager_VNT::TSmartSettingManager_VNT(QObject* parent) : QObject(parent) {}

// A function-local static, built on first use and shared by every control. Apply copies its font
// when a control is built, so a control built earlier keeps the old style.
TSmartSettingManager_VNT& TSmartSettingManager_VNT::Default()
{
    static TSmartSettingManager_VNT manager;
    return manager;
}

QFont TSmartSettingManager_VNT::Font() const
{
    QFont font(FontFamily);
    font.setPointSize(FontPointSize);
    return font;
}

void TSmartSettingManager_VNT::Apply(QWidget* widget) const
{
    widget->setFont(Font());
    widget->setLayoutDirection(Qt::RightToLeft);
}

// Whole values below 1e15 in magnitude print as plain digits with no separators, for example
// 1234.0 gives "1234", which ParseFieldNumber reads back in any locale. The bound keeps the cast
// inside qint64. Any other value uses the locale with 15 significant digits, for example 2.5 gives
// "2,5" where the comma is the decimal point.
QString FormatFieldNumber(double value)
{
    const double whole = std::trunc(value);
    if (whole == value && std::abs(value) < 1e15)
        return QString::number(static_cast<qint64>(whole));
    return QLocale().toString(value, 'g', 15);
}

double ReadFieldNumber(const QString& text)
{
    bool ok = false;
    return ParseFieldNumber(text, &ok);
}

// --- TSmartEdit_VNT ---

TSmartEdit_VNT::TSmartEdit_VNT(QWidget* parent, EditType type)
    : QAbstractSpinBox(parent), type_(type)
{
    TSmartSettingManager_VNT::Default().Apply(this);
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    // Right-aligned as right-to-left text is, numbers included.
    setAlignment(Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignVCenter);
    setMinimumHeight(24);
    setKeyboardTracking(true);
    setAccelerated(true);
    connect(lineEdit(), &QLineEdit::textChanged, this, &TSmartEdit_VNT::Change);
    connect(this, &QAbstractSpinBox::editingFinished, this, &TSmartEdit_VNT::BringIntoRange);
}

QString TSmartEdit_VNT::Text() const
{
    return lineEdit()->text();
}

void TSmartEdit_VNT::SetText(const QString& text)
{
    lineEdit()->setText(text);
}

void TSmartEdit_VNT::SetSpinButtonsVisible(bool visible)
{
    setButtonSymbols(visible ? QAbstractSpinBox::UpDownArrows : QAbstractSpinBox::NoButtons);
}

// Steps from the parsed text, so an empty or unparsable field steps from 0. With range [1,10],
// text "9" and steps 3, clamp(12) gives 10. The default range [0,0] pins every step to 0, and a
// range with max below min turns stepping off.
void TSmartEdit_VNT::stepBy(int steps)
{
    if (isReadOnly() || max_ < min_)
        return;
    const double next = std::clamp(Value() + steps, min_, max_);
    SetValue(next);
}

// Each arrow is enabled by comparing the parsed value with its bound, under the same guards as
// stepBy.
QAbstractSpinBox::StepEnabled TSmartEdit_VNT::stepEnabled() const
{
    if (isReadOnly() || max_ < min_)
        return StepNone;
    const double v = Value();
    StepEnabled flags = StepNone;
    if (v < max_)
        flags |= StepUpEnabled;
    if (v > min_)
        flags |= StepDownEnabled;
    return flags;
}

// Text edits accept anything. A numeric edit returns Invalid when the edited text holds a
// character outside the number set, which drops that edit; Intermediate is never returned.
QValidator::State TSmartEdit_VNT::validate(QString& input, int& /*pos*/) const
{
    if (type_ == EditType::Text)
        return QValidator::Acceptable;
    const QLocale locale;
    for (const QChar c : input) {
        if (!IsNumberCharacter(c, locale))
            return QValidator::Invalid;
    }
    return QValidator::Acceptable;
}

void TSmartEdit_VNT::focusOutEvent(QFocusEvent* event)
{
    QAbstractSpinBox::focusOutEvent(event);
    emit Exit();
}

// Runs on editingFinished. Only numeric edits with a usable range are changed, and text that does
// not parse is left as typed rather than set to 0. With range [1,10], "25" becomes "10".
void TSmartEdit_VNT::BringIntoRange()
{
    if (type_ != EditType::Numeric || max_ < min_)
        return;
    bool ok = false;
    const double v = ParseFieldNumber(Text(), &ok);
    if (ok && (v < min_ || v > max_))
        SetValue(std::clamp(v, min_, max_));
}

// --- TSmartComboBox_VNT ---

TSmartComboBox_VNT::TSmartComboBox_VNT(QWidget* parent, ComboStyle style) : QComboBox(parent)
{
    TSmartSettingManager_VNT::Default().Apply(this);
    setEditable(style == ComboStyle::DropDown);
    if (isEditable())
        connect(this, &QComboBox::editTextChanged, this, &TSmartComboBox_VNT::Change);
    else
        connect(this, &QComboBox::currentIndexChanged, this, &TSmartComboBox_VNT::Change);
}

// In a list, text with no matching entry gives index -1. That clears the selection and shows the
// text as the placeholder, which Text() then returns.
void TSmartComboBox_VNT::SetText(const QString& text)
{
    if (isEditable()) {
        setEditText(text);
        return;
    }
    const int index = findText(text);
    if (index < 0)
        setPlaceholderText(text);
    setCurrentIndex(index);
}

void TSmartComboBox_VNT::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    emit Exit();
}

// --- TSmartPanel_VNT ---

TSmartPanel_VNT::TSmartPanel_VNT(QWidget* parent, const QString& caption)
    : QWidget(parent), color_(TSmartSettingManager_VNT::Default().PanelColor)
{
    TSmartSettingManager_VNT::Default().Apply(this);
    SetCaption(caption);
}

// Font height plus 8 pixels of padding; with no caption there is no strip and no margin.
int TSmartPanel_VNT::CaptionHeight() const
{
    return caption_.isEmpty() ? 0 : fontMetrics().height() + 8;
}

void TSmartPanel_VNT::SetCaption(const QString& caption)
{
    caption_ = caption;
    KeepContentsBelowCaption();
    update();
}

// Only the top margin is replaced; the other margins stay as set.
void TSmartPanel_VNT::KeepContentsBelowCaption()
{
    QMargins margins = contentsMargins();
    margins.setTop(CaptionHeight());
    setContentsMargins(margins);
}

void TSmartPanel_VNT::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        KeepContentsBelowCaption();
}

void TSmartPanel_VNT::SetColor(const QColor& color)
{
    color_ = color;
    update();
}

void TSmartPanel_VNT::SetBorder(bool border)
{
    border_ = border;
    update();
}

// The caption is inset 8 px on each side. AlignAbsolute makes AlignRight mean the physical right
// edge in right-to-left layout. The border rectangle is shrunk by one pixel so its right and
// bottom edges fall inside the widget.
void TSmartPanel_VNT::paintEvent(QPaintEvent* /*event*/)
{
    const auto& style = TSmartSettingManager_VNT::Default();
    QPainter painter(this);
    painter.fillRect(rect(), color_);
    if (!caption_.isEmpty()) {
        const QRect strip(0, 0, width(), CaptionHeight());
        painter.fillRect(strip, style.CaptionColor);
        painter.setPen(style.CaptionTextColor);
        painter.drawText(
            strip.adjusted(8, 0, -8, 0),
            Qt::AlignVCenter | Qt::AlignAbsolute |
                (layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft),
            caption_);
    }
    if (border_) {
        painter.setPen(style.BorderColor);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

// --- TSmartLabel_VNT ---

TSmartLabel_VNT::TSmartLabel_VNT(const QString& caption, QWidget* parent) : QLabel(caption, parent)
{
    TSmartSettingManager_VNT::Default().Apply(this);
}

void TSmartLabel_VNT::SetFontColor(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
}

QColor TSmartLabel_VNT::FontColor() const
{
    return palette().color(QPalette::WindowText);
}

// --- TSmartCheckBox_VNT, TSmartRadioButton_VNT ---

TSmartCheckBox_VNT::TSmartCheckBox_VNT(const QString& caption, QWidget* parent)
    : QCheckBox(caption, parent)
{
    TSmartSettingManager_VNT::Default().Apply(this);
    connect(this, &QCheckBox::toggled, this, &TSmartCheckBox_VNT::Click);
}

TSmartRadioButton_VNT::TSmartRadioButton_VNT(const QString& caption, QWidget* parent)
    : QRadioButton(caption, parent)
{
    TSmartSettingManager_VNT::Default().Apply(this);
    // Raised only on becoming checked, so in an exclusive group the button that is unchecked stays
    // silent and each new selection gives one Click.
    connect(this, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            emit Click();
    });
}

TSmartPanel_VNT* GroupPanel(const QString& caption, QWidget* parent)
{
    auto* panel = new TSmartPanel_VNT(parent, caption);
    panel->SetBorder(true);
    return panel;
}

// Column 1 stretches, so fields take the spare width while the captions in column 0 keep their
// natural width.
QGridLayout* FieldGrid(QWidget* panel)
{
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(10, 8, 10, 10);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(6);
    grid->setColumnStretch(1, 1);
    return grid;
}

} // namespace vantu::wizard
