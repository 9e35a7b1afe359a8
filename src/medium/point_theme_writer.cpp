#include "medium/point_theme_writer.h"

#include "medium/text_fields.h"
#include "themes/feature_file.h"

#include <cstdint>
#include <limits>
#include <optional>

namespace tavu::medium {

namespace {

constexpr std::size_t keyLimit = featureKeySize - 1;
constexpr std::size_t textLimit = 98;

bool checkKey(const std::string& key, std::string& error)
{
    if (isWord(key, keyLimit))
        return true;
    error = "the key \"" + key + "\" is not one word of 1 to 23 characters";
    return false;
}

std::optional<std::string> placeText(const Vertex& v, std::string& error)
{
    auto lon = realText(v.lon), lat = realText(v.lat);
    if (!onEarth(v) || !lon || !lat) {
        error = "a place is not on the earth";
        return std::nullopt;
    }
    return *lon + " " + *lat;
}

bool fitsShort(int value)
{
    return value >= std::numeric_limits<std::int16_t>::min() &&
           value <= std::numeric_limits<std::int16_t>::max();
}

}  // namespace

bool writeTextTheme(const std::filesystem::path& file, const std::vector<TextPlacement>& texts,
                    std::string& error)
{
    std::vector<std::string> lines;
    for (const auto& t : texts) {
        if (!checkKey(t.key, error))
            return false;
        if (t.text.empty() || t.text.size() > textLimit || hasLineBreak(t.text)) {
            error = "the text \"" + t.text + "\" is not one line of 1 to 98 characters";
            return false;
        }
        auto place = placeText(t.anchor, error);
        if (!place)
            return false;
        lines.push_back(t.key + " " + *place + " " + std::to_string(t.text.size() - 1));
        lines.push_back(t.text);
    }
    return writeLines(file, lines, error);
}

bool writeSymbolTheme(const std::filesystem::path& file,
                      const std::vector<SymbolPlacement>& symbols, std::string& error)
{
    std::vector<std::string> lines;
    for (const auto& s : symbols) {
        if (!checkKey(s.key, error))
            return false;
        if (!fitsShort(s.number) || !fitsShort(s.rotation)) {
            error = "a symbol number or rotation does not fit 16 bits";
            return false;
        }
        auto place = placeText(s.place, error);
        if (!place)
            return false;
        lines.push_back(s.key + " " + *place + " " + std::to_string(s.number) + " " +
                        std::to_string(s.rotation));
    }
    return writeLines(file, lines, error);
}

}  // namespace tavu::medium
