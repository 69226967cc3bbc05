#pragma once
// The new-label wizard: paper in step 1, label grid in step 2, with a preview of the sheet at
// one pixel per millimetre.
#include "wizard/SmartControls.h"
#include "wizard/WizardParts.h"

#include <QDialog>
#include <QPoint>
#include <QString>

#include <vector>

class QPushButton;
class QScrollArea;
class QToolButton;

namespace vantu::wizard {

// What the wizard hands over on Finish: the paper list's index, the fields' texts as they
// stand, and the border check box.
struct TWizardValues {
    int PaperSizeIndex = 0;
    QString PaperWidth;
    QString PaperHeight;
    QString LeftMargin;
    QString TopMargin;
    QString RightMargin;
    QString BottomMargin;
    QString Col;
    QString Row;
    QString TopBottom; // vertical gap between labels
    QString LeftRight; // horizontal gap between labels
    QString BoxWidth;
    QString BoxHeight;
    bool Border = false;

    bool operator==(const TWizardValues&) const = default;
};

// One write into the main window's inspector.
struct TInspectorWrite {
    QString Item;
    QString Value;
};

// The inspector writes that take the wizard's values over, in the order they must happen (the
// paper first, so that its rules and maxima apply before the sizes are written). The paper list
// gets the paper's name, as selecting its index writes; the border check box "1" or "0".
std::vector<TInspectorWrite> InspectorWrites(const TWizardValues& values);

// Dialog results besides QDialog::Accepted (Finish) and QDialog::Rejected (the header's close
// button).
inline constexpr int kWizardClose = 8;

class TWizard_FRM : public QDialog {
    Q_OBJECT
public:
    explicit TWizard_FRM(QWidget* parent = nullptr);

    // The fields as they stand now.
    TWizardValues Values() const;

    int FStep = 1;
    void ShowStep(int n);
    void DrawLabelGrid();

    void FormCreate();
    void FormShow();
    void FormResize();
    void FormKeyDown(QKeyEvent* event);
    void PaperSize_CMBChange();
    void PaperWidth_EDTChange();
    void PaperHeight_EDTChange();
    void Paper_Margin_EDTChange();
    void Paper_PNLResize();
    void MianContainer_SCBResize();
    void BoxWidth_EDTChange() { DrawLabelGrid(); }
    void BoxHeight_EDTChange() { DrawLabelGrid(); }
    void Col_EDTChange() { DrawLabelGrid(); }
    void Row_EDTChange() { DrawLabelGrid(); }
    void TopBottom_EDTChange() { DrawLabelGrid(); }
    void LeftRight_EDTChange() { DrawLabelGrid(); }
    void Border_CHKClick() { DrawLabelGrid(); }
    void Next_BTNClick() { ShowStep(FStep + 1); }
    void Prior_BTNClick() { ShowStep(FStep - 1); }
    void Finish_BTNClick() { done(QDialog::Accepted); }
    void Close_BTNClick() { done(kWizardClose); }
    void Win_Close_BTNClick() { reject(); }
    void pnlHeader_PNLMouseDown(QMouseEvent* event);

    static QColor BoxColor() { return QColor(255, 149, 149); }
    static QColor StepColor() { return QColor(128, 128, 128); }
    static QColor PendingStepColor() { return QColor(226, 226, 226); }

    // Header and step bar.
    TSmartPanel_VNT* pnlHeader_PNL = nullptr;
    TSmartLabel_VNT* Title_LBL = nullptr;
    QToolButton* Win_Close_BTN = nullptr;
    TSmartPanel_VNT* StepBar_PNL = nullptr;
    QWidget* StepLine_SHP = nullptr;
    TStepMarker* Step1_SHP = nullptr;
    TStepMarker* Step2_SHP = nullptr;
    TSmartLabel_VNT* Step1_LBL = nullptr;
    TSmartLabel_VNT* Step2_LBL = nullptr;

    // Step 1.
    TSmartPanel_VNT* Step1_PNL = nullptr;
    TSmartComboBox_VNT* PaperSize_CMB = nullptr;
    TSmartLabel_VNT* pageHeight_LBL = nullptr;
    TSmartEdit_VNT* PaperHeight_EDT = nullptr;
    TSmartEdit_VNT* PaperWidth_EDT = nullptr;
    TSmartEdit_VNT* Paper_Top_Margin_EDT = nullptr;
    TSmartEdit_VNT* Paper_Buttom_Margin_EDT = nullptr;
    TSmartEdit_VNT* Paper_Right_Margin_EDT = nullptr;
    TSmartEdit_VNT* Paper_Left_Margin_EDT = nullptr;

    // Step 2.
    TSmartPanel_VNT* Step2_PNL = nullptr;
    TSmartCheckBox_VNT* Border_CHK = nullptr;
    TSmartEdit_VNT* BoxHeight_EDT = nullptr;
    TSmartEdit_VNT* BoxWidth_EDT = nullptr;
    TSmartLabel_VNT* Row_LBL = nullptr;
    TSmartEdit_VNT* Row_EDT = nullptr;
    TSmartEdit_VNT* Col_EDT = nullptr;
    TSmartEdit_VNT* TopBottom_EDT = nullptr;
    TSmartEdit_VNT* LeftRight_EDT = nullptr;

    // Preview.
    QScrollArea* MianContainer_SCB = nullptr;
    THatchedPaper* MianContainer_PNL = nullptr;
    QWidget* Paper_PNL = nullptr;
    TOutlineShape* Paper_SHP = nullptr;
    TSmartLabel_VNT* PaperSize_LBL = nullptr;
    TSmartLabel_VNT* PaperDimention_LBL = nullptr;
    TPictureBox* Paper_IMG = nullptr;

    // Buttons.
    QPushButton* Next_BTN = nullptr;
    QPushButton* Prior_BTN = nullptr;
    QPushButton* Finish_BTN = nullptr;
    QPushButton* Close_BTN = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuildHeader();
    QWidget* BuildStepBar();
    QWidget* BuildStep1();
    QWidget* BuildStep2();
    QWidget* BuildPreview();
    QWidget* BuildButtons();
    TSmartEdit_VNT* NumberField(const char* name, double min, double max);
    void ShowPaperDimensions();
    void LayoutPrintableArea();
    bool IsRollSelected() const;

    QWidget* previewCanvas_ = nullptr;
    bool shown_ = false;
    bool dragging_ = false;
    QPoint dragOffset_;
};

} // namespace vantu::wizard
