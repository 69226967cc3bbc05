#pragma once
// The spreadsheet import dialog: the workbook, the title and print count of the new sets, and
// for every text and barcode of the current label whether it keeps its value or takes a
// column's. It changes nothing in the document; its caller reads the choices after Finish.
#include "import/ExcelConnection.h"
#include "import/ImportedSets.h"
#include "wizard/SmartControls.h"

#include <QDialog>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QPushButton;
class QScrollArea;
class QTabBar;
class QTableWidget;
class QToolButton;
class QTreeWidget;

namespace vantu::wizard {
class TStepMarker;
}

namespace vantu::import::dialog {

// Kinds of the messages and balloon hints the dialog shows, numbered as the message layer
// numbers them.
enum class TNoticeKind { Information = 1, Warning = 2, Error = 3 };

// What the dialog needs of the main window, and the way it speaks to the user; the main window
// provides one, tests provide their own.
class TImportHost {
public:
    virtual ~TImportHost() = default;

    virtual QWidget* DesignSurface() = 0;
    virtual QWidget* DesignContainer() = 0;
    virtual int Zoom() const = 0;
    virtual void SetZoom(int zoom) = 0;
    // Puts a copy of every element of the design surface on `target`: same kinds, same names,
    // same stacking order, at the zoom that stands.
    virtual void CopyDesignSurface(QWidget* target) = 0;

    // The chosen path, or empty when the user cancelled. `filter` in the "Name|*.ext" form.
    virtual QString AskOpenFile(QWidget* parent, const QString& filter) = 0;
    virtual void ShowMessageDialog(const QString& instruction, const QString& content,
                                   TNoticeKind kind, const QString& details) = 0;
    // A balloon on `control`, pointing at `area` (control coordinates; empty: the control).
    virtual void ShowBalloonHint(QWidget* control, const QRect& area, TNoticeKind kind,
                                 const QString& title, const QString& text) = 0;
};

// The texts of the dialog that its checks and lists compare against.
inline const QString kNotChosen = QStringLiteral(" انتخاب نشده ");
inline const QString kValidationTitle = QStringLiteral("اعتبار سنجي");
inline const QString kMessageInstruction = QStringLiteral("پيغام");
inline const QString kCannotReadText =
    QStringLiteral("امکان خواندن اطلاعات از فايل انتخابي وجود ندارد");
inline const QString kFixedText = QStringLiteral("ثابت");
inline const QString kVariableText = QStringLiteral("متغیر");
inline const QString kNoValueText = QStringLiteral("ـــــ");
// What step 1 says of the file: the formats read and the header row, in any language.
inline const QString kFileRulesText =
    QStringLiteral("فایل انتخابی باید دارای استاندارد های زیر باشد :");
inline const QString kFileFormatsText =
    QStringLiteral("- فایل های XLS، XLSX، ODS و CSV خوانده می شوند.");
inline const QString kHeaderRowText = QStringLiteral(
    "- سطر اول بعنوان سرستون درنظر گرفته خواهد شد، سرستون ها به هر زبانی می توانند باشند.");
inline const QString kWorkbookFilter =
    QStringLiteral("Spreadsheet Files (*.xls;*.xlsx;*.ods;*.csv)|*.xls;*.xlsx;*.ods;*.csv");

// Dialog result of Close and Esc (Finish gives QDialog::Accepted).
inline constexpr int kImportClose = 8;

class TImports_FRM : public QDialog {
    Q_OBJECT
public:
    explicit TImports_FRM(TImportHost& host, QWidget* parent = nullptr);
    ~TImports_FRM() override;

    // --- State ---
    QString FileName;
    QStringList Sheets;
    int FStep = 1;
    std::vector<TSetObject> ArrayofSetObject;
    TTag NameOfTag{dtFix, kDefaultTitle};
    TTag CountOfTag{dtFix, kDefaultCount};

    TExcelConnection Excel_CON;
    TExcelQuery Excel_QRY;

    // --- Operations ---
    bool ConnectWorkbook(const QString& path);
    QStringList ListSheetTables();
    void OpenSheet(int index);
    bool CheckFileStep();
    bool CheckCountTitleStep();
    bool CheckElementMappings();
    void CommitElementMapping(TDataType kind);
    void ShowStep(int n);

    // --- Event handlers ---
    void FormShow();
    void btnOpen_BTNClick();
    // The path typed or pasted into the path field, read when the field is left (Enter reads
    // it at once).
    void FileAddress_EDTExit();
    void ExcelSheet_TSChange(int index);
    void Next_BTNClick();
    void Prior_BTNClick();
    void Finish_BTNClick();
    void Close_BTNClick();
    void RadioButtonCountClick();
    void RadioButtonNameClick();
    void RadioButtonClick();
    void CountFix_EDTExit() { StoreCountTitle(); }
    void CountVariable_CMBExit() { StoreCountTitle(); }
    void NameFix_EDTExit() { StoreCountTitle(); }
    void NameVariable_CMBExit() { StoreCountTitle(); }
    void Variable_CMBExit();
    void Object_LVSelectItem(int row);
    void SetObjectClick(QWidget* element);
    // True when the key was taken.
    bool FormKeyDown(int key);
    void Maximize_BTNClick();
    void Restore_BTNClick();

    // The copy of the label's element called `name`; null when there is none.
    QWidget* CopiedElement(const QString& name) const;
    // The selected row of Object_LV, -1 for none.
    int SelectedRow() const;

    // --- Components, named as their objectName ---
    wizard::TSmartPanel_VNT* pnlHeader_PNL = nullptr;
    QToolButton* Win_Close_BTN = nullptr;
    QToolButton* Maximize_BTN = nullptr;
    QToolButton* Restore_BTN = nullptr;
    wizard::TSmartPanel_VNT* StepBar_PNL = nullptr;
    wizard::TStepMarker* Step1_SHP = nullptr;
    wizard::TStepMarker* Step2_SHP = nullptr;
    wizard::TStepMarker* Step3_SHP = nullptr;
    wizard::TSmartLabel_VNT* Step1_LBL = nullptr;
    wizard::TSmartLabel_VNT* Step2_LBL = nullptr;
    wizard::TSmartLabel_VNT* Step3_LBL = nullptr;

    wizard::TSmartPanel_VNT* Step1_PNL = nullptr;
    wizard::TSmartEdit_VNT* FileAddress_EDT = nullptr;
    QPushButton* btnOpen_BTN = nullptr;

    wizard::TSmartPanel_VNT* Step2_PNL = nullptr;
    wizard::TSmartRadioButton_VNT* CountFix_RB = nullptr;
    wizard::TSmartRadioButton_VNT* CountVariable_RB = nullptr;
    wizard::TSmartEdit_VNT* CountFix_EDT = nullptr;
    wizard::TSmartComboBox_VNT* CountVariable_CMB = nullptr;
    wizard::TSmartRadioButton_VNT* NameFix_RB = nullptr;
    wizard::TSmartRadioButton_VNT* NameVariable_RB = nullptr;
    wizard::TSmartEdit_VNT* NameFix_EDT = nullptr;
    wizard::TSmartComboBox_VNT* NameVariable_CMB = nullptr;
    QTableWidget* Excel_ASG = nullptr;
    QTabBar* ExcelSheet_TS = nullptr;

    wizard::TSmartPanel_VNT* Step3_PNL = nullptr;
    QScrollArea* MianContainer_SCB = nullptr;
    QWidget* MianContainer_PNL = nullptr;
    // The copy of the design surface, a child of MianContainer_PNL.
    QWidget* Designer_PNL = nullptr;
    QWidget* Selector = nullptr;
    QTreeWidget* Object_LV = nullptr;
    QWidget* ObjectList_PNL = nullptr;
    wizard::TSmartRadioButton_VNT* Fix_RB = nullptr;
    wizard::TSmartRadioButton_VNT* Variable_RB = nullptr;
    wizard::TSmartComboBox_VNT* Variable_CMB = nullptr;

    QPushButton* Next_BTN = nullptr;
    QPushButton* Prior_BTN = nullptr;
    QPushButton* Finish_BTN = nullptr;
    QPushButton* Close_BTN = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FormCreate();
    QWidget* BuildHeader();
    QWidget* BuildStepBar();
    QWidget* BuildStep1();
    QWidget* BuildStep2();
    QWidget* BuildStep3();
    QWidget* BuildButtons();
    void PlaceStepMarkers();
    void BuildElementList();
    void CentreCopy();
    // The preview grid shows sheet `index` (workbook order) of the open workbook.
    void LoadPreviewSheet(int index);
    // Reads the workbook at `path` as the chosen file: its sheets, the preview of the first.
    void LoadWorkbook(const QString& path);
    void ShowCannotRead(const QString& details);
    void Balloon(QWidget* control, const QString& text, const QRect& area = {});
    // Count and title as the step's fields show them now.
    void StoreCountTitle();
    // The list entry " name " or the first one.
    static void SelectColumn(wizard::TSmartComboBox_VNT* box, const QString& entry);

    TImportHost& host_;
    bool shown_ = false;
    // Programmatic writes into the step's fields must not be taken for the user's choices.
    bool updating_ = false;
    // The path last read or refused, typed or chosen.
    QString triedPath_;
    QPoint dragStart_;
    bool dragging_ = false;
};

// The dialog is shown modally through a presenter the main window is given, so that tests
// drive it instead of a person.
class ImportDialogPresenter {
public:
    virtual ~ImportDialogPresenter() = default;
    // True when the dialog closed with Finish.
    virtual bool ShowImportDialog(TImports_FRM& dialog) = 0;
};

class QtImportDialogPresenter final : public ImportDialogPresenter {
public:
    bool ShowImportDialog(TImports_FRM& dialog) override;
};

} // namespace vantu::import::dialog
