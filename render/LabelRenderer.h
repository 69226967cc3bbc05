#pragma once
// The one drawing code of a label: the design surface's elements, the thumbnails, the print
// job and the command line all draw a set of the model through here, onto any painter.
//
// Stored values are zoom-2 pixels of 1/96 inch at zoom 1. On the design surface at a zoom
// every position, size and font size is trunc(stored × zoom ÷ 2), as the designer has always
// shown them; font sizes are points of 1/72 inch drawn at 96 pixels per inch on every device.
#include "document/LabelModel.h"

#include <QHash>
#include <QImage>
#include <QRect>
#include <QString>

class QPainter;

namespace vantu::barcode {
class TvnBarcodeComponent;
}

namespace vantu::render {

// Picture files as elements show them, read once and shared by every view.
class PictureStore {
public:
    static PictureStore& Shared();
    // The picture of a file; a null image when it cannot be read.
    QImage Picture(const QString& path);
    // Reads the file now (it may have changed or gone); false with the reason when it cannot be
    // read as a picture.
    bool Reload(const QString& path, QString* error = nullptr);
    void Clear() { pictures_.clear(); }

private:
    QHash<QString, QImage> pictures_;
};

// The caption a picture element shows in place of a picture that cannot be read.
QString MissingPictureCaption();

// trunc(stored × zoom ÷ 2).
int ViewValue(int stored, int zoom);
// The stored value of a value shown at a zoom: value × 2 ÷ zoom.
int StoredValue(int shown, int zoom);
QRect ViewGeometry(const document::LabelElement& element, int zoom);
int ViewPointSize(int storedPoints, int zoom);

// The engine set up as the designer's barcode elements are: options, red cross on error,
// caption, colours, symbology, value and angle of the element.
void ConfigureEngine(barcode::TvnBarcodeComponent& engine, const document::LabelElement& e);
// One pixel per module: the narrowest box the element's symbol fits in.
int BarcodeMinWidth(const document::LabelElement& e);

// Draws one element into `box` (device pixels), its font at `fontPoints` points.
void PaintElement(QPainter& painter, const document::LabelElement& element, const QRect& box,
                  double fontPoints);
// Draws one element as the design surface shows it at a zoom, with the painter's origin at
// the element's top-left corner.
void PaintElementAtZoom(QPainter& painter, const document::LabelElement& element, int zoom);

// A set as the design surface shows it at a zoom: white, then every element in stacking
// order, the painter's origin at the surface's top-left corner.
void PaintSet(QPainter& painter, const document::LabelSet& set, const QSize& surface, int zoom);
// The same as a 32-bit picture of the surface's size.
QImage RenderSet(const document::LabelSet& set, const QSize& surface, int zoom);

} // namespace vantu::render
