#include "studyarea/study_area_catalogue.h"

#include "platform/text_reader.h"
#include "studyarea/line_fields.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace tavu {

namespace {

constexpr const char* caption = "Area de Estudo";

std::optional<TextReader> openCatalogue(const DriveMap& drives, char drive)
{
    return TextReader::open(drives, studyAreaCatalogue(drive));
}

}  // namespace

std::string studyAreaCatalogue(char drive)
{
    return std::string(1, drive) + ":\\tavu\\aest.inf";
}

std::optional<LineNames> listStudyAreas(const DriveMap& drives, char drive)
{
    auto catalogue = openCatalogue(drives, drive);
    if (!catalogue)
        return std::nullopt;
    return LineNames(*catalogue, studyAreaLineLimit);
}

std::string_view refusalText(StudyAreaRefusal refusal)
{
    switch (refusal) {
    case StudyAreaRefusal::Incomplete:
        return "Linha do catalogo incompleta para esta area de estudo !";
    case StudyAreaRefusal::LineTooLong:
        return "Linha do catalogo longa demais para esta area de estudo !";
    case StudyAreaRefusal::FieldTooLong:
        return "Campo longo demais na linha do catalogo desta area de estudo !";
    }
    return {};
}

StudyAreaLine parseStudyAreaLine(std::string_view line, char drive)
{
    if (line.size() > studyAreaLineLimit)
        return {std::nullopt, StudyAreaRefusal::LineTooLong};
    TextReader in{std::string(line)};
    std::array<std::string, 13> fields;
    for (std::string& field : fields)
        if (!in.scanWord(field))
            return {std::nullopt, StudyAreaRefusal::Incomplete};

    StudyArea area;
    area.directory = fields[0];
    area.name = fields[1];
    area.projection = fields[2];
    if (area.directory.size() > studyAreaDirectoryLimit || area.name.size() > studyAreaNameLimit ||
        area.projection.size() > projectionWordLimit)
        return {std::nullopt, StudyAreaRefusal::FieldTooLong};
    const auto ellipsoid = wholeInteger(fields[3]);
    if (!ellipsoid)
        return {std::nullopt, StudyAreaRefusal::Incomplete};
    // Kept in 16 bits; a value beyond them names no ellipsoid either way.
    area.ellipsoid =
        static_cast<std::int16_t>(std::clamp<std::int64_t>(*ellipsoid, INT16_MIN, INT16_MAX));
    double* reals[] = {&area.baseLatitude, &area.centralMeridian, &area.west,
                       &area.south,        &area.east,            &area.north,
                       &area.parallel1,    &area.parallel2,       &area.referenceScale};
    for (std::size_t i = 0; i < std::size(reals); ++i) {
        const auto value = wholeReal(fields[4 + i]);
        if (!value)
            return {std::nullopt, StudyAreaRefusal::Incomplete};
        *reals[i] = *value;
    }
    // A catalogue written for one drive letter serves from any drive.
    area.directory[0] = drive;
    return {std::move(area), StudyAreaRefusal::Incomplete};
}

std::optional<StudyArea> readStudyArea(Ui& ui, WindowHandle owner, const DriveMap& drives,
                                       int position, char drive)
{
    auto catalogue = openCatalogue(drives, drive);
    if (!catalogue)
        return std::nullopt;
    const auto line = lineAt(*catalogue, position, studyAreaLineLimit + 1);
    if (!line)
        return std::nullopt;
    StudyAreaLine parsed = parseStudyAreaLine(*line, drive);
    if (!parsed.area)
        ui.warn(owner, refusalText(parsed.refusal), caption);
    return std::move(parsed.area);
}

}  // namespace tavu
