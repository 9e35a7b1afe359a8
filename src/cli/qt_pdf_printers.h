#pragma once

#include "cli/plot_command.h"
#include "cli/qt_offscreen_application.h"

namespace tavu {

// The PDF documents of tavu-cli plot: a QPrinter writing a PDF file, at
// 1200 dots per inch, whose printable area is the paper less 10 mm on every
// side, as an office printer leaves it.
class QtPdfPrinters final : public PdfPrinters {
public:
    std::unique_ptr<PrintJob> open(const std::filesystem::path& file,
                                   const PlotPaper& paper) override;

private:
    OffscreenApplication application_;
};

}  // namespace tavu
