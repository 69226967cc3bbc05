#pragma once
// The thumbnail strip: one entry per label set, in the order of the set nodes. An entry is a
// panel holding a picture named exactly like its set node, which is how a set finds its
// thumbnail and a thumbnail its set. The active set's panel is red and shows as a frame
// around its picture.
#include <QColor>
#include <QFrame>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace vantu::app {

// An entry of the strip: a panel in the strip's colour (red for the active set) with a capture
// of the design surface drawn 5 pixels in from its sides, stretched proportionally and centred.
// One widget per entry: a picture widget inside each panel would have every panel repainted
// on its own when the strip shows, and the painter compares each with all the others.
class TThumbnailPicture : public QFrame {
    Q_OBJECT
public:
    explicit TThumbnailPicture(const QString& setName, QWidget* parent = nullptr);
    void SetPicture(const QImage& capture);
    // Draws the picture when it is first needed (shown or asked for): a document of a
    // thousand sets opens without drawing the thumbnails nobody scrolls to.
    void SetPictureSource(std::function<QImage()> draw);
    const QImage& Picture() const;

signals:
    void Clicked(QWidget* picture);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    mutable QImage picture_;
    mutable std::function<QImage()> draw_;
};

class TThumbnailStrip : public QObject {
    Q_OBJECT
public:
    // `container` is the strip's panel (its width sizes the entries); `content` the widget
    // inside its scroll box that holds the entries.
    TThumbnailStrip(QWidget* container, QWidget* content);

    static QColor ActiveColor() { return QColor(0xCC, 0, 0); }
    // trunc(boxHeight × stripWidth ÷ boxWidth); 0 for a box without width.
    static int EntryHeight(int boxWidth, int boxHeight, int stripWidth);

    // Adds an entry at the end of the strip.
    void Add(const QString& setName, const QImage& capture, int height);
    // Adds an entry whose picture is drawn by `draw` once it is first shown.
    void AddDrawnLater(const QString& setName, std::function<QImage()> draw, int height);
    void SetPicture(const QString& setName, const QImage& capture);
    // Destroys the entry of a set (nothing when there is none).
    void Remove(const QString& setName);
    // Destroys every entry, the first one first.
    void Clear();
    // Every panel back to the strip's colour, the one of `setName` red.
    void Highlight(const QString& setName);
    void SetEntryHeights(int height);
    // While many sets are added (a file being opened) the strip is hidden: rendering a capture
    // of a hidden surface lays out every visible widget of the window, the strip included.
    void SetBulkAdding(bool on);

    int Count() const { return int(entries_.size()); }
    QString NameAt(int index) const;
    QFrame* PanelAt(int index) const { return entries_.value(index).panel; }
    TThumbnailPicture* PictureOf(const QString& setName) const;
    QFrame* PanelOf(const QString& setName) const;

    // The strip's panel changed its width.
    std::function<void()> OnResize;

signals:
    void PictureClicked(QWidget* picture);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QFrame* panel = nullptr;
        TThumbnailPicture* picture = nullptr;
    };
    int IndexOf(const QString& setName) const;
    void Paint(QFrame* panel, const QColor& color);
    // Captures are kept at the size they are shown at: a thousand sets must not hold a
    // thousand full-size surfaces.
    QImage Shrunk(const QImage& capture, const QSize& shown) const;

    QWidget* container_;
    QWidget* content_;
    QVBoxLayout* layout_;
    QList<Entry> entries_;
    // Looked up on every store and switch; a document may hold a thousand sets.
    QHash<QString, Entry> byName_;
    QPointer<QFrame> highlighted_;
};

} // namespace vantu::app
