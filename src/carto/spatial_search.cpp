#include "carto/spatial_search.h"

#include "carto/coordinate_files.h"
#include "platform/binary_io.h"
#include "platform/number_text.h"
#include "platform/text_reader.h"
#include "render/polygon_clip.h"
#include "results/search_protocol.h"
#include "session/session.h"
#include "textsearch/scratch_lists.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tavu {

namespace {

constexpr std::string_view missingFiles =
    "Nao foram achados os arquivos de coordenadas para a tabela escolhida !";
constexpr std::string_view caption = "Pesquisa Espacial";

// fcoord.tmp is one short line; anything longer is no rectangle of ours.
constexpr std::size_t boxLineLimit = 1000;
// An element's kind and vertex count before its vertices.
constexpr std::int64_t elementHeaderSize = 5;


// "%lf" on input: blanks skipped, an optional sign, then a real.
bool scanDegrees(std::string_view& text, double& value)
{
    std::size_t pos = 0;
    while (pos < text.size() && isBlank(text[pos]))
        ++pos;
    if (pos < text.size() && text[pos] == '+') {
        ++pos;
        if (pos < text.size() && text[pos] == '-')
            return false;
    }
    auto [end, ec] = std::from_chars(text.data() + pos, text.data() + text.size(), value);
    if (ec != std::errc{})
        return false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return true;
}

// What the search reads and where it stores its result.
struct SearchTarget {
    std::string pntFile;
    std::string directory;  // the result header's first text and the history's directory
    std::string database;
    std::string table;
};

SearchTarget targetOf(const Session& session, char kind)
{
    if (kind == 'R') {
        const TableEntry& table = *session.app.currentTable;
        return {tableFile(table.path, table.table, ".pnt"), table.path, table.database,
                table.table};
    }
    const BaseEntry& base = *session.app.currentBase;
    return {basePntFile(base.drive, base.code), base.directory(), "", ""};
}

// The rectangle as the search tests geometry against it: points by their
// bounds, rings through the polygon clipper with the rectangle as window.
class BoxTest {
public:
    explicit BoxTest(const GeoBox& box) : box_(box)
    {
        const std::array<PlanePoint, 5> rectangle{{{box.west, box.south},
                                                   {box.west, box.north},
                                                   {box.east, box.north},
                                                   {box.east, box.south},
                                                   {box.west, box.south}}};
        window_ = ClipWindow::fromRectangle(rectangle);
    }

    bool touches(const GeoElement& element)
    {
        if (element.vertices.empty())
            return false;
        if (element.kind == 'M') {
            const GeoPoint& p = element.vertices.front();
            return p.lon >= box_.west && p.lon <= box_.east && p.lat >= box_.south &&
                   p.lat <= box_.north;
        }
        if (element.kind != 'L' && element.kind != 'P')
            return false;
        // Only the first ring takes part, clipped as a closed polygon.
        const std::size_t k = std::min(firstRingLength(element), element.vertices.size());
        if (k == 0)
            return false;
        ring_.resize(k);
        std::transform(element.vertices.begin(), element.vertices.begin() + static_cast<long>(k),
                       ring_.begin(), [](const GeoPoint& p) { return PlanePoint{p.lon, p.lat}; });
        // Each of the four stages yields at most two points per point it gets,
        // plus one on closing: 16k + 15 holds any clipped ring.
        clipped_.resize(16 * k + 15);
        return clipPolygon(window_, ring_, clipped_).count > 0;
    }

private:
    GeoBox box_;
    ClipWindow window_;
    std::vector<PlanePoint> ring_;
    std::vector<PlanePoint> clipped_;
};

// The .cor file and where it stands (counted from 1, as positions are; 0
// when unknown). Records usually lie one after another: one that starts
// where the last one ended needs no seek, which would cost a system call.
struct CorFile {
    BinaryReader& reader;
    std::int64_t at = 0;
};

// A record is found at the first of its elements that touches the rectangle;
// an element that cannot be read ends the record.
bool recordFound(CorFile& cor, const RecordLocation& location, BoxTest& test)
{
    const bool inPlace = location.position > 0 && location.position == cor.at;
    if (!inPlace && !seekRecord(cor.reader, location))
        return false;
    cor.at = location.position;
    for (int i = 0; i < location.elements; ++i) {
        auto element = readElement(cor.reader);
        if (!element) {
            cor.at = 0;
            return false;
        }
        cor.at += elementHeaderSize +
                  static_cast<std::int64_t>(element->vertices.size() * sizeof(GeoPoint));
        if (test.touches(*element))
            return true;
    }
    return false;
}

// "%lf.4 <= long <= %lf.4 E %lf.4 <= lat %lf.4" with its blanks as '_'.
std::string boxLabel(const GeoBox& box)
{
    std::string label = formatLf(box.west) + ".4 <= long <= " + formatLf(box.east) +
                        ".4 E " + formatLf(box.south) + ".4 <= lat " +
                        formatLf(box.north) + ".4";
    std::replace(label.begin(), label.end(), ' ', '_');
    return label;
}

}  // namespace

bool writeSearchBox(const Session& session, const GeoBox& box)
{
    BinaryWriter out;
    out.bytes(formatLf(box.west) + ' ' + formatLf(box.south) + ' ' +
              formatLf(box.east) + ' ' + formatLf(box.north));
    return out.writeTo(session.workFile(workfile::searchBox));
}

std::optional<GeoBox> readSearchBox(const Session& session)
{
    auto reader = TextReader::open(session.workFile(workfile::searchBox));
    std::string line;
    if (!reader || !reader->readLine(line, boxLineLimit))
        return std::nullopt;
    std::string_view rest = line;
    GeoBox box;
    for (double* value : {&box.west, &box.south, &box.east, &box.north})
        if (!scanDegrees(rest, *value))
            return std::nullopt;
    return box;
}

std::optional<std::int32_t> runSpatialSearch(Session& session, char kind)
{
    BusyCursor busy(session.ui);
    const auto box = readSearchBox(session);
    if (!box)
        return std::nullopt;
    BoxTest test(*box);

    const SearchTarget target = targetOf(session, kind);
    // Without its geometry a .pnt answers nothing: the same warning, nothing stored.
    auto missing = [&session] {
        session.ui.warn(session.app.mainWindow, missingFiles, caption);
        return std::nullopt;
    };
    BinaryReader pnt(session.drives.openFile(target.pntFile));
    BinaryReader cor(session.drives.openFile(corFileOf(target.pntFile)));
    // An empty .cor holds no geometry either; the opener refuses what is not a file.
    if (!pnt.isOpen() || !cor.isOpen() || cor.size() <= 0)
        return missing();

    writeScratch(session, workfile::runningList, {});  // the count is rewritten at the end
    DocList found;
    LocationReader locations(pnt);
    CorFile corFile{cor};
    for (RecordLocation location; locations.next(location);)
        if (recordFound(corFile, location, test))
            found.push_back(locations.record());
    writeScratch(session, workfile::runningList, found);

    const std::int32_t number = session.app.searchCount;
    appendResult(session, number, kind, target.directory, target.database, target.table, found);
    removeScratch(session, workfile::runningList);
    removeScratch(session, workfile::commandLine);

    const std::string label = boxLabel(*box);
    const auto count = static_cast<std::int32_t>(found.size());
    appendPartial(session, count, label);
    appendHistory(session, number, target.directory, label);
    return count;
}

}  // namespace tavu
