/*
 * Draws label elements (text, pictures and barcodes) onto any QPainter, either at a design zoom,
 * where a stored value becomes trunc(stored × zoom ÷ 2), or at an output resolution, where it
 * becomes stored × dpi ÷ 192 dots. Both paths end in PaintElement, which clips to the element's
 * box, dispatches on the element's kind and returns the barcode engine's error message. Pictures
 * come from the single PictureStore, which caches each file's image and its failure reason until
 * Reload reads the file again. Barcodes share one engine per thread, reconfigured from the element
 * before every use. FitBarcodeBox probes that engine by painting into scratch images while it
 * searches for the smallest box along the bars.
 */
#include "render/LabelRenderer.h"

#include "barcode/vnBarcodeComp.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPaintDevice>
#include <QPainter>

#include <cmath>
#include <optional>

namespace vantu::render {

using document::ElementKind;
using document::LabelElement;

PictureStore& PictureStore::Shared()
{
    // A function-local static created on the first call, so every caller shares one cache.
    static PictureStore store;
    return store;
}

QImage PictureStore::Picture(const QString& path)
{
    if (path.isEmpty())
        return {};
    // Failed reads are cached too, as null images, so an unreadable file is not read again on
    // every paint; only Reload reads it again.
    const auto it = pictures_.constFind(path);
    if (it != pictures_.constEnd())
        return *it;
    // Reload inserts an entry for the path whether or not the read succeeds, so value() then finds
    // either the image or a null one.
    Reload(path);
    return pictures_.value(path);
}

bool PictureStore::Reload(const QString& path, QString* error)
{
    if (path.isEmpty())
        return false;
    QImageReader reader(path);
    // Applies the orientation the file's metadata records, such as EXIF rotation, so the picture
    // is read upright.
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull()) {
        // An existing file is named by its file name with the reader's reason; a missing one is
        // named by its full path.
        const QString why =
            QFileInfo::exists(path)
                ? QStringLiteral("%1: %2").arg(QFileInfo(path).fileName(), reader.errorString())
                : QStringLiteral("%1: file not found").arg(path);
        if (error)
            *error = why;
        pictures_.insert(path, QImage());
        problems_.insert(path, why);
        return false;
    }
    pictures_.insert(path, std::move(image));
    problems_.remove(path);
    return true;
}

QString PictureStore::Problem(const QString& path)
{
    // Calling Picture first makes sure the file has been tried, so problems_ holds a reason
    // whenever the image is null.
    if (path.isEmpty() || !Picture(path).isNull())
        return {};
    return problems_.value(path);
}

QString PictureTrouble(const document::LabelElement& e)
{
    if (e.kind != ElementKind::Picture || e.src.isEmpty())
        return {};
    const QString why = PictureStore::Shared().Problem(e.src);
    if (why.isEmpty())
        return {};
    // The path reads left to right inside the Persian sentence, and the reason (which starts
    // with it) on a line of its own: between left-to-right marks, a leading "/" stays in front.
    const auto leftToRight = [](const QString& text) {
        return QChar(0x200E) + text + QChar(0x200E); // LEFT-TO-RIGHT MARK on both sides
    };
    return QStringLiteral("فایل تصویر خوانده نشد: ") + leftToRight(e.src) + u'\n' +
           leftToRight(why);
}

QString MissingPictureCaption()
{
    return QStringLiteral("فایل در مسیر موجود نیست");
}

int ViewValue(int stored, int zoom)
{
    // Stored 25 gives 37.5 → 37 at zoom 3 and 12.5 → 12 at zoom 1; trunc rounds toward zero, so
    // -25 at zoom 1 gives -12.
    return int(std::trunc(double(stored) * zoom / 2.0));
}

int StoredValue(int shown, int zoom)
{
    // The round trip is not exact: stored 25 shows as 37 at zoom 3, and 37 × 2 ÷ 3 = 24.67 stores
    // back as 24.
    return zoom == 2 ? shown : int(std::trunc(double(shown) * 2.0 / zoom));
}

QRect ViewGeometry(const LabelElement& e, int zoom)
{
    return QRect(ViewValue(e.left, zoom), ViewValue(e.top, zoom), ViewValue(e.width, zoom),
                 ViewValue(e.height, zoom));
}

int ViewPointSize(int storedPoints, int zoom)
{
    // Keeps small fonts visible: stored 1 at zoom 1 truncates to 0 and is raised to 1.
    return std::max(ViewValue(storedPoints, zoom), 1);
}

namespace {

// Points of 1/72 inch at 96 pixels per inch, on whatever device the painter draws.
QFont DeviceFont(const document::LabelFont& font, double points, const QPaintDevice* device)
{
    // Only the family and the style flags are copied from the label font; the size is set below.
    QFont f(font.font.family());
    f.setBold(font.font.bold());
    f.setItalic(font.font.italic());
    f.setUnderline(font.font.underline());
    f.setStrikeOut(font.font.strikeOut());
    f.setStyleStrategy(QFont::PreferAntialias);
    // Qt sizes a point font by the device's logical dpi; scaling by 96 ÷ dpi cancels that. For
    // example, 12 points on a 300 dpi device is set as 3.84 points, which is 16 pixels, the same
    // as 12 points at 96 dpi.
    const int dpi = device && device->logicalDpiY() > 0 ? device->logicalDpiY() : 96;
    f.setPointSizeF(std::max(points, 0.5) * 96.0 / dpi);
    return f;
}

Qt::Alignment TextAlignment(const LabelElement& e)
{
    Qt::Alignment a;
    // hAlignment 1 is right and 2 is centre, and any other value is left; vAlignment 1 is bottom
    // and 2 is centre, and any other value is top.
    switch (e.hAlignment) {
    case 1:
        a = Qt::AlignRight;
        break;
    case 2:
        a = Qt::AlignHCenter;
        break;
    default:
        a = Qt::AlignLeft;
        break;
    }
    switch (e.vAlignment) {
    case 1:
        a |= Qt::AlignBottom;
        break;
    case 2:
        a |= Qt::AlignVCenter;
        break;
    default:
        a |= Qt::AlignTop;
        break;
    }
    // Left and right are meant on the label, not mirrored by a right-to-left window.
    return a | Qt::AlignAbsolute;
}

void PaintText(QPainter& p, const LabelElement& e, const QRect& box, double fontPoints)
{
    if (!e.transparent)
        p.fillRect(box, document::ToQColor(e.backColor));
    const bool border = e.border;
    if (border) {
        p.setPen(document::ToQColor(e.borderColor, Qt::black));
        p.setBrush(Qt::NoBrush);
        // Shrinking by one keeps the one-pixel outline inside the box, since drawRect with a pen
        // covers width + 1 pixels.
        p.drawRect(box.adjusted(0, 0, -1, -1));
    }
    const int inset = border ? 1 : 0;
    const bool quarter = e.angle == 90 || e.angle == 270;
    // At 90 and 270 degrees the text runs along the box's height, so width and height swap; the
    // inset keeps the text off the border, and the clamp to zero covers boxes too small for it.
    const int w = std::max((quarter ? box.height() : box.width()) - 2 * inset, 0);
    const int h = std::max((quarter ? box.width() : box.height()) - 2 * inset, 0);
    const QRect text(0, 0, w, h);
    p.save();
    // Turned counter-clockwise about the box, so that 90 degrees reads bottom to top.
    p.translate(box.left() + inset, box.top() + inset);
    // Each case moves the origin so that the rotated text rectangle lands back in the box. For
    // example, at 90 degrees with text 100 wide and 40 high, the point (x, y) maps to (y, 100 −
    // x).
    switch (e.angle) {
    case 90:
        p.translate(0, text.width());
        p.rotate(-90);
        break;
    case 180:
        p.translate(text.width(), text.height());
        p.rotate(180);
        break;
    case 270:
        p.translate(text.height(), 0);
        p.rotate(90);
        break;
    default:
        break;
    }
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(DeviceFont(e.font, fontPoints, p.device()));
    p.setPen(document::ToQColor(e.font.color, Qt::black));
    p.drawText(text, int(TextAlignment(e)) | Qt::TextWordWrap, e.text);
    p.restore();
}

void PaintPicture(QPainter& p, const LabelElement& e, const QRect& box)
{
    // White goes under the picture and under the caption, so transparent pixels show white.
    p.fillRect(box, Qt::white);
    const QImage picture = PictureStore::Shared().Picture(e.src);
    if (!picture.isNull()) {
        p.save();
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // The image is stretched to the whole box, whatever its aspect ratio.
        p.drawImage(box, picture);
        p.restore();
        return;
    }
    p.save();
    QFont f(QStringLiteral("Vantu"));
    f.setBold(true);
    // 9 points at 96 dpi is 12 pixels; the same 96 ÷ dpi scaling as in DeviceFont keeps it at 12
    // device pixels.
    const int dpi = p.device() && p.device()->logicalDpiY() > 0 ? p.device()->logicalDpiY() : 96;
    // The designer's window font: 12 pixels at 96 pixels per inch.
    f.setPointSizeF(9.0 * 96.0 / dpi);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, MissingPictureCaption());
    p.restore();
}

barcode::TvnBarcodeComponent& SharedEngine()
{
    // One engine per thread keeps its settings between calls, so every use must call
    // ConfigureEngine first. ErrorInfo then describes the last paint on this thread.
    thread_local barcode::TvnBarcodeComponent engine;
    return engine;
}

} // namespace

void ConfigureEngine(barcode::TvnBarcodeComponent& engine, const LabelElement& e)
{
    using namespace barcode;
    // Resetting the options here drops the extra option PaintElement adds for WholeDots, so it
    // does not carry over to the next element.
    engine.SetOptions(kDesignerOptions);
    engine.ErrorInfo().SetMode(emPaintRedCross);
    engine.CaptionUpper().SetVisible(false);
    engine.CaptionBottom().SetVisible(false);
    QFont caption(e.font.font.family());
    caption.setPointSize(std::max(e.font.pointSize(), 1));
    caption.setBold(e.font.font.bold());
    caption.setItalic(e.font.font.italic());
    caption.setUnderline(e.font.font.underline());
    caption.setStrikeOut(e.font.font.strikeOut());
    caption.setStyleStrategy(QFont::PreferAntialias);
    engine.CaptionHuman().SetFont(caption);
    engine.CaptionHuman().SetFontColor(document::ToQColor(e.font.color, Qt::black));
    engine.CaptionHuman().SetVisible(e.showText);
    engine.SetLinesColor(document::ToQColor(e.linesColor, Qt::black));
    // Only an index inside the engine's range is converted to the enumeration.
    if (e.symbology >= 0 && e.symbology < kSymbologyCount)
        engine.SetBarcodeSymbology(static_cast<TvnBarcodeSymbology>(e.symbology));
    // GS1 is set only where the chosen symbology takes that option.
    engine.Params().GS1 = e.gs1 && TakesGS1Option(engine.BarcodeSymbology());
    engine.SetBarCode(e.value);
    engine.SetAngle(e.angle);
}

int BarcodeMinWidth(const LabelElement& e)
{
    barcode::TvnBarcodeComponent& engine = SharedEngine();
    ConfigureEngine(engine, e);
    // A throwing MinWidth yields 0; FitBarcodeBox then starts its search at no less than the
    // current size plus 2.
    try {
        return engine.MinWidth();
    } catch (const std::exception&) {
        return 0;
    }
}

QString PaintElement(QPainter& painter, const LabelElement& e, const QRect& box, double fontPoints,
                     ModuleLayout modules)
{
    QString failure;
    painter.save();
    // IntersectClip keeps any clip the caller set, so the element draws neither outside its box
    // nor outside that clip.
    painter.setClipRect(box, Qt::IntersectClip);
    switch (e.kind) {
    case ElementKind::Barcode: {
        barcode::TvnBarcodeComponent& engine = SharedEngine();
        // The caption's size follows the zoom or dpi through a copy, rounded to whole points of at
        // least 1, because the engine's caption font takes integer points.
        LabelElement shown = e;
        shown.font.font.setPointSize(std::max(int(std::lround(fontPoints)), 1));
        ConfigureEngine(engine, shown);
        if (modules == ModuleLayout::WholeDots)
            engine.SetOptions(barcode::kDesignerOptions.with(barcode::boSecurity));
        engine.PaintBarCode(painter, box);
        // Read immediately, before another element reconfigures the shared engine.
        failure = engine.ErrorInfo().Message();
        break;
    }
    case ElementKind::Text:
        PaintText(painter, e, box, fontPoints);
        break;
    case ElementKind::Picture:
        PaintPicture(painter, e, box);
        break;
    case ElementKind::None:
        break;
    }
    painter.restore();
    return failure;
}

QString PaintElementAtZoom(QPainter& painter, const LabelElement& e, int zoom)
{
    const QRect g = ViewGeometry(e, zoom);
    // The box starts at (0, 0) because callers translate the painter to the element's corner.
    return PaintElement(painter, e, QRect(0, 0, g.width(), g.height()),
                        ViewPointSize(e.font.pointSize(), zoom));
}

std::optional<BarcodeTrouble> BarcodeTroubleAt(const LabelElement& e, int zoom)
{
    if (e.kind != ElementKind::Barcode)
        return std::nullopt;
    const QRect g = ViewGeometry(e, zoom);
    // At least 1×1, so the painter has a non-empty image to draw on; the pixels are thrown away
    // and only the error is kept.
    QImage scratch(g.size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&scratch);
    const QString failure = PaintElementAtZoom(painter, e, zoom);
    if (failure.isEmpty())
        return std::nullopt;
    // The error code still belongs to this paint, since nothing has reconfigured the shared engine
    // since.
    return BarcodeTrouble{failure, SharedEngine().ErrorInfo().Code() == barcode::erSmallPaintBox};
}

namespace {

bool BarsAlongWidth(const LabelElement& e)
{
    return e.angle != 90 && e.angle != 270;
}

int AlongBars(const LabelElement& e)
{
    return BarsAlongWidth(e) ? e.width : e.height;
}

LabelElement WithAlongBars(LabelElement e, int stored)
{
    (BarsAlongWidth(e) ? e.width : e.height) = stored;
    return e;
}

bool FitsEverywhere(const LabelElement& e)
{
    // The box must fit at both zooms, because ViewValue truncates differently at each.
    for (const int zoom : {1, 2}) {
        if (BarcodeTroubleAt(e, zoom))
            return false;
    }
    return true;
}

} // namespace

LabelElement FitBarcodeBox(const LabelElement& e)
{
    const auto trouble = BarcodeTroubleAt(e, 1);
    if (!trouble || !trouble->tooSmall)
        return e;
    // One pixel per module at zoom 1 is two stored pixels; the search then closes in from
    // the first size that fits, so the box grows no more than it must.
    int low = AlongBars(e);
    // MinWidth counts zoom-1 pixels, so it is doubled to stored units. For example, a current size
    // of 100 with MinWidth 120 gives high = max(102, 244) = 244.
    int high = std::max(low + 2, 2 * (BarcodeMinWidth(e) + 2));
    // At most eight doublings: the check at tries 8 gives up and returns e unchanged. low follows
    // the last size that failed.
    for (int tries = 0; !FitsEverywhere(WithAlongBars(e, high)); ++tries) {
        if (tries == 8)
            return e;
        low = high;
        high *= 2;
    }
    // The invariant is that low does not fit and high does; the loop ends with them adjacent, and
    // high is returned.
    while (high - low > 1) {
        const int mid = low + (high - low) / 2;
        (FitsEverywhere(WithAlongBars(e, mid)) ? high : low) = mid;
    }
    return WithAlongBars(e, high);
}

QString BarcodeTroubleText(const LabelElement& e, const BarcodeTrouble& trouble, int zoom)
{
    // A Persian sentence first: the engine's own message is for whoever reports the trouble.
    if (!trouble.tooSmall)
        return kBarcodeNotDrawnText.toString() + u'\n' + trouble.message;
    const LabelElement fitted = FitBarcodeBox(e);
    // An unchanged element means no size along the bars was found.
    if (fitted == e)
        return kBarcodeBoxTooSmallText.toString() + u'\n' + trouble.message;
    const QString side = BarsAlongWidth(e) ? QStringLiteral("عرض") : QStringLiteral("ارتفاع");
    // The needed size is given at the zoom being viewed, from the fitted box.
    return QStringLiteral("کادر بارکد کوچک است: %1 آن در این بزرگنمایی باید دست کم %2 نقطه باشد.")
               .arg(side)
               .arg(ViewValue(AlongBars(fitted), zoom)) +
           u'\n' + trouble.message;
}

double DotsOf(int stored, double dpi)
{
    // Stored 192 is 96 pixels at zoom 1, which is one inch, so at 300 dpi it lands 300 dots from
    // the corner.
    return double(stored) * dpi / 192.0;
}

QRect ElementBoxAt(const LabelElement& e, double dpi)
{
    // Width and height are rounded on their own, not as differences of rounded edges.
    const auto dots = [dpi](int stored) { return int(std::lround(DotsOf(stored, dpi))); };
    return QRect(dots(e.left), dots(e.top), dots(e.width), dots(e.height));
}

double FontPointsAt(int storedPoints, double dpi)
{
    // At zoom z the designer draws trunc(stored × z ÷ 2) points on a 96 dpi grid; the output
    // is the same drawing at dpi ÷ 96 of zoom 1, without the truncation.
    return std::max(DotsOf(storedPoints, dpi), 1.0);
}

QString PaintElementAt(QPainter& painter, const LabelElement& e, double dpi)
{
    const QRect g = ElementBoxAt(e, dpi);
    return PaintElement(painter, e, QRect(0, 0, g.width(), g.height()),
                        FontPointsAt(e.font.pointSize(), dpi), ModuleLayout::WholeDots);
}

void PaintSetAt(QPainter& painter, const document::LabelSet& set, double dpi)
{
    // Vector order is stacking order; each element is drawn with the painter moved to its rounded
    // corner.
    for (const LabelElement& e : set.elements) {
        const QRect g = ElementBoxAt(e, dpi);
        painter.save();
        painter.translate(g.topLeft());
        PaintElementAt(painter, e, dpi);
        painter.restore();
    }
}

void PaintSet(QPainter& painter, const document::LabelSet& set, const QSize& surface, int zoom)
{
    // Filled here as well as in RenderSet, because PaintSet may be given any painter.
    painter.fillRect(QRect(QPoint(0, 0), surface), Qt::white);
    for (const LabelElement& e : set.elements) {
        const QRect g = ViewGeometry(e, zoom);
        painter.save();
        painter.translate(g.topLeft());
        PaintElementAtZoom(painter, e, zoom);
        painter.restore();
    }
}

QImage RenderSet(const document::LabelSet& set, const QSize& surface, int zoom)
{
    // At least 1×1, so the painter has a non-empty image to draw on.
    QImage image(surface.expandedTo(QSize(1, 1)), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintSet(painter, set, surface, zoom);
    return image;
}

} // namespace vantu::render
