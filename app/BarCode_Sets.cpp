// Document commands of the main window. The label sets, their thumbnails, element nodes and
// file reading and writing are filled in with the document commands; what is here keeps the
// calling order of the window's events and leaves a consistent document behind.
#include "app/BarCode_UNT.h"

#include "app/Message_UNT.h"
#include "document/ProgramInfo.h"

#include <QFileInfo>
#include <QProgressBar>

namespace vantu::app {

QString TBarcode_FRM::NewLabelSet(const QString& templateSet)
{
    if (templateSet.isEmpty())
        ClearDesignSurface();
    else
        LoadSetOntoSurface(templateSet);
    const QString name = FDocument.DrawSetNodeName();
    FDocument.AppendSet(name);
    // Writing the surface's elements into the new node and its thumbnail come with the sets.
    return name;
}

void TBarcode_FRM::LoadSetOntoSurface(const QString& setName)
{
    Allow_SaveActiveSet = false;
    ClearDesignSurface();
    ActiveSetNode = FDocument.setNode(setName);
    FInspector->SetValue(QStringLiteral("LabelTitle_EDT"),
                         document::Attribute(ActiveSetNode, "Title", QStringLiteral("NoName")));
    FInspector->SetValue(QStringLiteral("LabelPrintCount_EDT"),
                         document::Attribute(ActiveSetNode, "Count", QStringLiteral("0")));
    // Reading the set's element nodes onto the surface comes with the element nodes.
    Allow_SaveActiveSet = true;
}

void TBarcode_FRM::StoreActiveSet()
{
    // Writing the surface back into the active set's node comes with the element nodes.
}

void TBarcode_FRM::RemoveAllThumbnails()
{
    // The thumbnail strip is filled with the label sets.
}

bool TBarcode_FRM::OpenDocumentFile(const QString& path)
{
    if (OnOpenDocumentFile)
        OnOpenDocumentFile(path);
    Watting_PB->show();
    Outter_PNL->hide();
    RemoveAllThumbnails();
    ClearDesignSurface();
    NewDocument();
    QString error;
    const bool read = FDocument.LoadFile(path, &error);
    if (read) {
        ActiveUnitNode = FDocument.unit();
        const auto sets = FDocument.setNodes();
        if (!sets.empty())
            LoadSetOntoSurface(document::NodeName(sets.front()));
        SetDocumentName(QFileInfo(path).completeBaseName());
        SetSaved(true);
    } else {
        ShowMessageDialog(QStringLiteral("پیام"), QStringLiteral("فایل انتخابی معتبر نیست"),
                          MessageKind::Error, error);
        SetDocumentName(QString());
    }
    Outter_PNL->show();
    Watting_PB->hide();
    FInspector->Tag = 0;
    return read;
}

void TBarcode_FRM::TakeWizardValues()
{
    // The new-label wizard fills the page and grid items when it is confirmed.
    if (OnWizard)
        OnWizard();
}

void TBarcode_FRM::New_BTNClick()
{
    if (!ConfirmDiscardChanges())
        return;
    RemoveAllThumbnails();
    ClearDesignSurface();
    NewDocument();
    LoadSetOntoSurface(NewLabelSet());
    TakeWizardValues();
    RefreshElementList();
    SetDocumentName(QString());
    SetSaved(true);
}

void TBarcode_FRM::Open_BTNClick()
{
    // The Open command (question, file dialog, reading) comes with the document files.
}

void TBarcode_FRM::Save_BTNClick()
{
    // The Save command (file dialog, header refresh, writing) comes with the document files.
    if (OnSaveCommand)
        OnSaveCommand();
}

void TBarcode_FRM::Print_BTNClick()
{
    // Printing comes with the print job.
}

void TBarcode_FRM::Preview_BTNClick()
{
    // The preview comes with the print job.
}

void TBarcode_FRM::AboutUs_BTNClick()
{
    ShowMessageDialog(QStringLiteral("درباره ما"),
                      kApplicationTitle.toString() + QStringLiteral(" - نگارش ") +
                          kProgramVersion.toString(),
                      MessageKind::Information);
}

} // namespace vantu::app
