#pragma once

#include "platform/drive_map.h"
#include "platform/ui.h"
#include "studyarea/study_area.h"

#include <array>
#include <optional>
#include <string>

namespace tavu {

// The two lists of "Definindo uma Area de Estudos Temporaria": the entries
// shown and the projection word each stands for.
inline constexpr std::array<const char*, 2> temporaryProjectionEntries{"UTM", "Policonica"};
inline constexpr std::array<const char*, 2> temporaryProjectionWords{"UTM", "POLIC"};

// What the dialog's fields hold, as it opens them.
struct TemporaryAreaForm {
    std::string name = "c:\\aestemp";  // "Nome :", the directory
    std::string description;           // "Descricao :", the title
    int projection = 0;                // "Projecao :", 0 UTM, 1 Policonica
    int ellipsoid = 2;                 // "Elipsoide :", SAD 1969
    std::string centralMeridian = "-51.0";
    std::string baseLatitude = "0.0";
    std::string southLatitude;  // "Canto Inferior Esquerdo"
    std::string westLongitude;
    std::string northLatitude;  // "Canto Superior Direito"
    std::string eastLongitude;
};

// "OK", step by step: the directory is created (or, when it cannot be, the
// user is asked whether to use it anyway), the description must be there,
// every number must be made of digits, blanks, signs and points, and the
// corners must enclose an area. A step that fails shows its message (caption
// "Area de Estudo Temporaria") and gives nothing, the dialog staying open.
// The reference scale is not asked: the one given (the last study area's)
// is kept.
std::optional<StudyArea> acceptTemporaryArea(Ui& ui, WindowHandle owner, const DriveMap& drives,
                                             const TemporaryAreaForm& form, double referenceScale);

}  // namespace tavu
