// The document reader on arbitrary bytes: parsing, the checks, the walk through sets and the
// reading of every element into the label model. Every failure must be a refusal or an error
// with a message. A document that was read is written as the Save command writes it; that text
// must read back to the same sets and elements, and write again to the same text.
//
//   ./fuzz_document -max_total_time=60 ../../fuzz/corpus/document
#include "document/ModelFile.h"

#include <QRegularExpression>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace vantu::document;

namespace {

// Names the property that failed, so that a crash says what it found.
#define Require(condition)                                                                         \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "property failed: %s\n", #condition);                             \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

// Set node names are drawn anew at every reading; everything else must stay.
QString WithoutSetNames(const QByteArray& xml)
{
    static const QRegularExpression setName(QStringLiteral("TSet\\d+"));
    return QString::fromUtf8(xml).replace(setName, QStringLiteral("TSet"));
}

bool SameSets(const LabelModel& a, const LabelModel& b)
{
    if (a.sets.size() != b.sets.size())
        return false;
    for (std::size_t i = 0; i < a.sets.size(); ++i) {
        if (a.sets[i].title != b.sets[i].title || a.sets[i].count != b.sets[i].count ||
            a.sets[i].elements.size() != b.sets[i].elements.size())
            return false;
        for (std::size_t j = 0; j < a.sets[i].elements.size(); ++j) {
            const LabelElement& x = a.sets[i].elements[j];
            const LabelElement& y = b.sets[i].elements[j];
            if (x.name != y.name || x.Geometry() != y.Geometry() || x.value != y.value ||
                x.text != y.text || x.src != y.src || x.locked != y.locked || x.angle != y.angle)
                return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A file of many thousand elements proves nothing more than one of a few hundred.
    if (size > 64 * 1024)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const ModelReading first = ReadModelData(bytes, PageSettings{});
    if (first.refusal) {
        Require(!first.refusal->content.isEmpty() && !first.refusal->details.isEmpty());
        return 0;
    }
    if (first.error) {
        Require(!first.error->isEmpty());
        return 0;
    }
    const QByteArray written = ModelXml(first.model, 2);
    const ModelReading second = ReadModelData(written, PageSettings{});
    Require(second.ok());
    Require(SameSets(first.model, second.model));
    Require(WithoutSetNames(ModelXml(second.model, 2)) == WithoutSetNames(written));
    return 0;
}
