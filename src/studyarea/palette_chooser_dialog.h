#pragma once

#include "platform/draw_surface.h"
#include "platform/qt_dialog.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class QComboBox;

namespace tavu {

class PalettePreview;

// "Escolhe Palheta de Cores": the .pal files of the user's and the program's
// directories (the user's file of a name first), the selected one previewed as a strip of its colours. "OK" makes it the map's
// palette; the close box cancels.
class PaletteChooserDialog : public DialogBase {
    Q_OBJECT
public:
    PaletteChooserDialog(const std::vector<std::filesystem::path>& directories,
                         const std::string& current, QWidget* owner);

    // After "OK": the selected file's name and the palette its preview read
    // (nothing when it could not be read).
    const std::string& chosenName() const { return chosenName_; }
    const std::optional<Palette>& chosenPalette() const { return palette_; }

private:
    void preview(int index);
    void confirm();

    std::vector<std::filesystem::path> directories_;
    std::vector<std::string> files_;
    QComboBox* fileBox_;
    PalettePreview* strip_;
    std::string chosenName_;
    std::optional<Palette> palette_;
};

}  // namespace tavu
