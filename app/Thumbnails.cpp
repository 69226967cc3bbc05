/*
 * Builds the thumbnail strip: each set gets one clickable picture frame stacked in a vertical
 * layout above a trailing stretch. Entries are kept twice, in order in a list and by set name in a
 * hash, and Add, Remove and Clear keep both in step. Pictures are shrunk to their shown size on
 * arrival, or drawn by a stored function the first time they are painted or read.
 */
#include "app/Thumbnails.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace vantu::app {

namespace {

constexpr int kPictureMargin = 5;

} // namespace

TThumbnailPicture::TThumbnailPicture(const QString& setName, QWidget* parent) : QFrame(parent)
{
    setObjectName(setName);
    setCursor(Qt::PointingHandCursor);
}

void TThumbnailPicture::SetPicture(const QImage& capture)
{
    picture_ = capture;
    draw_ = nullptr;
    update();
}

void TThumbnailPicture::SetPictureSource(std::function<QImage()> draw)
{
    picture_ = QImage();
    draw_ = std::move(draw);
    update();
}

const QImage& TThumbnailPicture::Picture() const
{
    // A pending source runs once: its image replaces picture_ and the source is dropped, so later
    // calls return the stored image.
    if (draw_) {
        picture_ = draw_();
        draw_ = nullptr;
    }
    return picture_;
}

void TThumbnailPicture::paintEvent(QPaintEvent*)
{
    // Picture() may run the deferred source here, which is what delays the drawing until the entry
    // is painted.
    if (Picture().isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect area =
        rect().adjusted(kPictureMargin, kPictureMargin, -kPictureMargin, -kPictureMargin);
    // Example: a 400×200 picture in a 90×90 area is shown at 90×45 and placed 22 pixels down,
    // (90−45)/2 truncated.
    const QSize shown = picture_.size().scaled(area.size(), Qt::KeepAspectRatio);
    const QRect target(area.topLeft() + QPoint((area.width() - shown.width()) / 2,
                                               (area.height() - shown.height()) / 2),
                       shown);
    p.drawImage(target, picture_);
}

void TThumbnailPicture::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit Clicked(this);
}

TThumbnailStrip::TThumbnailStrip(QWidget* container, QWidget* content)
    : QObject(container), container_(container), content_(content)
{
    layout_ = qobject_cast<QVBoxLayout*>(content->layout());
    // When content already has a vertical box layout it is reused as it stands and Add inserts
    // before its last item; otherwise a new layout holding only the stretch is made.
    if (!layout_) {
        layout_ = new QVBoxLayout(content);
        layout_->addStretch(1);
    }
    // Entries hang from the top, 5 pixels apart and 5 pixels in from the sides.
    layout_->setContentsMargins(kPictureMargin, kPictureMargin, kPictureMargin, 0);
    layout_->setSpacing(kPictureMargin);
    container_->installEventFilter(this);
}

int TThumbnailStrip::EntryHeight(int boxWidth, int boxHeight, int stripWidth)
{
    if (boxWidth <= 0)
        return 0;
    // The product is taken in 64 bits so it cannot overflow before the division; a 300×200 box in
    // a 150-wide strip gives 200×150/300 = 100.
    return int(static_cast<long long>(boxHeight) * stripWidth / boxWidth);
}

QImage TThumbnailStrip::Shrunk(const QImage& capture, const QSize& shown) const
{
    if (capture.isNull() || shown.width() <= 0 || shown.height() <= 0)
        return capture;
    const QSize fit = capture.size().scaled(shown, Qt::KeepAspectRatio);
    // Only shrinking: a capture whose fitted width is not smaller is kept as it is, never
    // enlarged.
    if (fit.width() >= capture.width())
        return capture;
    return capture.scaled(fit, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void TThumbnailStrip::Add(const QString& setName, const QImage& capture, int height)
{
    Entry e;
    e.picture = new TThumbnailPicture(setName, content_);
    e.panel = e.picture;
    e.panel->setFrameShape(QFrame::NoFrame);
    e.panel->setAutoFillBackground(true);
    e.panel->setFixedHeight(std::max(height, 0));
    // Four margins come off: the layout's two sides and the picture's own two inside the panel; a
    // 150-pixel container leaves 130 pixels, and the height loses 10.
    const int pictureWidth = container_->width() - 4 * kPictureMargin;
    e.picture->SetPicture(Shrunk(capture, QSize(pictureWidth, height - 2 * kPictureMargin)));
    connect(e.picture, &TThumbnailPicture::Clicked, this, &TThumbnailStrip::PictureClicked);
    // The stretch stays last, so the entries keep to the top of the strip.
    layout_->insertWidget(layout_->count() - 1, e.panel);
    entries_.append(e);
    byName_.insert(setName, e);
}

void TThumbnailStrip::AddDrawnLater(const QString& setName, std::function<QImage()> draw,
                                    int height)
{
    Add(setName, QImage(), height);
    TThumbnailPicture* picture = byName_.value(setName).picture;
    // The size is measured when the source runs, not now, so a strip resized in the meantime gets
    // pictures at its current size.
    picture->SetPictureSource([this, picture, draw = std::move(draw)] {
        const QSize shown(container_->width() - 4 * kPictureMargin,
                          picture->height() - 2 * kPictureMargin);
        return Shrunk(draw(), shown);
    });
}

void TThumbnailStrip::SetPicture(const QString& setName, const QImage& capture)
{
    // The shown size comes from the panel's current height and the container's current width; an
    // unknown name changes nothing.
    const auto it = byName_.constFind(setName);
    if (it == byName_.constEnd())
        return;
    const QSize shown(container_->width() - 4 * kPictureMargin,
                      it->panel->height() - 2 * kPictureMargin);
    it->picture->SetPicture(Shrunk(capture, shown));
}

void TThumbnailStrip::Remove(const QString& setName)
{
    const int i = IndexOf(setName);
    if (i < 0)
        return;
    // The hash entry goes first; deleting the panel also destroys the picture, since they are the
    // same widget.
    byName_.remove(setName);
    delete entries_.takeAt(i).panel;
}

void TThumbnailStrip::Clear()
{
    byName_.clear();
    while (!entries_.isEmpty())
        delete entries_.takeFirst().panel;
}

void TThumbnailStrip::Paint(QFrame* panel, const QColor& color)
{
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, color);
    panel->setPalette(palette);
}

void TThumbnailStrip::Highlight(const QString& setName)
{
    // Only the red panel differs from the strip: putting it back is putting them all back.
    const QColor strip = container_->palette().color(QPalette::Window);
    // highlighted_ is a QPointer, so a panel destroyed since the last call reads as null and is
    // skipped.
    if (highlighted_)
        Paint(highlighted_, strip);
    highlighted_ = PanelOf(setName);
    if (highlighted_)
        Paint(highlighted_, ActiveColor());
}

void TThumbnailStrip::SetEntryHeights(int height)
{
    for (const Entry& e : entries_)
        e.panel->setFixedHeight(std::max(height, 0));
}

void TThumbnailStrip::SetBulkAdding(bool on)
{
    content_->setVisible(!on);
    // Turning bulk adding on only hides the content; turning it off while the window is hidden
    // needs no repaint.
    if (on || !content_->window()->isVisible())
        return;
    // Every entry shown has asked to be repainted on its own, and the painter would compare
    // each such entry with all the others: a strip of 100,000 sets would take minutes. The
    // requests are dropped and the windows repainted once instead.
    QCoreApplication::removePostedEvents(nullptr, QEvent::UpdateLater);
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            window->update();
}

QString TThumbnailStrip::NameAt(int index) const
{
    return index >= 0 && index < entries_.size() ? entries_[index].picture->objectName()
                                                 : QString();
}

TThumbnailPicture* TThumbnailStrip::PictureOf(const QString& setName) const
{
    return byName_.value(setName).picture;
}

QFrame* TThumbnailStrip::PanelOf(const QString& setName) const
{
    return byName_.value(setName).panel;
}

int TThumbnailStrip::IndexOf(const QString& setName) const
{
    const QFrame* panel = PanelOf(setName);
    for (int i = 0; panel && i < entries_.size(); ++i) {
        if (entries_[i].panel == panel)
            return i;
    }
    return -1;
}

bool TThumbnailStrip::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == container_ && event->type() == QEvent::Resize && OnResize) {
        const auto* resize = static_cast<QResizeEvent*>(event);
        // Height-only changes are ignored, since entry widths follow the container's width alone.
        if (resize->size().width() != resize->oldSize().width())
            OnResize();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace vantu::app
