#include "studyarea/current_scale_dialog.h"

#include "platform/qt_controls.h"
#include "platform/qt_text.h"

#include <QVBoxLayout>

namespace tavu {

CurrentScaleDialog::CurrentScaleDialog(const std::string& scaleText, QWidget* owner)
    : DialogBase(owner, "Escala Atual")
{
    auto* field = new QLineEdit(toQt(scaleText), this);
    field->setObjectName("Escala");
    field->setReadOnly(true);
    auto* ok = makeButton(this, "OK");
    confirmWith(ok);
    auto* column = new QVBoxLayout(this);
    column->addWidget(field);
    column->addLayout(buttonRow({ok}));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace tavu
