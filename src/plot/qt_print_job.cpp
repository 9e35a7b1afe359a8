#include "plot/qt_print_job.h"

#include "platform/qt_surface.h"

#include <QFile>

namespace tavu {

QtPrintJob::QtPrintJob(QPrinter& printer) : printer_(printer)
{
    printer_.setDocName(QStringLiteral("Plotando Tavu"));
    surface_ = std::make_unique<QtSurface>(printer_, MappingMode::TenthMillimetre, false);
}

QtPrintJob::~QtPrintJob() = default;

bool QtPrintJob::started() const
{
    return surface_->painter().isActive();
}

DrawSurface& QtPrintJob::page()
{
    return *surface_;
}

bool QtPrintJob::nextPage()
{
    return printer_.newPage();
}

bool QtPrintJob::failed() const
{
    return printer_.printerState() == QPrinter::Error ||
           printer_.printerState() == QPrinter::Aborted;
}

bool QtPrintJob::finish()
{
    surface_.reset();  // ends the painter, and with it the document
    return !failed();
}

void QtPrintJob::discard()
{
    if (surface_ && surface_->painter().isActive())
        printer_.abort();
    surface_.reset();
    // A file printed to holds a broken document, or none.
    if (!printer_.outputFileName().isEmpty())
        QFile::remove(printer_.outputFileName());
}

}  // namespace tavu
