#include "studyarea/temporary_area_dialog.h"

#include "carto/ellipsoid.h"
#include "platform/qt_controls.h"
#include "platform/qt_text.h"
#include "session/session.h"
#include "studyarea/temporary_area.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tavu {

namespace {

constexpr const char* caption = "Area de Estudo Temporaria";

QGroupBox* group(QWidget* parent, const char* title)
{
    auto* box = new QGroupBox(QString::fromLatin1(title), parent);
    box->setObjectName(box->title());
    return box;
}

// A field named by its label, in a group's form.
QLineEdit* addField(QFormLayout* form, QWidget* parent, const char* label, const char* text)
{
    auto* field = new QLineEdit(QString::fromLatin1(text), parent);
    field->setObjectName(QString::fromLatin1(label));
    form->addRow(QString::fromLatin1(label), field);
    return field;
}

QComboBox* addList(QFormLayout* form, QWidget* parent, const char* label)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(label));
    form->addRow(QString::fromLatin1(label), list);
    return list;
}

}  // namespace

TemporaryAreaDialog::TemporaryAreaDialog(Session& session, double referenceScale, QWidget* owner)
    : DialogBase(owner, "Definindo uma Area de Estudos Temporaria"),
      session_(session),
      referenceScale_(referenceScale)
{
    const TemporaryAreaForm defaults;

    auto* identification = group(this, "Identificacao");
    auto* identificationForm = new QFormLayout(identification);
    name_ = addField(identificationForm, identification, "Nome :", defaults.name.c_str());
    description_ = addField(identificationForm, identification, "Descricao :", "");

    auto* projectionBox = group(this, "Projecao");
    auto* projectionForm = new QFormLayout(projectionBox);
    projection_ = addList(projectionForm, projectionBox, "Projecao :");
    for (const char* entry : temporaryProjectionEntries)
        projection_->addItem(QString::fromLatin1(entry));
    projection_->setCurrentIndex(defaults.projection);
    ellipsoid_ = addList(projectionForm, projectionBox, "Elipsoide :");
    for (const Ellipsoid& e : ellipsoids)
        ellipsoid_->addItem(toQt(e.name));
    ellipsoid_->setCurrentIndex(defaults.ellipsoid);
    centralMeridian_ = addField(projectionForm, projectionBox, "Meridiano Central ",
                                defaults.centralMeridian.c_str());
    baseLatitude_ =
        addField(projectionForm, projectionBox, "Latitude Base", defaults.baseLatitude.c_str());

    auto* limits = group(this, "Coordenadas Limites");
    auto* lowerLeft = group(limits, "Canto Inferior Esquerdo");
    auto* lowerLeftForm = new QFormLayout(lowerLeft);
    southLatitude_ = addField(lowerLeftForm, lowerLeft, "Latitude :", "");
    westLongitude_ = addField(lowerLeftForm, lowerLeft, "Longitude :", "");
    auto* upperRight = group(limits, "Canto Superior Direito");
    auto* upperRightForm = new QFormLayout(upperRight);
    northLatitude_ = addField(upperRightForm, upperRight, "Latitude :", "");
    eastLongitude_ = addField(upperRightForm, upperRight, "Longitude :", "");
    auto* corners = new QHBoxLayout(limits);
    corners->addWidget(lowerLeft);
    corners->addWidget(upperRight);

    auto* ok = makeButton(this, "OK");
    confirmWith(ok);
    auto* cancel = makeButton(this, "Cancela");
    auto* column = new QVBoxLayout(this);
    column->addWidget(identification);
    column->addWidget(projectionBox);
    column->addWidget(limits);
    column->addLayout(buttonRow({ok, cancel}));

    connect(ok, &QPushButton::clicked, this, &TemporaryAreaDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TemporaryAreaDialog::confirm()
{
    TemporaryAreaForm form;
    form.name = fromQt(name_->text());
    form.description = fromQt(description_->text());
    form.projection = projection_->currentIndex();
    form.ellipsoid = ellipsoid_->currentIndex();
    form.centralMeridian = fromQt(centralMeridian_->text());
    form.baseLatitude = fromQt(baseLatitude_->text());
    form.southLatitude = fromQt(southLatitude_->text());
    form.westLongitude = fromQt(westLongitude_->text());
    form.northLatitude = fromQt(northLatitude_->text());
    form.eastLongitude = fromQt(eastLongitude_->text());
    auto area = acceptTemporaryArea(session_.ui, handle(), session_.drives, form, referenceScale_);
    if (!area)
        return;
    chosen_ = openMapSession(std::move(*area), session_.ui, handle(), caption);
    if (chosen_)
        accept();
}

}  // namespace tavu
