#pragma once

#include "barcode/core/TvnMatrix.h"
#include "barcode/core/vnErrors.h"
#include "barcode/core/vnParams.h"
#include "barcode/core/vnTypes.h"
#include "barcode/linear/vnLinear.h"

#include <QColor>
#include <QFont>
#include <QPen>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class QPainter;

namespace vantu::barcode {

class TvnBarcodeComponent;

enum TvnCaptionPosition { cpUpper, cpHuman, cpBottom };

// One of the three captions. cpHuman is the human-readable text of a linear symbol: its
// Text is not drawn (the value is), but its Visible, Font, AutoSize and MaxHeight apply.
class TvnBarcodeCaption {
public:
    TvnBarcodeCaption(TvnBarcodeComponent& owner, TvnCaptionPosition position);

    TvnCaptionPosition Position() const { return position_; }
    bool Visible() const { return visible_; }
    const QStringList& Text() const { return text_; }
    const QFont& Font() const { return font_; }
    // The font's colour (the drawing surface keeps colour apart from the font).
    const QColor& FontColor() const { return fontColor_; }
    bool AutoSize() const { return autoSize_; }
    Qt::Alignment Alignment() const { return alignment_; }
    bool AutoCaption() const { return autoCaption_; }
    int MaxHeight() const { return maxHeight_; }
    bool ParentFont() const { return parentFont_; }
    int LineSpacing() const { return lineSpacing_; }
    // Invalid colour: no background.
    const QColor& BgColor() const { return bgColor_; }

    void SetVisible(bool v);
    void SetText(const QStringList& v);
    void SetFont(const QFont& v);
    void SetFontColor(const QColor& v);
    void SetAutoSize(bool v);
    void SetAlignment(Qt::Alignment v);
    void SetAutoCaption(bool v);
    void SetMaxHeight(int v);
    void SetParentFont(bool v);
    void SetLineSpacing(int v);
    void SetBgColor(const QColor& v);

    void Assign(const TvnBarcodeCaption& other);

private:
    void Changed();

    TvnBarcodeComponent& owner_;
    TvnCaptionPosition position_;
    bool visible_ = true;
    QStringList text_;
    QFont font_{QStringLiteral("Arial"), 10};
    QColor fontColor_ = Qt::black;
    bool autoSize_ = true;
    Qt::Alignment alignment_ = Qt::AlignLeft;
    bool autoCaption_ = false;
    int maxHeight_ = 25;
    bool parentFont_ = false;
    int lineSpacing_ = 0;
    QColor bgColor_; // none
};

enum TvnQuietZoneIndicatorStyle { qzNone, qzLines, qzTriangel, qzRectangle };

class TvnQuietZone {
public:
    explicit TvnQuietZone(TvnBarcodeComponent& owner) : owner_(owner) {}

    const QPen& Pen() const { return pen_; }
    TvnQuietZoneIndicatorStyle Style() const { return style_; }
    int IndicatorSize() const { return indicatorSize_; }
    int Left() const { return left_; }
    int Top() const { return top_; }
    int Right() const { return right_; }
    int Bottom() const { return bottom_; }
    bool Visible() const { return visible_; }

    void SetPen(const QPen& v);
    void SetStyle(TvnQuietZoneIndicatorStyle v);
    void SetIndicatorSize(int v);
    // Percentages of the width or height; a value outside 0..100 is ignored.
    void SetLeft(int v);
    void SetTop(int v);
    void SetRight(int v);
    void SetBottom(int v);
    void SetVisible(bool v);

    void Assign(const TvnQuietZone& other);

private:
    void SetPercent(int& field, int v);
    void Changed();

    TvnBarcodeComponent& owner_;
    QPen pen_{Qt::black};
    TvnQuietZoneIndicatorStyle style_ = qzLines;
    int indicatorSize_ = 5;
    int left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
    bool visible_ = false;
};

class TvnHorzLines {
public:
    explicit TvnHorzLines(TvnBarcodeComponent& owner) : owner_(owner) {}
    const QPen& Pen() const { return pen_; }
    int LinesCount() const { return linesCount_; }
    void SetPen(const QPen& v);
    void SetLinesCount(int v);
    void Assign(const TvnHorzLines& other);

private:
    TvnBarcodeComponent& owner_;
    QPen pen_{Qt::black};
    int linesCount_ = 0;
};

enum TvnBarcodeErrorMode {
    emStandardRaise,
    emDrawErrorString,
    emPaintRedCross,
    emPaintRedBrush,
    emSilent,
    emExtendedRaise,
    emHideIfEmpty,
    emHideOnError
};

// The failure mode and the details of the last failure (reset at every paint).
class TvnBarcodeError {
public:
    explicit TvnBarcodeError(TvnBarcodeComponent& owner) : owner_(owner) {}

    TvnBarcodeErrorMode Mode() const { return mode_; }
    void SetMode(TvnBarcodeErrorMode v);

    TvnBarcodeErrorCode Code() const { return details_.Code; }
    int Idx() const { return details_.Idx; }
    int Par1() const { return details_.Par1; }
    int Par2() const { return details_.Par2; }
    QString ErrorChar() const { return QString::fromStdString(details_.ErrorChar); }
    int HelpIndex() const { return details_.HelpIndex; }
    const BarcodeErrorDetails& Details() const { return details_; }
    // The message of the last failure ("" after a successful paint).
    const QString& Message() const { return message_; }

    void Reset();
    // Records the failure and draws (or raises) as the mode says.
    void HandleException(QPainter& painter, const QRect& r, const vnBarcodeException& e);

private:
    TvnBarcodeComponent& owner_;
    TvnBarcodeErrorMode mode_ = emDrawErrorString;
    BarcodeErrorDetails details_;
    QString message_;
};

// The plain failure of emStandardRaise.
class BarcodeRaisedError : public std::runtime_error {
public:
    BarcodeRaisedError(const std::string& message, int helpContext)
        : std::runtime_error(message), HelpContext(helpContext)
    {
    }
    int HelpContext;
};

// A paint engine that takes solid rectangles in device coordinates as they are, without a
// painter state change for each: the bars and modules of an unrotated symbol go straight to it.
class TvnRectSink {
public:
    virtual void FillDeviceRect(const QRect& rect, QRgb color) = 0;

protected:
    ~TvnRectSink() = default;
};

// The non-visual barcode engine: owns every setting and draws the symbol onto any painter
// and rectangle. Nothing encoded is kept between paints.
class TvnBarcodeComponent {
public:
    TvnBarcodeComponent();
    TvnBarcodeComponent(const TvnBarcodeComponent&) = delete;
    TvnBarcodeComponent& operator=(const TvnBarcodeComponent&) = delete;

    const QString& BarCode() const { return barCode_; }
    void SetBarCode(const QString& v);
    TvnBarcodeSymbology BarcodeSymbology() const { return symbology_; }
    void SetBarcodeSymbology(TvnBarcodeSymbology v);
    TvnBarcodeOptions Options() const { return options_; }
    void SetOptions(TvnBarcodeOptions v);
    const QColor& BackgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(const QColor& v);
    const QColor& LinesColor() const { return linesColor_; }
    void SetLinesColor(const QColor& v);
    int Angle() const { return angle_; }
    // Stored as (v div 90) * 90 mod 360 with truncating division.
    void SetAngle(int v);

    TvnBarcodeCaption& CaptionUpper() { return captionUpper_; }
    TvnBarcodeCaption& CaptionHuman() { return captionHuman_; }
    TvnBarcodeCaption& CaptionBottom() { return captionBottom_; }
    const TvnBarcodeCaption& CaptionUpper() const { return captionUpper_; }
    const TvnBarcodeCaption& CaptionHuman() const { return captionHuman_; }
    const TvnBarcodeCaption& CaptionBottom() const { return captionBottom_; }
    TvnQuietZone& QuietZone() { return quietZone_; }
    const TvnQuietZone& QuietZone() const { return quietZone_; }
    TvnHorzLines& HorzLines() { return horzLines_; }
    const TvnHorzLines& HorzLines() const { return horzLines_; }
    TvnParams& Params() { return params_; }
    const TvnParams& Params() const { return params_; }
    TvnBarcodeError& ErrorInfo() { return errorInfo_; }
    const TvnBarcodeError& ErrorInfo() const { return errorInfo_; }

    // Results of the last encoding.
    const std::vector<TvnModulePattern>& Bars() const { return bars_; }
    const TvnMatrix& Pixels() const { return pixels_; }

    std::function<void()> OnChangeTypCode;
    std::function<void()> OnChangeBarCode;
    std::function<void()> OnUpdate;
    // Asked by the Options setter under boAutoSize: the owner widens itself to minWidth
    // when it is narrower. Failures of the encoding reach the caller of SetOptions.
    std::function<void(int minWidth)> OnAutoSize;

    // Encodes the current value into Bars (and Pixels for two-dimensional symbols).
    void BuildBars();
    // Why a paint of the current value would end in the error graphic whatever the box (the
    // value is empty, its symbology unsupported, or it does not encode): the engine's message,
    // none when it would draw a symbol.
    std::optional<QString> EncodingFailure();
    // Draws the symbol into r; coded failures end in the error graphic of ErrorInfo.
    void PaintBarCode(QPainter& painter, const QRect& r);
    // One pixel per module: the first pattern's length; 0 for two-dimensional symbols,
    // 100 when nothing was encoded. Encoding failures reach the caller.
    int MinWidth();

    TvnBarCodeInfo GetBarcodeInfo() const;
    QString BarcodeTypeName() const;

    // Every setting, captions, quiet zone, lines, parameters and error mode included.
    void Assign(const TvnBarcodeComponent& other);

    // Geometry of the pipeline, exposed for the designer and the tests.
    static QRect LogicalRect(const QRect& r, int angle);
    static QPoint RotatePoint(const QPoint& p, const QPoint& c, int angle);
    static QPolygon RotateRect(const QRect& logical, const QPoint& c, int angle);

    // Pixel height of the human-readable text of the last linear paint (0 when none).
    int LastTextHeight() const { return lastTextHeight_; }

    void NotifyChanged();

private:
    friend class TvnBarcodeError;
    void PaintGuarded(QPainter& painter, const QRect& r);
    void PaintLinear(QPainter& painter, QRect l, const QPoint& c);
    // The steps of PaintLinear, in drawing order. The bars and the bearer bars share one
    // BarFill so that both take the fast fill path when the painter allows it.
    class BarFill;
    struct LinearText {
        int height = 0;
        QFont font;
    };
    LinearText SizeLinearText(QPainter& painter, int span, int roomHeight);
    // Returns the bottom offset of the last bar, where the bearer bars end.
    int PaintBars(BarFill& fill, const std::string& cols, const QRect& l, int textHeight) const;
    static void PaintBearerBars(BarFill& fill, const QRect& l, int symbolWidth, int lastBottom);
    void PaintHumanText(QPainter& painter, const QRect& l, const QPoint& c,
                        const std::array<int, 6>& marks, int symbolWidth, const LinearText& text);
    // The text under a linear symbol: the value, with SSCC-18's "(00)" in front.
    QString HumanText() const;
    void PaintHorzLines(QPainter& painter, const QRect& l, const QPoint& c) const;
    void PaintMatrix(QPainter& painter, const QRect& l, const QPoint& c);
    int PaintCaptionLines(QPainter& painter, const TvnBarcodeCaption& caption, const QRect& l,
                          const QPoint& c, bool atTop);
    void FillRotated(QPainter& painter, const QRect& logical, const QPoint& c, const QColor& color);
    void DrawRotatedText(QPainter& painter, const QPoint& topLeft, const QPoint& c,
                         const QString& text);

    QString barCode_ = QStringLiteral("9771210107001");
    TvnBarcodeSymbology symbology_ = bcEan13;
    TvnBarcodeOptions options_ = kDefaultOptions;
    QColor backgroundColor_ = Qt::white;
    QColor linesColor_ = Qt::black;
    int angle_ = 0;
    TvnBarcodeCaption captionUpper_;
    TvnBarcodeCaption captionHuman_;
    TvnBarcodeCaption captionBottom_;
    TvnQuietZone quietZone_;
    TvnHorzLines horzLines_;
    TvnParams params_;
    TvnBarcodeError errorInfo_;
    std::vector<TvnModulePattern> bars_;
    TvnMatrix pixels_;
    int lastTextHeight_ = 0;
    // Width over height of the last room painted into: PDF417 picks its columns from it.
    double pdf417Aspect_ = 3.0;

    // Sizing the human-readable text needs several font look-ups; a paint of the same
    // symbol in the same room gets the same answer, so the last one is kept.
    struct TextSizing {
        QString sample;
        int span = -1;
        int roomHeight = -1;
        int dpi = -1;
        int maxHeight = -1;
        QFont captionFont;
        int r = 0;
        QFont textFont;
    };
    TextSizing textSizing_;
    void SizeHumanText(QPainter& painter, const QString& sample, int span, int roomHeight);
};

// Value completion of the engine: the linear rules, unchanged for the rest.
QString CompleteBarcodeValue(TvnBarcodeSymbology s, const QString& value);

} // namespace vantu::barcode
