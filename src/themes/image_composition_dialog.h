#pragma once

#include "platform/qt_dialog.h"
#include "themes/image_descriptor.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

class QLineEdit;
class QListWidget;
class QRadioButton;

namespace tavu {

// "Tipo de Apresentacao": grey from one band or an RGB composition.
class PresentationDialog : public DialogBase {
    Q_OBJECT
public:
    explicit PresentationDialog(QWidget* owner);
    char kind() const;

private:
    QRadioButton* grey_;
};

// "Banda para Visualizacao": the band of a grey image.
class GreyBandDialog : public DialogBase {
    Q_OBJECT
public:
    GreyBandDialog(const std::vector<std::string>& bandNames, QWidget* owner);
    // The selected band, from 1.
    std::optional<int> band() const;

private:
    QListWidget* bands_;
};

// "Bandas para Visualizacao RGB": a band for each of red, green and blue,
// given with "+" from the list's selection and taken back with "-". "Ok"
// with a colour unassigned closes the dialog as a failure.
class ColourBandsDialog : public DialogBase {
    Q_OBJECT
public:
    ColourBandsDialog(const std::vector<std::string>& bandNames, QWidget* owner);
    std::optional<std::array<int, 3>> bands() const;

private:
    void assign(std::size_t colour);
    void unassign(std::size_t colour);
    void confirm();

    std::vector<std::string> names_;
    QListWidget* list_;
    std::array<QLineEdit*, 3> fields_{};
    std::array<int, 3> chosen_{0, 0, 0};
};

// The composition asked through the three dialogs, owned by `owner`.
class DialogCompositionAsker : public ImageCompositionAsker {
public:
    DialogCompositionAsker(Ui& ui, QWidget* owner) : ui_(ui), owner_(owner) {}
    std::optional<char> askKind() override;
    std::optional<int> askGreyBand(const std::vector<std::string>& bandNames) override;
    std::optional<std::array<int, 3>> askColourBands(
        const std::vector<std::string>& bandNames) override;

private:
    Ui& ui_;
    QWidget* owner_;
};

}  // namespace tavu
