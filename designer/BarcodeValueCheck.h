#pragma once
// The check of a barcode value typed into the inspector, against the characters and length
// the symbology of the selected barcode accepts. The rules are keyed by the index of the
// symbology in the inspector's type list (0 Code128 ... 8 ITF, then 9 UPC-A ... 15 Aztec).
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
// value is refused for every index; index 0 and an index outside the list accept any other
// value. From index 9 on, and for QR Code and Data Matrix with gs1, the engine's rules (check
// digits, GS1 identifiers, capacity) follow the character and length rules.
std::optional<BarcodeValueRefusal> CheckBarcodeValue(const QString& value, int index,
                                                     bool gs1 = false);

// Shows a refusal (instruction, content, details); the caller decides how messages appear.
using BarcodeValueReporter =
    std::function<void(const QString& instruction, const QString& content, const QString& details)>;

// True when the value is accepted; on refusal reports its one message and returns false.
bool ValidateBarcodeValue(const QString& value, int index, const BarcodeValueReporter& report,
                          bool gs1 = false);

} // namespace vantu::designer
