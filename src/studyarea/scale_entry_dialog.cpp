#include "studyarea/scale_entry_dialog.h"

#include "platform/qt_controls.h"
#include "platform/qt_text.h"
#include "studyarea/map_readout.h"

#include <QFormLayout>
#include <QVBoxLayout>

namespace tavu {

namespace {

constexpr const char* fieldLabel = "Nova Escala :";

}  // namespace

ScaleEntryDialog::ScaleEntryDialog(const std::string& denominator, QWidget* owner)
    : DialogBase(owner, "Informa Escala")
{
    field_ = new QLineEdit(toQt(denominator), this);
    field_->setObjectName(fieldLabel);
    auto* ok = makeButton(this, "OK");
    confirmWith(ok);
    auto* cancel = makeButton(this, "Cancela");
    auto* column = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QString::fromLatin1(fieldLabel), field_);
    column->addLayout(form);
    column->addLayout(buttonRow({ok, cancel}));
    connect(ok, &QPushButton::clicked, this, &ScaleEntryDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void ScaleEntryDialog::confirm()
{
    const auto value = scaleFromField(fromQt(field_->text()));
    if (!value) {
        reject();
        return;
    }
    denominator_ = *value;
    accept();
}

}  // namespace tavu
