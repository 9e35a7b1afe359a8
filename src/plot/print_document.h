#pragma once

#include "platform/draw_surface.h"
#include "platform/ui.h"

#include <functional>

namespace tavu {

// A document on a printer, open once it is made: its surface is the current
// page's.
class PrintJob {
public:
    virtual ~PrintJob() = default;
    // False when the printer could not start the document.
    virtual bool started() const = 0;
    virtual DrawSurface& page() = 0;
    // Ends the page and starts the next; false when the printer failed.
    virtual bool nextPage() = 0;
    // Whether the printer has failed since the document started.
    virtual bool failed() const = 0;
    // Ends the document; false when the printer failed to finish it.
    virtual bool finish() = 0;
    // Abandons the document: nothing of it is left that looks printed.
    virtual void discard() = 0;
};

inline constexpr std::string_view printCaption = "Imprime";
inline constexpr std::string_view printerFailedText =
    "A impressora falhou.\nO mapa nao foi impresso !";

// `copies` pages, each drawn by `plotOne`. When the printer fails, the
// document is discarded and the failure shown (owned by `owner`); false.
bool printDocument(PrintJob& job, int copies, const std::function<void(DrawSurface&)>& plotOne,
                   Ui& ui, WindowHandle owner);

}  // namespace tavu
