#pragma once
// The check of a barcode value typed into the inspector, against the characters and length
// the symbology of the selected barcode accepts. The rules are keyed by the index of the
// symbology in the inspector's type list (0 Code128 ... 8 ITF).
#include <QString>

#include <functional>
#include <optional>

namespace vantu::designer {

// Why a value was refused: the message's content and its details (empty when none).
struct BarcodeValueRefusal {
    QString Content;
    QString Details;
};

// The instruction line of every refusal message.
QString BarcodeValueCheckInstruction();

// Nothing when the value is accepted; otherwise the one message that says why. An empty
// value is refused for every index; an index outside 1 to 8 accepts any other value.
std::optional<BarcodeValueRefusal> CheckBarcodeValue(const QString& value, int index);

// Shows a refusal (instruction, content, details); the caller decides how messages appear.
using BarcodeValueReporter =
    std::function<void(const QString& instruction, const QString& content, const QString& details)>;

// True when the value is accepted; on refusal reports its one message and returns false.
bool ValidateBarcodeValue(const QString& value, int index, const BarcodeValueReporter& report);

} // namespace vantu::designer
