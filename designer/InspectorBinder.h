#pragma once
// The inspector's items bound to the label model: the sheet set-up into and out of the page and
// grid items with the paper rules, an element's value filled into its category, and an item
// the user changed turned into the element's new value. Writes in code are never heard back by
// the inspector, so nothing here needs to hold its own change events off.
#include "designer/BarcodeValueCheck.h"
#include "designer/Inspector.h"
#include "document/LabelModel.h"

#include <optional>

namespace vantu::designer {

class TInspectorBinder {
public:
    explicit TInspectorBinder(TNextInspector& inspector) : in_(inspector) {}

    // The page and grid items as the document holds them (texts as they stand).
    document::PageSettings Sheet(int zoom) const;
    void ShowSheet(const document::PageSettings& sheet);

    // The rules that follow a paper size, a paper height and a paper width.
    void ApplyPaperRules(int index);
    void ApplyPaperHeightRules();
    void ApplyPaperWidthRules();

    // The element's category filled from its value, sizes as shown at `zoom`.
    void Fill(const document::LabelElement& e, int zoom);
    void ApplySymbologyHints(int index);
    // The GS1 check box: shown and ticked as the element's symbology and option say.
    void ShowGS1Item(const document::LabelElement& e);

    // The element as an item's new value makes it; none when the item is not one of the
    // element's or the value is refused (a refused barcode value is reported and the item
    // shows the value kept). `check` reports refusals of typed barcode values.
    std::optional<document::LabelElement> Apply(const TInspectorItem& item, const QString& value,
                                                document::LabelElement e,
                                                const BarcodeValueReporter& check);

    // "Tahoma,12,[Bold,Italic]".
    static QString FontDisplayText(const QFont& font);

private:
    TInspectorItem* Item(const char* name) const { return in_.Item(QLatin1String(name)); }

    TNextInspector& in_;
};

} // namespace vantu::designer
