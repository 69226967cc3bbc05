/*
 * Implements the Qt widget shell over the barcode engine. The widget owns the engine, wires its
 * update callback to a repaint and its auto-size callback to widening the widget, and paints by
 * handing a QPainter and a rectangle to the engine. Image, SVG and clipboard exports reuse the
 * same engine paint on an off-screen device of the widget's size.
 */
#include "vnBarcode.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QSvgGenerator>

namespace vantu::barcode {

TvnCustomBarcode::TvnCustomBarcode(QWidget* parent)
    : QWidget(parent), engine_(std::make_unique<TvnBarcodeComponent>())
{
    setFont(QFont(QStringLiteral("Arial"), 16)); // never used for drawing
    engine_->OnUpdate = [this] { Refresh(); };
    engine_->OnAutoSize = [this](int minWidth) {
        if (width() < minWidth)
            resize(minWidth, height());
    };
    // Default size, widened to the engine's minimum width when that is larger.
    resize(160, 80);
    const int minWidth = engine_->MinWidth();
    if (width() < minWidth)
        resize(minWidth, height());
}

TvnCustomBarcode::~TvnCustomBarcode()
{
    // Both callbacks capture this; clearing them keeps the engine from calling into the widget
    // once its destructor has begun.
    engine_->OnUpdate = nullptr;
    engine_->OnAutoSize = nullptr;
}

QString TvnCustomBarcode::About() const
{
    return QStringLiteral("Vantu barcode engine");
}

void TvnCustomBarcode::SetBarcodeSymbologyOrdinal(int v)
{
    // Out-of-range ordinals are ignored, so the cast below only ever names a real symbology.
    if (v < 0 || v >= kSymbologyCount)
        return;
    engine_->SetBarcodeSymbology(static_cast<TvnBarcodeSymbology>(v));
}

void TvnCustomBarcode::Assign(const TvnCustomBarcode& other)
{
    engine_->Assign(*other.engine_);
    setFont(other.font());
    Refresh();
}

void TvnCustomBarcode::AssignOnlyBarcode(const TvnCustomBarcode& other)
{
    // Everything but the error mode: the receiving control keeps how it shows failures.
    const TvnBarcodeErrorMode mode = engine_->ErrorInfo().Mode();
    engine_->Assign(*other.engine_);
    engine_->ErrorInfo().SetMode(mode);
    Refresh();
}

void TvnCustomBarcode::Refresh()
{
    update();
}

void TvnCustomBarcode::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    engine_->PaintBarCode(painter, rect());
}

QImage TvnCustomBarcode::ToImage()
{
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    engine_->PaintBarCode(painter, QRect(QPoint(0, 0), size()));
    return image;
}

QByteArray TvnCustomBarcode::ToSvg()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size());
    svg.setViewBox(QRect(QPoint(0, 0), size()));
    svg.setResolution(logicalDpiX());
    svg.setTitle(engine_->BarcodeTypeName());
    {
        QPainter painter(&svg);
        engine_->PaintBarCode(painter, QRect(QPoint(0, 0), size()));
    }
    return bytes;
}

void TvnCustomBarcode::CopyToClipboard()
{
    QGuiApplication::clipboard()->setImage(ToImage());
}

void TvnCustomBarcode::CopyToClipboardWMF()
{
    auto* mime = new QMimeData;
    mime->setData(QStringLiteral("image/svg+xml"), ToSvg());
    // The clipboard takes ownership of mime.
    mime->setImageData(ToImage());
    QGuiApplication::clipboard()->setMimeData(mime);
}

} // namespace vantu::barcode
