#include "shell/manual_window.h"

#include <QFile>
#include <QUrl>

namespace tavu {

ManualWindow::ManualWindow(const std::filesystem::path& guide, QWidget* owner)
    : QTextBrowser(owner)
{
    setWindowFlag(Qt::Window);
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("Manual");
    setWindowTitle(QStringLiteral("Tavu - Manual"));
    setOpenExternalLinks(true);
    QFile file(QString::fromStdString(guide.string()));
    if (file.open(QIODevice::ReadOnly))
        setMarkdown(QString::fromUtf8(file.readAll()));
    resize(900, 700);
}

}  // namespace tavu
