// The document reader on arbitrary bytes: parsing, the checks, the walk through sets and the
// reading of every element node. Every failure must be a refusal or an exception with a
// message. What was read is written into a new document the way the designer stores sets;
// that text must parse again and read back to the same values.
//
//   ./fuzz_document -max_total_time=60 ../../fuzz/corpus/document
#include "document/DocumentFile.h"
#include "document/ElementNodes.h"
#include "document/TextValues.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

using namespace vantu::document;

namespace {

const QSize kSurface(406, 270);

// Names drawn in a fixed order, so that a crash reproduces from its input alone.
class CountingNumbers final : public NameNumberSource {
public:
    int Next() override { return next_++ % kMaxNameNumber + 1; }

private:
    int next_ = 0;
};

// Reads the elements of each set and stores them into a new document, as the designer does.
class StoringSink final : public DocumentFileSink {
public:
    LabelDocument written;
    pugi::xml_node set;
    int elements = 0;

    void ReadPage(const FilePage&) override {}
    void ReadUnit(const FileUnit&) override {}
    void BeginSets() override { written.NewDocument(PageSettings{}); }
    void BeginSet() override { set = written.AppendSet(written.DrawSetNodeName(numbers)); }
    void SetTitleAndCount(const QString& title, const QString& count) override
    {
        SetAttribute(set, "Title", title);
        SetAttribute(set, "Count", count);
    }
    void ReadElement(ElementKind kind, pugi::xml_node node) override
    {
        // A file of many thousand elements proves nothing more than one of a few hundred.
        if (++elements > 500)
            return;
        switch (kind) {
        case ElementKind::Barcode: {
            BarcodeNodeData d = ReadBarcodeNodeData(node, kSurface);
            d.name = Named(d.name, kind);
            AppendBarcodeNode(set, d);
            break;
        }
        case ElementKind::Text: {
            TextNodeData d = ReadTextNodeData(node, kSurface);
            d.name = Named(d.name, kind);
            AppendTextNode(set, d);
            break;
        }
        case ElementKind::Picture: {
            PictureNodeData d = ReadPictureNodeData(node, kSurface);
            d.name = Named(d.name, kind);
            AppendPictureNode(set, d);
            break;
        }
        case ElementKind::None:
            std::abort();
        }
    }
    void EndSet() override {}

private:
    QString Named(const QString& name, ElementKind kind)
    {
        return IsElementNodeName(name, kind) ? name : DrawElementName(kind, set, numbers);
    }

    CountingNumbers numbers;
};

void RequireMessage(const char* what)
{
    if (!what || !*what)
        std::abort();
}

// Every element the store wrote reads back to the values that were stored.
void CheckWrittenDocument(const LabelDocument& written)
{
    const QByteArray text = written.ToXml();
    pugi::xml_document again;
    try {
        ParseDocumentData(text, again);
    } catch (const std::exception&) {
        std::abort();
    }
    const pugi::xml_node unit = again.document_element().first_child().first_child();
    const std::vector<pugi::xml_node> sets = written.setNodes();
    std::size_t i = 0;
    for (pugi::xml_node set : unit.children()) {
        if (i >= sets.size())
            std::abort();
        pugi::xml_node original = sets[i++].first_child();
        for (pugi::xml_node e : set.children()) {
            if (!original || std::string(e.name()) != original.name())
                std::abort();
            for (pugi::xml_attribute a : original.attributes()) {
                if (std::string(e.attribute(a.name()).value()) != a.value())
                    std::abort();
            }
            // Every stored element reads again without error.
            try {
                switch (ElementKindOfNode(NodeName(e), NodeNameRule::OpeningFile)) {
                case ElementKind::Barcode:
                    ReadBarcodeNodeData(e, kSurface);
                    break;
                case ElementKind::Text:
                    ReadTextNodeData(e, kSurface);
                    break;
                case ElementKind::Picture:
                    ReadPictureNodeData(e, kSurface);
                    break;
                case ElementKind::None:
                    std::abort();
                }
            } catch (const std::exception&) {
                std::abort();
            }
            original = original.next_sibling();
        }
        if (original)
            std::abort();
    }
    if (i != sets.size())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    pugi::xml_document parsed;
    try {
        ParseDocumentData(bytes, parsed);
    } catch (const std::runtime_error& e) {
        RequireMessage(e.what());
        return 0;
    }
    StoringSink sink;
    try {
        if (const auto refusal = ReadDocumentTree(parsed, sink)) {
            if (refusal->content.isEmpty() || refusal->details.isEmpty())
                std::abort();
            return 0;
        }
    } catch (const ConversionError& e) {
        RequireMessage(e.what());
        return 0;
    } catch (const std::runtime_error& e) {
        RequireMessage(e.what());
        return 0;
    }
    CheckWrittenDocument(sink.written);
    return 0;
}
