#include "studyarea/grid_dialog.h"

#include "platform/qt_controls.h"
#include "platform/qt_text.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tavu {

namespace {

constexpr const char* northSouthLabel = "Norte/Sul :";
constexpr const char* eastWestLabel = "Leste/Oeste :";

}  // namespace

GridDialog::GridDialog(Ui& ui, const GridSettings& grid, const StudyArea& area,
                       const AreaProjection& projection, const WorldWindow& fullView,
                       QWidget* owner)
    : DialogBase(owner, gridCaption), ui_(ui), area_(area), projection_(projection),
      form_(grid, area, fullView)
{
    degrees_ = new QRadioButton("Graus", this);
    degrees_->setObjectName("Graus");
    metres_ = new QRadioButton("Metros", this);
    metres_->setObjectName("Metros");
    auto* box = new QGroupBox(this);
    auto* size = new QLabel(QString::fromLatin1("Tamanho do Grid em "), box);
    unit_ = new QLabel(box);
    unit_->setObjectName("unidade");
    northSouth_ = new QLineEdit(box);
    northSouth_->setObjectName(northSouthLabel);
    eastWest_ = new QLineEdit(box);
    eastWest_->setObjectName(eastWestLabel);
    auto* fields = new QFormLayout(box);
    fields->addRow(size, unit_);
    fields->addRow(QString::fromLatin1(northSouthLabel), northSouth_);
    fields->addRow(QString::fromLatin1(eastWestLabel), eastWest_);
    auto* ok = makeButton(this, "Ok");
    confirmWith(ok);
    auto* cancel = makeButton(this, "Cancela");
    auto* column = new QVBoxLayout(this);
    column->addWidget(degrees_);
    column->addWidget(metres_);
    column->addWidget(box);
    column->addLayout(buttonRow({ok, cancel}));
    showForm();
    connect(degrees_, &QRadioButton::clicked, this, [this] {
        form_.clickDegrees();
        showForm();
    });
    connect(metres_, &QRadioButton::clicked, this, [this] {
        form_.clickMetres();
        showForm();
    });
    connect(ok, &QPushButton::clicked, this, &GridDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void GridDialog::showForm()
{
    degrees_->setChecked(!form_.metres());
    metres_->setChecked(form_.metres());
    unit_->setText(toQt(form_.unitLabel()));
    northSouth_->setText(toQt(form_.northSouthText()));
    eastWest_->setText(toQt(form_.eastWestText()));
}

void GridDialog::confirm()
{
    form_.typeNorthSouth(fromQt(northSouth_->text()));
    form_.typeEastWest(fromQt(eastWest_->text()));
    const auto grid = form_.confirm();
    if (!grid) {
        reject();
        return;
    }
    if (!planGrid(*grid, area_, projection_)) {
        ui_.message(handle(), gridSpacingMessage, gridCaption, Icon::Stop, Buttons::Ok);
        return;
    }
    chosen_ = grid;
    accept();
}

}  // namespace tavu
