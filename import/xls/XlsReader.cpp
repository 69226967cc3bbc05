#include "XlsReader.h"

#include "import/CellText.h"
#include "import/SheetBuilder.h"
#include "import/Windows1256.h"
#include "import/WorkbookFormats.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringDecoder>

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-utils.h>

#include <array>
#include <cstring>
#include <optional>

namespace vantu::import::xls {

namespace {

// Record types of the workbook stream.
enum : std::uint16_t {
    kFormula = 0x0006,
    kEof = 0x000A,
    kDateMode = 0x0022,
    kFilePass = 0x002F,
    kContinue = 0x003C,
    kCodePage = 0x0042,
    kBoundSheet = 0x0085,
    kMulRk = 0x00BD,
    kRString = 0x00D6,
    kXf = 0x00E0,
    kSst = 0x00FC,
    kLabelSst = 0x00FD,
    kNumber = 0x0203,
    kLabel = 0x0204,
    kBoolErr = 0x0205,
    kString = 0x0207,
    kRk = 0x027E,
    kFormat = 0x041E,
    kBof = 0x0809,
    // The beginnings of Excel 2.x, 3.0 and 4.0 streams.
    kBof2 = 0x0009,
    kBof3 = 0x0209,
    kBof4 = 0x0409,
};

constexpr std::uint16_t kGlobals = 0x0005;
constexpr std::uint16_t kWorksheet = 0x0010;

const char* const kOldVersion =
    "The workbook was saved by Excel 4.0 or older, which this program does not read; save it "
    "as .xlsx or as Excel 97-2003 (.xls).";
const char* const kPasswordProtected =
    "The workbook is protected by a password and cannot be read.";

[[noreturn]] void Damaged(const QString& why)
{
    throw ImportError((QStringLiteral("The workbook is damaged: ") + why).toStdString());
}

std::uint16_t U16(const char* p)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(p[0]) |
                                      static_cast<unsigned char>(p[1]) << 8);
}

std::uint32_t U32(const char* p)
{
    return static_cast<std::uint32_t>(U16(p)) | static_cast<std::uint32_t>(U16(p + 2)) << 16;
}

double F64(const char* p)
{
    std::uint64_t bits = static_cast<std::uint64_t>(U32(p)) | static_cast<std::uint64_t>(U32(p + 4))
                                                                  << 32;
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

double RkValue(std::uint32_t rk)
{
    double value;
    if (rk & 0x02) {
        value = static_cast<double>(static_cast<std::int32_t>(rk) >> 2);
    } else {
        const std::uint64_t bits = static_cast<std::uint64_t>(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return rk & 0x01 ? value / 100 : value;
}

QString ErrorText(unsigned code)
{
    switch (code) {
    case 0x00:
        return QStringLiteral("#NULL!");
    case 0x07:
        return QStringLiteral("#DIV/0!");
    case 0x0F:
        return QStringLiteral("#VALUE!");
    case 0x17:
        return QStringLiteral("#REF!");
    case 0x1D:
        return QStringLiteral("#NAME?");
    case 0x24:
        return QStringLiteral("#NUM!");
    case 0x2A:
        return QStringLiteral("#N/A");
    case 0x2B:
        return QStringLiteral("#GETTING_DATA");
    default:
        return QStringLiteral("#ERR!");
    }
}

// Windows-1252's letters in 0x80-0x9F; the rest of the code page is Latin-1.
constexpr std::array<char16_t, 32> k1252 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Excel 5.0/95 writes text in the code page its CODEPAGE record names.
QString DecodeCodePage(QByteArrayView bytes, int codePage)
{
    if (codePage == 1256)
        return DecodeWindows1256(bytes);
    if (codePage == 65001)
        return QString::fromUtf8(bytes);
    if (codePage != 1252 && codePage != 0 && codePage != 367 && codePage != 32769) {
        const QByteArray name = "windows-" + QByteArray::number(codePage);
        QStringDecoder decoder(name.constData());
        if (decoder.isValid())
            return decoder.decode(bytes);
    }
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        text[i] = QChar(b >= 0x80 && b < 0xA0 ? k1252[b - 0x80] : char16_t(b));
    }
    return text;
}

struct Record {
    std::uint16_t type = 0;
    QByteArrayView data;
};

// The stream as records. A record that runs past the end of the stream is damage.
class Records {
public:
    explicit Records(QByteArrayView stream, qsizetype at = 0) : stream_(stream), at_(at) {}

    std::optional<Record> Next()
    {
        if (at_ + 4 > stream_.size())
            return std::nullopt;
        Record r;
        r.type = U16(stream_.data() + at_);
        const std::uint16_t size = U16(stream_.data() + at_ + 2);
        if (at_ + 4 + size > stream_.size())
            Damaged(QStringLiteral("a record at byte %1 of the workbook stream runs past its end.")
                        .arg(at_));
        r.data = stream_.sliced(at_ + 4, size);
        at_ += 4 + size;
        return r;
    }
    std::optional<Record> Peek() const
    {
        Records copy(stream_, at_);
        return copy.Next();
    }

private:
    QByteArrayView stream_;
    qsizetype at_;
};

// A record and the CONTINUE records after it, read as one run of bytes except for text: a
// string that goes on into the next record starts that record with its own flag byte, which
// says whether its characters are one byte or two.
class Continued {
public:
    Continued(Record first, Records& records)
    {
        parts_.push_back(first.data);
        while (const auto next = records.Peek()) {
            if (next->type != kContinue)
                break;
            parts_.push_back(records.Next()->data);
        }
    }

    bool AtEnd()
    {
        Skip();
        return part_ >= parts_.size();
    }
    unsigned Byte()
    {
        Skip();
        if (part_ >= parts_.size())
            Damaged(QStringLiteral("a string runs past the end of its record."));
        return static_cast<unsigned char>(parts_[part_][at_++]);
    }
    unsigned Word()
    {
        const unsigned low = Byte();
        return low | Byte() << 8;
    }
    std::uint32_t Dword()
    {
        const std::uint32_t low = Word();
        return low | static_cast<std::uint32_t>(Word()) << 16;
    }
    void Bytes(std::int64_t count)
    {
        while (count > 0) {
            Skip();
            if (part_ >= parts_.size())
                Damaged(QStringLiteral("a string runs past the end of its record."));
            const std::int64_t here = std::min<std::int64_t>(count, parts_[part_].size() - at_);
            at_ += here;
            count -= here;
        }
    }
    // count characters of one byte (the low bytes of UTF-16) or two.
    QString Chars(unsigned count, bool wide)
    {
        QString text;
        text.reserve(count);
        while (count > 0) {
            if (part_ < parts_.size() && at_ >= parts_[part_].size()) {
                ++part_;
                at_ = 0;
                if (part_ >= parts_.size())
                    break;
                wide = Byte() & 0x01;
                continue;
            }
            if (part_ >= parts_.size())
                break;
            const QByteArrayView p = parts_[part_];
            const qsizetype avail = (p.size() - at_) / (wide ? 2 : 1);
            if (avail == 0) // half a character before the end of a record
                Damaged(QStringLiteral("a string is cut inside a character."));
            const auto n = static_cast<unsigned>(std::min<qsizetype>(avail, count));
            for (unsigned i = 0; i < n; ++i) {
                if (wide) {
                    text += QChar(static_cast<char16_t>(U16(p.data() + at_)));
                    at_ += 2;
                } else {
                    text += QChar(static_cast<char16_t>(static_cast<unsigned char>(p[at_++])));
                }
            }
            count -= n;
        }
        if (count > 0)
            Damaged(QStringLiteral("a string runs past the end of its record."));
        return text;
    }
    // Raw bytes for an 8-bit string of BIFF5.
    QByteArray Raw(unsigned count)
    {
        QByteArray bytes;
        bytes.reserve(count);
        for (unsigned i = 0; i < count; ++i)
            bytes += static_cast<char>(Byte());
        return bytes;
    }

private:
    void Skip()
    {
        while (part_ < parts_.size() && at_ >= parts_[part_].size()) {
            ++part_;
            at_ = 0;
        }
    }
    std::vector<QByteArrayView> parts_;
    std::size_t part_ = 0;
    qsizetype at_ = 0;
};

struct SheetEntry {
    QString name;
    std::uint32_t offset = 0;
};

class BiffReader {
public:
    explicit BiffReader(QByteArrayView stream) : stream_(stream) {}

    std::vector<SheetCells> Read()
    {
        Records records(stream_);
        const auto bof = records.Next();
        if (!bof || !IsBof(bof->type))
            Damaged(QStringLiteral("its workbook stream does not begin with a BOF record."));
        if (bof->type != kBof)
            throw ImportError(kOldVersion);
        if (bof->data.size() < 4)
            Damaged(QStringLiteral("its first record is too short."));
        const std::uint16_t version = U16(bof->data.data());
        if (version != 0x0600 && version != 0x0500) {
            if (version < 0x0500 && version != 0)
                throw ImportError(kOldVersion);
        }
        biff8_ = version != 0x0500;
        if (U16(bof->data.data() + 2) != kGlobals)
            Damaged(QStringLiteral("its workbook stream does not begin with the workbook's "
                                   "globals."));
        ReadGlobals(records);
        std::vector<SheetCells> sheets;
        QSet<std::uint32_t> starts;
        std::int64_t cells = 0;
        for (const SheetEntry& entry : sheets_) {
            if (starts.contains(entry.offset))
                Damaged(QStringLiteral("two sheets start at the same place."));
            starts.insert(entry.offset);
            sheets.push_back(ReadSheet(entry));
            // Each sheet is bounded by itself; together they must not add up past one sheet's
            // bound either, or a file of many sheets would exhaust memory one bound at a time.
            cells += std::int64_t(sheets.back().rows.size()) * sheets.back().columnCount;
            if (cells > kMaxSheetCells)
                throw ImportError(QStringLiteral("The workbook is too large to read: its sheets "
                                                 "hold more than %1 cells.")
                                      .arg(kMaxSheetCells)
                                      .toStdString());
        }
        return sheets;
    }

private:
    static bool IsBof(std::uint16_t type)
    {
        return type == kBof || type == kBof2 || type == kBof3 || type == kBof4;
    }

    QString Text8(QByteArrayView bytes) const { return DecodeCodePage(bytes, codePage_); }

    // XLUnicodeString (16-bit count) of BIFF8, or the 8-bit string of BIFF5.
    QString LongString(Continued& in)
    {
        const unsigned count = in.Word();
        if (!biff8_)
            return Text8(in.Raw(count));
        const unsigned flags = in.Byte();
        if (flags & 0x08)
            in.Word(); // runs, which follow the text
        return in.Chars(count, flags & 0x01);
    }

    void ReadGlobals(Records& records)
    {
        while (const auto r = records.Next()) {
            const QByteArrayView d = r->data;
            switch (r->type) {
            case kEof:
                return;
            case kFilePass:
                throw ImportError(kPasswordProtected);
            case kCodePage:
                if (d.size() >= 2)
                    codePage_ = U16(d.data());
                break;
            case kDateMode:
                if (d.size() >= 2)
                    date1904_ = U16(d.data()) == 1;
                break;
            case kBoundSheet:
                ReadBoundSheet(*r, records);
                break;
            case kSst:
                ReadSst(*r, records);
                break;
            case kFormat:
                ReadFormat(*r, records);
                break;
            case kXf:
                if (d.size() >= 4)
                    xfFormats_.push_back(U16(d.data() + 2));
                break;
            default:
                if (IsBof(r->type))
                    Damaged(QStringLiteral("the workbook's globals do not end."));
                break;
            }
        }
    }

    void ReadBoundSheet(const Record& r, Records& records)
    {
        if (r.data.size() < 8)
            Damaged(QStringLiteral("a sheet's entry is too short."));
        SheetEntry entry;
        entry.offset = U32(r.data.data());
        const unsigned kind = static_cast<unsigned char>(r.data[5]);
        Continued in(Record{r.type, r.data.sliced(6)}, records);
        const unsigned count = in.Byte();
        if (biff8_) {
            const unsigned flags = in.Byte();
            entry.name = in.Chars(count, flags & 0x01);
        } else {
            entry.name = Text8(in.Raw(count));
        }
        // Chart sheets, macro sheets and modules hold no rows.
        if (kind != 0)
            return;
        if (std::ssize(sheets_) >= kMaxSheets)
            throw ImportError(
                QStringLiteral("The workbook has more than %1 sheets; it is not read.")
                    .arg(kMaxSheets)
                    .toStdString());
        sheets_.push_back(std::move(entry));
    }

    void ReadFormat(const Record& r, Records& records)
    {
        if (r.data.size() < 3)
            return;
        const unsigned id = U16(r.data.data());
        Continued in(Record{r.type, r.data.sliced(2)}, records);
        QString code;
        if (biff8_) {
            code = LongString(in);
        } else {
            const unsigned count = in.Byte();
            code = Text8(in.Raw(count));
        }
        formats_.insert(id, ClassifyFormatCode(code));
    }

    void ReadSst(const Record& r, Records& records)
    {
        if (r.data.size() < 8)
            Damaged(QStringLiteral("its table of shared strings is too short."));
        // The counts written in the record are not trusted: writers get them wrong, and a
        // hostile file would have them reserve memory.
        const std::uint32_t declared = U32(r.data.data() + 4);
        Continued in(Record{r.type, r.data.sliced(8)}, records);
        while (!in.AtEnd()) {
            if (std::ssize(strings_) >= kMaxSheetCells)
                throw ImportError(QStringLiteral("The workbook is too large to read: more than %1 "
                                                 "shared strings.")
                                      .arg(kMaxSheetCells)
                                      .toStdString());
            try {
                const unsigned count = in.Word();
                const unsigned flags = in.Byte();
                unsigned runs = 0;
                std::int64_t phonetic = 0;
                if (flags & 0x08)
                    runs = in.Word();
                if (flags & 0x04)
                    phonetic = in.Dword();
                QString text = in.Chars(count, flags & 0x01);
                in.Bytes(std::int64_t(runs) * 4 + phonetic);
                strings_.push_back(std::move(text));
            } catch (const ImportError&) {
                // Padding after the last string some writers leave is no damage.
                if (strings_.size() >= declared)
                    return;
                throw;
            }
        }
    }

    NumberFormat FormatOf(unsigned xf) const
    {
        if (xf >= xfFormats_.size())
            return {};
        const unsigned id = xfFormats_[xf];
        const auto found = formats_.constFind(id);
        return found != formats_.constEnd() ? *found : BuiltinNumberFormat(static_cast<int>(id));
    }

    QString Number(double value, unsigned xf) const
    {
        return NumberText(value, FormatOf(xf), date1904_);
    }

    SheetCells ReadSheet(const SheetEntry& entry)
    {
        SheetBuilder sheet(entry.name);
        if (entry.offset >= static_cast<std::uint64_t>(stream_.size()))
            Damaged(QStringLiteral("sheet \"%1\" starts past the end of the workbook stream.")
                        .arg(entry.name));
        Records records(stream_, entry.offset);
        const auto bof = records.Next();
        if (!bof || !IsBof(bof->type))
            Damaged(
                QStringLiteral("sheet \"%1\" does not begin with a BOF record.").arg(entry.name));
        if (bof->data.size() >= 4 && U16(bof->data.data() + 2) != kWorksheet)
            return sheet.Finish();
        int depth = 0; // charts inside the sheet are streams of their own
        // A formula whose text result comes in the STRING record after it.
        std::optional<std::pair<unsigned, unsigned>> pendingString;
        while (const auto r = records.Next()) {
            const QByteArrayView d = r->data;
            const char* p = d.data();
            // Sheets are apart in a sound stream; sheets that run into each other would make
            // reading them all take the square of the stream's length.
            sheetBytes_ += 4 + d.size();
            if (sheetBytes_ > stream_.size())
                Damaged(QStringLiteral("its sheets overlap."));
            if (IsBof(r->type)) {
                ++depth;
                continue;
            }
            if (r->type == kEof) {
                if (depth == 0)
                    break;
                --depth;
                continue;
            }
            if (depth > 0)
                continue;
            const auto cell = [&](qsizetype minimum) {
                if (d.size() < minimum)
                    Damaged(QStringLiteral("a cell record of sheet \"%1\" is too short.")
                                .arg(entry.name));
            };
            switch (r->type) {
            case kNumber:
                cell(14);
                sheet.Set(U16(p), U16(p + 2), Number(F64(p + 6), U16(p + 4)));
                break;
            case kRk:
                cell(10);
                sheet.Set(U16(p), U16(p + 2), Number(RkValue(U32(p + 6)), U16(p + 4)));
                break;
            case kMulRk: {
                cell(6);
                const unsigned row = U16(p);
                const unsigned first = U16(p + 2);
                const qsizetype count = (d.size() - 6) / 6;
                for (qsizetype i = 0; i < count; ++i) {
                    const char* q = p + 4 + i * 6;
                    sheet.Set(row, first + i, Number(RkValue(U32(q + 2)), U16(q)));
                }
                break;
            }
            case kLabelSst: {
                cell(10);
                const std::uint32_t index = U32(p + 6);
                if (index >= strings_.size())
                    Damaged(QStringLiteral("a cell of sheet \"%1\" refers to a shared string "
                                           "that does not exist.")
                                .arg(entry.name));
                sheet.Set(U16(p), U16(p + 2), strings_[index]);
                break;
            }
            case kLabel:
            case kRString: {
                cell(8);
                Continued in(Record{r->type, d.sliced(6)}, records);
                sheet.Set(U16(p), U16(p + 2), LongString(in));
                break;
            }
            case kBoolErr:
                cell(8);
                if (p[7])
                    sheet.Set(U16(p), U16(p + 2), ErrorText(static_cast<unsigned char>(p[6])));
                else
                    sheet.Set(U16(p), U16(p + 2),
                              p[6] ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
                break;
            case kFormula: {
                cell(20);
                const unsigned row = U16(p), column = U16(p + 2);
                pendingString.reset();
                if (U16(p + 12) != 0xFFFF) {
                    sheet.Set(row, column, Number(F64(p + 6), U16(p + 4)));
                    break;
                }
                switch (static_cast<unsigned char>(p[6])) {
                case 0:
                    pendingString.emplace(row, column);
                    break;
                case 1:
                    sheet.Set(row, column, p[8] ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
                    break;
                case 2:
                    sheet.Set(row, column, ErrorText(static_cast<unsigned char>(p[8])));
                    break;
                default: // an empty string
                    break;
                }
                break;
            }
            case kString: {
                if (!pendingString)
                    break;
                Continued in(*r, records);
                sheet.Set(pendingString->first, pendingString->second, LongString(in));
                pendingString.reset();
                break;
            }
            default:
                break;
            }
        }
        return sheet.Finish();
    }

    QByteArrayView stream_;
    qsizetype sheetBytes_ = 0; // read by all sheets so far
    bool biff8_ = true;
    bool date1904_ = false;
    int codePage_ = 1252;
    std::vector<SheetEntry> sheets_;
    std::vector<QString> strings_;
    std::vector<unsigned> xfFormats_;
    QHash<unsigned, NumberFormat> formats_;
};

// Releases a GObject however reading ends.
template <typename T> struct Owned {
    T* object = nullptr;
    ~Owned()
    {
        if (object)
            g_object_unref(object);
    }
};

bool IsCompoundFile(QByteArrayView bytes)
{
    return bytes.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
}

} // namespace

std::vector<SheetCells> ReadBiffStream(QByteArrayView stream)
{
    return BiffReader(stream).Read();
}

namespace {

// What a file that is no compound file may still be.
[[noreturn]] void NotACompoundFile(QByteArrayView head)
{
    // Excel 2.x to 4.0 wrote a bare stream of records, without the compound file.
    if (head.size() >= 4) {
        const std::uint16_t type = U16(head.data());
        if (type == kBof2 || type == kBof3 || type == kBof4 ||
            (type == kBof && U16(head.data() + 2) <= 16))
            throw ImportError(kOldVersion);
    }
    throw ImportError("The file is not an Excel workbook (.xls, .xlsx), an OpenDocument "
                      "spreadsheet (.ods) or a text file of values (.csv): it is not an OLE "
                      "compound file.");
}

// The workbook stream of a compound file; fileSize bounds what it may hold.
std::vector<SheetCells> ReadCompound(GsfInput* input, qint64 fileSize)
{
    static const bool initialised = [] {
        gsf_init();
        // libgsf writes its complaints about a damaged file to stderr, where the program that
        // runs the reader looks for the one message it shows.
        const auto quiet = [](const gchar*, GLogLevelFlags, const gchar*, gpointer) {};
        for (const char* domain :
             {static_cast<const char*>(nullptr), "libgsf", "libgsf:msole", "GLib", "GLib-GObject"})
            g_log_set_handler(
                domain, GLogLevelFlags(G_LOG_LEVEL_MASK | G_LOG_FLAG_FATAL | G_LOG_FLAG_RECURSION),
                quiet, nullptr);
        g_log_set_default_handler(quiet, nullptr);
        return true;
    }();
    (void)initialised;
    GError* error = nullptr;
    Owned<GsfInfile> file{gsf_infile_msole_new(input, &error)};
    if (!file.object) {
        const QString why = error ? QString::fromUtf8(error->message) : QString();
        if (error)
            g_error_free(error);
        Damaged(QStringLiteral("its compound file cannot be read%1.")
                    .arg(why.isEmpty() ? QString() : QStringLiteral(" (") + why + u')'));
    }
    // "Workbook" of Excel 97 and later, "Book" of Excel 5.0/95, in any letter case.
    int workbook = -1, book = -1;
    bool encrypted = false;
    const int children = gsf_infile_num_children(file.object);
    for (int i = 0; i < children; ++i) {
        const char* name = gsf_infile_name_by_index(file.object, i);
        if (!name)
            continue;
        if (g_ascii_strcasecmp(name, "Workbook") == 0 && workbook < 0)
            workbook = i;
        else if (g_ascii_strcasecmp(name, "Book") == 0 && book < 0)
            book = i;
        else if (g_ascii_strcasecmp(name, "EncryptedPackage") == 0)
            encrypted = true;
    }
    const int chosen = workbook >= 0 ? workbook : book;
    if (chosen < 0) {
        if (encrypted)
            throw ImportError("The workbook is protected by a password or is damaged; it cannot "
                              "be read.");
        throw ImportError("The file is a compound file but not an Excel workbook: it has no "
                          "workbook stream.");
    }
    Owned<GsfInput> stream{gsf_infile_child_by_index(file.object, chosen)};
    if (!stream.object)
        Damaged(QStringLiteral("its workbook stream cannot be opened."));
    const gsf_off_t size = gsf_input_size(stream.object);
    // A stream cannot hold more than the file it is in.
    if (size < 0 || size > fileSize)
        Damaged(QStringLiteral("its workbook stream is larger than the file."));
    QByteArray data(static_cast<qsizetype>(size), Qt::Uninitialized);
    if (size > 0 && !gsf_input_read(stream.object, static_cast<size_t>(size),
                                    reinterpret_cast<guint8*>(data.data())))
        Damaged(QStringLiteral("its workbook stream cannot be read to its end."));
    return ReadBiffStream(data);
}

} // namespace

std::vector<SheetCells> ReadXlsBytes(const QByteArray& bytes)
{
    if (!IsCompoundFile(bytes))
        NotACompoundFile(bytes);
    Owned<GsfInput> input{gsf_input_memory_new(reinterpret_cast<const guint8*>(bytes.constData()),
                                               bytes.size(), FALSE)};
    return ReadCompound(input.object, bytes.size());
}

std::unique_ptr<ExcelWorkbook> OpenWorkbookFile(const QString& path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        throw ImportError(("Cannot open " + path + ": the file does not exist or cannot be opened.")
                              .toStdString());
    if (DetectWorkbookFormat(path, file.peek(8)) != WorkbookFormat::Xls) {
        file.close();
        return ExcelWorkbook::OpenInProcess(path);
    }
    if (file.size() > kMaxFileBytes)
        throw ImportError(QStringLiteral("Cannot open %1: the file is larger than %2 MB.")
                              .arg(path)
                              .arg(kMaxFileBytes / (1024 * 1024))
                              .toStdString());
    const QByteArray head = file.peek(8);
    const qint64 size = file.size();
    file.close();
    try {
        if (!IsCompoundFile(head))
            NotACompoundFile(head);
        // Read from the file as libgsf needs it, rather than held whole in memory beside the
        // workbook stream.
        GError* error = nullptr;
        Owned<GsfInput> input{gsf_input_stdio_new(QFile::encodeName(path).constData(), &error)};
        if (error)
            g_error_free(error);
        if (!input.object)
            throw ImportError("the file cannot be opened.");
        return ExcelWorkbook::FromSheets(path, ReadCompound(input.object, size));
    } catch (const ImportError& e) {
        // Excel saves a password-protected .xlsx inside a compound file, so the .xls reader's
        // message would mislead.
        if (IsCompoundFile(head) &&
            QFileInfo(path).suffix().compare(QLatin1String("xlsx"), Qt::CaseInsensitive) == 0)
            throw ImportError("The workbook is protected by a password or is damaged; it cannot "
                              "be read.");
        throw ImportError(("Cannot open " + path + ": ").toStdString() + e.what());
    }
}

} // namespace vantu::import::xls
