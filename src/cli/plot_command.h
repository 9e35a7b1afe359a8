#pragma once

#include "plot/print_document.h"

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavu {

struct Session;

// The paper of `tavu-cli plot`.
struct PlotPaper {
    std::string size = "A4";  // A4, A3 or Letter
    bool landscape = false;
};

// Where PDF documents come from: the window side (Qt), which the core does
// not link.
class PdfPrinters {
public:
    virtual ~PdfPrinters() = default;
    virtual std::unique_ptr<PrintJob> open(const std::filesystem::path& file,
                                           const PlotPaper& paper) = 0;
};

// `args` are the words after "plot": the words of `tavu-cli map` (the area,
// the themes, the steps, --record) with "--pdf OUT.pdf [--page A4|A3|Letter]
// [--landscape] [--scale N] [--title TEXT] [--identifiers]" in place of
// --png. Runs the steps as `map` does, then one page as "Imprime" does with
// the answers of "Plotagem" given: prints `minimum N` (the page's smallest
// denominator) and `scale N` (the one used). A scale below the minimum gives
// "Escala incompativel !" on the error stream and 1, and so does anything
// that leaves no plotted page; no PDF is left then. --record writes the
// page's drawing calls in the printer's units (0.1 mm). 2 for a command-line
// error.
int runPlotCommand(const std::vector<std::string>& args, Session& session, std::ostream& out,
                   std::ostream& err, PdfPrinters& printers);

}  // namespace tavu
