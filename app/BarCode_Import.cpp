// The spreadsheet import of the main window: the import dialog over the set being edited, and
// one new set per row of the chosen sheet.
#include "app/BarCode_Components.h"

#include "app/DialogSeams.h"
#include "app/Message_UNT.h"
#include "designer/ElementView.h"
#include "document/ModelFile.h"
#include "document/ProgramInfo.h"
#include "import/ImportedSets.h"

#include "import/dialog/Imports_UNT.h"
#include <set>

#include <QApplication>
#include <QDir>
#include <QProgressBar>
#include <QResizeEvent>
#include <QTemporaryFile>
#include <QToolButton>

#include <stdexcept>

namespace vantu::app {

namespace {

using import::dialog::TNoticeKind;

// What the import dialog needs of the main window, and the program's own message dialogs,
// balloon hints and file dialog.
class MainWindowImportHost final : public import::dialog::TImportHost {
public:
    MainWindowImportHost(TBarcode_FRM& w, QWidget* container, const Services& services)
        : w_(w), container_(container), services_(services)
    {
    }

    QWidget* DesignSurface() override { return w_.Designer_PNL(); }
    QWidget* DesignContainer() override { return container_; }
    int Zoom() const override { return w_.Zoom(); }
    void SetZoom(int zoom) override
    {
        w_.SetZoom(zoom);
        // A frame inside the hidden design container would size its surface only once shown
        // again; the dialog copies the surface before that.
        QWidget* frame = w_.PDesigner_PNL();
        QResizeEvent resized(frame->size(), frame->size());
        QApplication::sendEvent(frame, &resized);
    }
    void CopyDesignSurface(QWidget* target) override { w_.CopyDesignSurface(target); }

    QString AskOpenFile(QWidget* parent, const QString& filter) override
    {
        FileDialogRequest request;
        request.filter = filter;
        return services_.dialogs->AskOpenFile(parent, request);
    }

    void ShowMessageDialog(const QString& instruction, const QString& content, TNoticeKind kind,
                           const QString& details) override
    {
        app::ShowMessageDialog(*services_.messages, instruction, content,
                               static_cast<MessageKind>(kind), details);
    }

    void ShowBalloonHint(QWidget* control, const QRect& area, TNoticeKind kind,
                         const QString& title, const QString& text) override
    {
        if (!control)
            return;
        if (area.isEmpty()) {
            app::ShowBalloonHint(*services_.messages, control, static_cast<int>(kind), title, text);
            return;
        }
        // A row of a list: the balloon points at the row rather than at the list.
        BalloonHint hint;
        hint.control = control;
        hint.kind = static_cast<int>(kind);
        hint.title = title;
        hint.text = text;
        hint.icon = IconOf(static_cast<MessageKind>(kind));
        hint.sound = SystemSound::Exclamation;
        hint.position = control->mapToGlobal(QPoint(area.left() + 20, area.bottom() + 1));
        services_.messages->ShowBalloon(hint);
    }

private:
    TBarcode_FRM& w_;
    QWidget* container_;
    const Services& services_;
};

} // namespace

void TBarcode_FRM::CopyDesignSurface(QWidget* target)
{
    const document::LabelSet* set = ActiveSet();
    if (!set || !target)
        return;
    for (const document::LabelElement& e : set->elements)
        (new designer::TElementView(e, FZoom, target))->show();
}

bool TBarcode_FRM::AcceptRefusedRows(import::dialog::TImports_FRM& dialog)
{
    const document::LabelSet* active = ActiveSet();
    if (!active)
        return false;
    // The template as the generation reads it.
    document::LabelDocument templateDoc;
    templateDoc.LoadXml(document::ModelXml(FModel, FZoom));
    const std::vector<import::dialog::RowRefusal> refused =
        import::dialog::CheckRows(templateDoc.setNode(active->nodeName), dialog.Excel_QRY,
                                  dialog.CountOfTag, dialog.ArrayofSetObject);
    if (refused.empty())
        return true;
    QStringList lines;
    for (const import::dialog::RowRefusal& r : refused)
        lines << QStringLiteral("ردیف %1، ستون %2: %3").arg(r.row).arg(r.column, r.message);
    std::set<int> rows;
    for (const import::dialog::RowRefusal& r : refused)
        rows.insert(r.row);
    // A row that would print a broken label is never added silently: the user sees each one
    // and adds the others or none.
    const ModalResult answer = app::ShowTaskMessage(
        *FServices.messages, QString(), QStringLiteral("پیام"),
        QStringLiteral("%1 ردیف به دلیل مقدار نامعتبر اضافه نمی شود. ردیف های دیگر اضافه شوند؟")
            .arg(rows.size()),
        0, false, 0, ButtonSet::CancelOk, MessageKind::Warning, lines.join(u'\n'));
    return answer == ModalResult::Ok;
}

void TBarcode_FRM::ExcelImport_BTNClick()
{
    using namespace import::dialog;
    if (designer::SurfaceElements(ui->Designer_PNL).isEmpty()) {
        ShowMessageDialog(
            QStringLiteral("پیام"),
            QStringLiteral("در الگوی انتخابی هیچ شی ای وجود ندارد، ادامه عملیات امکان پذیر نیست."),
            MessageKind::Warning);
        return;
    }
    MainWindowImportHost host(*this, ui->Container_PNL, FServices);
    TImports_FRM dialog(host, this);
    if (!FServices.importDialog->ShowImportDialog(dialog))
        return;

    ui->Watting_PB->show();
    const auto finish = [&] {
        dialog.Excel_QRY.Close();
        dialog.Excel_CON.Close();
        ui->Watting_PB->hide();
    };
    int rows = 0;
    try {
        if (!AcceptRefusedRows(dialog)) {
            finish();
            return;
        }
        rows = ImportSheetRows(dialog);
    } catch (const std::exception& e) {
        finish();
        ExceptionHandler(ui->ExcelImport_BTN, QString::fromUtf8(e.what()));
        return;
    }
    ShowMessageDialog(QStringLiteral("پیام"),
                      QStringLiteral("تعداد %1 عدد برچسب اضافه گردید.").arg(rows),
                      MessageKind::Information);
    finish();
}

int TBarcode_FRM::ImportSheetRows(import::dialog::TImports_FRM& dialog)
{
    const document::LabelSet* active = ActiveSet();
    if (!active)
        throw std::runtime_error("There is no label set to serve as the template.");
    WriteDocumentHeader();

    // The sets are made in a copy: the document stays as it is until the copy is complete.
    document::LabelDocument imported;
    QString error;
    if (!imported.LoadXml(document::ModelXml(FModel, FZoom), &error))
        throw std::runtime_error(error.toStdString());
    const int rows = import::dialog::AppendSetsFromRows(
        imported, imported.setNode(active->nodeName), dialog.Excel_QRY, dialog.CountOfTag,
        dialog.NameOfTag, dialog.ArrayofSetObject, ui->Designer_PNL->size());
    // Read back as a document file is read, so the new sets are exactly what opening the
    // saved document would give.
    document::ModelReading reading =
        document::ReadModelData(imported.ToXml(), FModel.sheet, FServices.scale);
    if (!reading.ok())
        throw std::runtime_error(
            (reading.error ? *reading.error : reading.refusal->details).toStdString());

    ui->Watting_PB->hide();
    FModel = std::move(reading.model);
    FActiveSet = -1;
    ShowModel(FZoom);
    SetSaved(false);
    return rows;
}

} // namespace vantu::app
