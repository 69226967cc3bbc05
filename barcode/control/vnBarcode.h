#pragma once

#include "barcode/vnBarcodeComp.h"

#include <QWidget>

#include <memory>

namespace vantu::barcode {

// The windowed shell around the engine: every paint draws the symbol into the client
// rectangle. Settings live in Engine(); the setters here forward to it.
class TvnCustomBarcode : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString About READ About)
    Q_PROPERTY(QColor BackgroundColor READ BackgroundColor WRITE SetBackgroundColor)
    Q_PROPERTY(int BarcodeSymbology READ BarcodeSymbologyOrdinal WRITE SetBarcodeSymbologyOrdinal)
    Q_PROPERTY(QColor LinesColor READ LinesColor WRITE SetLinesColor)
    Q_PROPERTY(QString BarCode READ BarCode WRITE SetBarCode)
    Q_PROPERTY(int Angle READ Angle WRITE SetAngle)
    Q_PROPERTY(int Options READ OptionsValue WRITE SetOptionsValue)

public:
    explicit TvnCustomBarcode(QWidget* parent = nullptr);
    ~TvnCustomBarcode() override;

    TvnBarcodeComponent& Engine() { return *engine_; }
    const TvnBarcodeComponent& Engine() const { return *engine_; }

    QString About() const;
    QColor BackgroundColor() const { return engine_->BackgroundColor(); }
    void SetBackgroundColor(const QColor& v) { engine_->SetBackgroundColor(v); }
    TvnBarcodeSymbology BarcodeSymbology() const { return engine_->BarcodeSymbology(); }
    void SetBarcodeSymbology(TvnBarcodeSymbology v) { engine_->SetBarcodeSymbology(v); }
    int BarcodeSymbologyOrdinal() const { return engine_->BarcodeSymbology(); }
    void SetBarcodeSymbologyOrdinal(int v);
    QColor LinesColor() const { return engine_->LinesColor(); }
    void SetLinesColor(const QColor& v) { engine_->SetLinesColor(v); }
    QString BarCode() const { return engine_->BarCode(); }
    void SetBarCode(const QString& v) { engine_->SetBarCode(v); }
    int Angle() const { return engine_->Angle(); }
    void SetAngle(int v) { engine_->SetAngle(v); }
    TvnBarcodeOptions Options() const { return engine_->Options(); }
    void SetOptions(TvnBarcodeOptions v) { engine_->SetOptions(v); }
    int OptionsValue() const { return engine_->Options().bits(); }
    void SetOptionsValue(int v)
    {
        engine_->SetOptions(TvnBarcodeOptions(static_cast<std::uint16_t>(v)));
    }
    TvnBarcodeCaption& CaptionUpper() { return engine_->CaptionUpper(); }
    TvnBarcodeCaption& CaptionHuman() { return engine_->CaptionHuman(); }
    TvnBarcodeCaption& CaptionBottom() { return engine_->CaptionBottom(); }
    TvnQuietZone& QuietZone() { return engine_->QuietZone(); }
    TvnHorzLines& HorzLines() { return engine_->HorzLines(); }
    TvnParams& Params() { return engine_->Params(); }
    TvnBarcodeError& ErrorInfo() { return engine_->ErrorInfo(); }

    // Copies the engine settings and the control font, then repaints.
    virtual void Assign(const TvnCustomBarcode& other);
    // Copies symbology, value, angle, colours, options, captions, quiet zone and
    // parameters, then repaints.
    virtual void AssignOnlyBarcode(const TvnCustomBarcode& other);
    // Repaints at once.
    virtual void Refresh();

    void PaintBarCode(QPainter& painter, const QRect& r) { engine_->PaintBarCode(painter, r); }
    void PrintToCanvas(QPainter& painter, const QRect& r) { engine_->PaintBarCode(painter, r); }
    int MinWidth() { return engine_->MinWidth(); }
    TvnBarCodeInfo GetBarcodeInfo() const { return engine_->GetBarcodeInfo(); }
    QString BarcodeTypeName() const { return engine_->BarcodeTypeName(); }

    // The symbol as a bitmap of the control's size.
    QImage ToImage();
    // The symbol as an SVG drawing of the control's size.
    QByteArray ToSvg();
    // Bitmap on the clipboard.
    void CopyToClipboard();
    // This platform has no enhanced metafiles: the symbol goes on the clipboard as a vector
    // picture (image/svg+xml) together with a bitmap for programs that take only bitmaps.
    void CopyToClipboardWMF();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<TvnBarcodeComponent> engine_;
};

class TvnBarcode : public TvnCustomBarcode {
    Q_OBJECT
public:
    using TvnCustomBarcode::TvnCustomBarcode;
};

} // namespace vantu::barcode
