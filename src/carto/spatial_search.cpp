#include "carto/spatial_search.h"

#include "carto/coordinate_files.h"
#include "carto/record_scan.h"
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

    bool touches(const GeoElement& element) const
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
        // Only the first ring takes part, clipped as a closed polygon. All
        // that counts is whether the clipped ring keeps a vertex, so the
        // clipper stops at its first one and needs room for no more.
        const std::size_t k = std::min(firstRingLength(element), element.vertices.size());
        if (k == 0)
            return false;
        PlanePoint first;
        RingClipper clipper(window_, std::span(&first, 1));
        for (std::size_t i = 0; i < k; ++i) {
            clipper.receive({element.vertices[i].lon, element.vertices[i].lat});
            if (clipper.result().count > 0)
                return true;
        }
        clipper.close();
        return clipper.result().count > 0;
    }

private:
    GeoBox box_;
    ClipWindow window_;
};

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
    const std::string text = formatLf(box.west) + ' ' + formatLf(box.south) + ' ' +
                             formatLf(box.east) + ' ' + formatLf(box.north);
    const Written written =
        writeWorkFile(session.workFile(workfile::searchBox), text, WorkFileWriter::Mode::Replace);
    if (!written)
        tellWriteFailure(session, written.failure());
    return bool(written);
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

    const std::int32_t number = session.app.searchCount;
    // Nothing of a search whose files could not be written stays behind.
    const auto failed = [&](const Written& written) {
        tellWriteFailure(session, written.failure());
        session.removeWorkFile(workfile::runningList);
        abandonSearch(session, number);
        return std::nullopt;
    };
    // The count is rewritten at the end.
    if (Written begun = writeScratch(session, workfile::runningList, {}); !begun)
        return failed(begun);
    DocList found;
    // Records that come back to elements read before need the record starts:
    // a second reader of .pnt gives them, so this one goes on where it is.
    const auto starts = [&session, &target] {
        BinaryReader again(session.drives.openFile(target.pntFile));
        return recordStartsOf(again);
    };
    RecordScan scan(cor, starts,
                    [&test](const GeoElement& element) { return test.touches(element); });
    LocationReader locations(pnt);
    for (RecordLocation location; locations.next(location);)
        if (scan.found(location))
            found.push_back(locations.record());
    if (Written listed = writeScratch(session, workfile::runningList, found); !listed)
        return failed(listed);

    if (Written stored = appendResult(session, number, kind, target.directory, target.database,
                                      target.table, found);
        !stored)
        return failed(stored);
    session.removeWorkFile(workfile::runningList);
    session.removeWorkFile(workfile::commandLine);

    const std::string label = boxLabel(*box);
    const auto count = static_cast<std::int32_t>(found.size());
    if (Written item = appendPartial(session, count, label); !item)
        return failed(item);
    if (Written line = appendHistory(session, number, target.directory, label); !line)
        return failed(line);
    return count;
}

}  // namespace tavu
