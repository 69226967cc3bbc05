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

#include <optional>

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
    // Why the file's picture cannot be shown; empty when it can.
    QString Problem(const QString& path);
    void Clear()
    {
        pictures_.clear();
        problems_.clear();
    }

private:
    QHash<QString, QImage> pictures_;
    QHash<QString, QString> problems_;
};

// The caption a picture element shows in place of a picture that cannot be read.
QString MissingPictureCaption();
// For a picture element whose file cannot be read: a Persian sentence with the path, then the
// reason on a line of its own. Empty when the picture shows (or no file was chosen).
QString PictureTrouble(const document::LabelElement& e);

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

// How a barcode's modules fill its box.
enum class ModuleLayout {
    // The engine's drawing, filling the box: what the design surface shows.
    FillBox,
    // The largest whole number of device pixels per module that fits, the same for every module;
    // the rest of the box stays blank. Printed output: on a printer's dots, a module one dot
    // wider than its neighbour changes the bar widths a scanner measures.
    WholeDots,
};

// Draws one element into `box` (device pixels), its font at `fontPoints` points. Returns why a
// barcode drew the red cross instead of its symbol (the engine's message), empty otherwise.
QString PaintElement(QPainter& painter, const document::LabelElement& element, const QRect& box,
                     double fontPoints, ModuleLayout modules = ModuleLayout::FillBox);
// Draws one element as the design surface shows it at a zoom, with the painter's origin at
// the element's top-left corner; returns what PaintElement does.
QString PaintElementAtZoom(QPainter& painter, const document::LabelElement& element, int zoom);

// Why a barcode element shows the red cross at a zoom.
struct BarcodeTrouble {
    QString message;       // the engine's
    bool tooSmall = false; // the box is too small for the symbol, not the value wrong
};
std::optional<BarcodeTrouble> BarcodeTroubleAt(const document::LabelElement& e, int zoom);
// The element with its box along the bars (its width at 0 and 180 degrees, its height at 90
// and 270) made just large enough for the symbol at zoom 1, and so at every zoom; unchanged
// when it fits already or when no size along the bars makes it fit.
document::LabelElement FitBarcodeBox(const document::LabelElement& e);
// The Persian sentence a red cross's reason starts with when the value does not draw, and when
// the box is too small and no box along the bars would hold it.
inline constexpr QStringView kBarcodeNotDrawnText = u"این مقدار با این نوع بارکد رسم نمی شود.";
inline constexpr QStringView kBarcodeBoxTooSmallText = u"کادر برای رسم این بارکد کوچک است.";
// What the element's tooltip and the status line say of a trouble at a zoom: a Persian sentence
// (for a box too small, the size the box needs at that zoom), then the engine's message.
QString BarcodeTroubleText(const document::LabelElement& e, const BarcodeTrouble& trouble,
                           int zoom);

// Output at a resolution. A document pixel is 1/96 inch and stored values are zoom-2 pixels, so
// a stored value s lies s × dpi ÷ 192 dots from the label's corner.
double DotsOf(int stored, double dpi);
// The element's box in whole dots at `dpi`, each edge rounded to the nearest dot.
QRect ElementBoxAt(const document::LabelElement& e, double dpi);
// The font size PaintElement takes for a stored (zoom-2) point size at `dpi`.
double FontPointsAt(int storedPoints, double dpi);
// Draws one element as it prints at `dpi` (the painter's units are dots), the painter's origin
// at the element's top-left corner, a barcode's modules in whole dots; returns what
// PaintElement does.
QString PaintElementAt(QPainter& painter, const document::LabelElement& element, double dpi);
// Every element of a set in stacking order as it prints at `dpi`, the painter's origin at the
// label's top-left corner. Nothing is drawn for the label's own background (the paper is).
void PaintSetAt(QPainter& painter, const document::LabelSet& set, double dpi);

// A set as the design surface shows it at a zoom: white, then every element in stacking
// order, the painter's origin at the surface's top-left corner.
void PaintSet(QPainter& painter, const document::LabelSet& set, const QSize& surface, int zoom);
// The same as a 32-bit picture of the surface's size.
QImage RenderSet(const document::LabelSet& set, const QSize& surface, int zoom);

} // namespace vantu::render
