#include "shell/current_base_dialog.h"

#include "platform/qt_controls.h"
#include "session/base_entry.h"

#include <QVBoxLayout>

namespace tavu {

CurrentBaseDialog::CurrentBaseDialog(const BaseEntry& base, QWidget* owner)
    : DialogBase(owner, "Base Textual Corrente")
{
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    addReadOnlyField(form, "Drive :")->setText(QString(QChar::fromLatin1(base.drive)));
    addReadOnlyField(form, "Base :")->setText(toQt(base.code));
    addReadOnlyField(form, "Caminho :")->setText(toQt(base.directory()));
    auto* coordinates = makeFlagBox(this, "Tem Coordenada");
    showFlag(coordinates, base.hasCoordinates == 'S');
    layout->addWidget(coordinates);
    auto* ok = makeButton(this, "OK");
    layout->addWidget(ok, 0, Qt::AlignRight);
    confirmWith(ok);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    setMinimumWidth(360);
}

}  // namespace tavu
