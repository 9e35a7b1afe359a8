#include "display/which_document_dialog.h"

#include "platform/qt_controls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <string>

namespace tavu {

namespace {

constexpr const char* prompt = "Informe o documento a ser mostrado:";
constexpr const char* caption = "Rotina Qual";
// The field is read up to this many characters.
constexpr qsizetype readLimit = 18;

}  // namespace

WhichDocumentDialog::WhichDocumentDialog(Ui& ui, QWidget* owner, std::int32_t current,
                                         std::int32_t count)
    : DialogBase(owner, "Qual ?"), ui_(ui), count_(count), position_(current)
{
    number_ = new QLineEdit(QString::number(current), this);
    number_->setObjectName(prompt);
    auto* ok = makeButton(this, "Ok");
    auto* cancel = makeButton(this, "Cancela");
    confirmWith(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(prompt, this));
    layout->addWidget(number_);
    auto* buttons = buttonRow({ok, cancel});
    layout->addLayout(buttons);
    number_->selectAll();
    number_->setFocus();

    connect(ok, &QPushButton::clicked, this, &WhichDocumentDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void WhichDocumentDialog::confirm()
{
    const std::string text = number_->text().left(readLimit).toStdString();
    if (text.empty() || !std::all_of(text.begin(), text.end(),
                                     [](char c) { return c >= '0' && c <= '9'; })) {
        ui_.warn(handle(), "Entre um numero valido!", caption);
        return;
    }
    // At most 18 digits: the value fits in 64 bits.
    const long long value = std::stoll(text);
    if (value < 1 || value > count_) {
        ui_.warn(handle(), "O numero deve estar entre 1 e " + std::to_string(count_) + " !",
                 caption);
        return;
    }
    position_ = static_cast<std::int32_t>(value);
    accept();
}

}  // namespace tavu
