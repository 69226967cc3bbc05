/*
 * Builds the Qt windows that show the program's messages, and the presenter that drives them.
 * ShowTask plays the sound, then runs a modal TMessageBox built from the TaskMessage and reads
 * back the pressed identifier and the check box. ShowFlash and ShowBalloon create windows on the
 * heap that place themselves and are closed later through a NoticeTimer, which is either Qt's
 * single-shot timers or one supplied by a test. Flash notices free themselves on close and stack
 * above earlier visible ones; balloons paint their own rounded body, whose tail points at the
 * anchor point.
 */
#include "app/MessageWidgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#ifdef _WIN32
#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

namespace vantu::app {
namespace {

// Maps an icon choice to the current style's message-box icon; Default gives a null icon, which
// callers treat as no icon at all.
QIcon StandardIcon(MessageIcon icon)
{
    QStyle* style = QApplication::style();
    switch (icon) {
    case MessageIcon::Information:
        return style->standardIcon(QStyle::SP_MessageBoxInformation);
    case MessageIcon::Warning:
        return style->standardIcon(QStyle::SP_MessageBoxWarning);
    case MessageIcon::Error:
        return style->standardIcon(QStyle::SP_MessageBoxCritical);
    case MessageIcon::Question:
        return style->standardIcon(QStyle::SP_MessageBoxQuestion);
    case MessageIcon::Default:
        break;
    }
    return {};
}

// Plain text stops markup in a message from being interpreted, and the text stays selectable with
// the mouse.
QLabel* WrappedLabel(const QString& text, const QString& name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// Balloon geometry: the tail rises from the balloon's top edge to the anchor point.
constexpr int kTailHeight = 10;
// The tail's x offset from the balloon's left edge; Activate shifts the window left by the same
// amount so the tail's tip lands on the anchor.
constexpr int kTailX = 16;
constexpr int kCornerRadius = 6;

} // namespace

// On Windows each sound maps to its own MessageBeep; elsewhere every sound except None gives the
// same bell.
void PlaySystemSound(SystemSound sound)
{
#ifdef _WIN32
    switch (sound) {
    case SystemSound::Asterisk:
        MessageBeep(MB_ICONASTERISK);
        break;
    case SystemSound::Exclamation:
        MessageBeep(MB_ICONEXCLAMATION);
        break;
    case SystemSound::Hand:
        MessageBeep(MB_ICONHAND);
        break;
    case SystemSound::Question:
        MessageBeep(MB_ICONQUESTION);
        break;
    case SystemSound::None:
        break;
    }
#else
    if (sound != SystemSound::None)
        QApplication::beep();
#endif
}

// The flags leave only a title bar and a close box, and on Windows a fixed size. The message is
// copied so that ToggleDetails can use its captions later.
TMessageBox::TMessageBox(const TaskMessage& message, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      message_(message)
{
    setObjectName(QStringLiteral("TMessageBox"));
    // Right to left mirrors the layouts: the icon sits at the right, and the buttons gather at the
    // left behind the stretch.
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(message.title);
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("Icon_LBL"));
    const QIcon standard = StandardIcon(message.icon);
    // A null icon hides its label, so no empty space is left for it.
    if (standard.isNull())
        icon->hide();
    else
        icon->setPixmap(standard.pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop);
    top->addWidget(icon);

    auto* texts = new QVBoxLayout;
    auto* instruction = WrappedLabel(message.instruction, QStringLiteral("Instruction_LBL"), this);
    QFont instructionFont = instruction->font();
    instructionFont.setBold(true);
    // The program's font is given in pixels, other fonts in points.
    if (instructionFont.pixelSize() > 0)
        instructionFont.setPixelSize(instructionFont.pixelSize() * 5 / 4);
    else
        instructionFont.setPointSizeF(instructionFont.pointSizeF() * 1.25);
    instruction->setFont(instructionFont);
    instruction->setStyleSheet(QStringLiteral("color: #003399;"));
    texts->addWidget(instruction);
    texts->addWidget(WrappedLabel(message.content, QStringLiteral("Content_LBL"), this));
    top->addLayout(texts, 1);
    layout->addLayout(top);

    // The expand control and the details label exist only when there are details, so details_ and
    // expand_ stay null otherwise; ToggleDetails can be reached only through that control.
    if (!message.details.isEmpty()) {
        expand_ = new QToolButton(this);
        expand_->setObjectName(QStringLiteral("Expand_BTN"));
        expand_->setAutoRaise(true);
        expand_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        expand_->setArrowType(Qt::DownArrow);
        expand_->setText(message.expandCaption);
        connect(expand_, &QToolButton::clicked, this, &TMessageBox::ToggleDetails);
        layout->addWidget(expand_, 0, Qt::AlignLeading);
        details_ = WrappedLabel(message.details, QStringLiteral("Details_LBL"), this);
        details_->hide();
        layout->addWidget(details_);
    }

    auto* bottom = new QHBoxLayout;
    if (!message.checkBoxText.isEmpty()) {
        check_ = new QCheckBox(message.checkBoxText, this);
        check_->setObjectName(QStringLiteral("Check_CHK"));
        bottom->addWidget(check_);
    }
    bottom->addStretch(1);
    for (const MessageButton& button : message.buttons) {
        auto* push = new QPushButton(button.caption, this);
        // Object names follow the identifiers, for example Button100 and Button101 for a set of
        // two buttons.
        push->setObjectName(QStringLiteral("Button%1").arg(button.id));
        push->setProperty("buttonId", button.id);
        // Auto-default is off, so only the button whose identifier equals defaultButton is the
        // default; when no identifier matches, no button is.
        push->setAutoDefault(false);
        push->setDefault(button.id == message.defaultButton);
        const int id = button.id;
        // The identifier is captured by value, and pressing records it and accepts. Esc and the
        // close box reject without setting pressedId_, so it stays empty.
        connect(push, &QPushButton::clicked, this, [this, id] {
            pressedId_ = id;
            accept();
        });
        bottom->addWidget(push);
    }
    layout->addLayout(bottom);
    setMinimumWidth(360);
}

bool TMessageBox::checkBoxState() const
{
    // False when there is no check box, since check_ then stays null.
    return check_ && check_->isChecked();
}

bool TMessageBox::detailsShown() const
{
    return details_ && !details_->isHidden();
}

void TMessageBox::ToggleDetails()
{
    // Flips the visibility and swaps the caption and the arrow together, then resizes the dialog
    // to fit the new content.
    const bool show = details_->isHidden();
    details_->setVisible(show);
    expand_->setText(show ? message_.collapseCaption : message_.expandCaption);
    expand_->setArrowType(show ? Qt::UpArrow : Qt::DownArrow);
    adjustSize();
}

// A parentless tool window that does not take focus, so a notice does not take input away from the
// window in use.
TFlashBox::TFlashBox(const FlashNotice& notice)
    : QFrame(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("TFlashBox"));
    // The notice is deleted on close and does not count toward quitting, so closing the last
    // notice cannot end the application.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_QuitOnClose, false);
    setLayoutDirection(Qt::RightToLeft);
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    setFixedWidth(280);

    auto* layout = new QVBoxLayout(this);
    auto* header = new QHBoxLayout;
    auto* caption = new QLabel(notice.caption, this);
    caption->setObjectName(QStringLiteral("Caption_LBL"));
    // Asks for a font family named "Vantu" at 10 points; if that family is missing, Qt substitutes
    // another.
    QFont captionFont(QStringLiteral("Vantu"), 10);
    captionFont.setBold(true);
    caption->setFont(captionFont);
    caption->setStyleSheet(QStringLiteral("color: #0000FF;"));
    header->addWidget(caption, 1);
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("Close_BTN"));
    close->setAutoRaise(true);
    close->setText(QStringLiteral("✕"));
    connect(close, &QToolButton::clicked, this, &QWidget::close);
    header->addWidget(close);
    layout->addLayout(header);

    auto* text = new QLabel(notice.text, this);
    text->setObjectName(QStringLiteral("Text_LBL"));
    text->setWordWrap(true);
    text->setTextFormat(Qt::PlainText);
    text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    text->setStyleSheet(QStringLiteral("color: #000000;"));
    layout->addWidget(text);
}

void TFlashBox::Popup()
{
    // Sizing comes first so that height() is final before the notice is placed.
    adjustSize();
    QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen, an 800 by 600 area is assumed.
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    int bottom = area.bottom() - 8;
    // Each other visible flash notice lifts the bottom edge to 4 px above its top, so new notices
    // stack upward. Example: an area whose bottom is 1039 starts at 1031, and a notice whose top
    // is at 950 lowers it to 946.
    for (QWidget* other : QApplication::topLevelWidgets()) {
        if (other != this && other->isVisible() && qobject_cast<TFlashBox*>(other))
            bottom = std::min(bottom, other->geometry().top() - 4);
    }
    // The notice sits 8 px in from the left, and bottom - height() + 1 puts its last row exactly
    // on `bottom`.
    move(area.left() + 8, bottom - height() + 1);
    show();
}

// A tool-tip window over the control's top-level window; the translucent background lets only the
// painted shape show.
TBalloonHint::TBalloonHint(const BalloonHint& hint, QWidget* parentWindow)
    : QWidget(parentWindow, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      anchor_(hint.position)
{
    setObjectName(QStringLiteral("TBalloonHint"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_QuitOnClose, false);
    setLayoutDirection(Qt::RightToLeft);
    setMaximumWidth(hint.maxWidth);

    auto* layout = new QVBoxLayout(this);
    // The top margin leaves room for the tail above the body.
    layout->setContentsMargins(8, kTailHeight + 6, 8, 6);
    auto* header = new QHBoxLayout;
    const QIcon icon = StandardIcon(hint.icon);
    if (!icon.isNull()) {
        auto* iconLabel = new QLabel(this);
        iconLabel->setObjectName(QStringLiteral("Icon_LBL"));
        iconLabel->setPixmap(icon.pixmap(16, 16));
        header->addWidget(iconLabel);
    }
    auto* title = new QLabel(hint.title, this);
    title->setObjectName(QStringLiteral("Title_LBL"));
    QFont titleFont = title->font();
    titleFont.setBold(true);
    title->setFont(titleFont);
    header->addWidget(title, 1);
    layout->addLayout(header);
    auto* text = new QLabel(hint.text, this);
    text->setObjectName(QStringLiteral("Text_LBL"));
    text->setWordWrap(true);
    text->setTextFormat(Qt::PlainText);
    layout->addWidget(text);
    setStyleSheet(QStringLiteral("QLabel { color: #000000; }"));
}

void TBalloonHint::Activate()
{
    adjustSize();
    // The window's top-left goes kTailX to the left of the anchor, so the tail's tip, drawn at x
    // kTailX and y 0, lands on it.
    move(anchor_ - QPoint(kTailX, 0));
    show();
}

void TBalloonHint::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel insets keep the 1 px pen inside the widget, and the body starts below the
    // tail's height.
    const QRectF body = QRectF(rect()).adjusted(0.5, kTailHeight + 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(body, kCornerRadius, kCornerRadius);
    QPainterPath tail;
    // The tail is a triangle from its tip at the top edge down to the body's top; it is united
    // with the body so that one outline is drawn without a seam.
    tail.moveTo(kTailX, 0.5);
    tail.lineTo(kTailX - 2, body.top() + 1);
    tail.lineTo(kTailX + 12, body.top() + 1);
    tail.closeSubpath();
    path = path.united(tail);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QColor(0xC0, 0xC0, 0xC0));
    painter.drawPath(path);
}

void NoticeTimer::After(int ms, QObject* owner, std::function<void()> done)
{
    QTimer::singleShot(ms, owner, std::move(done));
}

NoticeTimer& QtMessagePresenter::Timer()
{
    // A test timer wins when one is given; otherwise one shared Qt timer object serves every
    // presenter.
    static NoticeTimer qtTimers;
    return timer_ ? *timer_ : qtTimers;
}

TaskAnswer QtMessagePresenter::ShowTask(const TaskMessage& message)
{
    PlaySystemSound(message.sound);
    // The box is parented to the active window, if there is one, and lives on the stack; exec
    // blocks until it closes, and the answer is read before the box is destroyed.
    TMessageBox box(message, QApplication::activeWindow());
    box.exec();
    return TaskAnswer{box.pressedId(), box.checkBoxState()};
}

void QtMessagePresenter::ShowFlash(const FlashNotice& notice)
{
    auto* box = new TFlashBox(notice);
    box->Popup();
    // The notice is the owner, so a notice already closed by its button, and so deleted, is not
    // closed a second time.
    Timer().After(notice.closeAfterMs, box, [box] { box->close(); });
}

void QtMessagePresenter::ShowBalloon(const BalloonHint& hint)
{
    // A control that has already been destroyed, which the QPointer tracks, shows nothing.
    if (!hint.control)
        return;
    // The balloon is parented to the control's window, so it is destroyed along with that window.
    auto* tip = new TBalloonHint(hint, hint.control->window());
    tip->Activate();
    // Here the sound plays after the balloon appears, whereas ShowTask plays it before the dialog.
    PlaySystemSound(hint.sound);
    const QPointer<TBalloonHint> shown(tip);
    // The guarded pointer lets the callback skip a balloon already destroyed with its window, even
    // if a test timer ignores the owner; deleteLater frees the balloon once events run.
    Timer().After(hint.hideAfterMs, tip, [shown] {
        if (shown) {
            shown->hide();
            shown->deleteLater();
        }
    });
}

} // namespace vantu::app
