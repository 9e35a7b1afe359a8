#include "studyarea/study_area_catalogue.h"

#include "platform/text_reader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace tavu {

namespace {

constexpr const char* caption = "Area de Estudo";

// A whole word as "%d" or "%lf" would read it, and nothing after.
std::optional<std::int64_t> wholeInteger(std::string_view word)
{
    TextReader in{std::string(word)};
    std::int64_t value = 0;
    if (!in.scanInt(value) || !in.atEnd())
        return std::nullopt;
    return value;
}

std::optional<double> wholeReal(std::string_view word)
{
    if (word.starts_with('+'))
        word.remove_prefix(1);
    double value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (word.empty() || ec != std::errc{} || end != word.data() + word.size() ||
        !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<TextReader> openCatalogue(const DriveMap& drives, char drive)
{
    return TextReader::open(drives, studyAreaCatalogue(drive));
}

}  // namespace

std::string studyAreaCatalogue(char drive)
{
    return std::string(1, drive) + ":\\tavu\\aest.inf";
}

std::optional<std::vector<std::string>> listStudyAreas(const DriveMap& drives, char drive)
{
    auto catalogue = openCatalogue(drives, drive);
    if (!catalogue)
        return std::nullopt;
    std::vector<std::string> names;
    std::string line;
    while (catalogue->readLine(line, studyAreaLineLimit)) {
        TextReader words(line);
        std::string name;
        words.scanWord(name);
        name.clear();
        words.scanWord(name);
        names.push_back(std::move(name));
    }
    return names;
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
    if (!catalogue || position < 0)
        return std::nullopt;
    std::string line;
    for (int i = 0; i <= position; ++i)
        if (!catalogue->readLine(line, studyAreaLineLimit + 1))
            return std::nullopt;
    StudyAreaLine parsed = parseStudyAreaLine(line, drive);
    if (!parsed.area)
        ui.warn(owner, refusalText(parsed.refusal), caption);
    return std::move(parsed.area);
}

}  // namespace tavu
