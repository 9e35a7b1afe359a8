#include "cli/qt_pdf_printers.h"

#include "plot/qt_print_job.h"

#include <QFile>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

namespace tavu {

namespace {

constexpr double paperMargin = 10;  // mm

QPageSize::PageSizeId sizeOf(const std::string& name)
{
    if (name == "A3")
        return QPageSize::A3;
    if (name == "Letter")
        return QPageSize::Letter;
    return QPageSize::A4;
}

// The job owns its printer.
class PdfJob final : public PrintJob {
public:
    PdfJob(const std::filesystem::path& file, const PlotPaper& paper)
        : printer_(QPrinter::HighResolution)
    {
        printer_.setOutputFormat(QPrinter::PdfFormat);
        printer_.setOutputFileName(QFile::decodeName(file.c_str()));
        printer_.setPageLayout(QPageLayout(
            QPageSize(sizeOf(paper.size)),
            paper.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
            QMarginsF(paperMargin, paperMargin, paperMargin, paperMargin),
            QPageLayout::Millimeter));
        job_ = std::make_unique<QtPrintJob>(printer_);
    }

    bool started() const override { return job_->started(); }
    DrawSurface& page() override { return job_->page(); }
    bool nextPage() override { return job_->nextPage(); }
    bool failed() const override { return job_->failed(); }
    bool finish() override { return job_->finish(); }
    void discard() override { job_->discard(); }

private:
    QPrinter printer_;
    std::unique_ptr<QtPrintJob> job_;
};

}  // namespace

std::unique_ptr<PrintJob> QtPdfPrinters::open(const std::filesystem::path& file,
                                              const PlotPaper& paper)
{
    application_.ensure();
    return std::make_unique<PdfJob>(file, paper);
}

}  // namespace tavu
