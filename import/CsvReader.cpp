/*
 * Turns the bytes of a delimited text file into one sheet. DecodeCsvText picks the encoding from a
 * byte order mark or a UTF-8 trial. DetectCsvSeparator tries each candidate separator on the first
 * records, and SplitCsvRecords then splits the whole text with the winner. Sniffing and the full
 * split both run through one record walker, WalkRecords, which calls back once per finished
 * record, so the two always agree on quoting and line ends. ParseCsv chains these steps and hands
 * each cell to SheetBuilder; size limits throw ImportError as records arrive.
 */
#include "CsvReader.h"

#include "import/SheetBuilder.h"
#include "import/Windows1256.h"

#include <QStringDecoder>

namespace vantu::import {

namespace {

// Enough records to tell the separator; the rest of the file follows the first ones.
constexpr int kSniffRecords = 20;

// True when bytes begins with every byte of mark; input shorter than mark never matches, so the
// index below stays in range.
bool StartsWith(QByteArrayView bytes, std::initializer_list<unsigned char> mark)
{
    if (bytes.size() < static_cast<qsizetype>(mark.size()))
        return false;
    qsizetype i = 0;
    for (const unsigned char b : mark)
        if (static_cast<unsigned char>(bytes[i++]) != b)
            return false;
    return true;
}

QString Decode(QStringConverter::Encoding encoding, QByteArrayView bytes, bool* failed = nullptr)
{
    // Stateless: each call decodes its bytes as a whole, and hasError reports any invalid sequence
    // met, which DecodeCsvText uses to choose its fallback.
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (failed)
        *failed = decoder.hasError();
    return text;
}

// Walks records one by one; `limit` stops early (the separator sniffing reads only a few).
template <typename OnRecord>
void WalkRecords(const QString& text, QChar separator, OnRecord&& onRecord, qsizetype limit = -1)
{
    QStringList record;
    QString field;
    bool quoted = false;
    bool anything = false; // the record has a field or a separator so far
    qsizetype records = 0;
    const QChar quote = QLatin1Char('"');
    const qsizetype n = text.size();
    // Closes the field in progress and then the record; the last field is appended here, not at a
    // separator, so "a,b" yields two fields and an empty line yields one empty field.
    auto endRecord = [&] {
        record.append(field);
        field.clear();
        onRecord(record);
        record.clear();
        anything = false;
        ++records;
    };
    for (qsizetype i = 0; i < n; ++i) {
        // Checked before each character, so once limit records are out the rest of the text is
        // never scanned.
        if (limit >= 0 && records >= limit)
            return;
        const QChar c = text[i];
        if (quoted) {
            if (c == quote) {
                // Inside quotes a doubled quote is one literal quote and any other quote closes
                // the field; separators and line breaks are kept as text.
                if (i + 1 < n && text[i + 1] == quote) {
                    field += quote;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
            continue;
        }
        // A quote opens a quoted field only at the field's start; a quote later in a field, or
        // text after a closing quote, is appended as written.
        if (c == quote && field.isEmpty()) {
            quoted = true;
            anything = true;
        } else if (c == separator) {
            // Checked here, not per record: one record of a million separators must not be
            // held first.
            if (record.size() >= kMaxSheetColumns)
                throw ImportError(
                    QStringLiteral("The file is too large to read: more than %1 columns.")
                        .arg(kMaxSheetColumns)
                        .toStdString());
            record.append(field);
            field.clear();
            anything = true;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // CRLF counts as one line end; a lone CR or LF also ends the record, so each blank
            // line gives a record of one empty field.
            if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
                ++i;
            endRecord();
        } else {
            field += c;
            anything = true;
        }
    }
    // Text without a final line break still yields its last record, while text ending in a line
    // break adds no empty one, since endRecord cleared anything and field.
    if ((anything || !field.isEmpty()) && (limit < 0 || records < limit))
        endRecord();
}

} // namespace

QString DecodeCsvText(QByteArrayView bytes)
{
    if (StartsWith(bytes, {0xEF, 0xBB, 0xBF}))
        return Decode(QStringConverter::Utf8, bytes.sliced(3));
    if (StartsWith(bytes, {0xFF, 0xFE}))
        return Decode(QStringConverter::Utf16LE, bytes.sliced(2));
    if (StartsWith(bytes, {0xFE, 0xFF}))
        return Decode(QStringConverter::Utf16BE, bytes.sliced(2));
    bool failed = false;
    QString text = Decode(QStringConverter::Utf8, bytes, &failed);
    // Any invalid UTF-8 sends the whole file to Windows-1256; empty input decodes to an empty
    // string without that fallback.
    return failed ? DecodeWindows1256(bytes) : text;
}

QChar DetectCsvSeparator(const QString& text)
{
    const QChar candidates[] = {QLatin1Char(','), QLatin1Char(';'), QLatin1Char('\t')};
    QChar best = candidates[0];
    long long bestScore = 0;
    for (const QChar separator : candidates) {
        std::vector<qsizetype> counts;
        WalkRecords(
            text, separator,
            [&](const QStringList& record) {
                // Blank lines are left out so they do not lower the agreement count.
                if (record.size() > 1 || !record.front().isEmpty())
                    counts.push_back(record.size());
            },
            kSniffRecords);
        // A candidate that gives the first record fewer than two fields is skipped; when all are
        // skipped, bestScore stays 0 and comma is returned.
        if (counts.empty() || counts.front() < 2)
            continue;
        long long agreeing = 0;
        for (const qsizetype c : counts)
            agreeing += c == counts.front();
        // Records that agree on the width count first, the width itself breaks ties.
        const long long score = agreeing * 100000 + std::min<qsizetype>(counts.front(), 99999);
        // Example: widths 3,3,3,2 give 3*100000+3 = 300003. The width cap of 99999 keeps width
        // from outweighing one more agreeing record; on equal scores the earlier candidate keeps
        // the lead.
        if (score > bestScore) {
            bestScore = score;
            best = separator;
        }
    }
    return best;
}

std::vector<QStringList> SplitCsvRecords(const QString& text, QChar separator)
{
    std::vector<QStringList> records;
    std::int64_t cells = 0;
    WalkRecords(text, separator, [&](const QStringList& record) {
        cells += record.size();
        if (cells > kMaxSheetCells)
            throw ImportError(QStringLiteral("The file is too large to read: more than %1 cells.")
                                  .arg(kMaxSheetCells)
                                  .toStdString());
        if (std::ssize(records) >= kMaxSheetRows)
            throw ImportError(QStringLiteral("The file is too large to read: more than %1 rows.")
                                  .arg(kMaxSheetRows)
                                  .toStdString());
        // The walker's separator check lets kMaxSheetColumns fields through before endRecord
        // appends the last one, so this catches a record that ends one field past the limit.
        if (record.size() > kMaxSheetColumns)
            throw ImportError(QStringLiteral("The file is too large to read: more than %1 columns.")
                                  .arg(kMaxSheetColumns)
                                  .toStdString());
        records.push_back(record);
    });
    return records;
}

SheetCells ParseCsv(QByteArrayView bytes, const QString& name)
{
    const QString text = DecodeCsvText(bytes);
    const std::vector<QStringList> records = SplitCsvRecords(text, DetectCsvSeparator(text));
    SheetBuilder sheet(name);
    for (std::size_t r = 0; r < records.size(); ++r)
        for (qsizetype c = 0; c < records[r].size(); ++c)
            sheet.Set(static_cast<std::int64_t>(r), c, records[r][c]);
    return sheet.Finish();
}

} // namespace vantu::import
