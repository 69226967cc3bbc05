#pragma once
// The print preview: prepared pages one under the other, a strip of page thumbnails beside
// them and a tool bar to print, zoom, set up the page, move between pages and export a PDF.
// Pages are vector drawings, so they are drawn when they come into view and only the visible
// ones (and the small thumbnails) are kept as pictures: a report of hundreds of pages opens
// and scrolls as fast as one of a single page.
#include "app/PrintSeams.h"
#include "printing/Report.h"

#include <QDialog>

#include <functional>

class QAbstractScrollArea;
class QAction;
class QListView;
class QPrinter;
class QSpinBox;
class QToolBar;

namespace vantu::app {

class DialogPresenter;
class MessagePresenter;

namespace preview {
class PagesView;
class ThumbnailModel;
} // namespace preview

class PreviewWindow final : public QDialog {
    Q_OBJECT
public:
    enum class ZoomMode { Percent, PageWidth, WholePage };
    enum class RenderKind { Page, Thumbnail };

    // `printer` is the one the print and page-setup buttons share with the print target, so
    // what the page setup chooses is used when printing. Nothing here is shown until the
    // caller shows or executes the window.
    PreviewWindow(const printing::TfrxReport& report, QPrinter& printer, PrinterQuestions questions,
                  MessagePresenter& messages, DialogPresenter& dialogs, QWidget* parent = nullptr);
    ~PreviewWindow() override;

    int PageCount() const;
    // 0-based; -1 when the report has no pages.
    int CurrentPage() const { return current_; }
    // Scrolls the page to the top of the view (clamped to the pages there are).
    void GoToPage(int index);

    ZoomMode Zoom() const { return zoomMode_; }
    // The zoom in percent of the paper's real size on the screen.
    int ZoomPercent() const;
    void SetZoomPercent(int percent);
    void SetZoomMode(ZoomMode mode);
    // Steps up (positive) or down the fixed zoom steps from the zoom shown now.
    void StepZoom(int steps);

    QToolBar* ToolBar() const { return toolBar_; }
    QListView* Thumbnails() const { return thumbnails_; }
    QAbstractScrollArea* PagesArea() const;
    // Page pictures held right now (the visible pages at most).
    int CachedPageImages() const;

    // Called whenever a page or a thumbnail is drawn from the report.
    void SetRenderObserver(std::function<void(RenderKind, int page)> observer);

    void Print();
    void PageSetup();
    void ExportPdf();

private:
    void BuildToolBar();
    void SetCurrent(int index);
    void UpdateNavigator();
    void UpdateZoomCaption();
    void ApplyZoom();
    void PageScrolled();

    const printing::TfrxReport& report_;
    QPrinter& printer_;
    PrinterQuestions questions_;
    MessagePresenter& messages_;
    DialogPresenter& dialogs_;

    QToolBar* toolBar_ = nullptr;
    preview::PagesView* pages_ = nullptr;
    QListView* thumbnails_ = nullptr;
    preview::ThumbnailModel* thumbnailModel_ = nullptr;
    QSpinBox* pageNumber_ = nullptr;
    QAction* zoom_ = nullptr;
    QAction* first_ = nullptr;
    QAction* prior_ = nullptr;
    QAction* next_ = nullptr;
    QAction* last_ = nullptr;
    QAction* pageNumberAction_ = nullptr;
    QAction* print_ = nullptr;
    QAction* export_ = nullptr;

    int current_ = -1;
    ZoomMode zoomMode_ = ZoomMode::WholePage;
    int zoomPercent_ = 100;
    // Set while the window itself moves the view or the thumbnail selection, so that the
    // move is not taken for the user's choice of another page.
    bool steering_ = false;
    std::function<void(RenderKind, int)> observer_;
};

} // namespace vantu::app
