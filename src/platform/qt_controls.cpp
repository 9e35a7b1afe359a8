#include "platform/qt_controls.h"

#include "platform/qt_text.h"

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QWindow>

namespace tavu {

QLineEdit* addReadOnlyField(QFormLayout* form, const char* label)
{
    auto* field = new QLineEdit(form->parentWidget());
    field->setObjectName(QString::fromLatin1(label));
    field->setReadOnly(true);
    form->addRow(QString::fromLatin1(label), field);
    return field;
}

QPushButton* makeButton(QWidget* parent, const char* text)
{
    auto* button = new QPushButton(QString::fromLatin1(text), parent);
    button->setObjectName(QString::fromLatin1(text));
    button->setAutoDefault(false);
    return button;
}

void confirmWith(QPushButton* ok, QAbstractItemView* choices)
{
    ok->setDefault(true);
    if (!choices)
        return;
    auto chosen = [ok, choices](const QModelIndex& line) {
        // The press of the double-click has selected the line already; a
        // line clicked with a modifier may not be, and it is the one meant.
        choices->setCurrentIndex(line);
        choices->selectionModel()->select(line, QItemSelectionModel::Select);
        if (ok->isEnabled())
            ok->click();
    };
    QObject::connect(choices, &QAbstractItemView::doubleClicked, ok, chosen);
}

QHBoxLayout* buttonRow(std::initializer_list<QWidget*> buttons)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QWidget* button : buttons)
        row->addWidget(button);
    return row;
}

QComboBox* makeDriveCombo(QWidget* parent, const char* name)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

QCheckBox* makeFlagBox(QWidget* parent, const char* text)
{
    auto* box = new QCheckBox(QString::fromLatin1(text), parent);
    box->setObjectName(QString::fromLatin1(text));
    box->setFocusPolicy(Qt::NoFocus);
    // The flag is data, not a choice: a click puts the shown state back.
    QObject::connect(box, &QCheckBox::clicked, box, [box](bool checked) {
        box->setChecked(!checked);
    });
    return box;
}

void showFlag(QCheckBox* box, bool on)
{
    box->setChecked(on);
}

void fillList(QListWidget* list, const std::vector<std::string>& lines)
{
    for (const auto& line : lines)
        list->addItem(toQt(line));
}

int selectedRow(const QAbstractItemView* list)
{
    const auto selected = list->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.front().row();
}

QRect clientAreaBelowMenu(const QWidget* window)
{
    if (!window)
        return {};
    QRect client = window->rect();
    if (const auto* main = qobject_cast<const QMainWindow*>(window)) {
        if (const QWidget* bar = main->menuWidget(); bar && bar->isVisible())
            client.setTop(bar->geometry().bottom() + 1);
        // The status bar stays in sight as well.
        const auto* status = main->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
        if (status && status->isVisible())
            client.setBottom(status->geometry().top() - 1);
    }
    return {window->mapToGlobal(client.topLeft()), client.size()};
}

namespace {

// The thickness of a window's frame on each side, as the window system framed it.
QMargins frameMargins(const QWidget* window)
{
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

}  // namespace

void ownByWindow(QWidget* window, QWidget* owner)
{
    if (!owner)
        return;
    QWidget* top = owner->window();
    // Only a window of the dialog type gets its owner told to the window
    // system (X11 hears of a transient parent for no other kind); the hints
    // keep the title bar of an ordinary window, minimise and maximise included.
    const Qt::WindowFlags owned = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                  Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
    if (window->parentWidget() != top)
        window->setParent(top, owned);
    else
        window->setWindowFlags(owned);
    // Qt makes the owner the transient parent when it creates the native
    // window; one created already is told here.
    if (QWindow* handle = window->windowHandle())
        handle->setTransientParent(top->windowHandle());
}

QMargins frameMarginsOf(const QWidget* window)
{
    QMargins margins = frameMargins(window);
    if (margins.isNull())
        if (const QWidget* owner = window->parentWidget())
            margins = frameMargins(owner->window());
    return margins;
}

void placeFrame(QWidget* window, const QRect& frame)
{
    // Placed by its client area, which every window system honours at once,
    // even before it has framed the window.
    const QMargins margins = frameMarginsOf(window);
    window->setGeometry(QRect(frame.topLeft() + QPoint(margins.left(), margins.top()),
                              frame.size().shrunkBy(margins).expandedTo(QSize(1, 1))));
}

}  // namespace tavu
