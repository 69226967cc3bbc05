#include "app/PrintSeams.h"

#include "app/DialogSeams.h"
#include "app/Message_UNT.h"

#include <QAction>
#include <QApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QToolBar>

#include <new>
#include <stdexcept>

namespace vantu::app {

namespace {

printing::TPrintTarget*& InstalledTarget()
{
    static printing::TPrintTarget* target = nullptr;
    return target;
}

QPageLayout LayoutOf(const printing::TPreparedPage& page)
{
    return QPageLayout(
        QPageSize(page.paperSize, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
        QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter);
}

} // namespace

printing::TPrintTarget& CurrentPrintTarget()
{
    static QtPrintTarget qtTarget;
    return InstalledTarget() ? *InstalledTarget() : qtTarget;
}

printing::TPrintTarget* SetPrintTarget(printing::TPrintTarget* target)
{
    printing::TPrintTarget* previous = InstalledTarget();
    InstalledTarget() = target;
    return previous;
}

void RenderPreparedPages(const printing::TfrxReport& report, QPrinter& printer, int first, int last)
{
    if (first >= last)
        return;
    printer.setFullPage(true);
    printer.setPageLayout(LayoutOf(report.PreparedPage(first)));
    QPainter painter;
    if (!painter.begin(&printer))
        throw std::runtime_error("The printer could not start printing");
    for (int i = first; i < last; ++i) {
        if (i > first) {
            // Only PDF output can change the paper while printing; the sheets of one job
            // share one size anyway, and a roll page is as large as the one before it.
            const QPageLayout layout = LayoutOf(report.PreparedPage(i));
            if (!layout.pageSize().isEquivalentTo(printer.pageLayout().pageSize()))
                printer.setPageLayout(layout);
            printer.newPage();
        }
        report.RenderPreparedPage(i, painter, printer.resolution() / 25.4);
    }
    painter.end();
}

QtPrintTarget::QtPrintTarget() = default;
QtPrintTarget::~QtPrintTarget() = default;

bool QtPrintTarget::PrintPages(const printing::TfrxReport& report)
{
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!report.PrintOptions.printer.isEmpty())
        printer_->setPrinterName(report.PrintOptions.printer);
    if (report.PrintOptions.showDialog) {
        QPrintDialog dialog(printer_.get(), QApplication::activeWindow());
        if (dialog.exec() != QDialog::Accepted)
            return false;
    }
    RenderPreparedPages(report, *printer_, report.LastPreparedFrom(), report.PreparedPagesCount());
    return true;
}

void QtPrintTarget::ShowPreview(printing::TfrxReport& report)
{
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QWidget* parent = QApplication::activeWindow();
    QPrintPreviewDialog dialog(printer_.get(), parent);
    dialog.setWindowTitle(report.ReportOptions.name);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&report](QPrinter* printer) {
                         RenderPreparedPages(report, *printer, 0, report.PreparedPagesCount());
                     });
    if (report.PreviewOptions.Has(printing::TPreviewButton::QuickExport)) {
        if (auto* bar = dialog.findChild<QToolBar*>()) {
            bar->addSeparator();
            QAction* pdf = bar->addAction(QStringLiteral("PDF"));
            pdf->setObjectName(QStringLiteral("ExportPdf_ACT"));
            QObject::connect(pdf, &QAction::triggered, &dialog, [&report, &dialog] {
                FileDialogRequest request;
                request.filter = QStringLiteral("PDF|*.pdf");
                request.defaultExtension = QStringLiteral(".pdf");
                request.fileName = report.ReportOptions.name;
                const QString path = CurrentDialogPresenter().AskSaveFile(&dialog, request);
                if (path.isEmpty())
                    return;
                try {
                    report.ExportPdf(path);
                } catch (const std::exception& e) {
                    ShowMessageDialog(QStringLiteral("پیام"),
                                      QStringLiteral("ذخیره فایل PDF با مشکل مواجه شد."),
                                      MessageKind::Error, QString::fromUtf8(e.what()));
                }
            });
        }
    }
    dialog.exec();
}

int ScriptedPrintTarget::Count(Kind kind) const
{
    int n = 0;
    for (const Call& c : calls_)
        n += c.kind == kind ? 1 : 0;
    return n;
}

std::vector<ScriptedPrintTarget::Page>
ScriptedPrintTarget::PagesOf(const printing::TfrxReport& report, int first) const
{
    std::vector<Page> pages;
    for (int i = first; i < report.PreparedPagesCount(); ++i) {
        const printing::TPreparedPage& p = report.PreparedPage(i);
        Page page{p.paperSize, p.leftMargin, p.topMargin, p.rightMargin, p.bottomMargin, {}};
        for (const printing::TPreparedObject& o : p.objects)
            page.labels.push_back(
                {o.rect, o.frame, keepPictures_ ? report.PreparedPicture(o.picture) : QImage()});
        pages.push_back(std::move(page));
    }
    return pages;
}

bool ScriptedPrintTarget::PrintPages(const printing::TfrxReport& report)
{
    Call call;
    call.kind = Kind::Print;
    call.showDialog = report.PrintOptions.showDialog;
    if (call.showDialog && !dialogAnswers_.empty()) {
        call.cancelled = !dialogAnswers_.front();
        dialogAnswers_.pop_front();
    }
    if (!call.cancelled)
        call.pages = PagesOf(report, report.LastPreparedFrom());
    calls_.push_back(std::move(call));
    if (OnCall)
        OnCall(calls_.back());
    return !calls_.back().cancelled;
}

void ScriptedPrintTarget::ShowPreview(printing::TfrxReport& report)
{
    Call call;
    call.kind = Kind::Preview;
    call.title = report.ReportOptions.name;
    call.thumbnails = report.PreviewOptions.thumbnailVisible;
    call.pages = PagesOf(report, 0);
    calls_.push_back(std::move(call));
    if (OnCall)
        OnCall(calls_.back());
    if (!previewFailure_.isEmpty()) {
        const QString message = std::exchange(previewFailure_, QString());
        if (message == QLatin1String("Out of memory"))
            throw std::bad_alloc();
        throw std::runtime_error(message.toStdString());
    }
}

} // namespace vantu::app
