#include "platform/qt_controls.h"

#include "platform/qt_text.h"

#include <QLabel>
#include <QMainWindow>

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

QHBoxLayout* buttonRow(std::initializer_list<QWidget*> buttons)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QWidget* button : buttons)
        row->addWidget(button);
    return row;
}

QListWidget* makeList(QWidget* parent, const char* name)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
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

int selectedRow(const QListWidget* list)
{
    auto selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.front());
}

QRect clientAreaBelowMenu(const QWidget* window)
{
    if (!window)
        return {};
    QRect client = window->rect();
    if (const auto* main = qobject_cast<const QMainWindow*>(window))
        if (const QWidget* bar = main->menuWidget(); bar && bar->isVisible())
            client.setTop(bar->geometry().bottom() + 1);
    return {window->mapToGlobal(client.topLeft()), client.size()};
}

}  // namespace tavu
