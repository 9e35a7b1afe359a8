#include "plot/print_document.h"

namespace tavu {

bool printDocument(PrintJob& job, int copies, const std::function<void(DrawSurface&)>& plotOne,
                   Ui& ui, WindowHandle owner)
{
    bool sound = job.started();
    for (int copy = 0; sound && copy < copies; ++copy) {
        if (copy > 0 && !job.nextPage()) {
            sound = false;
            break;
        }
        plotOne(job.page());
        sound = !job.failed();
    }
    if (sound && job.finish())
        return true;
    job.discard();
    ui.message(owner, printerFailedText, printCaption, Icon::Stop, Buttons::Ok);
    return false;
}

}  // namespace tavu
