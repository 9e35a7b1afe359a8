#pragma once

#include "plot/print_document.h"

#include <QPrinter>
#include <memory>

namespace tavu {

class QtSurface;

// A document on a QPrinter (a CUPS printer or a PDF file): the surface paints
// the printable area at 0.1 mm, y up, its top-left corner at the origin.
class QtPrintJob final : public PrintJob {
public:
    explicit QtPrintJob(QPrinter& printer);
    ~QtPrintJob() override;

    bool started() const override;
    DrawSurface& page() override;
    bool nextPage() override;
    bool failed() const override;
    bool finish() override;
    void discard() override;

private:
    QPrinter& printer_;
    std::unique_ptr<QtSurface> surface_;
};

}  // namespace tavu
