#include "themes/grid_legend_data.h"

#include "themes/legend.h"

#include <algorithm>

namespace tavu {

namespace {

constexpr int typeLine = 9;
constexpr int countLine = 12;

}  // namespace

GridLegendData parseGridLegendData(TextReader text)
{
    GridLegendData data;
    LegendLines lines(std::move(text));
    std::string line;
    for (int number = 1; number <= countLine && lines.next(line); ++number) {
        TextReader fields{line};
        std::int64_t value = 0;
        if (number == 1)
            data.title = line;
        else if (number == typeLine && fields.scanInt(value))
            data.type = lowShort(value);
        else if (number == countLine) {
            if (data.type == 2) {
                fields.scanWord(data.legendFile);
            } else if (fields.scanInt(value) && value >= 0) {
                data.classCount = std::int32_t(std::min<std::int64_t>(value, maxGridScaleClasses));
            }
        }
    }
    if (!data.hasColourScale() || !data.classCount)
        return data;
    while (std::ssize(data.values) < *data.classCount && lines.next(line)) {
        TextReader fields{line};
        double value = 0;
        if (!fields.scanReal(value))
            break;
        data.values.push_back(value);
    }
    return data;
}

std::optional<GridLegendData> readGridLegendData(const DriveMap& drives, std::string_view path)
{
    auto text = TextReader::open(drives, path);
    if (!text)
        return std::nullopt;
    return parseGridLegendData(std::move(*text));
}

}  // namespace tavu
