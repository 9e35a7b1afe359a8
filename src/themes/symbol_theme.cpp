#include "themes/symbol_theme.h"

#include "platform/surface_guards.h"
#include "platform/text_reader.h"
#include "themes/legend.h"
#include "themes/paper_units.h"
#include "themes/theme_messages.h"

namespace tavu {

namespace {

struct SymbolRecord {
    std::string key;
    double lon = 0;
    double lat = 0;
    std::int16_t number = 0;
    std::int16_t rotation = 0;
};

enum class RecordRead { Point, End, Malformed };

// "%s %lf %lf %d %d", across lines as the fields come.
RecordRead readRecord(TextReader& data, SymbolRecord& record)
{
    if (!data.scanWord(record.key))
        return RecordRead::End;
    if (!data.scanReal(record.lon) || !data.scanReal(record.lat) ||
        !scanShort(data, record.number) || !scanShort(data, record.rotation))
        return RecordRead::Malformed;
    return RecordRead::Point;
}

}  // namespace

std::int32_t symbolUnitsPerMm(const RenderContext& context)
{
    return WorldTransform::truncated(context.referenceScale * 0.001 * context.transform.scale);
}

void drawSymbolTheme(const RenderContext& context, const ThemeFiles& files,
                     SymbolLibrary& library)
{
    if (!context.forward)
        return;
    DrawSurface& surface = context.surface;
    const double margin = drawingMarginOf(surface);
    const LogicalRect& v = context.visible;

    const std::string legendPath = inDirectory(context.directory, files.legend);
    const auto legend = readLegend(context.drives, legendPath, LegendLayout::Symbol);
    if (!legend) {
        reportThemeError(context, drawingSymbolsCaption, ThemeError::MissingLegend, legendPath);
        return;
    }
    const std::string dataPath = inDirectory(context.directory, files.data);
    auto data = TextReader::open(context.drives, dataPath);
    if (!data) {
        reportThemeError(context, drawingSymbolsCaption, ThemeError::MissingTheme, dataPath);
        return;
    }
    library.forgetMissing();

    PenGuard keepPen(surface);
    const LegendEntry* penEntry = nullptr;
    const std::int32_t unitsPerMm = symbolUnitsPerMm(context);
    SymbolRecord record;
    while (readRecord(*data, record) == RecordRead::Point) {
        if (library.isMissingSymbol(record.number))
            continue;
        double X = 0, Y = 0;
        context.forward(context.projection, record.lon, record.lat, X, Y);
        const ExactLogicalPoint p = context.transform.toLogical(X, Y);
        const LegendEntry* entry = findEntry(*legend, record.key);
        if (!entry)
            continue;
        if (entry != penEntry) {
            surface.setPen({PenStyle::Solid, 0, mapColour(entry->colour)});
            penEntry = entry;
        }
        if (p.u >= v.left - margin && p.u <= v.right + margin && p.v >= v.bottom - margin &&
            p.v <= v.top + margin)
            drawSymbol(surface, library, WorldTransform::truncated(p.u),
                       WorldTransform::truncated(p.v), record.number, record.rotation,
                       entry->symbolSize, unitsPerMm);
    }
}

}  // namespace tavu
