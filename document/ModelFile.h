#pragma once
// The label model to and from its XML form. Reading applies the checks of a document file in
// their order, the reading defaults of every attribute and the refusals of values that do not
// convert; writing gives the tree the Save command writes, with every attribute of an element
// nobody changed as it was read.
#include "document/DocumentFile.h"
#include "document/LabelModel.h"

#include <optional>

namespace vantu::document {

// One element node as a value. `surface` is the design surface the node's missing sizes are
// taken from (zoom 2). Raises ConversionError for values that do not convert.
LabelElement ReadElement(ElementKind kind, pugi::xml_node node, QSize surface);
// Appends the element's node to a set node, attributes in file order.
pugi::xml_node AppendElementNode(pugi::xml_node set, const LabelElement& element);

struct ModelReading {
    // What was read; also what was read before a refusal or an error.
    LabelModel model;
    // The file's zoom, once its page was read.
    std::optional<int> fileZoom;
    std::optional<FileRefusal> refusal;
    // A file that is not XML, or a value that does not convert.
    std::optional<QString> error;
    bool ok() const { return !refusal && !error; }
};

// `start` is the sheet set-up before the file (a refusal ahead of the page keeps it).
ModelReading ReadModel(const pugi::xml_document& parsed, const PageSettings& start,
                       const DocumentScale& scale = {});
ModelReading ReadModelFile(const QString& path, const PageSettings& start,
                           const DocumentScale& scale = {});
ModelReading ReadModelData(const QByteArray& data, const PageSettings& start,
                           const DocumentScale& scale = {});

// The whole document as the Save command writes it, `zoom` being the zoom shown when it is
// written.
void WriteModel(const LabelModel& model, int zoom, LabelDocument& into);
QByteArray ModelXml(const LabelModel& model, int zoom);
// Through a temporary file renamed over the target; raises std::runtime_error.
void SaveModel(const LabelModel& model, int zoom, const QString& path);

} // namespace vantu::document
