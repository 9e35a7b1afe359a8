#include "themes/image_composition_dialog.h"

#include "platform/qt_controls.h"

#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tavu {

namespace {

constexpr std::array<const char*, 3> colourLabels{"Red :", "Green :", "Blue :"};

QLabel* label(QWidget* parent, const char* text)
{
    return new QLabel(QString::fromLatin1(text), parent);
}

}  // namespace

PresentationDialog::PresentationDialog(QWidget* owner) : DialogBase(owner, "Tipo de Apresentacao")
{
    grey_ = new QRadioButton("Tons de Cinza ( 1 banda)", this);
    grey_->setObjectName(grey_->text());
    auto* colour = new QRadioButton("Composicao RGB (3 bandas)", this);
    colour->setObjectName(colour->text());
    grey_->setChecked(true);
    auto* ok = makeButton(this, "Ok");
    confirmWith(ok);
    auto* cancel = makeButton(this, "Cancela");
    auto* column = new QVBoxLayout(this);
    column->addWidget(grey_);
    column->addWidget(colour);
    column->addLayout(buttonRow({ok, cancel}));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

char PresentationDialog::kind() const
{
    return grey_->isChecked() ? 'c' : 'r';
}

GreyBandDialog::GreyBandDialog(const std::vector<std::string>& bandNames, QWidget* owner)
    : DialogBase(owner, "Banda para Visualizacao")
{
    bands_ = makeList(this, "Bandas");
    fillList(bands_, bandNames);
    auto* ok = makeButton(this, "Ok");
    confirmWith(ok, bands_);
    auto* cancel = makeButton(this, "Cancela");
    auto* column = new QVBoxLayout(this);
    column->addWidget(label(this, "Selecione a banda :"));
    column->addWidget(bands_);
    column->addLayout(buttonRow({ok, cancel}));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<int> GreyBandDialog::band() const
{
    const int row = selectedRow(bands_);
    if (row < 0)
        return std::nullopt;
    return row + 1;
}

ColourBandsDialog::ColourBandsDialog(const std::vector<std::string>& bandNames, QWidget* owner)
    : DialogBase(owner, "Bandas para Visualizacao RGB"), names_(bandNames)
{
    list_ = makeList(this, "Bandas");
    fillList(list_, bandNames);
    auto* rows = new QGridLayout;
    for (std::size_t c = 0; c < colourLabels.size(); ++c) {
        const int row = int(c);
        rows->addWidget(label(this, colourLabels[c]), row, 0);
        fields_[c] = new QLineEdit(this);
        fields_[c]->setReadOnly(true);
        fields_[c]->setObjectName(QString::fromLatin1(colourLabels[c]));
        rows->addWidget(fields_[c], row, 1);
        auto* plus = new QPushButton("+", this);
        plus->setObjectName(QString::fromLatin1(colourLabels[c]) + " +");
        auto* minus = new QPushButton("-", this);
        minus->setObjectName(QString::fromLatin1(colourLabels[c]) + " -");
        rows->addWidget(plus, row, 2);
        rows->addWidget(minus, row, 3);
        connect(plus, &QPushButton::clicked, this, [this, c] { assign(c); });
        connect(minus, &QPushButton::clicked, this, [this, c] { unassign(c); });
    }
    auto* ok = makeButton(this, "Ok");
    confirmWith(ok);
    auto* cancel = makeButton(this, "Cancela");
    auto* column = new QVBoxLayout(this);
    column->addWidget(label(this, "Marque a banda"));
    column->addWidget(list_);
    column->addLayout(rows);
    column->addLayout(buttonRow({ok, cancel}));
    connect(ok, &QPushButton::clicked, this, &ColourBandsDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void ColourBandsDialog::assign(std::size_t colour)
{
    const int row = selectedRow(list_);
    if (row < 0)
        return;
    chosen_[colour] = row + 1;
    fields_[colour]->setText(toQt(names_[std::size_t(row)]));
}

void ColourBandsDialog::unassign(std::size_t colour)
{
    chosen_[colour] = 0;
    fields_[colour]->setText(" ");
}

void ColourBandsDialog::confirm()
{
    for (int band : chosen_)
        if (band == 0) {
            reject();
            return;
        }
    accept();
}

std::optional<std::array<int, 3>> ColourBandsDialog::bands() const
{
    if (result() != QDialog::Accepted)
        return std::nullopt;
    return chosen_;
}

std::optional<char> DialogCompositionAsker::askKind()
{
    PresentationDialog dialog(owner_);
    if (ui_.runDialog(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.kind();
}

std::optional<int> DialogCompositionAsker::askGreyBand(const std::vector<std::string>& bandNames)
{
    GreyBandDialog dialog(bandNames, owner_);
    if (ui_.runDialog(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.band();
}

std::optional<std::array<int, 3>> DialogCompositionAsker::askColourBands(
    const std::vector<std::string>& bandNames)
{
    ColourBandsDialog dialog(bandNames, owner_);
    if (ui_.runDialog(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.bands();
}

}  // namespace tavu
