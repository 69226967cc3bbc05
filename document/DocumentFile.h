#pragma once
// Document files (.vlb): parsing a file into a separate tree, the checks a file must pass in
// their order, and the walk through its page, label grid, sets and elements that rebuilds a
// document. The walk hands every part to a sink; the designer's sink puts them into the
// inspector and onto the design surface, so that opened elements are made and written back
// by the same code as edited ones.
#include "document/LabelDocument.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <span>

namespace vantu::document {

// Message texts of reading and writing files (instruction "پیام", kind error).
inline constexpr QStringView kFileMessageInstruction = u"پیام";
inline constexpr QStringView kInvalidFileText = u"فایل انتخابی معتبر نیست";
inline constexpr QStringView kIncompatibleVersionText = u"نگارش فایل با این برنامه سازگاری ندارد";
inline constexpr QStringView kReadFailedText = u"خواندن از فایل با مشکل مواجه شد.";
inline constexpr QStringView kSaveFailedText = u"ذخیره سازی فایل با مشکل مواجه شد.";
inline constexpr QStringView kSavedNoticeText = u"فایل با موفقیت ایجاد گردید.";

// The file dialogs of Open and Save.
inline constexpr QStringView kDocumentDialogTitle = u"Vantu Barcode File";
inline constexpr QStringView kDocumentDialogFilter = u"Vantu Barcode File|*.vlb";

// A file's root without `ver` is of the first format, whose single label may have its
// elements straight under TUnit.
inline constexpr QStringView kFirstFormatVersion = u"1.0";
// Title of a set read from a file that does not give one, and of the label of a first-format file.
inline constexpr QStringView kUntitledSetTitle = u"تعریف نشده";
inline constexpr QStringView kFileSetCount = u"1";

// What the checks of a file look at, in the order they are made.
enum class FileCheck { FirstRead, Root, Version, Guid, Page, Unit, Control };

struct FileCheckText {
    FileCheck check;
    QStringView content;
    QStringView details; // the version check appends the file's version
};
std::span<const FileCheckText> FileChecks();

// Why a file was refused: the message's content and details.
struct FileRefusal {
    FileCheck check;
    QString content;
    QString details;
};

// True when `version` is later than this program's by ordinal comparison of the texts,
// character by character ("3.7" is later than "3.61.2", "10.0" is not).
bool IsLaterVersion(QStringView version);

// TPage as a file gives it, missing attributes replaced by their reading defaults. Sizes stay
// text, as the inspector holds them; each has been checked to be a number.
struct FilePage {
    int zoom = 1;
    int type = 0;
    QString height;
    QString width;
    QString leftMargin;
    QString rightMargin;
    QString topMargin;
    QString bottomMargin;
};

struct FileUnit {
    QString col;
    QString row;
    QString top;
    QString left;
    QString boxWidth;
    QString boxHeight;
    bool printBorder = false;
};

// Raise ConversionError for an attribute that is not a number.
FilePage ReadFilePage(pugi::xml_node page);
FileUnit ReadFileUnit(pugi::xml_node unit);

// Receives a file's parts in reading order. Exceptions thrown here end the reading.
class DocumentFileSink {
public:
    virtual ~DocumentFileSink() = default;
    virtual void ReadPage(const FilePage& page) = 0;
    virtual void ReadUnit(const FileUnit& unit) = 0;
    // Once, after the checks and before the first set.
    virtual void BeginSets() = 0;
    // A new, empty set is to be made the active one.
    virtual void BeginSet() = 0;
    virtual void SetTitleAndCount(const QString& title, const QString& count) = 0;
    virtual void ReadElement(ElementKind kind, pugi::xml_node node) = 0;
    // The active set is complete.
    virtual void EndSet() = 0;
};

// Parses a file into `into` (a byte-order mark is accepted and skipped). A file without any
// element parses to a tree without a document element, which the checks refuse. Raises
// std::runtime_error with a readable reason for files that cannot be read or are not
// well-formed XML.
void ParseDocumentFile(const QString& path, pugi::xml_document& into);
void ParseDocumentData(const QByteArray& data, pugi::xml_document& into);

// Checks the parsed tree and walks it into the sink: the page, the label grid, then one set
// per set node (a first-format file gives one set of the elements under TUnit), each element
// node named with a current or old prefix. Returns the refusal of the first check that fails,
// none when the whole file was read. Conversion errors propagate.
std::optional<FileRefusal> ReadDocumentTree(const pugi::xml_document& parsed,
                                            DocumentFileSink& sink);

} // namespace vantu::document
