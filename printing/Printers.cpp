/*
 * Answers questions about printers and sends PDF jobs through CUPS. Destinations are looked up by
 * name. Their default resolution comes from the IPP printer-resolution default or else from the
 * queue's PPD, and their media from media-default or else from the media database. Submit builds
 * one job on a named destination, adds the media MediaFor finds and options that turn off scaling,
 * then streams the document through a writer callback that SubmitPdf and SubmitPdfFile supply. The
 * text helpers at the top serve both builds; on Windows the print-system calls raise PrinterError
 * instead.
 */
#include "printing/Printers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>

#ifndef _WIN32
#include <cups/cups.h>
#include <unistd.h>
#endif

namespace vantu::printing {

namespace {

// "80" of "80x90dpi" and the rest after it.
bool ReadNumber(std::string_view& text, int& value)
{
    // from_chars stops at the first non-digit, so for "80x90dpi" end points at the "x". A sign,
    // leading space or zero value fails, and then the text is not advanced.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || value <= 0)
        return false;
    text.remove_prefix(std::size_t(end - text.data()));
    return true;
}

std::string TwoDecimals(double value)
{
    char buffer[32];
    // Fixed notation with two decimals rounds first, then trailing zeros go: 50.5 becomes "50.50"
    // and then "50.5"; 50 becomes "50.00", "50." and "50". The loop stops at the point, so the
    // zeros of "100" stay.
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    // Past this check the text holds at least one digit, a point and two decimals, so back()
    // always has a character to read.
    if (error != std::errc{})
        return "0";
    std::string text(buffer, end);
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    return text;
}

} // namespace

int ParseResolution(std::string_view text)
{
    int x = 0;
    int y = 0;
    // A leading number is required. With no "x" part the same number counts for both directions,
    // so "203dpi" gives 203.
    if (!ReadNumber(text, x))
        return 0;
    y = x;
    if (!text.empty() && text.front() == 'x') {
        text.remove_prefix(1);
        if (!ReadNumber(text, y))
            return 0;
    }
    // Example: "300x600dpi" reads 300, then 600, leaves "dpi" and gives 300.
    const int dots = std::min(x, y);
    if (text == "dpi")
        return dots;
    // Dots per centimetre times 2.54, rounded: "80dpcm" is 203.2 and gives 203. Anything left
    // after the numbers other than exactly "dpi" or "dpcm", including no unit at all, gives 0.
    if (text == "dpcm")
        return int(std::lround(dots * 2.54));
    return 0;
}

std::string MillimetreText(double mm)
{
    return TwoDecimals(mm);
}

std::string CustomMediaName(double widthMM, double heightMM)
{
    return "Custom." + MillimetreText(widthMM) + "x" + MillimetreText(heightMM) + "mm";
}

std::string UnknownPrinterMessage(const std::string& name, const std::vector<TPrinterInfo>& known)
{
    std::string message = "unknown printer: " + name + "\n";
    // With no printers, the list part is replaced by one line saying so.
    if (known.empty())
        return message + "there are no printers\n";
    message += "the printers are:\n";
    for (const TPrinterInfo& p : known)
        message += "  " + p.name + "\n";
    return message;
}

std::optional<TPrinterInfo> FindPrinter(const std::string& name)
{
    // Each call asks the print system afresh. A PrinterError from ListPrinters passes through, on
    // Windows as well, and the match is moved out of the temporary list.
    for (TPrinterInfo& p : ListPrinters())
        if (p.name == name)
            return std::move(p);
    return std::nullopt;
}

#ifdef _WIN32

namespace {
// Declared noreturn, so the functions below that return values need no return statement after the
// call.
[[noreturn]] void NoCups()
{
    throw PrinterError("printers are listed through CUPS, which this build does not have");
}
} // namespace

bool PrintersAvailable()
{
    return false;
}
std::vector<TPrinterInfo> ListPrinters()
{
    NoCups();
}
int JobResolution(const std::string&, const TPrinterOptions&)
{
    NoCups();
}
std::string MediaForPage(const std::string&, double, double)
{
    NoCups();
}
int SubmitPdf(const TPrintSubmission&, std::string_view)
{
    NoCups();
}
int SubmitPdfFile(const TPrintSubmission&, const std::string&)
{
    NoCups();
}

#else

namespace {

struct DestsDeleter {
    int count = 0;
    // The count given when the list was fetched; cupsFreeDests needs it to free every entry.
    void operator()(cups_dest_t* dests) const { cupsFreeDests(count, dests); }
};
struct DestDeleter {
    // A single destination from cupsGetNamedDest is freed as a list of one.
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
struct InfoDeleter {
    void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};
struct OptionsDeleter {
    int count = 0;
    void operator()(cups_option_t* options) const { cupsFreeOptions(count, options); }
};
using DestInfo = std::unique_ptr<cups_dinfo_t, InfoDeleter>;

std::string LastError()
{
    const char* text = cupsLastErrorString();
    // Falls back to the generic text of the last status code when CUPS gives no message or an
    // empty one.
    return text && *text ? text : ippErrorString(cupsLastError());
}

bool Failed(ipp_status_t status)
{
    // 0x0000 to 0x00ff are the successful codes, with or without substitutions.
    return status > IPP_STATUS_OK_EVENTS_COMPLETE;
}

// The server does not answer (as opposed to answering that there is nothing).
bool Unreachable()
{
    const ipp_status_t status = cupsLastError();
    // Only these two statuses count as no answer. Any other failure, including a server that
    // reports no printers, does not.
    return status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE || status == IPP_STATUS_ERROR_INTERNAL;
}

DestInfo InfoOf(cups_dest_t* dest)
{
    // A null result, when the destination does not answer, becomes an empty DestInfo; callers
    // check it.
    return DestInfo(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest));
}

int ResolutionOf(ipp_attribute_t* attribute)
{
    // Only the first value of a resolution attribute is read. An absent attribute, or one of
    // another type, gives 0.
    if (!attribute || ippGetValueTag(attribute) != IPP_TAG_RESOLUTION)
        return 0;
    int y = 0;
    ipp_res_t units{};
    const int x = ippGetResolution(attribute, 0, &y, &units);
    const int dots = std::min(x, y);
    if (dots <= 0)
        return 0;
    // Per-centimetre values become dots per inch as in ParseResolution: 80 per cm gives 203.
    return units == IPP_RES_PER_CM ? int(std::lround(dots * 2.54)) : dots;
}

// "*DefaultResolution: 203dpi" of the queue's PPD, which the server hands out at
// /printers/NAME.ppd; 0 when the queue has no PPD or the PPD does not say.
int PpdDefaultResolution(const char* name)
{
    char path[1024] = "";
    // The temporary file receives the downloaded PPD. Its descriptor is closed after the download,
    // and the file is removed whether or not the download succeeded.
    const int fd = cupsTempFd(path, sizeof path);
    if (fd < 0)
        return 0;
    const std::string resource = std::string("/printers/") + name + ".ppd";
    const http_status_t status = cupsGetFd(CUPS_HTTP_DEFAULT, resource.c_str(), fd);
    ::close(fd);
    int dpi = 0;
    if (status == HTTP_STATUS_OK) {
        std::ifstream ppd(path);
        const std::string_view key = "*DefaultResolution:";
        for (std::string line; std::getline(ppd, line);) {
            // Only the first line starting with the key is used. Spaces and tabs around the value,
            // and a carriage return at its end, are trimmed before parsing, so
            // "*DefaultResolution: 203dpi\r" gives 203.
            if (line.compare(0, key.size(), key) != 0)
                continue;
            std::string value = line.substr(key.size());
            value.erase(0, value.find_first_not_of(" \t"));
            value.erase(value.find_last_not_of(" \t\r") + 1);
            dpi = ParseResolution(value);
            break;
        }
    }
    std::remove(path);
    return dpi;
}

int DefaultResolution(cups_dest_t* dest, cups_dinfo_t* info)
{
    // Without destination info the IPP default cannot be asked for, so the PPD is the only source.
    if (info) {
        const int dpi =
            ResolutionOf(cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, "printer-resolution"));
        if (dpi > 0)
            return dpi;
    }
    return PpdDefaultResolution(dest->name);
}

// The size of a media keyword ("iso_a4_210x297mm", "custom_50x30mm_50x30mm") in millimetres;
// false for a name that does not say its size.
bool SizeOf(const char* keyword, double& widthMM, double& heightMM)
{
    const pwg_media_t* media = keyword ? pwgMediaForPWG(keyword) : nullptr;
    if (!media || media->width <= 0 || media->length <= 0)
        return false;
    // PWG media sizes are in hundredths of a millimetre: 21000 by 29700 gives 210 by 297.
    widthMM = media->width / 100.0;
    heightMM = media->length / 100.0;
    return true;
}

TPrinterInfo InfoFor(cups_dest_t* dest)
{
    TPrinterInfo printer;
    printer.name = dest->name;
    printer.isDefault = dest->is_default != 0;
    const DestInfo info = InfoOf(dest);
    // The resolution is looked up even when the info is missing, through the PPD; the media then
    // stays empty and 0.
    printer.dpi = DefaultResolution(dest, info.get());
    if (!info)
        return printer;
    // The queue's "media-default"; the media database's default only when it has none (that
    // one falls back to the first size it knows, which need not be the queue's).
    ipp_attribute_t* media = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info.get(), "media");
    const char* keyword = media ? ippGetString(media, 0, nullptr) : nullptr;
    // A media-default keyword whose size cannot be read is passed over in favour of the media
    // database's default.
    if (keyword && SizeOf(keyword, printer.mediaWidthMM, printer.mediaHeightMM)) {
        printer.mediaName = keyword;
        return printer;
    }
    cups_size_t size{};
    if (cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, dest, info.get(), CUPS_MEDIA_FLAGS_DEFAULT,
                                &size)) {
        printer.mediaName = size.media;
        // cups_size_t lengths are also in hundredths of a millimetre.
        printer.mediaWidthMM = size.width / 100.0;
        printer.mediaHeightMM = size.length / 100.0;
    }
    return printer;
}

// The destination called `name`; raises PrinterError when there is none.
std::unique_ptr<cups_dest_t, DestDeleter> Dest(const std::string& name)
{
    // Instances ("queue/instance") are not printers of their own here.
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.c_str(), nullptr);
    // An empty name is refused even when the lookup returned a destination, and that destination
    // is freed first. The message then depends on whether the server could be reached at all.
    if (!dest || name.empty()) {
        if (dest)
            cupsFreeDests(1, dest);
        if (Unreachable())
            throw PrinterError("cannot reach the print system: " + LastError());
        throw PrinterError("unknown printer: " + name);
    }
    return std::unique_ptr<cups_dest_t, DestDeleter>(dest);
}

std::string MediaFor(cups_dest_t* dest, cups_dinfo_t* info, double widthMM, double heightMM)
{
    // Half a millimetre each way: a 50 x 30 mm page matches a queue size of 50.4 x 29.7 mm but not
    // one of 50.6 x 30 mm.
    const auto fits = [&](double w, double h) {
        return std::abs(w - widthMM) <= 0.5 && std::abs(h - heightMM) <= 0.5;
    };
    if (info) {
        // The names the queue takes as "media", each of which says its size.
        if (ipp_attribute_t* supported =
                cupsFindDestSupported(CUPS_HTTP_DEFAULT, dest, info, "media")) {
            // The first supported keyword that fits wins, in the order the queue lists them.
            for (int i = 0; i < ippGetCount(supported); ++i) {
                const char* keyword = ippGetString(supported, i, nullptr);
                double w = 0, h = 0;
                if (SizeOf(keyword, w, h) && fits(w, h))
                    return keyword;
            }
        }
    }
    // Without info, without a supported list or without a fit, the page gets its own custom size,
    // such as "Custom.50x30mm".
    return CustomMediaName(widthMM, heightMM);
}

// Writes the job's document; false with the server's reason when it did not take it.
template <typename Write> int Submit(const TPrintSubmission& job, Write&& write)
{
    // Dest raises for an unknown printer before any option is built.
    const auto dest = Dest(job.printer);
    const DestInfo info = InfoOf(dest.get());
    if (!info)
        throw PrinterError("printer " + job.printer + " does not answer: " + LastError());

    int count = 0;
    cups_option_t* options = nullptr;
    // Dialog options go in first, so the media and scaling options added after them replace any of
    // the same name.
    for (const auto& [name, value] : job.options)
        count = cupsAddOption(name.c_str(), value.c_str(), count, &options);
    const std::string media = MediaFor(dest.get(), info.get(), job.pageWidthMM, job.pageHeightMM);
    count = cupsAddOption("media", media.c_str(), count, &options);
    // PageSize and PageRegion from the dialog are dropped, so the media chosen here is the only
    // size the job names.
    count = cupsRemoveOption("PageSize", count, &options);
    count = cupsRemoveOption("PageRegion", count, &options);
    // Fitting a page to the media scales it and centring moves it: either way the bars leave
    // the printer's dots. The page is already the media's size.
    count = cupsAddOption("fit-to-page", "false", count, &options);
    count = cupsAddOption("print-scaling", "none", count, &options);
    // Ownership is taken only after the last change, because each cupsAddOption and
    // cupsRemoveOption call can move the array and changes its count.
    const std::unique_ptr<cups_option_t, OptionsDeleter> owned(options, OptionsDeleter{count});

    int jobId = 0;
    const char* title = job.title.empty() ? "Vantu" : job.title.c_str();
    if (Failed(cupsCreateDestJob(CUPS_HTTP_DEFAULT, dest.get(), info.get(), &jobId, title, count,
                                 options)) ||
        jobId <= 0)
        throw PrinterError("printer " + job.printer + " refused the job: " + LastError());
    // The reason is read before the job is cancelled, since the cancel request can set a last
    // error of its own.
    const auto fail = [&](const std::string& what) {
        const std::string reason = LastError();
        cupsCancelDestJob(CUPS_HTTP_DEFAULT, dest.get(), jobId);
        throw PrinterError("printer " + job.printer + ": " + what + ": " + reason);
    };
    // The final argument marks this as the job's last document, so the job is complete once the
    // document is finished.
    if (cupsStartDestDocument(CUPS_HTTP_DEFAULT, dest.get(), info.get(), jobId, title,
                              CUPS_FORMAT_PDF, 0, nullptr, 1) != HTTP_STATUS_CONTINUE)
        fail("the document was not accepted");
    const auto send = [](const char* data, std::size_t size) {
        return cupsWriteRequestData(CUPS_HTTP_DEFAULT, data, size) == HTTP_STATUS_CONTINUE;
    };
    // The writer gets send and reports whether every chunk went through. The document is finished
    // even after a failed write, and the job is cancelled if either step failed.
    const bool written = write(send);
    if (Failed(cupsFinishDestDocument(CUPS_HTTP_DEFAULT, dest.get(), info.get())) || !written)
        fail("the document was not sent");
    return jobId;
}

} // namespace

bool PrintersAvailable()
{
    return true;
}

std::vector<TPrinterInfo> ListPrinters()
{
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    const std::unique_ptr<cups_dest_t, DestsDeleter> owned(dests, DestsDeleter{count});
    // An empty list is an error only when the server did not answer; a reachable server with no
    // queues gives an empty vector.
    if (count == 0 && Unreachable())
        throw PrinterError("cannot reach the print system: " + LastError());
    std::vector<TPrinterInfo> printers;
    for (int i = 0; i < count; ++i)
        if (!dests[i].instance)
            printers.push_back(InfoFor(&dests[i]));
    return printers;
}

int JobResolution(const std::string& printer, const TPrinterOptions& options)
{
    // The first option of either name whose value parses wins. One that does not parse is ignored
    // and the search goes on, so {"Resolution","auto"} followed by {"printer-resolution","300dpi"}
    // gives 300.
    for (const auto& [name, value] : options) {
        if (name == "Resolution" || name == "printer-resolution") {
            if (const int dpi = ParseResolution(value); dpi > 0)
                return dpi;
        }
    }
    const auto dest = Dest(printer);
    const DestInfo info = InfoOf(dest.get());
    const int dpi = DefaultResolution(dest.get(), info.get());
    // A queue with no IPP default and no readable PPD line raises here instead of returning 0.
    if (dpi <= 0)
        throw PrinterError("printer " + printer + " does not say its resolution");
    return dpi;
}

std::string MediaForPage(const std::string& printer, double widthMM, double heightMM)
{
    const auto dest = Dest(printer);
    const DestInfo info = InfoOf(dest.get());
    return MediaFor(dest.get(), info.get(), widthMM, heightMM);
}

int SubmitPdf(const TPrintSubmission& job, std::string_view pdf)
{
    return Submit(job, [&](const auto& send) {
        // The PDF goes out in 64 KiB chunks; an empty PDF sends no data and counts as written.
        constexpr std::size_t kChunk = 1 << 16;
        for (std::size_t at = 0; at < pdf.size(); at += kChunk)
            if (!send(pdf.data() + at, std::min(kChunk, pdf.size() - at)))
                return false;
        return true;
    });
}

int SubmitPdfFile(const TPrintSubmission& job, const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw PrinterError("cannot read " + path);
    return Submit(job, [&](const auto& send) {
        char buffer[1 << 16];
        // Reads until the stream fails at the end of the file. The last, shorter read still has a
        // gcount and is sent.
        while (file) {
            file.read(buffer, sizeof buffer);
            if (file.gcount() > 0 && !send(buffer, std::size_t(file.gcount())))
                return false;
        }
        // Reaching the end sets failbit and eofbit, which count as success; only badbit, a read
        // error, reports failure.
        return !file.bad();
    });
}

#endif

} // namespace vantu::printing
