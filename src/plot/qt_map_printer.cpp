#include "plot/qt_map_printer.h"

#include "platform/qt_dialog.h"
#include "platform/replacement_file.h"
#include "plot/page_drawer.h"
#include "plot/plot_dialog.h"
#include "plot/plot_page.h"
#include "plot/print_dialog.h"
#include "plot/qt_print_job.h"
#include "session/session.h"
#include "themes/progress_window.h"

#include <QFile>
#include <optional>

namespace tavu {

namespace {

// "Plotagem" over the page data of the scale file, owned by the map window.
class AskedInDialog final : public PlotQuestion {
public:
    AskedInDialog(Ui& ui, WindowHandle owner) : ui_(ui), owner_(owner) {}

    bool ask(const std::filesystem::path& scaleFile) override
    {
        const auto text = readScaleFile(scaleFile);
        const auto data = text ? parsePageData(*text) : std::nullopt;
        if (!data)
            return false;
        PlotDialog dialog(*data, scaleFile, ui_, widgetOf(owner_));
        return ui_.runDialog(dialog) == QDialog::Accepted;
    }

private:
    Ui& ui_;
    WindowHandle owner_;
};

}  // namespace

void QtMapPrinter::printMap(const MapSession& map, const OverlaySlots& searches,
                            WindowHandle mapWindow)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setCopyCount(1);
    {
        PrintDialog choice(printer, widgetOf(mapWindow));
        if (session_.ui.runDialog(choice) != QDialog::Accepted)
            return;
    }
    // Each copy is a page of its own, with its own "Plotagem".
    const int copies = std::max(1, printer.copyCount());
    printer.setCopyCount(1);
    AskedInDialog question(session_.ui, mapWindow);
    PrinterDrawer drawer(session_, mapWindow,
                         progressWindowOpener(widgetOf(mapWindow), map.area.name));
    const PagePlot plot{session_.ui, session_.app.mainWindow, session_.drives, map,
                        session_.workFile(scaleFileName), question, drawer, searches};
    // Printed to a file, the file is there whole or not at all.
    std::optional<ReplacementFile> file;
    if (!printer.outputFileName().isEmpty()) {
        file.emplace(QFile::encodeName(printer.outputFileName()).toStdString());
        if (*file)
            printer.setOutputFileName(QFile::decodeName(file->temporary().c_str()));
        else
            file.reset();  // no room beside it: printed in place
    }
    bool printed = false;
    {
        QtPrintJob job(printer);
        printed = printDocument(job, copies, [&](DrawSurface& page) { plotPage(page, plot); },
                                session_.ui, mapWindow);
    }
    if (file && printed)
        file->commit();
}

}  // namespace tavu
