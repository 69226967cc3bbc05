// The spreadsheet import of the main window: the import dialog over the set being edited, and
// one new set per row of the chosen sheet.
#include "app/BarCode_UNT.h"

#include "app/DialogSeams.h"
#include "app/Message_UNT.h"
#include "document/ElementNodes.h"
#include "document/ProgramInfo.h"
#include "import/dialog/ImportedSets.h"
#include "import/dialog/Imports_UNT.h"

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
    explicit MainWindowImportHost(TBarcode_FRM& w) : w_(w) {}

    QWidget* DesignSurface() override { return w_.Designer_PNL(); }
    QWidget* DesignContainer() override { return w_.Container_PNL; }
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
        return CurrentDialogPresenter().AskOpenFile(parent, request);
    }

    void ShowMessageDialog(const QString& instruction, const QString& content, TNoticeKind kind,
                           const QString& details) override
    {
        app::ShowMessageDialog(instruction, content, static_cast<MessageKind>(kind), details);
    }

    void ShowBalloonHint(QWidget* control, const QRect& area, TNoticeKind kind,
                         const QString& title, const QString& text) override
    {
        if (!control)
            return;
        if (area.isEmpty()) {
            app::ShowBalloonHint(control, static_cast<int>(kind), title, text);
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
        CurrentMessagePresenter().ShowBalloon(hint);
    }

private:
    TBarcode_FRM& w_;
};

document::ElementKind DocumentKind(designer::ElementKind kind)
{
    switch (kind) {
    case designer::ElementKind::Barcode:
        return document::ElementKind::Barcode;
    case designer::ElementKind::Text:
        return document::ElementKind::Text;
    case designer::ElementKind::Picture:
        return document::ElementKind::Picture;
    case designer::ElementKind::None:
        break;
    }
    return document::ElementKind::None;
}

// A file name in the system's temporary folder that no other file has; removed with the object.
std::unique_ptr<QTemporaryFile> TemporaryDocument()
{
    auto file = std::make_unique<QTemporaryFile>(QDir::temp().filePath(
        QStringLiteral("vantu-import-XXXXXX") + kDocumentExtension.toString()));
    if (!file->open())
        throw std::runtime_error("Cannot create a temporary file: " +
                                 file->errorString().toStdString());
    // Only the name is wanted: the document is written under it by its own writer.
    file->close();
    return file;
}

} // namespace

void TBarcode_FRM::CopyDesignSurface(QWidget* target)
{
    const QList<QWidget*> originals = designer::SurfaceElements(FDesigner);
    pugi::xml_document scratch;
    const pugi::xml_node set = scratch.append_child("Copy");
    WriteSurfaceElements(set);

    const bool allow = Allow_SaveActiveSet;
    Allow_SaveActiveSet = false;
    // The writers write one node per element, in the surface's order.
    pugi::xml_node node = set.first_child();
    for (QWidget* original : originals) {
        const document::ElementKind kind = DocumentKind(designer::KindOf(original));
        if (kind == document::ElementKind::None || !node)
            continue;
        QWidget* copy = ReadElementNode(kind, node, false);
        node = node.next_sibling();
        if (!copy)
            continue;
        copy->removeEventFilter(this);
        copy->setParent(target);
        // Read back, a name that does not fit its kind would have been drawn anew.
        copy->setObjectName(original->objectName());
        copy->show();
    }
    Allow_SaveActiveSet = allow;
    // The nodes hold zoom-2 values; the copy shows the zoom that stands.
    if (FZoom < 2)
        designer::ScaleElements(target, -float(2 / FZoom),
                                designer::saHorizontal | designer::saVertical, true);
    else if (FZoom > 2)
        designer::ScaleElements(target, float(FZoom / 2),
                                designer::saHorizontal | designer::saVertical, true);
    RefreshElementList();
}

void TBarcode_FRM::ExcelImport_BTNClick()
{
    using namespace import::dialog;
    if (designer::SurfaceElements(FDesigner).isEmpty()) {
        ShowMessageDialog(
            QStringLiteral("پیام"),
            QStringLiteral("در الگوی انتخابی هیچ شی ای وجود ندارد، ادامه عملیات امکان پذیر نیست."),
            MessageKind::Warning);
        return;
    }
    MainWindowImportHost host(*this);
    TImports_FRM dialog(host, this);
    if (!CurrentImportDialogPresenter().ShowImportDialog(dialog))
        return;

    Watting_PB->show();
    const auto finish = [&] {
        dialog.Excel_QRY.Close();
        dialog.Excel_CON.Close();
        Watting_PB->hide();
    };
    int rows = 0;
    try {
        rows = ImportSheetRows(dialog);
    } catch (const std::exception& e) {
        finish();
        ExceptionHandler(ExcelImport_BTN, QString::fromUtf8(e.what()));
        return;
    }
    ShowMessageDialog(QStringLiteral("پیام"),
                      QStringLiteral("تعداد %1 عدد برچسب اضافه گردید.").arg(rows),
                      MessageKind::Information);
    finish();
}

int TBarcode_FRM::ImportSheetRows(import::dialog::TImports_FRM& dialog)
{
    if (!ActiveSetNode)
        throw std::runtime_error("There is no label set to serve as the template.");
    const QString active = document::NodeName(ActiveSetNode);
    WriteDocumentHeader();

    // The sets are made in a copy: the document stays as it is until the copy has been
    // written and opened.
    document::LabelDocument imported;
    QString error;
    if (!imported.LoadXml(FDocument.ToXml(), &error))
        throw std::runtime_error(error.toStdString());
    const int rows = import::dialog::AppendSetsFromRows(
        imported, imported.setNode(active), dialog.Excel_QRY, dialog.CountOfTag, dialog.NameOfTag,
        dialog.ArrayofSetObject, FDesigner->size());

    const std::unique_ptr<QTemporaryFile> file = TemporaryDocument();
    imported.SaveToFile(file->fileName());
    // What the user had, should the written file not open again.
    const std::unique_ptr<QTemporaryFile> before = TemporaryDocument();
    FDocument.SaveToFile(before->fileName());

    Watting_PB->hide();
    SetSaved(true);
    const QString name = FileName();
    const bool opened = OpenDocumentFile(file->fileName());
    if (!opened)
        OpenDocumentFile(before->fileName());
    ApplyBoxHeight();
    ApplyBoxWidth();
    SetDocumentName(name);
    SetSaved(false);
    if (!opened)
        throw std::runtime_error("The document with the new label sets could not be opened again.");
    return rows;
}

} // namespace vantu::app
