#include "plot/qt_print_job.h"

#include "platform/qt_surface.h"

#include <QFile>
#include <algorithm>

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

namespace {

// Qt's PDF engine does not tell a write that failed (a full disk): a
// document written whole ends with its end-of-file marker.
bool endsAsAPdf(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 tail = 16;
    file.seek(std::max<qint64>(0, file.size() - tail));
    return file.read(tail).contains("%%EOF");
}

}  // namespace

bool QtPrintJob::finish()
{
    surface_.reset();  // ends the painter, and with it the document
    if (printer_.outputFormat() == QPrinter::PdfFormat && !printer_.outputFileName().isEmpty() &&
        !endsAsAPdf(printer_.outputFileName()))
        return false;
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
