#pragma once
// The printers of this machine as the print system knows them: names, their own resolution,
// their media, and jobs sent to them. On this platform it is CUPS, reached through the server
// the environment names (CUPS_SERVER, client.conf), so a private server can stand in. On
// Windows the printer's device context reports its real resolution to the designer; there
// these functions raise PrinterError, and PrintersAvailable() is false.
//
// Plain standard types only: the command line and the designer share it, and neither needs
// Qt to call it.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantu::printing {

// A request the print system refused or could not answer; what() says which printer and why.
class PrinterError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TPrinterInfo {
    std::string name;
    bool isDefault = false;
    // The queue's default resolution; 0 when the queue does not say.
    int dpi = 0;
    // The queue's default media: its name as the print system gives it ("iso_a4_210x297mm",
    // "w142h85") and its size in millimetres; empty and 0 when the queue does not say.
    std::string mediaName;
    double mediaWidthMM = 0;
    double mediaHeightMM = 0;
};

// Option name and value pairs as a print dialog gives them ({"Resolution", "300dpi"}).
using TPrinterOptions = std::vector<std::pair<std::string, std::string>>;

// False where this build has no print system to ask (Windows).
bool PrintersAvailable();

// Every printer, in the print system's order. Raises PrinterError when the server cannot be
// reached.
std::vector<TPrinterInfo> ListPrinters();
// The printer called `name` (exactly), or nothing.
std::optional<TPrinterInfo> FindPrinter(const std::string& name);

// Dots per inch of a resolution as CUPS and PPDs write it: "203dpi", "203x203dpi",
// "300x600dpi", "80dpcm". Of two numbers the smaller: the larger is then a whole multiple of it
// on every printer that has two, so a layout in whole dots of the smaller lands on whole dots
// across and along the feed. 0 for a text that is not a resolution.
int ParseResolution(std::string_view text);

// The resolution a job on `printer` prints at with the options chosen for it ("Resolution"
// as a PPD names it, or "printer-resolution"); without such an option, or with one the text
// of which is not a resolution, the queue's default. Raises PrinterError for an unknown printer
// or one whose resolution cannot be found.
int JobResolution(const std::string& printer, const TPrinterOptions& options = {});

// A length for a print system's option or a script: dot decimal, at most two decimals, no
// trailing zeros ("50", "50.5").
std::string MillimetreText(double mm);
// "Custom.50x30mm": a page of its own size, numbers without trailing zeros.
std::string CustomMediaName(double widthMM, double heightMM);
// The media a page of `widthMM` x `heightMM` goes out on: the queue's media of those
// dimensions (within half a millimetre), else CustomMediaName. Raises
// PrinterError for an unknown printer.
std::string MediaForPage(const std::string& printer, double widthMM, double heightMM);

struct TPrintSubmission {
    std::string printer;
    std::string title;
    // The size of the job's pages: the media it is sent on (see MediaForPage).
    double pageWidthMM = 0;
    double pageHeightMM = 0;
    // Further options from a print dialog; they do not override the media or the scaling.
    TPrinterOptions options;
};

// Sends a PDF as one job, on the media of its pages and never scaled or centred (a page the
// print system fits to its media no longer has its bars on the printer's dots). Returns the
// job's id. Raises PrinterError with the print system's reason when the job is refused.
int SubmitPdf(const TPrintSubmission& job, std::string_view pdf);
int SubmitPdfFile(const TPrintSubmission& job, const std::string& path);

// What the command line tells a user who named a printer that does not exist.
std::string UnknownPrinterMessage(const std::string& name, const std::vector<TPrinterInfo>& known);

} // namespace vantu::printing
