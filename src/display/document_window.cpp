#include "display/document_window.h"

#include "display/document_images.h"
#include "display/document_page.h"
#include "display/document_text.h"
#include "display/exports.h"
#include "display/image_choice_dialog.h"
#include "display/result_windows.h"
#include "display/which_document_dialog.h"
#include "images/image_window.h"
#include "platform/qt_dialog.h"
#include "platform/qt_menu.h"
#include "platform/qt_text.h"
#include "results/search_protocol.h"
#include "session/session.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextBlock>
#include <algorithm>
#include <optional>
#include <vector>

namespace tavu {

DocumentWindow::DocumentWindow(Session& session, QWidget* owner, std::int32_t searchNumber)
    : QMainWindow(owner, Qt::Window), session_(session), searchNumber_(searchNumber)
{
    setObjectName("Classe2");
    setWindowTitle("nada");
    setAttribute(Qt::WA_DeleteOnClose);
    text_ = new QPlainTextEdit(this);
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text_->installEventFilter(this);
    marks_ = new MarkHighlighter(text_->document());
    setCentralWidget(text_);  // fills the client area at every size
    buildMenu();
}

DocumentWindow::~DocumentWindow()
{
    closeResultWindow(session_.app, handleOf(this));
    postHideSearch(session_, searchNumber_);
}

void DocumentWindow::buildMenu()
{
    static const MenuItem<Command> menu[] = {
        {0, "+ Doc", Command::Next},
        {0, "- Doc", Command::Previous},
        {0, "Qual?", Command::Which},
        {0, "Salva", std::nullopt},
        {1, "Dados", std::nullopt},
        {2, "Arquivo", Command::SaveText},
        {2, "Tabela", Command::SaveTable},
        {1, "Coordenadas", Command::SaveCoordinates},
        {0, "Imagem", Command::Image},
        {0, "Volta", Command::Back},
    };
    fillMenuBar(menuBar(), "MenuExibe", std::span<const MenuItem<Command>>(menu), this,
                [this](Command command) { run(command); });
}

DocumentWindowState* DocumentWindow::state()
{
    ResultWindowSlot* slot = findResultWindow(session_.app, handleOf(this));
    return slot ? &slot->document : nullptr;
}

void DocumentWindow::showPosition(std::int32_t searchNumber, std::int32_t position)
{
    DocumentWindowState* s = state();
    if (!s || position < 1 || position > s->documentCount)
        return;
    s->currentDocument = position;
    if (confirmSearchMedium(session_, searchNumber, handleOf(this)))
        showDocument(searchNumber, position);
}

void DocumentWindow::run(Command command)
{
    if (command == Command::Back) {
        close();
        return;
    }
    DocumentWindowState* s = state();
    if (!s || !confirmSearchMedium(session_, s->searchNumber, handleOf(this)))
        return;
    switch (command) {
    case Command::Next:
        if (s->currentDocument < s->documentCount)
            moveTo(*s, s->currentDocument + 1);
        break;
    case Command::Previous:
        if (s->currentDocument >= 2)
            moveTo(*s, s->currentDocument - 1);
        break;
    case Command::First:
        if (s->currentDocument != 1 && s->documentCount >= 1)
            moveTo(*s, 1);
        break;
    case Command::Last:
        if (s->currentDocument != s->documentCount && s->documentCount >= 1)
            moveTo(*s, s->documentCount);
        break;
    case Command::Which:
        chooseDocument(*s);
        break;
    case Command::SaveText:
        exportText(session_, s->searchNumber, handleOf(this));
        break;
    case Command::SaveTable:
        exportTable(session_, s->searchNumber, handleOf(this));
        break;
    case Command::SaveCoordinates:
        exportCoordinates(session_, s->searchNumber, handleOf(this));
        break;
    case Command::Image:
        chooseImage(*s);
        break;
    case Command::Back:
        break;
    }
}

void DocumentWindow::showDocument(std::int32_t searchNumber, std::int32_t position)
{
    auto page = documentPage(session_, searchNumber, position);
    if (!page)
        return;
    setWindowTitle(toQt(page->title));
    statusBar()->showMessage(toQt(markCountText(page->marks.size())));
    // The new text is laid out, and marked, as it goes in.
    marks_->setMarks(std::move(page->marks));
    text_->setPlainText(toQt(joinLines(page->document.lines, "\n")));
}

const std::vector<TextMark>& DocumentWindow::marks() const
{
    return marks_->marks();
}

int DocumentWindow::currentMark() const
{
    return marks_->current();
}

bool DocumentWindow::moveByMarkKey(const QKeyEvent& event)
{
    if (event.key() != Qt::Key_F3)
        return false;
    const auto& marks = marks_->marks();
    if (marks.empty())
        return true;
    const int last = static_cast<int>(marks.size()) - 1;
    const int current = marks_->current();
    if (event.modifiers() & Qt::ShiftModifier)
        marks_->setCurrent(current < 0 ? last : std::max(current - 1, 0));
    else
        marks_->setCurrent(std::min(current + 1, last));
    const TextMark& mark = marks[static_cast<std::size_t>(marks_->current())];
    const QTextBlock block = text_->document()->findBlockByNumber(static_cast<int>(mark.line));
    QTextCursor cursor(block);
    cursor.setPosition(block.position() + static_cast<int>(mark.start));
    text_->setTextCursor(cursor);
    text_->ensureCursorVisible();
    return true;
}

void DocumentWindow::moveTo(DocumentWindowState& state, std::int32_t position)
{
    state.currentDocument = position;
    showDocument(state.searchNumber, position);
    postCurrentDocument(session_, state.searchNumber, position);
}

void DocumentWindow::chooseDocument(DocumentWindowState& state)
{
    WhichDocumentDialog dialog(session_.ui, this, state.currentDocument, state.documentCount);
    if (session_.ui.runDialog(dialog) == QDialog::Accepted)
        moveTo(state, dialog.position());
}

void DocumentWindow::chooseImage(const DocumentWindowState& state)
{
    auto result = findResult(session_, state.searchNumber);
    if (!result || static_cast<std::size_t>(state.currentDocument) > result->numbers.size())
        return;
    const std::int32_t document =
        result->numbers[static_cast<std::size_t>(state.currentDocument - 1)];
    const std::string& directory = result->text1;
    if (!session_.drives.exists(imageListFile(directory))) {
        session_.ui.warn(session_.app.mainWindow, "Nao existem imagens para esta base!", "Imagem");
        return;
    }
    // What the dialog would refuse to open with is answered before it opens.
    auto images = documentImages(session_.drives, directory, document);
    if (!images || images->empty()) {
        session_.ui.message(handleOf(this),
                            images ? "Nenhuma imagem foi encontrada para este documento !"
                                   : "Esta base nao possui imagens!",
                            "Imagens", Icon::Stop, Buttons::Ok);
        return;
    }
    ImageChoiceDialog dialog(this, *images);
    if (session_.ui.runDialog(dialog) != QDialog::Accepted || dialog.chosen() < 0)
        return;
    const auto& name = (*images)[static_cast<std::size_t>(dialog.chosen())];
    if (auto path = session_.drives.resolve(imageFile(directory, name)))
        openImage(session_, path->string(), this);
}

void DocumentWindow::closeEvent(QCloseEvent* event)
{
    if (QWidget* main = widgetOf(session_.app.mainWindow))
        main->activateWindow();
    event->accept();
}

void DocumentWindow::keyPressEvent(QKeyEvent* event)
{
    if (!moveByMarkKey(*event) && !walkByKey(*event) && !scrollByKey(event->key()))
        QMainWindow::keyPressEvent(event);
}

bool DocumentWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == text_ && event->type() == QEvent::KeyPress) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        return moveByMarkKey(key) || walkByKey(key) || scrollByKey(key.key());
    }
    return QMainWindow::eventFilter(watched, event);
}

bool DocumentWindow::walkByKey(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers =
        event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    const bool ctrl = modifiers == Qt::ControlModifier, alt = modifiers == Qt::AltModifier;
    std::optional<Command> command;
    if ((ctrl && event.key() == Qt::Key_PageDown) || (alt && event.key() == Qt::Key_Right))
        command = Command::Next;
    else if ((ctrl && event.key() == Qt::Key_PageUp) || (alt && event.key() == Qt::Key_Left))
        command = Command::Previous;
    else if (ctrl && event.key() == Qt::Key_Home)
        command = Command::First;
    else if (ctrl && event.key() == Qt::Key_End)
        command = Command::Last;
    if (!command)
        return false;
    run(*command);
    return true;
}

bool DocumentWindow::scrollByKey(int key)
{
    QScrollBar* vertical = text_->verticalScrollBar();
    QScrollBar* horizontal = text_->horizontalScrollBar();
    switch (key) {
    case Qt::Key_PageUp:
        vertical->triggerAction(QAbstractSlider::SliderPageStepSub);
        return true;
    case Qt::Key_PageDown:
        vertical->triggerAction(QAbstractSlider::SliderPageStepAdd);
        return true;
    case Qt::Key_Home:
        vertical->triggerAction(QAbstractSlider::SliderToMinimum);
        return true;
    case Qt::Key_End:
        vertical->triggerAction(QAbstractSlider::SliderToMaximum);
        return true;
    case Qt::Key_Up:
        vertical->triggerAction(QAbstractSlider::SliderSingleStepSub);
        return true;
    case Qt::Key_Down:
        vertical->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        return true;
    case Qt::Key_Left:
        horizontal->triggerAction(QAbstractSlider::SliderPageStepSub);
        return true;
    case Qt::Key_Right:
        horizontal->triggerAction(QAbstractSlider::SliderPageStepAdd);
        return true;
    default:
        return false;
    }
}

}  // namespace tavu
