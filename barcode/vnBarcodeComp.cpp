/*
 * Turns a barcode value and its settings into a picture drawn with QPainter, and keeps the
 * settings objects (captions, quiet zone, horizontal lines, error graphic) that report every real
 * change to the owning component through NotifyChanged and its OnUpdate hook. Painting runs
 * PaintBarCode, then PaintGuarded, then BuildBars, which fills bars_ with a module pattern for
 * linear symbologies or pixels_ with a module matrix for the 2D ones. Caption lines and the quiet
 * zone are then cut from a logical, unrotated rectangle, and PaintMatrix or PaintLinear draws the
 * rest. Every drawn rectangle and text anchor is rotated about the centre of the paint rectangle
 * by angle_, and solid fills go straight into 32-bit image memory when DirectFill allows it.
 * Errors reported by Raise are caught as vnBarcodeException in PaintBarCode and EncodingFailure;
 * in PaintBarCode they are passed to TvnBarcodeError, which draws or rethrows according to its
 * mode.
 */
#include "vnBarcodeComp.h"

#include "barcode/aztec/vnAztec.h"
#include "barcode/datamatrix/vnDataMatrix.h"
#include "barcode/pdf417/vnPDF417.h"
#include "barcode/qrcode/vnQRCode.h"

#include <QFontMetrics>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace vantu::barcode {

namespace {

// Rectangles of the pipeline use exclusive right and bottom edges, so widths are plain
// differences and a rectangle of width w covers exactly w pixel columns.
struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    QRect toQRect() const { return QRect(left, top, right - left, bottom - top); }
    // QRect::right() is inclusive, so the edges are rebuilt from width and height: QRect(0, 0, 10,
    // 5) becomes left 0, right 10, bottom 5, and toQRect turns it back into the same QRect.
    static Box from(const QRect& r)
    {
        return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
    }
};

// The rotation centre shared by all rotated drawing; integer division truncates, so a box from 0
// to 11 has its centre at 5.
QPoint CentreOf(const Box& r)
{
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Restores brush, font, pen and the rest of the painter state however drawing ends.
class PainterStateGuard {
public:
    // save here and restore in the destructor pair up even when painting leaves by an exception;
    // copying is deleted so that each save gets exactly one restore.
    explicit PainterStateGuard(QPainter& p) : p_(p) { p_.save(); }
    ~PainterStateGuard() { p_.restore(); }
    PainterStateGuard(const PainterStateGuard&) = delete;
    PainterStateGuard& operator=(const PainterStateGuard&) = delete;

private:
    QPainter& p_;
};

// The font the text size is measured in before the caption font is chosen. It is fixed
// so that the drawn text height depends on the room only, never on the caption's size.
QFont MeasuringFont()
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSize(8);
    return f;
}

// Bars are thousands of narrow spans; the raster engine spends most of a symbol's paint
// on per-span overhead. When the painter draws straight into a 32-bit image with nothing
// but a whole-pixel shift in between (no clip, no opacity, opaque colour), the spans are
// written directly; an engine that takes rectangles itself gets them as they are. Anything
// else goes through QPainter.
class DirectFill {
public:
    // Two ways in. An engine that is a TvnRectSink needs only full opacity, an opaque colour and a
    // whole-pixel translation; clipping and composition mode are not checked on that path. A plain
    // image needs the raster engine, no clip, full opacity, an opaque colour, SourceOver or Source
    // (with an opaque colour both just store the colour) and a 32-bit format. A device transform
    // with dx 10.5 fails the floor test and returns nullopt, so such painting goes through
    // QPainter.
    static std::optional<DirectFill> For(QPainter& painter, const QColor& color)
    {
        if (auto* sink = dynamic_cast<TvnRectSink*>(painter.paintEngine())) {
            const QTransform t = painter.deviceTransform();
            if (painter.opacity() != 1.0 || color.alpha() != 255 ||
                t.type() > QTransform::TxTranslate || t.dx() != std::floor(t.dx()) ||
                t.dy() != std::floor(t.dy()))
                return std::nullopt;
            return DirectFill(*sink, static_cast<int>(t.dx()), static_cast<int>(t.dy()),
                              color.rgba());
        }
        QPaintDevice* device = painter.device();
        if (!device || device->devType() != QInternal::Image || !painter.paintEngine() ||
            painter.paintEngine()->type() != QPaintEngine::Raster || painter.hasClipping() ||
            painter.opacity() != 1.0 || color.alpha() != 255)
            return std::nullopt;
        const QPainter::CompositionMode mode = painter.compositionMode();
        if (mode != QPainter::CompositionMode_SourceOver &&
            mode != QPainter::CompositionMode_Source)
            return std::nullopt;
        const QTransform t = painter.deviceTransform();
        if (t.type() > QTransform::TxTranslate || t.dx() != std::floor(t.dx()) ||
            t.dy() != std::floor(t.dy()))
            return std::nullopt;
        auto* image = static_cast<QImage*>(device);
        const QImage::Format f = image->format();
        if (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32 &&
            f != QImage::Format_ARGB32_Premultiplied)
            return std::nullopt;
        // The colour is opaque, so its straight and premultiplied ARGB values are the same and one
        // pixel value serves all three accepted formats.
        return DirectFill(*image, static_cast<int>(t.dx()), static_cast<int>(t.dy()), color.rgba());
    }

    // The rectangle is in logical coordinates and is shifted by the whole-pixel translation taken
    // when the fill was made. The sink gets the shifted rectangle unclipped, while the image path
    // clips it to the image: a rectangle starting at x -3 and 10 wide fills only columns 0 to 6.
    void Fill(const QRect& logical)
    {
        if (sink_) {
            if (!logical.isEmpty())
                sink_->FillDeviceRect(logical.translated(dx_, dy_), pixel_);
            return;
        }
        const QRect r = logical.translated(dx_, dy_).intersected(bounds_);
        if (r.isEmpty())
            return;
        // The row offset is computed in qsizetype so that top times stride cannot overflow int on
        // large images; rows advance by bytesPerLine, which can be wider than width times four.
        uchar* row = bits_ + static_cast<qsizetype>(r.top()) * stride_;
        for (int y = 0; y < r.height(); ++y, row += stride_) {
            auto* line = reinterpret_cast<QRgb*>(row) + r.left();
            std::fill(line, line + r.width(), pixel_);
        }
    }

private:
    DirectFill(QImage& image, int dx, int dy, QRgb pixel)
        : bits_(image.bits()), stride_(image.bytesPerLine()), bounds_(image.rect()), dx_(dx),
          dy_(dy), pixel_(pixel)
    {
    }
    DirectFill(TvnRectSink& sink, int dx, int dy, QRgb pixel)
        : sink_(&sink), dx_(dx), dy_(dy), pixel_(pixel)
    {
    }
    // When sink_ is null the fill writes into bits_ and the image fields are used instead.
    TvnRectSink* sink_ = nullptr;
    uchar* bits_ = nullptr;
    qsizetype stride_ = 0;
    QRect bounds_;
    int dx_;
    int dy_;
    QRgb pixel_;
};

// Computes a times b divided by c without overflowing int in between. MulDiv(7, 1500, 1000): n is
// 10500, and (21000 + 1000) / 2000 gives 11, so 10.5 rounds up; MulDiv(-7, 1500, 1000) gives -11.
// The callers in this file always pass 1000 as c.
int MulDiv(int a, int b, int c)
{
    const long long n = static_cast<long long>(a) * b;
    // Rounded to the nearest, halves away from zero.
    const long long q = (2 * n + (n >= 0 ? c : -c)) / (2LL * c);
    return static_cast<int>(q);
}

// In a pattern or column string '1' is a bar and '2' a guard bar; every other character, such as
// the blank ' ' or the add-on marker 'X', is painted as space.
bool IsBarChar(char ch)
{
    return ch == '1' || ch == '2';
}

std::u16string ToU16(const QString& s)
{
    return s.toStdU16String();
}

// -1 is passed as the position argument of RaiseBarcodeError.
void Raise(TvnBarcodeErrorCode code, std::string errorChar = {})
{
    RaiseBarcodeError(code, -1, std::move(errorChar));
}

} // namespace

// Values of matrix symbologies are returned unchanged; only linear symbologies go through
// BarcodeComplete.
QString CompleteBarcodeValue(TvnBarcodeSymbology s, const QString& value)
{
    if (!IsLinearSymbology(s))
        return value;
    return QString::fromStdU16String(BarcodeComplete(s, ToU16(value)));
}

// ---------------------------------------------------------------- captions and groups

TvnBarcodeCaption::TvnBarcodeCaption(TvnBarcodeComponent& owner, TvnCaptionPosition position)
    : owner_(owner), position_(position)
{
}

// Every caption setter ends here, so any caption change reaches the component's OnUpdate hook.
void TvnBarcodeCaption::Changed()
{
    owner_.NotifyChanged();
}

// Each generated setter returns without notifying when the new value equals the stored one, so
// repeated assignments cause no repaint requests.
#define VANTU_CAPTION_SETTER(Name, field, Type)                                                    \
    void TvnBarcodeCaption::Set##Name(Type v)                                                      \
    {                                                                                              \
        if (field == v)                                                                            \
            return;                                                                                \
        field = v;                                                                                 \
        Changed();                                                                                 \
    }
VANTU_CAPTION_SETTER(Visible, visible_, bool)
VANTU_CAPTION_SETTER(Text, text_, const QStringList&)
VANTU_CAPTION_SETTER(Font, font_, const QFont&)
VANTU_CAPTION_SETTER(FontColor, fontColor_, const QColor&)
VANTU_CAPTION_SETTER(AutoSize, autoSize_, bool)
VANTU_CAPTION_SETTER(Alignment, alignment_, Qt::Alignment)
VANTU_CAPTION_SETTER(AutoCaption, autoCaption_, bool)
VANTU_CAPTION_SETTER(MaxHeight, maxHeight_, int)
VANTU_CAPTION_SETTER(ParentFont, parentFont_, bool)
VANTU_CAPTION_SETTER(LineSpacing, lineSpacing_, int)
VANTU_CAPTION_SETTER(BgColor, bgColor_, const QColor&)
#undef VANTU_CAPTION_SETTER

void TvnBarcodeCaption::Assign(const TvnBarcodeCaption& o)
{
    // Fields are written directly instead of through the setters, so copying a whole caption
    // raises a single change notification at the end rather than one per field.
    visible_ = o.visible_;
    text_ = o.text_;
    font_ = o.font_;
    fontColor_ = o.fontColor_;
    autoSize_ = o.autoSize_;
    alignment_ = o.alignment_;
    autoCaption_ = o.autoCaption_;
    maxHeight_ = o.maxHeight_;
    parentFont_ = o.parentFont_;
    lineSpacing_ = o.lineSpacing_;
    bgColor_ = o.bgColor_;
    Changed();
}

void TvnQuietZone::Changed()
{
    owner_.NotifyChanged();
}

void TvnQuietZone::SetPen(const QPen& v)
{
    if (pen_ == v)
        return;
    pen_ = v;
    Changed();
}

void TvnQuietZone::SetStyle(TvnQuietZoneIndicatorStyle v)
{
    if (style_ == v)
        return;
    style_ = v;
    Changed();
}

void TvnQuietZone::SetIndicatorSize(int v)
{
    if (indicatorSize_ == v)
        return;
    indicatorSize_ = v;
    Changed();
}

// Values outside 0 to 100 are ignored without notice: SetLeft(150) leaves left_ as it was and
// notifies nobody. The four edges are percentages of the room that PaintGuarded takes off each
// side.
void TvnQuietZone::SetPercent(int& field, int v)
{
    if (v < 0 || v > 100 || field == v)
        return;
    field = v;
    Changed();
}

void TvnQuietZone::SetLeft(int v)
{
    SetPercent(left_, v);
}
void TvnQuietZone::SetTop(int v)
{
    SetPercent(top_, v);
}
void TvnQuietZone::SetRight(int v)
{
    SetPercent(right_, v);
}
void TvnQuietZone::SetBottom(int v)
{
    SetPercent(bottom_, v);
}

void TvnQuietZone::SetVisible(bool v)
{
    if (visible_ == v)
        return;
    visible_ = v;
    Changed();
}

void TvnQuietZone::Assign(const TvnQuietZone& o)
{
    // Copied field by field as the caption is, with one notification at the end.
    pen_ = o.pen_;
    style_ = o.style_;
    indicatorSize_ = o.indicatorSize_;
    left_ = o.left_;
    top_ = o.top_;
    right_ = o.right_;
    bottom_ = o.bottom_;
    visible_ = o.visible_;
    Changed();
}

// TvnHorzLines has no Changed helper of its own and notifies the owner directly.
void TvnHorzLines::SetPen(const QPen& v)
{
    if (pen_ == v)
        return;
    pen_ = v;
    owner_.NotifyChanged();
}

void TvnHorzLines::SetLinesCount(int v)
{
    if (linesCount_ == v)
        return;
    linesCount_ = v;
    owner_.NotifyChanged();
}

void TvnHorzLines::Assign(const TvnHorzLines& o)
{
    pen_ = o.pen_;
    linesCount_ = o.linesCount_;
    owner_.NotifyChanged();
}

// ---------------------------------------------------------------- error graphic

void TvnBarcodeError::SetMode(TvnBarcodeErrorMode v)
{
    if (mode_ == v)
        return;
    mode_ = v;
    owner_.NotifyChanged();
}

// Called at the start of each paint so that the details and message of an earlier failure are not
// still reported after a later successful paint.
void TvnBarcodeError::Reset()
{
    details_ = BarcodeErrorDetails{};
    message_.clear();
}

// Stores the exception's details and text first, so FailureDetails-style readers see them in every
// mode, including those that draw nothing.
void TvnBarcodeError::HandleException(QPainter& painter, const QRect& r,
                                      const vnBarcodeException& e)
{
    details_ = e.details();
    message_ = QString::fromUtf8(e.what());

    const QColor red(0xFF, 0x00, 0x00);
    const QColor lightGreen(0xC0, 0xDC, 0xC0);
    // Every drawing mode starts with a light green box over the whole paint rectangle; the red pen
    // is set for the drawing that follows.
    auto box = [&] {
        painter.setPen(QPen(red, 1));
        painter.fillRect(r, lightGreen);
    };
    switch (mode_) {
    // Rethrows as BarcodeRaisedError carrying the symbology name, type name and message together
    // with the help index, so the exception leaves PaintBarCode while its state guards restore the
    // painter.
    case emStandardRaise: {
        const TvnBarCodeInfo info = owner_.GetBarcodeInfo();
        const QString text = QString::fromStdU16String(info.Name) + QStringLiteral("( ") +
                             owner_.BarcodeTypeName() + QStringLiteral(" ) : ") +
                             QStringLiteral("\n\n") + message_;
        throw BarcodeRaisedError(text.toStdString(), details_.HelpIndex);
    }
    case emDrawErrorString:
        box();
        painter.setPen(red);
        painter.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, message_);
        break;
    case emPaintRedCross: {
        box();
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(red, 1));
        // Box edges are exclusive, so the two diagonals end one pixel beyond the rectangle's last
        // row and column.
        const Box b = Box::from(r);
        painter.drawLine(b.left, b.top, b.right, b.bottom);
        painter.drawLine(b.left, b.bottom, b.right, b.top);
        break;
    }
    case emPaintRedBrush:
        box();
        painter.fillRect(r, QBrush(red, Qt::BDiagPattern));
        break;
    // These modes leave the rectangle untouched; the error stays readable through details_ and
    // message_.
    case emSilent:
    case emExtendedRaise:
    case emHideIfEmpty:
    case emHideOnError:
        break;
    }
}

// ---------------------------------------------------------------- engine

TvnBarcodeComponent::TvnBarcodeComponent()
    : captionUpper_(*this, cpUpper), captionHuman_(*this, cpHuman), captionBottom_(*this, cpBottom),
      quietZone_(*this), horzLines_(*this), errorInfo_(*this)
{
    // Any change inside params_ takes the same notification path as the component's own setters.
    params_.OnChange = [this] { NotifyChanged(); };
}

void TvnBarcodeComponent::NotifyChanged()
{
    if (OnUpdate)
        OnUpdate();
}

// barCode_ holds the completed form of the value, so the early return only catches a value equal
// to that completed form. OnChangeBarCode fires before the general update notification.
void TvnBarcodeComponent::SetBarCode(const QString& v)
{
    if (v == barCode_)
        return;
    barCode_ = CompleteBarcodeValue(symbology_, v);
    if (OnChangeBarCode)
        OnChangeBarCode();
    NotifyChanged();
}

// Unless boNoUpdateAfterSymbologyChange is set, a new symbology replaces the value with that
// symbology's InitValue, completed, so the value always fits the chosen symbology.
void TvnBarcodeComponent::SetBarcodeSymbology(TvnBarcodeSymbology v)
{
    if (v == symbology_)
        return;
    symbology_ = v;
    if (!options_.has(boNoUpdateAfterSymbologyChange))
        barCode_ = CompleteBarcodeValue(
            v, QString::fromStdU16String(barcode::GetBarcodeInfo(v).InitValue));
    if (OnChangeTypCode)
        OnChangeTypCode();
    NotifyChanged();
}

// With boAutoSize the OnAutoSize hook gets MinWidth, which rebuilds the bars from the current
// value and symbology.
void TvnBarcodeComponent::SetOptions(TvnBarcodeOptions v)
{
    if (v == options_)
        return;
    options_ = v;
    if (options_.has(boAutoSize) && OnAutoSize)
        OnAutoSize(MinWidth());
    NotifyChanged();
}

void TvnBarcodeComponent::SetBackgroundColor(const QColor& v)
{
    if (v == backgroundColor_)
        return;
    backgroundColor_ = v;
    NotifyChanged();
}

void TvnBarcodeComponent::SetLinesColor(const QColor& v)
{
    if (v == linesColor_)
        return;
    linesColor_ = v;
    NotifyChanged();
}

void TvnBarcodeComponent::SetAngle(int v)
{
    if (v == angle_)
        return;
    // Snaps down to a multiple of 90 and wraps: 200 becomes 180 and 450 becomes 90. C++ % keeps
    // the sign, so -450 becomes -90 and negative angles stay negative. The early return compares
    // the raw value, so setting 100 while the angle is 90 stores 90 again and still notifies.
    angle_ = (v / 90) * 90 % 360;
    NotifyChanged();
}

TvnBarCodeInfo TvnBarcodeComponent::GetBarcodeInfo() const
{
    return barcode::GetBarcodeInfo(symbology_, ToU16(barCode_));
}

QString TvnBarcodeComponent::BarcodeTypeName() const
{
    const std::string_view n = SymbologyName(symbology_);
    return QString::fromLatin1(n.data(), static_cast<qsizetype>(n.size()));
}

// While OnUpdate is parked in hook, the Assign calls of the sub-objects and params_ each reach
// NotifyChanged, which finds the hook empty and does nothing.
void TvnBarcodeComponent::Assign(const TvnBarcodeComponent& o)
{
    // Written field by field so that one notification follows the whole copy.
    auto hook = std::move(OnUpdate);
    OnUpdate = nullptr;
    symbology_ = o.symbology_;
    barCode_ = o.barCode_;
    options_ = o.options_;
    backgroundColor_ = o.backgroundColor_;
    linesColor_ = o.linesColor_;
    angle_ = o.angle_;
    captionUpper_.Assign(o.captionUpper_);
    captionHuman_.Assign(o.captionHuman_);
    captionBottom_.Assign(o.captionBottom_);
    quietZone_.Assign(o.quietZone_);
    horzLines_.Assign(o.horzLines_);
    params_.Assign(o.params_);
    errorInfo_.SetMode(o.errorInfo_.Mode());
    OnUpdate = std::move(hook);
    NotifyChanged();
}

// Leaves bars_ empty when nothing can be encoded: an empty 2D value, a linear value rejected by
// CheckBarCode, or a symbology this function does not handle. For 2D symbologies the modules go
// into pixels_, and an empty pattern is still pushed into bars_ as the mark of success. Encoder
// exceptions pass on to the caller.
void TvnBarcodeComponent::BuildBars()
{
    bars_.clear();
    pixels_.Clear();
    TvnModulePattern pattern;
    if (IsLinearSymbology(symbology_)) {
        const std::u16string value = ToU16(barCode_);
        if (!CheckBarCode(symbology_, value, options_))
            return;
        pattern = EncodeLinear(symbology_, value, options_, captionHuman_.Visible());
    } else if (symbology_ == bcQRCode || symbology_ == bcDataMatrix) {
        if (barCode_.isEmpty())
            return;
        // QString::toStdString yields UTF-8, which is what EncodeQRCode expects; with GS1 the
        // parsed elements are joined again with GS (0x1D) as separator.
        std::string bytes = barCode_.toStdString();
        if (params_.GS1)
            bytes = GS1ElementString(ParsedGS1(ToU16(barCode_)), '\x1D');
        if (symbology_ == bcQRCode)
            EncodeQRCode(bytes, params_.QRCode, pixels_, params_.GS1);
        else
            EncodeDataMatrix(bytes, params_, pixels_);
    } else if (symbology_ == bcPDF417) {
        if (barCode_.isEmpty())
            return;
        EncodePDF417(barCode_.toStdString(), pdf417Aspect_, pixels_);
    } else if (symbology_ == bcAztec) {
        if (barCode_.isEmpty())
            return;
        EncodeAztec(barCode_.toStdString(), pixels_);
    } else {
        // Symbologies outside this system are not encoded.
        return;
    }
    // Caption mark 1 ends the text span used by the human readable text; when the encoder leaves
    // it unset it becomes the index of the last module.
    if (pattern.CaptionMarks[1] < 1)
        pattern.CaptionMarks[1] = static_cast<int>(pattern.Modules.size()) - 1;
    bars_.push_back(std::move(pattern));
}

// Runs the same checks and build as PaintGuarded without painting and returns the error text, or
// nullopt when the value encodes; as a side effect bars_ and pixels_ hold the new result.
std::optional<QString> TvnBarcodeComponent::EncodingFailure()
{
    try {
        if (barCode_.isEmpty())
            Raise(erEmptyCode);
        if (!GetBarcodeInfo().Supported)
            Raise(erNotSupported, std::string(SymbologyName(symbology_)));
        BuildBars();
        if (bars_.empty())
            Raise(erErrorInBarCode);
    } catch (const vnBarcodeException& e) {
        return QString::fromUtf8(e.what());
    }
    return std::nullopt;
}

// Gives the module count of the linear pattern, so one pixel per module; when nothing builds it
// falls back to 100.
int TvnBarcodeComponent::MinWidth()
{
    BuildBars();
    if (bars_.empty())
        return 100;
    return static_cast<int>(bars_.front().Modules.size());
}

// Finds the unrotated rectangle that fills r once it is turned by angle, with t = tan(angle). At
// 0, t is 0, so g = w, wL = w and hL = h. At 90 the float angle is not exactly a quarter turn, so
// t is huge but finite, g is close to h / t, and the result is about h wide and w high: width and
// height swap. At 180 and 270 t is again close to 0 or huge, giving the 0 and 90 results.
QRect TvnBarcodeComponent::LogicalRect(const QRect& r, int angle)
{
    const Box R = Box::from(r);
    const double w = R.width();
    const double h = R.height();
    const float radians = static_cast<float>(angle) * std::numbers::pi_v<float> / 180.0f;
    const double t = static_cast<double>(std::tan(radians));
    const double g = (w - h * t) / (1.0 - t * t);
    const int wL = static_cast<int>(std::lround(std::sqrt(g * g + (t * g) * (t * g))));
    const int hL =
        static_cast<int>(std::lround(std::sqrt((w - g) * (w - g) + (h - t * g) * (h - t * g))));
    const QPoint c = CentreOf(R);
    // The box is rebuilt around the centre with halved sizes, so an odd size loses a pixel: wL 11
    // gives a box 10 wide.
    const Box L{c.x() - wL / 2, c.y() - hL / 2, c.x() + wL / 2, c.y() + hL / 2};
    return L.toQRect();
}

// Turns p about c by angle degrees, counter-clockwise on screen because y grows downwards: at 90 a
// point 10 pixels right of the centre moves to 10 pixels above it.
QPoint TvnBarcodeComponent::RotatePoint(const QPoint& p, const QPoint& c, int angle)
{
    if (angle == 0)
        return p;
    const double a = angle * std::numbers::pi / 180.0;
    const double ca = std::cos(a);
    const double sa = std::sin(a);
    const double dx = p.x() - c.x();
    const double dy = p.y() - c.y();
    return {c.x() + static_cast<int>(std::lround(dx * ca + dy * sa)),
            c.y() + static_cast<int>(std::lround(-dx * sa + dy * ca))};
}

// The four corners are rotated in order, so the polygon keeps its winding; the exclusive right and
// bottom edges are the corners used.
QPolygon TvnBarcodeComponent::RotateRect(const QRect& logical, const QPoint& c, int angle)
{
    const Box b = Box::from(logical);
    QPolygon poly;
    poly << RotatePoint({b.left, b.top}, c, angle) << RotatePoint({b.right, b.top}, c, angle)
         << RotatePoint({b.right, b.bottom}, c, angle) << RotatePoint({b.left, b.bottom}, c, angle);
    return poly;
}

// Pen and brush are set for the polygon path; without NoPen the outline would make rotated
// rectangles a pixel larger than the unrotated fillRect ones.
void TvnBarcodeComponent::FillRotated(QPainter& painter, const QRect& logical, const QPoint& c,
                                      const QColor& color)
{
    if (logical.width() <= 0 || logical.height() <= 0)
        return;
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    if (angle_ == 0)
        painter.fillRect(logical, color);
    else
        painter.drawPolygon(RotateRect(logical, c, angle_));
}

// Only the anchor is rotated as a point; the text itself is drawn in a painter rotated by -angle_,
// with the baseline one ascent below the anchor so the anchor acts as the top left of the text.
void TvnBarcodeComponent::DrawRotatedText(QPainter& painter, const QPoint& topLeft, const QPoint& c,
                                          const QString& text)
{
    if (text.isEmpty())
        return;
    const QPoint at = RotatePoint(topLeft, c, angle_);
    // Metrics are taken on the painter's device, so the ascent matches the device's resolution.
    const QFontMetrics fm(painter.font(), painter.device());
    painter.save();
    painter.translate(at);
    if (angle_ != 0)
        painter.rotate(-angle_); // counter-clockwise on screen, like the bars
    painter.drawText(QPoint(0, fm.ascent()), text);
    painter.restore();
}

// Resets the error state and lastTextHeight_ before each paint, and keeps antialiasing off so
// module edges stay on whole pixels. The inner guard gives the error graphic its own saved state;
// with emStandardRaise the exception leaves through both guards and the painter is restored either
// way.
void TvnBarcodeComponent::PaintBarCode(QPainter& painter, const QRect& r)
{
    errorInfo_.Reset();
    lastTextHeight_ = 0;
    PainterStateGuard guard(painter);
    painter.setRenderHint(QPainter::Antialiasing, false);
    try {
        PaintGuarded(painter, r);
    } catch (const vnBarcodeException& e) {
        PainterStateGuard inner(painter);
        errorInfo_.HandleException(painter, r, e);
    }
}

// The order matters: background, logical room, bars, captions, quiet zone, symbol. Each later step
// works in the room the earlier ones left, and bcNone stops after the background and captions.
void TvnBarcodeComponent::PaintGuarded(QPainter& painter, const QRect& r)
{
    if (barCode_.isEmpty())
        Raise(erEmptyCode);
    if (!GetBarcodeInfo().Supported)
        Raise(erNotSupported, std::string(SymbologyName(symbology_)));

    const Box R = Box::from(r);
    const QPoint c = CentreOf(R);
    if (!options_.has(boTransparent)) {
        // With reflectance reversal the background is painted in the lines colour, and PaintMatrix
        // and PaintLinear draw the dark modules in the background colour.
        const QColor bg = options_.has(boReflectanceReversal) ? linesColor_ : backgroundColor_;
        painter.setBackgroundMode(Qt::OpaqueMode);
        painter.setPen(Qt::NoPen);
        painter.setBrush(bg);
        if (angle_ == 0)
            painter.fillRect(r, bg);
        else
            painter.drawPolygon(RotateRect(r, c, angle_));
    } else {
        painter.setBackgroundMode(Qt::TransparentMode);
    }

    // Everything after this is laid out unrotated in L and rotated about c when drawn.
    Box L = Box::from(LogicalRect(r, angle_));

    // PDF417 chooses its columns so the symbol has the shape of the room it gets.
    if (L.height() > 0 && L.width() > 0)
        pdf417Aspect_ = static_cast<double>(L.width()) / L.height();
    BuildBars();
    if (bars_.empty())
        Raise(erErrorInBarCode);

    // Each leading blank module moves the left edge one pixel, not one module width: a pattern
    // starting with three blanks shifts by three pixels.
    for (char ch : bars_.front().Modules) {
        if (ch != ' ')
            break;
        ++L.left;
    }

    // The upper caption takes its height off the top; the bottom caption is then measured in the
    // room already shortened and takes its height off the bottom.
    L.top += PaintCaptionLines(painter, captionUpper_, L.toQRect(), c, true);
    L.bottom -= PaintCaptionLines(painter, captionBottom_, L.toQRect(), c, false);

    if (quietZone_.Visible()) {
        const int w = L.width();
        const int h = L.height();
        // Quiet zones are integer percentages of the room left after the captions: a room 200 wide
        // with Left 10 loses 20 pixels. The indicator lines are drawn at the left and right edges
        // of the reduced room for any style other than qzNone.
        L.left += w * quietZone_.Left() / 100;
        L.right -= w * quietZone_.Right() / 100;
        L.top += h * quietZone_.Top() / 100;
        L.bottom -= h * quietZone_.Bottom() / 100;
        if (quietZone_.Style() != qzNone) {
            painter.setPen(quietZone_.Pen());
            const QPoint a = RotatePoint({L.left, L.top}, c, angle_);
            const QPoint b = RotatePoint({L.left, L.bottom}, c, angle_);
            const QPoint a2 = RotatePoint({L.right, L.top}, c, angle_);
            const QPoint b2 = RotatePoint({L.right, L.bottom}, c, angle_);
            painter.drawLine(a, b);
            painter.drawLine(a2, b2);
        }
    }

    if (symbology_ == bcNone)
        return;
    if (IsMatrixSymbology(symbology_))
        PaintMatrix(painter, L.toQRect(), c);
    else
        PaintLinear(painter, L.toQRect(), c);
}

// Each line is fm.height() scaled by LineSpacing percent: a 14 pixel font with spacing 20 gives 14
// * 120 / 100 = 16 pixels. Lines are laid from the top for an upper caption and end at the bottom
// for a lower one, and the returned total is what the caller removes from the room.
int TvnBarcodeComponent::PaintCaptionLines(QPainter& painter, const TvnBarcodeCaption& caption,
                                           const QRect& l, const QPoint& c, bool atTop)
{
    if (!caption.Visible() || caption.Text().isEmpty())
        return 0;
    painter.setFont(caption.Font());
    painter.setPen(caption.FontColor());
    const QFontMetrics fm(caption.Font(), painter.device());
    const int lineHeight = fm.height() * (100 + caption.LineSpacing()) / 100;
    const int total = lineHeight * static_cast<int>(caption.Text().size());
    int y = atTop ? l.top() : l.top() + l.height() - total;
    for (const QString& line : caption.Text()) {
        const int w = fm.horizontalAdvance(line);
        int x = l.left();
        // Without AlignHCenter or AlignRight the line starts at the left edge; a line wider than
        // the room gets a negative offset and overhangs both sides when centred.
        if (caption.Alignment() & Qt::AlignHCenter)
            x = l.left() + (l.width() - w) / 2;
        else if (caption.Alignment() & Qt::AlignRight)
            x = l.left() + l.width() - w;
        if (caption.BgColor().isValid())
            FillRotated(painter, QRect(x, y, w, lineHeight), c, caption.BgColor());
        // Set again on every line because FillRotated has switched the pen to NoPen.
        painter.setPen(caption.FontColor());
        DrawRotatedText(painter, {x, y}, c, line);
        y += lineHeight;
    }
    return total;
}

// The module size is the smaller of the two ratios, so the whole matrix fits and keeps square
// modules.
void TvnBarcodeComponent::PaintMatrix(QPainter& painter, const QRect& l, const QPoint& c)
{
    const TvnMatrix& m = pixels_;
    if (m.Empty())
        Raise(erErrorInBarCode);
    QColor dark = linesColor_;
    QColor light = backgroundColor_;
    if (options_.has(boReflectanceReversal))
        std::swap(dark, light);
    double a =
        std::min(static_cast<double>(l.width()) / m.NC(), static_cast<double>(l.height()) / m.NR());
    // With a smaller ratio than 1 there is no whole pixel per module, and the paint fails.
    if (options_.has(boSecurity)) {
        // Every module the same whole number of pixels, as for linear symbols: on a printer
        // a module that is a dot wider than its neighbour is a misread waiting to happen.
        a = std::floor(a);
        if (a < 1)
            Raise(erSmallPaintBox);
    }
    // Edges use fixed point with three decimals. With a module size of 3.4, zoom1 is 3400: column
    // edges fall at 0, 3, 7 and 10, so the modules are 3, 4 and 3 pixels wide. Each edge comes
    // from its own index, so the rounding never accumulates and neighbouring modules differ by at
    // most a pixel.
    const int zoom1 = static_cast<int>(a * 1000.0);
    // Records the drawn extent and the scale as zoom1 / 1000 on the matrix itself.
    pixels_.Drawing = {l.left(),
                       l.top(),
                       l.left() + MulDiv(m.NC(), zoom1, 1000),
                       l.top() + MulDiv(m.NR(), zoom1, 1000),
                       zoom1,
                       1000};
    const bool flipH = options_.has(boFlipHorizontal);
    const bool flipV = options_.has(boFlipVertical);
    const bool transparent = options_.has(boTransparent);
    painter.setPen(Qt::NoPen);
    // Direct fills are made only for an unrotated symbol, and no light filler when transparent,
    // because the light modules are then skipped.
    std::optional<DirectFill> directDark =
        angle_ == 0 ? DirectFill::For(painter, dark) : std::nullopt;
    std::optional<DirectFill> directLight =
        angle_ == 0 && !transparent ? DirectFill::For(painter, light) : std::nullopt;
    for (int r = 0; r < m.NR(); ++r) {
        const int top = l.top() + MulDiv(r, zoom1, 1000);
        const int bottom = l.top() + MulDiv(r + 1, zoom1, 1000);
        for (int col = 0; col < m.NC(); ++col) {
            // Flipping reads the mirrored module while the position drawn stays the same.
            const bool isDark =
                m.IsDark(flipH ? m.NC() - 1 - col : col, flipV ? m.NR() - 1 - r : r);
            if (!isDark && transparent)
                continue;
            const int left = l.left() + MulDiv(col, zoom1, 1000);
            const int right = l.left() + MulDiv(col + 1, zoom1, 1000);
            const QRect module(left, top, right - left, bottom - top);
            std::optional<DirectFill>& direct = isDark ? directDark : directLight;
            if (direct)
                direct->Fill(module);
            else
                FillRotated(painter, module, c, isDark ? dark : light);
        }
    }
}

// Scales the caption font so the sample text fills 95 % of span. The result is cached, and nothing
// is recomputed unless one of its inputs (sample, span, room height, dpi, MaxHeight, caption font)
// changed.
void TvnBarcodeComponent::SizeHumanText(QPainter& painter, const QString& sample, int span,
                                        int roomHeight)
{
    // Without a device a resolution of 96 dpi is assumed for the cache key.
    const int dpi = painter.device() ? painter.device()->logicalDpiY() : 96;
    TextSizing& t = textSizing_;
    const TvnBarcodeCaption& human = captionHuman_;
    if (t.sample == sample && t.span == span && t.roomHeight == roomHeight && t.dpi == dpi &&
        t.maxHeight == human.MaxHeight() && t.captionFont == human.Font())
        return;
    t.sample = sample;
    t.span = span;
    t.roomHeight = roomHeight;
    t.dpi = dpi;
    t.maxHeight = human.MaxHeight();
    t.captionFont = human.Font();

    QFont measure = MeasuringFont();
    int size = measure.pointSize();
    const int w = QFontMetrics(measure, painter.device()).horizontalAdvance(sample);
    // Measured at 8 points: a sample 80 pixels wide with a span of 200 gives size = int(8 * 0.95 *
    // 200 / 80) = 19.
    if (w > 0)
        size = static_cast<int>(size * 0.95 * span / w);
    // v is the text size as a percentage of the room height. With a room of 50 and size 19, v is
    // 38; a MaxHeight of 20 then gives lround(20 * 19 * 0.9 / 38) = 9 points. A MaxHeight of 0
    // means no limit.
    if (roomHeight > 0) {
        const double v = size * 100.0 / roomHeight;
        if (human.MaxHeight() > 0 && human.MaxHeight() < v)
            size = static_cast<int>(std::lround(human.MaxHeight() * size * 0.9 / v));
    }
    measure.setPointSize(std::max(1, size));
    // r is the pixel height of the measuring font at the final size, the height the text line will
    // take.
    t.r = QFontMetrics(measure, painter.device()).height();
    // The caption keeps its face and style; its height follows the room.
    t.textFont = human.Font();
    t.textFont.setPixelSize(std::max(1, t.r));
    const int cell = QFontMetrics(t.textFont, painter.device()).height();
    // The caption's own face can have a taller line than its pixel size, so it is reduced in
    // proportion: r 20 with a line of 23 pixels gives 400 / 23 = 17 pixels.
    if (cell > t.r && cell > 0)
        t.textFont.setPixelSize(std::max(1, t.r * t.r / cell));
}

namespace {

// ITF bearer bars are this many pixels thick.
constexpr int kBearerWidth = 4;

// The module pattern laid out in pixel columns: one character per column, with the caption
// marks turned from module positions into column offsets.
struct PatternColumns {
    // One character per pixel column, using the same characters as the module pattern.
    std::string cols;
    // Caption marks as pixel column offsets from the symbol's left edge.
    std::array<int, 6> marks{};
};

// Every module gets the same whole number of pixels so that equal modules print equally
// wide; the width left over stays blank.
PatternColumns WholePixelModules(const TvnModulePattern& pattern, int width)
{
    const std::string& P = pattern.Modules;
    const int N = static_cast<int>(P.size());
    PatternColumns out;
    out.marks = pattern.CaptionMarks;
    // PaintLinear has already rejected an empty pattern, so N is not zero. With a width of 250 and
    // 95 modules, w is 2 and 60 columns stay blank on the right.
    const int w = width / N;
    if (w == 0)
        Raise(erOutOfSecurityBox);
    out.cols.reserve(static_cast<std::size_t>(w) * N);
    for (char ch : P)
        out.cols.append(static_cast<std::size_t>(w), ch);
    // Marks are scaled by the module width: a mark at 12 becomes column 24.
    for (int& m : out.marks)
        m *= w;
    return out;
}

// The accumulator hands out the width left over one pixel at a time, so the symbol fills
// the whole width and no two modules differ by more than a pixel.
PatternColumns SpreadModules(const TvnModulePattern& pattern, int width)
{
    const std::string& P = pattern.Modules;
    const int N = static_cast<int>(P.size());
    PatternColumns out;
    out.marks = pattern.CaptionMarks;
    out.cols.reserve(static_cast<std::size_t>(std::max(width, 0)));
    // For every module the width is subtracted once, and a column is added each time N is added
    // back until acc is no longer negative. With a width of 10 and 4 modules the modules get 3, 2,
    // 3 and 2 columns, 10 in all.
    long long acc = 0;
    for (int i = 1; i <= N; ++i) {
        // A mark equal to i becomes the number of columns laid out before module i; marks outside
        // 1 to N keep their module value.
        for (std::size_t k = 0; k < out.marks.size(); ++k)
            if (pattern.CaptionMarks[k] == i)
                out.marks[k] = static_cast<int>(out.cols.size());
        acc -= width;
        // With a width smaller than N some modules get no column at all: a width of 3 with 4
        // modules gives 1, 1, 1 and 0 columns. This is the case boPaintIfSmall allows.
        while (acc < 0) {
            out.cols += P[static_cast<std::size_t>(i - 1)];
            acc += N;
        }
    }
    return out;
}

} // namespace

// Bars at a quarter turn are plain rectangles too, but only the unrotated ones are filled
// directly; the rotation stays with QPainter.
class TvnBarcodeComponent::BarFill {
public:
    // The direct filler is looked up once per colour and paint, not once per bar.
    BarFill(TvnBarcodeComponent& owner, QPainter& painter, const QPoint& c, const QColor& color)
        : owner_(owner), painter_(painter), c_(c), color_(color),
          direct_(owner.angle_ == 0 ? DirectFill::For(painter, color) : std::nullopt)
    {
    }

    void operator()(const QRect& rect)
    {
        // Zero or negative sizes are skipped here, so the callers can pass rectangles that shrink
        // to nothing, for example bars fully taken up by the text height.
        if (rect.width() <= 0 || rect.height() <= 0)
            return;
        if (direct_)
            direct_->Fill(rect);
        else
            owner_.FillRotated(painter_, rect, c_, color_);
    }

private:
    TvnBarcodeComponent& owner_;
    QPainter& painter_;
    QPoint c_;
    QColor color_;
    std::optional<DirectFill> direct_;
};

void TvnBarcodeComponent::PaintLinear(QPainter& painter, QRect lq, const QPoint& c)
{
    const Box L = Box::from(lq);
    const TvnModulePattern& pattern = bars_.front();
    const int N = static_cast<int>(pattern.Modules.size());
    // ITF bearer bars frame the symbol with its two quiet zones of 10 modules; drawn on top
    // of those zones they would eat into them and scanners refuse the symbol, so the
    // pattern leaves room for the right bar (the left one sits in the leading blank pixels).
    const bool bearer = symbology_ == bcITF;
    const int W = bearer ? L.width() - kBearerWidth : L.width();
    if (N == 0)
        Raise(erErrorInBarCode);
    // Unless boPaintIfSmall is set, the symbol needs at least one pixel per module.
    if (W < N && !options_.has(boPaintIfSmall))
        Raise(erSmallPaintBox);

    const PatternColumns layout =
        options_.has(boSecurity) ? WholePixelModules(pattern, W) : SpreadModules(pattern, W);

    // The text is fitted to the column span between caption marks 0 and 1.
    const LinearText text = SizeLinearText(painter, layout.marks[1] - layout.marks[0], L.height());
    lastTextHeight_ = text.height;

    // Bars take the background colour under reflectance reversal, matching the swapped background
    // painted in PaintGuarded.
    BarFill fill(*this, painter, c,
                 options_.has(boReflectanceReversal) ? backgroundColor_ : linesColor_);
    // The bearer frame needs the bottom offset of the last bar run, so it stops level with that
    // bar.
    const int lastBottom = PaintBars(fill, layout.cols, lq, text.height);
    if (bearer)
        PaintBearerBars(fill, lq, static_cast<int>(layout.cols.size()), lastBottom);

    if (captionHuman_.Visible())
        PaintHumanText(painter, lq, c, layout.marks, W, text);
    PaintHorzLines(painter, lq, c);
}

TvnBarcodeComponent::LinearText TvnBarcodeComponent::SizeLinearText(QPainter& painter, int span,
                                                                    int roomHeight)
{
    const TvnBarcodeCaption& human = captionHuman_;
    LinearText text;
    text.font = human.Font();
    // When the human text is hidden no height is set and the bars run to the bottom of the room.
    if (!human.Visible())
        return text;
    if (human.AutoSize()) {
        // EAN text is set in two halves under the symbol; one half is what has to fit.
        const QString T = HumanText();
        // For EAN-13, ISBN and UPC-E the sample is characters 1 to 6, for UPC-A characters 1 to 5
        // and for EAN-8 the first four. Any other symbology measures the whole text.
        QString sample = T;
        if (symbology_ == bcEan8)
            sample = T.left(4);
        else if (symbology_ == bcEan13 || symbology_ == bcISBN || symbology_ == bcUPCE0)
            sample = T.mid(1, 6);
        else if (symbology_ == bcUPCA)
            sample = T.mid(1, 5);
        SizeHumanText(painter, sample, span, roomHeight);
        text.height = textSizing_.r;
        text.font = textSizing_.textFont;
    } else {
        // Without AutoSize the caption font is used as it is, and its line height is the room
        // taken from the bars.
        text.height = QFontMetrics(text.font, painter.device()).height();
    }
    return text;
}

// Lays out bar rectangles column by column and returns the bottom offset of the last run, 0 when
// there are no bars. Bars stop r pixels above the bottom when the text is visible, except guard
// bars when boStartStopLines is set.
int TvnBarcodeComponent::PaintBars(BarFill& fill, const std::string& cols, const QRect& l,
                                   int textHeight) const
{
    const Box L = Box::from(l);
    const int r = textHeight;
    const bool textVisible = captionHuman_.Visible();
    const bool startStopLines = options_.has(boStartStopLines);
    const bool addOnUp = options_.has(boAddOnUp);
    // Guard bars ('2') reach down past the text when start and stop lines are asked for.
    auto bottomOffset = [&](char ch) {
        if (ch == '2' && startStopLines)
            return 0;
        return textVisible ? r : 0;
    };
    bool afterAddOnMarker = false;
    int lastBottom = 0;
    const int colCount = static_cast<int>(cols.size());
    for (int x = 0; x < colCount;) {
        const char ch = cols[static_cast<std::size_t>(x)];
        // Everything after the 'X' marker is the add-on; with boAddOnUp its bars start r pixels
        // down so the add-on text fits above them.
        if (ch == 'X')
            afterAddOnMarker = true;
        if (!IsBarChar(ch)) {
            ++x;
            continue;
        }
        const int topOff = afterAddOnMarker && addOnUp ? r : 0;
        const int botOff = bottomOffset(ch);
        // Adjacent bar columns of the same length are one rectangle: far fewer fills.
        int end = x + 1;
        while (end < colCount && IsBarChar(cols[static_cast<std::size_t>(end)]) &&
               bottomOffset(cols[static_cast<std::size_t>(end)]) == botOff)
            ++end;
        fill(QRect(L.left + x, L.top + topOff, end - x, L.height() - topOff - botOff));
        lastBottom = botOff;
        x = end;
    }
    return lastBottom;
}

// Draws a frame kBearerWidth pixels thick around the columns of the symbol: with L.left 10 and a
// symbol 200 columns wide it covers columns 6 to 213. The two horizontal bars run the full width
// and the vertical ones overlap them at the corners.
void TvnBarcodeComponent::PaintBearerBars(BarFill& fill, const QRect& l, int symbolWidth,
                                          int lastBottom)
{
    const Box L = Box::from(l);
    const int h = kBearerWidth;
    // The frame stops where the last bar stops, above the text.
    const int b = lastBottom;
    const int left = L.left - h;
    const int right = L.left + symbolWidth + h;
    auto bar = [&](int x1, int y1, int x2, int y2) { fill(QRect(x1, y1, x2 - x1, y2 - y1)); };
    bar(left, L.top, right, L.top + h);
    bar(left, L.bottom - b - h, right, L.bottom - b);
    bar(left, L.top, left + h, L.bottom - b);
    bar(right - h, L.top, right, L.bottom - b);
}

QString TvnBarcodeComponent::HumanText() const
{
    return QString::fromStdU16String(HumanReadableText(symbology_, ToU16(barCode_)));
}

void TvnBarcodeComponent::PaintHumanText(QPainter& painter, const QRect& l, const QPoint& c,
                                         const std::array<int, 6>& marks, int symbolWidth,
                                         const LinearText& text)
{
    const Box L = Box::from(l);
    const QString T = HumanText();
    const bool addOnUp = options_.has(boAddOnUp);
    painter.setFont(text.font);
    painter.setPen(captionHuman_.FontColor());
    painter.setBrush(Qt::NoBrush);
    painter.setBackgroundMode(Qt::TransparentMode);
    const QFontMetrics fm(text.font, painter.device());
    // The text line fills the bottom text.height pixels of the room, where PaintBars left the
    // shorter bars.
    const int y = L.bottom - text.height;
    // Centres t between column offsets a and b: with a 20, b 120 and a text 60 wide it starts 40
    // pixels right of the room's left edge.
    auto centred = [&](const QString& t, int a, int b) {
        const int x = L.left + a + ((b - a) - fm.horizontalAdvance(t)) / 2;
        DrawRotatedText(painter, {x, y}, c, t);
    };
    auto addOn = [&](const QString& t) {
        // Add-on text starts at caption mark 4, above the symbol when boAddOnUp is set and on the
        // text line otherwise.
        DrawRotatedText(painter, {L.left + marks[4], addOnUp ? L.top : y}, c, t);
    };
    // UPC writes its first and last digits beside the guard bars.
    auto outside = [&](const QString& first, const QString& last) {
        DrawRotatedText(painter, {L.left, y}, c, first);
        DrawRotatedText(painter, {L.left + marks[5], y}, c, last);
    };
    if (symbology_ == bcUPCA) {
        // UPC-A: digit 0 to the left of the symbol, digits 1 to 5 and 6 to 10 under the two
        // halves, digit 11 at mark 5.
        outside(T.left(1), T.mid(11, 1));
        centred(T.mid(1, 5), marks[0], marks[1]);
        centred(T.mid(6, 5), marks[2], marks[3]);
    } else if (symbology_ == bcUPCE0) {
        outside(T.left(1), T.mid(7, 1));
        centred(T.mid(1, 6), marks[0], marks[1]);
    } else if (symbology_ == bcEan13 || symbology_ == bcISBN) {
        DrawRotatedText(painter, {L.left, y}, c, T.left(1));
        centred(T.mid(1, 6), marks[0], marks[1]);
        centred(T.mid(7, 6), marks[2], marks[3]);
        // Add-on text is drawn only when the human text is longer than the main digits; it is read
        // from index 14 for EAN-13 and ISBN and from index 9 for EAN-8.
        if (T.size() > 14)
            addOn(T.mid(14, 5));
    } else if (symbology_ == bcEan8) {
        centred(T.left(4), marks[0], marks[1]);
        centred(T.mid(4, 4), marks[2], marks[3]);
        if (T.size() > 9)
            addOn(T.mid(9, 5));
    } else {
        // Other symbologies centre the whole text between marks 0 and 1, over the full symbol
        // width when mark 1 is 0.
        centred(T, marks[0], marks[1] == 0 ? symbolWidth : marks[1]);
    }
}

void TvnBarcodeComponent::PaintHorzLines(QPainter& painter, const QRect& l, const QPoint& c) const
{
    const Box L = Box::from(l);
    const int n = horzLines_.LinesCount();
    if (n <= 0)
        return;
    painter.save();
    painter.setPen(horzLines_.Pen());
    // Lines are spaced evenly inside the room: a height of 100 with 3 lines gives a step of 25 and
    // lines at 25, 50 and 75. They cross the whole room, text included, and are drawn over the
    // bars.
    const int step = L.height() / (n + 1);
    for (int k = 1; k <= n; ++k) {
        const int y = L.top + k * step;
        painter.drawLine(RotatePoint({L.left, y}, c, angle_), RotatePoint({L.right, y}, c, angle_));
    }
    painter.restore();
}

} // namespace vantu::barcode
