#include "carto/coordinate_search_dialog.h"

#include "carto/dms_fields.h"
#include "carto/spatial_search.h"
#include "platform/qt_controls.h"
#include "session/session.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <string>

namespace tavu {

namespace {

constexpr const char* dialogTitle = "Pesquisa Por Coordenadas";

// West, south, east, north, in the order "OK" checks them.
constexpr const char* groups[] = {"Oeste  (W -)", "Sul (S -, N  +)", "Leste  (W -)",
                                  "Norte (S -, N +)"};

struct Part {
    const char* name;
    const char* initial;
};
constexpr Part parts[] = {{" graus", "0"}, {" minutos", "0"}, {" segundos", "0.0"}};

}  // namespace

CoordinateSearchDialog::CoordinateSearchDialog(Session& session, QWidget* owner)
    : DialogBase(owner, dialogTitle), session_(session)
{
    auto* grid = new QGridLayout;
    for (int g = 0; g < 4; ++g) {
        grid->addWidget(new QLabel(QString::fromLatin1(groups[g]), this), g, 0);
        for (int p = 0; p < 3; ++p) {
            auto* field = new QLineEdit(QString::fromLatin1(parts[p].initial), this);
            field->setObjectName(QString::fromLatin1(groups[g]) +
                                 QString::fromLatin1(parts[p].name));
            grid->addWidget(field, g, p + 1);
            fields_[static_cast<std::size_t>(3 * g + p)] = field;
        }
    }

    auto* ok = makeButton(this, "OK");
    auto* cancel = makeButton(this, "Cancela");
    ok->setDefault(true);
    auto* buttons = buttonRow({ok, cancel});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Coordenadas geograficas em graus minutos e segundos :", this));
    layout->addLayout(grid);
    layout->addLayout(buttons);
    fields_.front()->setFocus();

    connect(ok, &QPushButton::clicked, this, &CoordinateSearchDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CoordinateSearchDialog::confirm()
{
    std::array<std::string, dmsFieldCount> texts;
    for (std::size_t i = 0; i < dmsFieldCount; ++i)
        texts[i] = fromQt(fields_[i]->text());
    const DmsReading reading = readDmsBox(texts);
    if (!reading.box) {
        session_.ui.warn(handle(), "Valor invalido!", dialogTitle);
        fields_[reading.failedField]->setFocus();
        return;
    }
    // Without the rectangle there is nothing to search: the search is given up.
    if (writeSearchBox(session_, *reading.box))
        accept();
    else
        reject();
}

}  // namespace tavu
