#include "platform/qt_ui.h"

#include "platform/qt_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <algorithm>

namespace tavu {

namespace {

QMessageBox::Icon qtIcon(Icon icon)
{
    switch (icon) {
    case Icon::Exclamation:
        return QMessageBox::Warning;
    case Icon::Stop:
        return QMessageBox::Critical;
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons qtButtons(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok:
        return QMessageBox::Ok;
    case Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

Answer answerOf(int button)
{
    switch (button) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

QStringList nameFilters(const std::vector<FileFilter>& filters)
{
    QStringList names;
    for (const auto& filter : filters) {
        // Qt takes the patterns from the parentheses of the text it shows.
        bool shown = filter.description.find("(" + filter.pattern + ")") != std::string::npos;
        names << toQt(shown ? filter.description
                            : filter.description + " (" + filter.pattern + ")");
    }
    return names;
}

QSettings settings()
{
    return QSettings(QStringLiteral("tavu"), QStringLiteral("tavu"));
}

const QString lastFolderKey = QStringLiteral("arquivos/ultimaPasta");
const QString encodingKey = QStringLiteral("exportacao/codificacao");
const QString utf8Name = QStringLiteral("UTF-8");

// The folder a file dialog starts in: the last one a file was chosen in,
// else the user's documents (or home, without a documents folder).
QString startFolder()
{
    const QString last = settings().value(lastFolderKey).toString();
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

// The dialog of both kinds: owned, filtered, in the start folder. Qt's own
// dialog, not the desktop's, so that it can carry the encoding choice.
void prepare(QFileDialog& dialog, const std::vector<FileFilter>& filters,
             std::string_view defaultExtension)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters(nameFilters(filters));
    dialog.setDefaultSuffix(toQt(defaultExtension));
    dialog.setDirectory(startFolder());
}

std::optional<QString> chosenFile(QFileDialog& dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString file = dialog.selectedFiles().front();
    settings().setValue(lastFolderKey, QFileInfo(file).absolutePath());
    return file;
}

// The window the user was in when a message box or a dialog opened gets the
// focus back when it closes, whoever owns the box.
class ActiveWindowKeeper {
public:
    ActiveWindowKeeper() : window_(QApplication::activeWindow()) {}
    ~ActiveWindowKeeper()
    {
        if (window_ && window_->isVisible()) {
            window_->raise();
            window_->activateWindow();
        }
    }
    ActiveWindowKeeper(const ActiveWindowKeeper&) = delete;
    ActiveWindowKeeper& operator=(const ActiveWindowKeeper&) = delete;

private:
    QPointer<QWidget> window_;
};

}  // namespace

Answer QtUi::message(WindowHandle owner, std::string_view text, std::string_view caption, Icon icon,
                     Buttons buttons)
{
    ActiveWindowKeeper keeper;
    QMessageBox box(qtIcon(icon), toQt(caption), toQt(text), qtButtons(buttons), widgetOf(owner));
    return answerOf(box.exec());
}

void QtUi::busy(bool on)
{
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

int QtUi::runDialog(ModalDialog& dialog)
{
    ActiveWindowKeeper keeper;
    return dialog.runModal();
}

std::optional<std::string> QtUi::chooseFile(WindowHandle owner,
                                           const std::vector<FileFilter>& filters,
                                           std::string_view defaultExtension)
{
    ActiveWindowKeeper keeper;
    QFileDialog dialog(widgetOf(owner));
    prepare(dialog, filters, defaultExtension);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::ReadOnly, false);
    auto file = chosenFile(dialog);
    if (!file)
        return std::nullopt;
    return file->toStdString();
}

std::optional<std::string> QtUi::chooseDirectory(WindowHandle owner, std::string_view title,
                                                const std::string& start)
{
    ActiveWindowKeeper keeper;
    QFileDialog dialog(widgetOf(owner), toQt(title));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    const QString startDir = QString::fromStdString(start);
    dialog.setDirectory(!startDir.isEmpty() && QFileInfo(startDir).isDir() ? startDir
                                                                           : startFolder());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

std::optional<SaveChoice> QtUi::chooseSaveFile(WindowHandle owner, std::string_view title,
                                              const std::vector<FileFilter>& filters,
                                              std::string_view defaultExtension)
{
    ActiveWindowKeeper keeper;
    QFileDialog dialog(widgetOf(owner), toQt(title));
    prepare(dialog, filters, defaultExtension);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);

    auto* encoding = new QComboBox(&dialog);
    encoding->setObjectName(QStringLiteral("Codificacao"));
    encoding->addItems({QStringLiteral("Windows-1252"), utf8Name});
    encoding->setCurrentText(settings().value(encodingKey).toString());
    if (encoding->currentIndex() < 0)
        encoding->setCurrentIndex(0);
    // Qt's dialog lays its rows out on a grid: one more row below its own.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
        const int row = grid->rowCount();
        grid->addWidget(new QLabel(QStringLiteral("Codificacao:"), &dialog), row, 0);
        grid->addWidget(encoding, row, 1);
    }

    // A name typed without an extension takes the one of the filter shown.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog, &filters](const QString& chosen) {
                         const auto filter = static_cast<std::size_t>(
                             std::max<qsizetype>(dialog.nameFilters().indexOf(chosen), 0));
                         if (filter < filters.size())
                             dialog.setDefaultSuffix(
                                 toQt(filters[filter].pattern).remove(QStringLiteral("*.")));
                     });

    auto file = chosenFile(dialog);
    if (!file)
        return std::nullopt;
    settings().setValue(encodingKey, encoding->currentText());
    const qsizetype filter = dialog.nameFilters().indexOf(dialog.selectedNameFilter());
    return SaveChoice{file->toStdString(),
                      encoding->currentText() == utf8Name ? TextEncoding::Utf8
                                                          : TextEncoding::Windows1252,
                      static_cast<std::size_t>(std::max<qsizetype>(filter, 0))};
}

}  // namespace tavu
