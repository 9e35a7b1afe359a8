#include "themes/text_theme.h"

#include "platform/surface_guards.h"
#include "platform/text_reader.h"
#include "render/segment_clip.h"
#include "themes/legend.h"
#include "themes/paper_units.h"
#include "themes/point_font.h"
#include "themes/theme_messages.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tavu {

namespace {

// One typographic point in hundredths of a millimetre, from its factor in
// single precision.
constexpr float pointFactor = 0.035277776f;
constexpr double onePoint = double(pointFactor * 10 * 100);
// Hundredths of a millimetre of text box per millimetre of height.
constexpr float boxFactor = 100;
// A text line holds at most 99 characters with its line end; so does a record.
constexpr std::size_t lineLimit = 98;

struct TextRecord {
    std::string key;
    double lon = 0;
    double lat = 0;
    std::int64_t count = 0;  // the characters drawn are count + 1
    std::string text;        // with its line end
};

enum class RecordRead { Text, End, Malformed };

RecordRead readRecord(TextReader& data, TextRecord& record)
{
    std::string line;
    if (!data.readLine(line, lineLimit + 1))
        return RecordRead::End;
    TextReader f{line};
    if (!f.scanWord(record.key) || !f.scanReal(record.lon) || !f.scanReal(record.lat) ||
        !f.scanInt(record.count))
        return RecordRead::Malformed;
    // "%ld": 32 bits.
    record.count = std::clamp<std::int64_t>(record.count, INT32_MIN, INT32_MAX);
    if (!data.readLine(record.text, lineLimit))
        return RecordRead::End;
    record.text += '\n';
    return RecordRead::Text;
}

}  // namespace

double displayTextHeight(const RenderContext& context, float height)
{
    return double(height) * context.referenceScale / 1000 * context.transform.scale * 100 /
           unitsPerMillimetre(context.surface);
}

std::int32_t textPointSize(double displayHeight)
{
    if (!(displayHeight >= onePoint))
        return 0;
    return std::min(WorldTransform::truncated(displayHeight / onePoint), maxTextPoints);
}

void drawTextTheme(const RenderContext& context, const ThemeFiles& files)
{
    if (!context.forward)
        return;
    DrawSurface& surface = context.surface;
    const float margin = float(drawingMarginOf(surface));
    const LogicalRect& v = context.visible;
    const float xmin = float(v.left) - margin, ymin = float(v.bottom) - margin;
    const float xmax = float(v.right) + margin, ymax = float(v.top) + margin;

    const std::string legendPath = inDirectory(context.directory, files.legend);
    const auto legend = readLegend(context.drives, legendPath, LegendLayout::Text);
    if (!legend) {
        reportThemeError(context, drawingTextsCaption, ThemeError::MissingLegend, legendPath);
        return;
    }
    const std::string dataPath = inDirectory(context.directory, files.data);
    auto data = TextReader::open(context.drives, dataPath);
    if (!data) {
        reportThemeError(context, drawingTextsCaption, ThemeError::MissingTheme, dataPath);
        return;
    }

    FontGuard keepFont(surface);
    const Font before = surface.font();
    // The whole part of the last height: a fractional height differs from
    // it at every text and makes its font again.
    std::int32_t remembered = 0;
    std::int32_t fontPoints = 0;  // of the font made, 0 for none
    TextRecord record;
    while (readRecord(*data, record) == RecordRead::Text) {
        const LegendEntry* entry = findEntry(*legend, record.key);
        if (!entry)
            continue;
        const float h = entry->textHeight;
        const std::int32_t points = textPointSize(displayTextHeight(context, h));
        // A whole height equal to the part kept of a fractional one must not
        // draw in the fractional one's font.
        if (h != float(remembered) || points != fontPoints) {
            remembered = WorldTransform::truncated(h);
            surface.setFont(before);
            fontPoints = points;
            if (points > 0) {
                surface.setFont(
                    createPointFont(surface, textThemeFace, 10 * points, 10 * points, 0));
                surface.setBackgroundMode(BackgroundMode::Transparent);
            }
        }
        surface.setTextColour(mapColour(entry->colour));
        if (fontPoints == 0)
            continue;
        double X = 0, Y = 0;
        context.forward(context.projection, record.lon, record.lat, X, Y);
        const ExactLogicalPoint anchor = context.transform.toLogical(X, Y);
        float x0 = float(anchor.u), y0 = float(anchor.v);
        const std::int64_t drawn = std::clamp<std::int64_t>(record.count + 1, 0,
                                                            std::int64_t(record.text.size()));
        float x1 = x0 + boxFactor * h * float(record.count + 1), y1 = y0 + boxFactor * h;
        if (drawn == 0 || !clipSegment(x0, y0, x1, y1, xmin, ymin, xmax, ymax))
            continue;
        surface.text({WorldTransform::truncated(x0), WorldTransform::truncated(y0)},
                     std::string_view(record.text).substr(0, std::size_t(drawn)));
    }
}

}  // namespace tavu
