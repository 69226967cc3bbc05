/*
 * A widget that fills itself white and draws its picture stretched over its whole area. A
 * rich-text caption label, hidden at first, lies over the picture, and resizeEvent keeps it the
 * element's full size. LoadPicture replaces the picture and repaints only when the file reads into
 * an image.
 */
#include "designer/PictureElement.h"

#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPainter>

namespace vantu::designer {

TPictureElement::TPictureElement(QWidget* parent) : QWidget(parent)
{
    caption_ = new QLabel(this);
    caption_->setObjectName(QStringLiteral("Caption"));
    caption_->setTextFormat(Qt::RichText);
    caption_->setText(MissingFileCaption());
    caption_->setWordWrap(true);
    caption_->setAlignment(Qt::AlignCenter);
    // Clicks belong to the element, not to its caption.
    caption_->setAttribute(Qt::WA_TransparentForMouseEvents);
    caption_->hide();
}

QString TPictureElement::MissingFileCaption()
{
    return QStringLiteral("<p align=\"center\">فایل در مسیر موجود نیست</p>");
}

// The file's orientation metadata is applied on reading. A missing file is reported with its full
// path, an unreadable one with its file name and the reader's message.
bool TPictureElement::LoadPicture(const QString& path, QString* error)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull()) {
        if (error) {
            *error = QFileInfo::exists(path)
                         ? QStringLiteral("%1: %2").arg(QFileInfo(path).fileName(), reader.errorString())
                         : QStringLiteral("%1: file not found").arg(path);
        }
        return false;
    }
    picture_ = std::move(image);
    update();
    return true;
}

void TPictureElement::ClearPicture()
{
    picture_ = QImage();
    update();
}

void TPictureElement::SetCaptionVisible(bool v) { caption_->setVisible(v); }

bool TPictureElement::CaptionVisible() const { return !caption_->isHidden(); }

void TPictureElement::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (!picture_.isNull()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // Drawn into rect(), so the picture's aspect ratio is not kept.
        p.drawImage(rect(), picture_);
    }
}

void TPictureElement::resizeEvent(QResizeEvent*) { caption_->setGeometry(rect()); }

} // namespace vantu::designer
