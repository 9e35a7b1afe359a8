#include "cli/qt_offscreen_application.h"

namespace tavu {

namespace {

// Qt's own chatter while the offscreen platform starts (a runtime directory
// it would like) is not tavu-cli's to say.
void quietStart(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

OffscreenApplication::OffscreenApplication() = default;
OffscreenApplication::~OffscreenApplication() = default;

void OffscreenApplication::ensure()
{
    if (QCoreApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QtMessageHandler previous = qInstallMessageHandler(quietStart);
    application_ = std::make_unique<QGuiApplication>(argc_, argv_);
    qInstallMessageHandler(previous);
}

}  // namespace tavu
