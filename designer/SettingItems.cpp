/*
 * Builds the designer's property inspector tree. It holds a General category with paper and
 * label-grid settings, a category for the current label, and one category each for the barcode,
 * text and image elements, which start hidden. Small helpers wrap TNextInspector::AddItem to fill
 * in an item's kind, caption, description, limits and first value. Each item is keyed by its name,
 * and the last step uses those names to find the element categories again. Captions, descriptions
 * and unit suffixes are the Persian strings shown to the user.
 */
#include "designer/Enum_Types_UNT.h"
#include "designer/Inspector.h"

namespace vantu::designer {

namespace {

// Unit suffixes shown after numeric values, one for millimetres and one for counts.
const QString kMM = QStringLiteral("میلیمتر");
const QString kCount = QStringLiteral("عدد");
// Caption and description shared by the lock checkbox of every element category; the font
// description below is shared by the barcode and text font buttons.
const QString kLockCaption = QStringLiteral("عدم تغییر مکان");
const QString kLockDescription =
    QStringLiteral("با فعال کردن این گزینه می توانید مانع تغییر مکان شوید.");
const QString kFontDescription =
    QStringLiteral("این گزینه نام، رنگ، اندازه و سبک قلم را مشخص می کند.");

TInspectorItem* Number(TNextInspector& in, TInspectorItem* parent, const QString& name,
                       const QString& caption, double min, double max, bool floats, int length,
                       const QString& value, const QString& suffix, const QString& description)
{
    // The limits, decimal flag, character length and suffix are only stored on the item here. The
    // value is kept as EmptyValue and also set as the item's current value through SetValue.
    TInspectorItem* item = in.AddItem(parent, name, ItemKind::Number, caption);
    item->MinValue = min;
    item->MaxValue = max;
    item->Floats = floats;
    item->MaxLength = length;
    item->Suffix = suffix;
    item->Description = description;
    item->EmptyValue = value;
    in.SetValue(item, value);
    return item;
}

TInspectorItem* Category(TNextInspector& in, TInspectorItem* parent, const QString& name,
                         const QString& caption, const QString& description, bool expanded)
{
    TInspectorItem* item = in.AddItem(parent, name, ItemKind::Category, caption);
    item->Description = description;
    // Whether a category starts expanded is fixed when it is created.
    item->setExpanded(expanded);
    return item;
}

// The read-only position and size of the selected element, in label millimetres.
void PositionItems(TNextInspector& in, TInspectorItem* category, const QString& prefix,
                   const QString& description)
{
    // The sub-category is named prefix + "Position", e.g. "BarcodePosition", and each row prefix +
    // suffix, e.g. "Text_Left_EDT". The prefix keeps these rows apart from the grid's "Left_EDT"
    // and "Top_EDT".
    TInspectorItem* sub = Category(in, category, prefix + QStringLiteral("Position"),
                                   QStringLiteral("اندازه و موقعیت"), description, true);
    const struct {
        const char* name;
        QString caption;
    } rows[] = {{"_Left_EDT", QStringLiteral("فاصله از چپ")},
                {"_Top_EDT", QStringLiteral("فاصله از بالا")},
                {"_Height_EDT", QStringLiteral("ارتفاع")},
                {"_Width_EDT", QStringLiteral("عرض")}};
    for (const auto& r : rows) {
        // Each row has limits of 0 and 0, four characters, whole numbers and a starting value of
        // "0"; ReadOnly is set right after creation.
        TInspectorItem* item = Number(in, sub, prefix + QLatin1String(r.name), r.caption, 0, 0,
                                      false, 4, QStringLiteral("0"), kMM, description);
        item->ReadOnly = true;
    }
}

TInspectorItem* Check(TNextInspector& in, TInspectorItem* parent, const QString& name,
                      const QString& caption, const QString& description)
{
    // A checkbox gets no first value here, only its caption and description.
    TInspectorItem* item = in.AddItem(parent, name, ItemKind::CheckBox, caption);
    item->Description = description;
    return item;
}

TInspectorItem* AngleList(TNextInspector& in, TInspectorItem* parent, const QString& name,
                          const QString& description)
{
    TInspectorItem* item = in.AddItem(parent, name, ItemKind::List, QStringLiteral("زاویه"));
    // Four quarter-turn choices, with the first, "0", selected through SetItemIndex.
    item->Items = {QStringLiteral("0"), QStringLiteral("90"), QStringLiteral("180"),
                   QStringLiteral("270")};
    item->Description = description;
    in.SetItemIndex(item, 0);
    return item;
}

void PageItems(TNextInspector& in, TInspectorItem* general)
{
    TInspectorItem* paper = Category(
        in, general, QStringLiteral("Paper"), QStringLiteral("مشخصات کاغذ"),
        QStringLiteral("تنظیمات کاغذ را به کمک گزینه های این بخش می توانید انجام دهید."), false);
    // The paper's height and width are children of this size list item rather than of the paper
    // category, and the list starts expanded.
    TInspectorItem* size = in.AddItem(paper, QStringLiteral("PaperSize_CMB"), ItemKind::List,
                                      QStringLiteral("اندازه"));
    size->Description = QStringLiteral("این گزینه نوع کاغذ را مشخص می کند.");
    size->setExpanded(true);
    // Paper sides take 10 to 9999 with decimals and up to eight characters; the four margins below
    // take 0 to 999.
    Number(in, size, QStringLiteral("PaperHeight_EDT"), QStringLiteral("ارتفاع"), 10, 9999, true, 8,
           QStringLiteral("5"), kMM, QStringLiteral("این گزینه ارتفاع کاغذ را مشخص می کند."));
    Number(in, size, QStringLiteral("PaperWidth_EDT"), QStringLiteral("عرض"), 10, 9999, true, 8,
           QStringLiteral("5"), kMM, QStringLiteral("این گزینه عرض کاغذ را مشخص می کند."));
    Number(in, paper, QStringLiteral("TopMargin_EDT"), QStringLiteral("فاصله از لبه بالا"), 0, 999,
           true, 8, QStringLiteral("5"), kMM,
           QStringLiteral("این گزینه فاصله کاغذ از لبه بالا را مشخص می کند."));
    Number(in, paper, QStringLiteral("BottomMargin_EDT"), QStringLiteral("فاصله از لبه پایین"), 0,
           999, true, 8, QStringLiteral("5"), kMM,
           QStringLiteral("این گزینه فاصله کاغذ از لبه پایین را مشخص می کند."));
    Number(in, paper, QStringLiteral("LeftMargin_EDT"), QStringLiteral("فاصله از لبه چپ"), 0, 999,
           true, 8, QStringLiteral("5"), kMM,
           QStringLiteral("این گزینه فاصله کاغذ از لبه چپ را مشخص می کند."));
    Number(in, paper, QStringLiteral("RightMargin_EDT"), QStringLiteral("فاصله از لبه راست"), 0,
           999, true, 8, QStringLiteral("5"), kMM,
           QStringLiteral("این گزینه فاصله کاغذ از لبه راست را مشخص می کند."));
}

void GridItems(TNextInspector& in, TInspectorItem* general)
{
    TInspectorItem* grid = Category(
        in, general, QStringLiteral("LabelPattern"), QStringLiteral("مشخصات الگوی برچسب"),
        QStringLiteral(" تنظیمات برچسب را به کمک گزینه های این بخش می توانید انجام دهید."), false);
    // Label box sides take 5 to 999 with decimals. Column and row counts are whole numbers, 1 to
    // 99 in two characters and 1 to 999 in three. The spacing between labels takes 0 to 99.
    Number(in, grid, QStringLiteral("BoxHeight_EDT"), QStringLiteral("ارتفاع"), 5, 999, true, 8,
           QStringLiteral("1"), kMM, QStringLiteral("این گزینه ارتفاع برچسب را مشخص می کند."));
    Number(in, grid, QStringLiteral("BoxWidth_EDT"), QStringLiteral("عرض"), 5, 999, true, 8,
           QStringLiteral("1"), kMM, QStringLiteral("این گزینه عرض برچسب را مشخص می کند."));
    Number(in, grid, QStringLiteral("Col_EDT"), QStringLiteral("تعداد ستون"), 1, 99, false, 2,
           QStringLiteral("2"), kCount,
           QStringLiteral("این گزینه تعیین می کند که در هر صفحه برچسب ها در چند ستون چاپ شوند."));
    Number(in, grid, QStringLiteral("Row_EDT"), QStringLiteral("تعداد سطر"), 1, 999, false, 3,
           QStringLiteral("2"), kCount,
           QStringLiteral("این گزینه تعیین می کند که در هر صفحه برچسب ها در چند سطر چاپ شوند."));
    Number(in, grid, QStringLiteral("Left_EDT"), QStringLiteral("فاصله برچسب ها از طرفین"), 0, 99,
           true, 8, QStringLiteral("5"), kMM,
           QStringLiteral("این گزینه فاصله بین چسب ها را از طرفین تعیین می کند."));
    Number(in, grid, QStringLiteral("Top_EDT"), QStringLiteral("فاصله برچسب ها از بالا و پایین"), 0,
           99, true, 8, QStringLiteral("5"), kMM,
           QStringLiteral("این گزینه فاصله بین چسب ها را از بالا و پایین تعیین می کند."));
    Check(in, grid, QStringLiteral("Border_CHK"), QStringLiteral("چاپ حاشیه"),
          QStringLiteral("این گزینه تعیین می کند برای هر برچسب حاشیه چاپ شود یا خیر."));
}

void BarcodeItems(TNextInspector& in)
{
    // Element categories have no parent, so they sit at the top level beside General and
    // CurrentLabel.
    TInspectorItem* cat = Category(
        in, nullptr, QStringLiteral("Barcode"), QStringLiteral("مشخصات بارکد"),
        QStringLiteral(" تنظیمات بارکد انتخابی را به کمک گزینه های این بخش می توانید انجام دهید."),
        true);
    TInspectorItem* type =
        in.AddItem(cat, QStringLiteral("BarcodeType_CMB"), ItemKind::List, QStringLiteral("نوع"));
    // The type list follows SymbologyRows in order, so a list index is a row index.
    for (const TSymbologyRow& row : SymbologyRows())
        type->Items << row.Caption;
    type->Description = QStringLiteral("این گزینه نوع و استاندارد بارکد را مشخص می کند.");
    TInspectorItem* value =
        in.AddItem(cat, QStringLiteral("BarcodeText_EDT"), ItemKind::Text, QStringLiteral("مقدار"));
    // The value's description is taken from the fifth symbology row, so SymbologyRows must hold at
    // least five rows.
    value->Description = SymbologyRows()[4].Description;
    Check(in, cat, QStringLiteral("Barcode_ShowText_CKH"), QStringLiteral("نمایش شماره"),
          QStringLiteral("این گزینه تعیین می کند که مقدار بارکد چاپ شود یا خیر."));
    // Shown for QR Code and Data Matrix only.
    Check(in, cat, QStringLiteral("Barcode_GS1_CHK"), QStringLiteral("GS1"),
          QStringLiteral("این گزینه تعیین می کند که بارکد با قواعد GS1 و شناسه های کاربردی ساخته "
                         "شود یا خیر؛ مانند (01)09501101530003(10)AB12"));
    TInspectorItem* font = in.AddItem(cat, QStringLiteral("Barcode_Font_EDT"), ItemKind::Button,
                                      QStringLiteral("مشخصات قلم"));
    font->Description = kFontDescription;
    // The angle, lock and position items repeat in every element category, each under its own
    // prefixed name.
    AngleList(in, cat, QStringLiteral("BarcodeAngel_CMB"),
              QStringLiteral("این گزینه زاویه نمایشی بارکد را مشخص می کند."));
    Check(in, cat, QStringLiteral("Barcode_Lock_CHK"), kLockCaption, kLockDescription);
    PositionItems(in, cat, QStringLiteral("Barcode"),
                  QStringLiteral("این گزینه اندازه و موقعیت بارکد انتخابی را نمایش می دهد."));
}

void TextItems(TNextInspector& in)
{
    TInspectorItem* cat = Category(
        in, nullptr, QStringLiteral("Text"), QStringLiteral("مشخصات متن"),
        QStringLiteral(" تنظیمات متن انتخابی را به کمک گزینه های این بخش می توانید انجام دهید."),
        false);
    TInspectorItem* caption =
        in.AddItem(cat, QStringLiteral("Text_Caption_EDT"), ItemKind::Text, QStringLiteral("متن"));
    caption->Description = QStringLiteral("این گزینه اطلاعات متن نمایشی را مشخص کند.");
    TInspectorItem* font = in.AddItem(cat, QStringLiteral("Text_Font_EDT"), ItemKind::Button,
                                      QStringLiteral("مشخصات قلم"));
    font->Description = kFontDescription;
    // The background colour item is the only one in this category left without a description.
    in.AddItem(cat, QStringLiteral("Text_Color_EDT"), ItemKind::Color,
               QStringLiteral("رنگ پس زمینه"));
    Check(in, cat, QStringLiteral("Text_Border_CHK"), QStringLiteral("نمایش حاشیه"),
          QStringLiteral("این گزینه تعیین می کند برای متن حاشیه چاپ شود یا خیر."));
    Check(in, cat, QStringLiteral("Text_Tranparency_CHK"), QStringLiteral("پس زمینه شفاف"),
          QStringLiteral("این گزینه تعیین می کند که پس زمینه متن شفاف باشد یا خیر."));
    TInspectorItem* h = in.AddItem(cat, QStringLiteral("Text_Alignment_BTN"), ItemKind::HAlign,
                                   QStringLiteral("چینش عمودی"));
    // The alignment choices are stored as the identifiers left, center, right and top, middle,
    // bottom, paired with the HAlign and VAlign item kinds.
    h->Items = {QStringLiteral("left"), QStringLiteral("center"), QStringLiteral("right")};
    h->Description = QStringLiteral("این گزینه چینش عمودی متن را مشخص می کند.");
    TInspectorItem* v = in.AddItem(cat, QStringLiteral("Text_VertAlignment_BTN"), ItemKind::VAlign,
                                   QStringLiteral("چینش افقی"));
    v->Items = {QStringLiteral("top"), QStringLiteral("middle"), QStringLiteral("bottom")};
    v->Description = QStringLiteral("این گزینه چینش افقی متن را مشخص می کند.");
    AngleList(in, cat, QStringLiteral("Text_Angel_CMB"),
              QStringLiteral("این گزینه زاویه نمایشی متن را مشخص می کند."));
    Check(in, cat, QStringLiteral("Text_Lock_CHK"), kLockCaption, kLockDescription);
    PositionItems(in, cat, QStringLiteral("Text"),
                  QStringLiteral("این گزینه اندازه و موقعیت متن انتخابی را نمایش می دهد."));
}

void PictureItems(TNextInspector& in)
{
    TInspectorItem* cat = Category(
        in, nullptr, QStringLiteral("Image"), QStringLiteral("مشخصات تصویر"),
        QStringLiteral(" تنظیمات تصویر انتخابی را به کمک گزینه های این بخش می توانید انجام دهید."),
        true);
    // The image category holds only the file-path button, the lock checkbox and the position rows.
    TInspectorItem* path = in.AddItem(cat, QStringLiteral("ImageChange_BTN"), ItemKind::Button,
                                      QStringLiteral("مسیر فایل"));
    path->Description = QStringLiteral("این گزینه مسیر فایل تصویر را مشخص می کند.");
    Check(in, cat, QStringLiteral("Image_Lock_CHK"), kLockCaption, kLockDescription);
    PositionItems(in, cat, QStringLiteral("Image"),
                  QStringLiteral("این گزینه اندازه و موقعیت تصویر انتخابی را نمایش می دهد."));
}

} // namespace

void BuildSettingItems(TNextInspector& in)
{
    // General has an empty description and starts expanded; CurrentLabel starts collapsed.
    TInspectorItem* general = Category(in, nullptr, QStringLiteral("General"),
                                       QStringLiteral("مشخصات کلی"), QString(), true);
    PageItems(in, general);
    GridItems(in, general);
    TInspectorItem* current = Category(in, nullptr, QStringLiteral("CurrentLabel"),
                                       QStringLiteral("مشخصات برچسب جاری"), QString(), false);
    in.AddItem(current, QStringLiteral("LabelTitle_EDT"), ItemKind::Text, QStringLiteral("عنوان"));
    // The print count passes zero for both limits and for the length, with no suffix or
    // description.
    Number(in, current, QStringLiteral("LabelPrintCount_EDT"), QStringLiteral("تعداد چاپ"), 0, 0,
           false, 0, QStringLiteral("0"), QString(), QString());
    BarcodeItems(in);
    TextItems(in);
    PictureItems(in);
    // The three element categories are found again by the names given to Category, so a rename
    // there needs the same change here; each starts hidden.
    for (const char* name : {"Barcode", "Text", "Image"})
        in.SetItemVisible(in.Item(QLatin1String(name)), false);
}

} // namespace vantu::designer
