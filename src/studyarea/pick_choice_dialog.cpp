#include "studyarea/pick_choice_dialog.h"

#include "platform/qt_controls.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>
#include <string>
#include <vector>

namespace tavu {

namespace {

constexpr const char* prompt = "Escolha o novo documento corrente:";

}  // namespace

PickChoiceDialog::PickChoiceDialog(std::span<const std::int32_t> positions, QWidget* owner)
    : DialogBase(owner, "Escolhe Doc Corrente")
{
    list_ = makeList(this, prompt);
    std::vector<std::string> lines;
    for (std::int32_t position : positions)
        lines.push_back(std::to_string(position));
    fillList(list_, lines);
    auto* ok = makeButton(this, "OK");
    confirmWith(ok, list_);
    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel(QString::fromLatin1(prompt), this));
    column->addWidget(list_);
    column->addLayout(buttonRow({ok}));
    connect(ok, &QPushButton::clicked, this, &PickChoiceDialog::confirm);
}

void PickChoiceDialog::confirm()
{
    const int row = selectedRow(list_);
    if (row < 0) {
        reject();
        return;
    }
    chosen_ = std::size_t(row);
    accept();
}

}  // namespace tavu
