#pragma once

#include "platform/drive_map.h"
#include "platform/ui.h"
#include "studyarea/line_fields.h"
#include "studyarea/study_area.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavu {

inline constexpr std::size_t studyAreaLineLimit = 199;
inline constexpr std::size_t studyAreaDirectoryLimit = 30;
inline constexpr std::size_t studyAreaNameLimit = 30;
inline constexpr std::size_t projectionWordLimit = 8;

// X:\tavu\aest.inf
std::string studyAreaCatalogue(char drive);

// The name (second word) of every catalogue line; nothing when the drive has
// no catalogue.
std::optional<LineNames> listStudyAreas(const DriveMap& drives, char drive);

// Why a catalogue line cannot be opened.
enum class StudyAreaRefusal { Incomplete, LineTooLong, FieldTooLong };

// The refusal's message, shown with the caption "Area de Estudo".
std::string_view refusalText(StudyAreaRefusal refusal);

struct StudyAreaLine {
    std::optional<StudyArea> area;
    StudyAreaRefusal refusal = StudyAreaRefusal::Incomplete;  // when there is no area
};

// A catalogue line as "%s %s %s %d %lf %lf %lf %lf %lf %lf %lf %lf %lf" reads
// it, every field whole (a number that does not read to its end is no
// number), with the directory moved to `drive`. What follows the thirteenth
// field is ignored. Frame and clip are off and no theme is chosen.
StudyAreaLine parseStudyAreaLine(std::string_view line, char drive);

// Line `position` of the drive's catalogue. A refused line is answered with
// its message (owned by `owner`); a catalogue or line gone since it was
// listed gives nothing without one.
std::optional<StudyArea> readStudyArea(Ui& ui, WindowHandle owner, const DriveMap& drives,
                                       int position, char drive);

}  // namespace tavu
