#include "plot/plot_dialog.h"

#include "platform/qt_controls.h"
#include "platform/qt_text.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tavu {

namespace {

constexpr const char* explanation =
    "Este e' o menor denominador de escala possivel para a area de plotagem. Confirme ou "
    "informe um maior.";
constexpr const char* scaleLabel = "Escala  1 : ";
constexpr const char* titleLabel = "Titulo";
constexpr const char* identifiersLabel = "Coloca identificador para a pesquisa ?";

}  // namespace

PlotDialog::PlotDialog(const PageData& data, std::filesystem::path scaleFile, Ui& ui,
                       QWidget* owner)
    : DialogBase(owner, "Plotagem"), form_(data), scaleFile_(std::move(scaleFile)), ui_(ui)
{
    auto* text = new QLabel(QString::fromLatin1(explanation), this);
    text->setWordWrap(true);
    denominator_ = new QLineEdit(toQt(form_.denominatorField()), this);
    denominator_->setObjectName(scaleLabel);
    denominator_->setMaxLength(int(denominatorFieldLimit));
    titled_ = new QCheckBox(QString::fromLatin1(titleLabel), this);
    titled_->setObjectName(titleLabel);
    title_ = new QLineEdit(this);
    title_->setObjectName("Texto do titulo");
    title_->setMaxLength(int(titleFieldLimit));
    identifiers_ = new QCheckBox(QString::fromLatin1(identifiersLabel), this);
    identifiers_->setObjectName(identifiersLabel);
    auto* ok = makeButton(this, "Ok");
    auto* cancel = makeButton(this, "Cancela");

    auto* column = new QVBoxLayout(this);
    column->addWidget(text);
    auto* scaleRow = new QHBoxLayout;
    scaleRow->addWidget(new QLabel(QString::fromLatin1(scaleLabel), this));
    scaleRow->addWidget(denominator_);
    column->addLayout(scaleRow);
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(titled_);
    titleRow->addWidget(title_);
    column->addLayout(titleRow);
    column->addWidget(identifiers_);
    column->addLayout(buttonRow({ok, cancel}));
    connect(titled_, &QCheckBox::clicked, this, &PlotDialog::titleClicked);
    connect(ok, &QPushButton::clicked, this, &PlotDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void PlotDialog::titleClicked(bool on)
{
    form_.checkTitle(on);
    denominator_->setText(toQt(form_.denominatorField()));
}

void PlotDialog::confirm()
{
    form_.typeDenominator(fromQt(denominator_->text()));
    form_.typeTitle(fromQt(title_->text()));
    form_.checkIdentifiers(identifiers_->isChecked());
    switch (confirmPlotForm(form_, ui_, handle(), scaleFile_)) {
    case PlotForm::Outcome::Confirmed:
        accept();
        break;
    case PlotForm::Outcome::Cancelled:
        reject();
        break;
    case PlotForm::Outcome::Incompatible:
        denominator_->setText(toQt(form_.denominatorField()));
        break;
    case PlotForm::Outcome::NoTitle:
        break;
    }
}

}  // namespace tavu
