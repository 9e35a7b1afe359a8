#include "display/image_choice_dialog.h"

#include "platform/qt_controls.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QVBoxLayout>

namespace tavu {

ImageChoiceDialog::ImageChoiceDialog(QWidget* owner, const std::vector<std::string>& names)
    : DialogBase(owner, "Escolha a Imagem")
{
    images_ = makeList(this, "Imagem");
    fillList(images_, names);
    auto* ok = makeButton(this, "Ok");
    auto* cancel = makeButton(this, "Cancela");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(images_);
    auto* buttons = buttonRow({ok, cancel});
    layout->addLayout(buttons);

    confirmWith(ok, images_);
    connect(ok, &QPushButton::clicked, this, [this] {
        chosen_ = selectedRow(images_);
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

}  // namespace tavu
