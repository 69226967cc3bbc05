// The main window's regions: toolbar, status bar, thumbnail strip, inspector column and design
// area, and the surface menu, built once when the window is made.
#include "app/BarCode_Components.h"

#include "app/StartUp.h"
#include "app/Thumbnails.h"
#include "designer/ElementList.h"
#include "designer/Icons.h"
#include "designer/Inspector.h"
#include "designer/Ruler_UNT.h"
#include "document/ProgramInfo.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QScreen>
#include <QScrollArea>
#include <QSlider>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace vantu::app {

namespace {

// Shows the window every key before the focused control sees it, once per key: at its first
// receiver, the focused control or, without one, the window itself.
class KeyPreview : public QObject {
public:
    // The filter is parented to the window, so it is deleted along with the window.
    explicit KeyPreview(TBarcode_FRM* window) : QObject(window), window_(window) {}

protected:
    // Installed on the application, this filter sees a key press at every object it reaches,
    // including each parent it propagates to. Presses for widgets outside this window, and all
    // other event types, are let through untouched.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || w->window() != window_)
            return false;
        QWidget* focus = QApplication::focusWidget();
        // When the focus is inside this window, only the focused widget counts as first. When it
        // is not, only the window itself counts. For example, a press at a focused inspector
        // editor is handled there, and the same press passed up to its parent panel is skipped.
        const bool first = focus && focus->window() == window_ ? w == focus : w == window_;
        if (!first)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // A true result from FormKeyDown consumes the press before the focused control sees it.
        return window_->FormKeyDown(key->key(), key->modifiers());
    }

private:
    TBarcode_FRM* window_;
};

} // namespace

// Creates a frame carrying the given object name, so it can be found or styled by that name.
QFrame* NamedPanel(QWidget* parent, const char* name)
{
    auto* p = new QFrame(parent);
    p->setObjectName(QLatin1String(name));
    return p;
}

// The button has a square icon of the given size, and with no focus policy a click on it does not
// take keyboard focus.
QToolButton* PictureButton(QWidget* parent, const char* name, const QString& icon, int size)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setIcon(designer::CommandIcon(icon, size));
    b->setIconSize(QSize(size, size));
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Builds the window in a fixed order. The component holder comes first, because each Build step
// writes its widgets into it. The surface controller needs PDesigner_PNL and the binder needs
// SettingList_NXI, so both are made only after the design area and the inspector column exist.
void TBarcode_FRM::FormCreate()
{
    ui = std::make_unique<TMainWindowComponents>();
    SetUnhandledErrorHandler([this](const QObject* sender, const QString& message) {
        ExceptionHandler(sender, message);
    });
    setLayoutDirection(Qt::RightToLeft);
    QFont f(QStringLiteral("Vantu"));
    f.setPixelSize(12);
    f.setBold(true);
    setFont(f);
    setMinimumSize(700, 450);
    setWindowTitle(kApplicationTitle.toString());
    FKeyPreview = new KeyPreview(this);
    // The filter is installed application-wide, so key presses sent to any child widget pass
    // through it.
    qApp->installEventFilter(FKeyPreview);

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("Client_PNL"));
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    ui->BuildToolBar(*this);
    column->addWidget(ui->ToolBar_PNL);

    ui->Main_SPL = new QSplitter(Qt::Horizontal, central);
    ui->Main_SPL->setObjectName(QStringLiteral("Main_SPL"));
    // Panes cannot be collapsed to zero width by dragging the splitter.
    ui->Main_SPL->setChildrenCollapsible(false);
    // Right to left: the inspector at the right edge, the thumbnails at the left.
    ui->Main_SPL->addWidget(ui->BuildInspectorColumn(*this));
    ui->Main_SPL->addWidget(ui->BuildDesignArea(*this));
    ui->Main_SPL->addWidget(ui->BuildThumbStrip(*this));
    // Only the design area takes extra width when the window grows. The other two keep their
    // sizes, which start at 245, 600 and 170.
    ui->Main_SPL->setStretchFactor(0, 0);
    ui->Main_SPL->setStretchFactor(1, 1);
    ui->Main_SPL->setStretchFactor(2, 0);
    ui->Main_SPL->setSizes({245, 600, 170});
    column->addWidget(ui->Main_SPL, 1);
    ui->BuildStatusBar(*this);
    column->addWidget(ui->Status_PNL);
    setCentralWidget(central);
    ui->BuildMenus(*this);
    ui->BuildElementMenu(*this);
    FThumbnails = ui->BuildSetStrip(*this);
    FSurface = new designer::TSurfaceController(ui->PDesigner_PNL, *this);
    FBinder = std::make_unique<designer::TInspectorBinder>(*ui->SettingList_NXI);

    // The window first takes the screen's available area, so that is its geometry when it leaves
    // the maximized state.
    if (const QScreen* s = screen())
        setGeometry(s->availableGeometry());
    setWindowState(Qt::WindowMaximized);
    // The busy indicator stays hidden until an import shows it.
    ui->Watting_PB->hide();
}

// Runs the member command on each click; the lambda holds the window by reference, so the window
// must outlive the button. The caption pointer is stored on the button even when it is null, so
// SetCommandEnabled finds nothing for a button without a caption.
void TMainWindowComponents::WireCommand(TBarcode_FRM& w, QToolButton* button, QLabel* caption,
                                        void (TBarcode_FRM::*command)())
{
    QObject::connect(button, &QToolButton::clicked, &w, [&w, command] { (w.*command)(); });
    button->setProperty("CaptionLabel", QVariant::fromValue<QObject*>(caption));
    if (caption) {
        // A click on the caption runs the same command.
        caption->setProperty("Command", QVariant::fromValue<QObject*>(button));
        // The window filters the caption's events, and the Command property names the button whose
        // command a click on the caption runs.
        caption->installEventFilter(&w);
    }
}

// Enables or disables the button together with its caption. A button without a stored caption
// casts to null, and only the button changes.
void SetCommandEnabled(QToolButton* button, bool enabled)
{
    button->setEnabled(enabled);
    if (auto* caption = qobject_cast<QLabel*>(button->property("CaptionLabel").value<QObject*>()))
        caption->setEnabled(enabled);
}

// The toolbar is built from a table, and entries appear in the row in table order.
void TMainWindowComponents::BuildToolBar(TBarcode_FRM& w)
{
    ToolBar_PNL = NamedPanel(&w, "ToolBar_PNL");
    ToolBar_PNL->setFixedHeight(66);
    ToolBar_PNL->setAutoFillBackground(true);
    auto* row = new QHBoxLayout(ToolBar_PNL);
    row->setContentsMargins(6, 2, 6, 2);
    row->setSpacing(4);
    struct Command {
        QToolButton** button;
        const char* name;
        const char* captionName;
        const char* icon;
        QString caption;
        void (TBarcode_FRM::*run)();
    };
    // The entry with a null button adds a vertical separator in place of a command.
    const Command commands[] = {
        {&New_BTN, "New_BTN", "New_LBL", "new", QStringLiteral("جدید"),
         &TBarcode_FRM::New_BTNClick},
        {&Open_BTN, "Open_BTN", "Open_LBL", "open", QStringLiteral("باز کردن"),
         &TBarcode_FRM::Open_BTNClick},
        {&Save_BTN, "Save_BTN", "Save_LBL", "save", QStringLiteral("ذخیره"),
         &TBarcode_FRM::Save_BTNClick},
        {&Print_BTN, "Print_BTN", "Print_LBL", "print", QStringLiteral("چاپ"),
         &TBarcode_FRM::Print_BTNClick},
        {&Preview_BTN, "Preview_BTN", "Preview_LBL", "preview", QStringLiteral("پیش نمایش"),
         &TBarcode_FRM::Preview_BTNClick},
        {nullptr, nullptr, nullptr, nullptr, QString(), nullptr},
        {&Barcode_BTN, "Barcode_BTN", "Barcode_LBL", "barcode", QStringLiteral("ایجاد بارکد"),
         &TBarcode_FRM::Barcode_BTNClick},
        {&Text_BTN, "Text_BTN", "Text_LBL", "text", QStringLiteral("ایجاد متن"),
         &TBarcode_FRM::Text_BTNClick},
        {&Image_BTN, "Image_BTN", "Image_LBL", "image", QStringLiteral("ایجاد تصویر"),
         &TBarcode_FRM::Image_BTNClick},
        {&Delete_BTN, "Delete_BTN", "Delete_LBL", "delete", QStringLiteral("حذف"),
         &TBarcode_FRM::Delete_BTNClick},
    };
    // Each command gets a cell at least 64 pixels wide, holding a 32-pixel button above its
    // caption. The button is written through the reference straight into the matching component
    // field.
    auto addCommand = [&](QToolButton*& button, const char* name, const char* captionName,
                          const char* icon, const QString& text, void (TBarcode_FRM::*run)()) {
        auto* cell = new QWidget(ToolBar_PNL);
        auto* stack = new QVBoxLayout(cell);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(0);
        button = PictureButton(cell, name, QLatin1String(icon), 32);
        auto* caption = new QLabel(text, cell);
        caption->setObjectName(QLatin1String(captionName));
        caption->setAlignment(Qt::AlignCenter);
        caption->setCursor(Qt::PointingHandCursor);
        stack->addWidget(button, 0, Qt::AlignHCenter);
        stack->addWidget(caption, 0, Qt::AlignHCenter);
        cell->setMinimumWidth(64);
        row->addWidget(cell);
        WireCommand(w, button, caption, run);
    };
    for (const Command& c : commands) {
        if (!c.button) {
            auto* separator = new QFrame(ToolBar_PNL);
            separator->setObjectName(QStringLiteral("ToolBarSeparator"));
            separator->setFrameShape(QFrame::VLine);
            separator->setFrameShadow(QFrame::Sunken);
            row->addWidget(separator);
            continue;
        }
        addCommand(*c.button, c.name, c.captionName, c.icon, c.caption, c.run);
    }
    // The stretch takes the free width, so the About command sits alone at the far end of the row.
    row->addStretch(1);
    addCommand(AboutUs_BTN, "AboutUs_BTN", "AboutUs_LBL", "about", QStringLiteral("درباره ما"),
               &TBarcode_FRM::AboutUs_BTNClick);
}

// The status bar holds, in order, the x and y coordinate labels, the busy indicator, a red message
// label that takes the spare width, and the zoom control.
void TMainWindowComponents::BuildStatusBar(TBarcode_FRM& w)
{
    Status_PNL = NamedPanel(&w, "Status_PNL");
    Status_PNL->setFixedHeight(36);
    Status_PNL->setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(Status_PNL);
    row->setContentsMargins(8, 2, 8, 2);

    auto* coordinates = new QWidget(Status_PNL);
    auto* xy = new QHBoxLayout(coordinates);
    xy->setContentsMargins(0, 0, 0, 0);
    auto label = [&](const char* name, const QString& text) {
        auto* l = new QLabel(text, coordinates);
        l->setObjectName(QLatin1String(name));
        xy->addWidget(l);
        return l;
    };
    XAxisLabel_LBL = label("XAxisLabel_LBL", QStringLiteral("x :"));
    XAxis_LBL = label("XAxis_LBL", QString());
    XAxis_LBL->setMinimumWidth(80);
    YAxisLabel_LBL = label("YAxisLabel_LBL", QStringLiteral("y :"));
    YAxis_LBL = label("YAxis_LBL", QString());
    YAxis_LBL->setMinimumWidth(80);
    row->addWidget(coordinates);

    Watting_PB = new QProgressBar(Status_PNL);
    Watting_PB->setObjectName(QStringLiteral("Watting_PB"));
    Watting_PB->setRange(0, 0); // marquee
    Watting_PB->setTextVisible(false);
    Watting_PB->setFixedWidth(180);
    row->addWidget(Watting_PB);
    Trouble_LBL = new QLabel(Status_PNL);
    Trouble_LBL->setObjectName(QStringLiteral("Trouble_LBL"));
    Trouble_LBL->setStyleSheet(QStringLiteral("color: #b00000;"));
    row->addWidget(Trouble_LBL, 1);

    // "1x" at the left of the track bar and "2x" at its right, whatever the window direction.
    auto* zoom = new QWidget(Status_PNL);
    zoom->setLayoutDirection(Qt::LeftToRight);
    auto* z = new QHBoxLayout(zoom);
    z->setContentsMargins(0, 0, 0, 0);
    auto* one = new QLabel(QStringLiteral("1x"), zoom);
    one->setObjectName(QStringLiteral("ZoomMin_LBL"));
    Zoom_TB = new QSlider(Qt::Horizontal, zoom);
    Zoom_TB->setObjectName(QStringLiteral("Zoom_TB"));
    // The zoom slider has only two positions, 1 and 2, and starts at 2.
    Zoom_TB->setRange(1, 2);
    Zoom_TB->setValue(2);
    Zoom_TB->setPageStep(1);
    Zoom_TB->setTickPosition(QSlider::NoTicks);
    Zoom_TB->setFixedWidth(70);
    Zoom_TB->setStyleSheet(QStringLiteral("QSlider::handle:horizontal { width: 15px; }"));
    auto* two = new QLabel(QStringLiteral("2x"), zoom);
    two->setObjectName(QStringLiteral("ZoomMax_LBL"));
    z->addWidget(one);
    z->addWidget(Zoom_TB);
    z->addWidget(two);
    row->addWidget(zoom);
    // The slider is connected after its value is set to 2, so building it does not call
    // Zoom_TBChange; every later change of value does.
    QObject::connect(Zoom_TB, &QSlider::valueChanged, &w, [&w] { w.Zoom_TBChange(); });
}

// The strip is at least 60 pixels wide, and its first width of 170 matches the splitter's initial
// size for that pane.
QWidget* TMainWindowComponents::BuildThumbStrip(TBarcode_FRM& w)
{
    ThumbsContainer_PNL = NamedPanel(&w, "ThumbsContainer_PNL");
    ThumbsContainer_PNL->setMinimumWidth(60);
    ThumbsContainer_PNL->resize(170, ThumbsContainer_PNL->height());
    auto* box = new QVBoxLayout(ThumbsContainer_PNL);
    box->setContentsMargins(0, 0, 0, 0);
    ThumbsContainer_SCRB = new QScrollArea(ThumbsContainer_PNL);
    ThumbsContainer_SCRB->setObjectName(QStringLiteral("ThumbsContainer_SCRB"));
    ThumbsContainer_SCRB->setWidgetResizable(true);
    // The strip is created without a parent; setWidget hands it to the scroll area, which then
    // owns it.
    auto* strip = new QWidget;
    strip->setObjectName(QStringLiteral("Thumbs_PNL"));
    auto* thumbs = new QVBoxLayout(strip);
    thumbs->setContentsMargins(0, 0, 0, 0);
    // The stretch takes the strip's spare height, so widgets placed above it keep their natural
    // size.
    thumbs->addStretch(1);
    ThumbsContainer_SCRB->setWidget(strip);
    box->addWidget(ThumbsContainer_SCRB);
    return ThumbsContainer_PNL;
}

} // namespace vantu::app
