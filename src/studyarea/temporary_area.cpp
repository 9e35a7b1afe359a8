#include "studyarea/temporary_area.h"

#include "carto/ellipsoid.h"
#include "platform/cp1252.h"
#include "platform/number_text.h"
#include "studyarea/area_projection.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace fs = std::filesystem;

namespace tavu {

namespace {

constexpr const char* caption = "Area de Estudo Temporaria";
constexpr std::size_t textFieldLimit = 29;
constexpr std::size_t numberFieldLimit = 49;

// Creates the directory a path of the program's form names, inside its
// drive; false when it exists already or cannot be made.
bool createDirectory(const DriveMap& drives, std::string_view path)
{
    if (path.size() < 3 || path[1] != ':')
        return false;
    while (path.size() > 3 && (path.back() == '\\' || path.back() == '/'))
        path.remove_suffix(1);
    const std::size_t cut = path.find_last_of("\\/");
    if (cut == std::string_view::npos || cut < 2)
        return false;
    const std::string_view last = path.substr(cut + 1);
    if (last.empty() || last == "." || last == "..")
        return false;
    const auto parent = cut == 2 ? drives.directoryOf(path[0])
                                 : drives.resolve(path.substr(0, cut));
    if (!parent)
        return false;
    std::error_code ec;
    return fs::create_directory(*parent / cp1252ToUtf8(last), ec) && !ec;
}

std::string fieldText(const std::string& text, std::size_t limit)
{
    return text.substr(0, std::min(text.size(), limit));
}

// A number as the dialog takes it: digits, blanks, signs and points only, read
// as a decimal number (an empty field is 0).
std::optional<double> numberField(const std::string& text)
{
    const std::string field = fieldText(text, numberFieldLimit);
    const bool valid = std::ranges::all_of(field, [](char c) {
        return (c >= '0' && c <= '9') || c == ' ' || c == '-' || c == '+' || c == '.';
    });
    if (!valid)
        return std::nullopt;
    return numberAsAtof(field);
}

}  // namespace

std::optional<StudyArea> acceptTemporaryArea(Ui& ui, WindowHandle owner, const DriveMap& drives,
                                             const TemporaryAreaForm& form, double referenceScale)
{
    StudyArea area;
    area.directory = fieldText(form.name, textFieldLimit);
    if (!createDirectory(drives, area.directory) &&
        ui.message(owner,
                   "O diretorio " + area.directory +
                       " ja existe.\n Quer usa-lo assim mesmo ? (y/n)",
                   caption, Icon::Stop, Buttons::YesNo) != Answer::Yes)
        return std::nullopt;

    area.name = fieldText(form.description, textFieldLimit);
    if (area.name.empty()) {
        ui.warn(owner, "Preencha o campo de descricao!", caption);
        return std::nullopt;
    }
    const std::size_t projection = form.projection == 1 ? 1 : 0;
    area.projection = temporaryProjectionWords[projection];
    area.ellipsoid = static_cast<std::int16_t>(
        std::clamp(form.ellipsoid, 0, static_cast<int>(ellipsoids.size()) - 1));

    const struct {
        const std::string& text;
        double& value;
        const char* message;
    } numbers[] = {
        {form.centralMeridian, area.centralMeridian, "Valor Invalido para o Meridiano Central!"},
        {form.baseLatitude, area.baseLatitude, "Valor Invalido para a Latitude Base!"},
        {form.southLatitude, area.south, "Valor Invalido para a Latitude \n do canto inf. esq. !"},
        {form.westLongitude, area.west, "Valor Invalido para a Longitude \n do canto inf. esq. !"},
        {form.northLatitude, area.north, "Valor Invalido para a Latitude \n do canto sup. dir. !"},
        {form.eastLongitude, area.east, "Valor Invalido para a Longitude \n do canto sup. dir. !"},
    };
    for (const auto& n : numbers) {
        const auto value = numberField(n.text);
        if (!value) {
            ui.warn(owner, n.message, caption);
            return std::nullopt;
        }
        n.value = *value;
    }
    if (!projectedLimits(area, *setUpProjection(area))) {
        ui.warn(owner, "Os cantos nao definem uma area! Confira as coordenadas limites.", caption);
        return std::nullopt;
    }
    area.referenceScale = referenceScale;
    return area;
}

}  // namespace tavu
