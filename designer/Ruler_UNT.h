#pragma once

#include <QFlags>
#include <QFrame>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class QPainter;

namespace vantu::designer {

enum TTickPositionOption { tpTop = 1, tpRight = 2, tpBottom = 4, tpLeft = 8 };
Q_DECLARE_FLAGS(TTickPosition, TTickPositionOption)

// One tick of a ruler: where it stands along the ruler, the millimetre (or pixel) it marks,
// how far it reaches (0 none, 1 every 2nd unit, 2 every 10th, 3 every 50th, 4 every 100th)
// and whether it carries a label.
struct RulerTick {
    int pos = 0;
    int unit = 0;
    int reach = 0;
    bool label = false;
};

// Draws one millimetre ruler onto a painter it does not own.
class TRuler {
public:
    TRuler();
    explicit TRuler(QPainter* canvas);

    QPainter* Canvas() const { return FCanvas; }
    // Takes the font size from the zoom: set Zoom before Canvas.
    void SetCanvas(QPainter* canvas);
    TTickPosition TickPosition() const { return FTickPosition; }
    void SetTickPosition(TTickPosition v) { FTickPosition = v; }
    int Zoom() const { return FZoom; }
    void SetZoom(int v) { FZoom = v; }
    int Width() const { return FWidth; }
    void SetWidth(int v) { FWidth = v; }
    int Height() const { return FHeight; }
    void SetHeight(int v) { FHeight = v; }
    int RulerUnit() const { return FRulerUnit; }
    void SetRulerUnit(int v) { FRulerUnit = std::uint8_t(v); }

    void DrawHorizontalTicker();
    void DrawVerticalTicker();

    // The ticks along a horizontal (width) or vertical (height) ruler, first to last; each
    // millimetre is marked once, at the first pixel that reaches it, and 0 never.
    std::vector<RulerTick> HorizontalTicks() const;
    std::vector<RulerTick> VerticalTicks() const;
    // The text of a label: the millimetre divided by the zoom, at most two decimals.
    QString LabelText(int unit) const;

private:
    void DrawEdge(const std::vector<RulerTick>& ticks, bool horizontal, const int ordinates[6]);

    TTickPosition FTickPosition = tpTop;
    std::uint8_t FRulerUnit = 2;
    int BorderXWidth = 1;
    int BorderYWidth = 1;
    int FZoom = 1;
    QPainter* FCanvas = nullptr;
    int FWidth = 0;
    int FHeight = 0;
};

// A ruler panel beside the design surface: dark grey, a one-line border on the side that
// faces the surface, and the ticks of its edge redrawn on every paint.
class TRulerPanel : public QFrame {
    Q_OBJECT
public:
    TRulerPanel(TTickPositionOption edge, std::function<int()> zoom, QWidget* parent = nullptr);

    TTickPositionOption Edge() const { return edge_; }
    static QColor BackgroundColor() { return QColor(88, 88, 88); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TTickPositionOption edge_;
    std::function<int()> zoom_;
};

} // namespace vantu::designer

Q_DECLARE_OPERATORS_FOR_FLAGS(vantu::designer::TTickPosition)
