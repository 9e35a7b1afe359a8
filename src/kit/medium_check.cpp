/*
 * Walks a medium's three catalogues (study areas, document bases, tables) and gathers a line of
 * text for each problem found. The medium's root is mapped to a drive letter, so files are reached
 * by program paths through the shared DriveMap, and shown() turns those paths back into names
 * relative to the root. Each catalogue line leads to the files it names: an area to its theme
 * dictionary, then each theme to its legend and data. A failed check is recorded with say() and
 * abandons only the item that depends on it, so one run can report problems throughout the medium.
 */
#include "kit/medium_check.h"

#include "carto/projection.h"
#include "platform/scripted_ui.h"
#include "platform/text_reader.h"
#include "session/base_catalogue.h"
#include "session/session.h"
#include "session/table_catalogue.h"
#include "studyarea/area_projection.h"
#include "studyarea/study_area_catalogue.h"
#include "studyarea/theme_choice.h"
#include "tables/odbc_connection.h"
#include "tables/odbc_statement.h"
#include "themes/feature_file.h"
#include "themes/grid_descriptor.h"
#include "themes/image_descriptor.h"
#include "themes/legend.h"

#include <cmath>
#include <map>
#include <system_error>

namespace fs = std::filesystem;

namespace tavu::kit {

namespace {

// The letter under which the root is mapped; the catalogue paths are built with the same letter,
// so the two must agree.
constexpr char drive = 'D';
constexpr std::size_t wholeLine = 1 << 20;
constexpr std::size_t maxRings = 999;

// Holds the state of one check: the drive mapping and the problems in the order they were found.
// The constructor maps root_, not root, which has already been moved from.
class Checker {
public:
    explicit Checker(fs::path root) : root_(std::move(root)) { drives_.add(drive, root_); }

    std::vector<std::string> run()
    {
        // Each result goes into its own variable so that all three checks run; joining the calls
        // with || would stop at the first catalogue found. Their order is also the order of the
        // report.
        const bool areas = checkAreas();
        const bool bases = checkBases();
        const bool tables = checkTables();
        if (!areas && !bases && !tables)
            say(".", "no catalogue: neither tavu/aest.inf nor tavu/lorno/bases.inf nor "
                     "tavu/lorno/tabelas.inf");
        // Moves the list out, so a Checker serves for one run.
        return std::move(problems_);
    }

private:
    // A program path ("D:\tavu\...") as the user finds it under the medium.
    std::string shown(const std::string& path) const
    {
        // A path that resolves is shown relative to the root, with the root made canonical first
        // so that links or dots in it do not spoil the comparison.
        if (const auto native = drives_.resolve(path)) {
            std::error_code ec;
            const auto relative = fs::relative(*native, fs::weakly_canonical(root_, ec), ec);
            if (!ec)
                return relative.generic_string();
        }
        // Without a native path, the drive prefix is cut and the slashes are turned:
        // "D:\tavu\aest.inf" becomes "tavu/aest.inf". A path of three characters or fewer has
        // nothing after the prefix and is kept whole.
        std::string s = path.size() > 3 ? path.substr(3) : path;
        for (char& c : s)
            if (c == '\\')
                c = '/';
        return s;
    }

    void say(const std::string& file, const std::string& problem)
    {
        problems_.push_back(file + ": " + problem);
    }

    // A file that cannot be opened gives no lines, the same as an empty one.
    std::vector<std::string> lines(const std::string& path)
    {
        std::vector<std::string> out;
        auto reader = TextReader::open(drives_, path);
        std::string line;
        while (reader && reader->readLine(line, wholeLine))
            out.push_back(line);
        return out;
    }

    bool checkAreas()
    {
        const std::string catalogue = studyAreaCatalogue(drive);
        // False means only that the catalogue is absent, which is no problem by itself; run()
        // complains when all three are.
        if (!drives_.exists(catalogue))
            return false;
        const auto all = lines(catalogue);
        for (std::size_t i = 0; i < all.size(); ++i) {
            // Lines are reported counting from 1, while the index counts from 0.
            const std::string where = shown(catalogue) + ":" + std::to_string(i + 1);
            const StudyAreaLine parsed = parseStudyAreaLine(all[i], drive);
            if (!parsed.area) {
                say(where, std::string(refusalText(parsed.refusal)));
                continue;
            }
            checkArea(*parsed.area, where);
        }
        return true;
    }

    // The tests run from the projection's name to the limits, each relying on the ones before it.
    // The first failure ends the check of this area, since its themes cannot be drawn without a
    // projection.
    void checkArea(const StudyArea& area, const std::string& where)
    {
        if (!projectionByName(area.projection)) {
            say(where, "Projecao " + area.projection + " desconhecida !");
            return;
        }
        if (area.ellipsoid < 0 || area.ellipsoid > 3) {
            say(where, "Elipsoide " + std::to_string(area.ellipsoid) + " desconhecido !");
            return;
        }
        // Parallels such as 10 and -10 add up to 0, and the cone constant of the Lambert
        // projection, which its formulas divide by, becomes 0 as well. The sum is turned into
        // radians before it is compared with the tolerance.
        if (area.projection == "LAMBERT" &&
            std::fabs(area.parallel1 + area.parallel2) * degToRad < zeroTolerance) {
            say(where, "the standard parallels are symmetric about the equator");
            return;
        }
        const auto projection = setUpProjection(area);
        // The order matters: the limits are projected only once the projection is known to exist.
        if (!projection || !projectedLimits(area, *projection)) {
            say(where, "Os limites da area de estudo nao definem uma area !");
            return;
        }
        const std::string dictionary = studyAreaFile(area, themeDictionaryName);
        if (!drives_.exists(dictionary)) {
            say(shown(dictionary), "missing: the study area " + area.name + " has no themes");
            return;
        }
        const auto all = lines(dictionary);
        for (std::size_t i = 0; i < all.size(); ++i) {
            // A line with neither a problem nor a theme is passed over without a report.
            const ThemeLine line = parseThemeLine(all[i]);
            const std::string at = shown(dictionary) + ":" + std::to_string(i + 1);
            if (line.problem == ThemeLineProblem::Incomplete)
                say(at, "Linha " + std::to_string(i + 1) + " do dicionario de temas incompleta !");
            else if (line.problem == ThemeLineProblem::TooLong)
                say(at, "Linha " + std::to_string(i + 1) + " do dicionario de temas longa demais !");
            else if (line.theme)
                checkTheme(area, *line.theme, at);
        }
    }

    // The file, said missing when it is.
    std::optional<std::string> present(const StudyArea& area, const std::string& name,
                                       const std::string& what)
    {
        // Returns the program path for the caller to open. An empty result means the absence is
        // already reported, so the caller should leave quietly.
        const std::string path = studyAreaFile(area, name);
        if (drives_.exists(path))
            return path;
        say(shown(path), "missing (the " + what + ")");
        return std::nullopt;
    }

    void checkTheme(const StudyArea& area, const Theme& theme, const std::string& where)
    {
        // Every kind returns from its own case, and there is no default to catch a newly added
        // one. Annotations are only checked for existence; their contents are not read.
        switch (theme.kind) {
        case ThemeKind::Line:
        case ThemeKind::Polygon:
            return checkFeatures(area, theme);
        case ThemeKind::Text:
        case ThemeKind::Symbol:
            return checkPoints(area, theme);
        case ThemeKind::Image:
            return checkImage(area, theme);
        case ThemeKind::Grid:
            return checkGrid(area, theme);
        case ThemeKind::Annotation:
            present(area, theme.file, "annotation of the theme " + theme.name);
            return;
        case ThemeKind::Bitmap:
            // The name is tried as written, then with .bmp and with .gif added; any one of the
            // three is enough. The report shows the name as written.
            if (!drives_.exists(studyAreaFile(area, theme.file)) &&
                !drives_.exists(studyAreaFile(area, theme.file + ".bmp")) &&
                !drives_.exists(studyAreaFile(area, theme.file + ".gif")))
                say(shown(studyAreaFile(area, theme.file)),
                    "missing (the picture of the theme " + theme.name + ")");
            return;
        case ThemeKind::Unknown:
            // Reported against the dictionary line, since the fault lies in the kind written there
            // and not in a file of the theme.
            say(where, "the kind " + theme.kindWord + " of the theme " + theme.name +
                           " draws nothing");
            return;
        }
    }

    // The caller picks the layout from the theme's kind. Without a legend the callers still check
    // the data file and skip only the key lookup.
    std::optional<Legend> legendOf(const StudyArea& area, const Theme& theme, LegendLayout layout)
    {
        const auto path = present(area, theme.legend, "legend of the theme " + theme.name);
        if (!path)
            return std::nullopt;
        return readLegend(drives_, *path, layout);
    }

    // Writes one line per absent key with the number of entities using it, so a key missing from
    // 400 entities does not fill 400 lines. The map puts the keys in sorted order.
    void reportKeys(const StudyArea& area, const Theme& theme,
                    const std::map<std::string, int>& missing)
    {
        for (const auto& [key, count] : missing)
            say(shown(studyAreaFile(area, theme.legend)),
                "key \"" + key + "\" of " + std::to_string(count) + " entities of " + theme.file +
                    " is not in the legend");
    }

    void checkFeatures(const StudyArea& area, const Theme& theme)
    {
        const bool polygons = theme.kind == ThemeKind::Polygon;
        // Legend and data are both looked up before the first return, so a theme lacking both gets
        // both reports in one run.
        const auto legend = legendOf(area, theme, polygons ? LegendLayout::Polygon : LegendLayout::Line);
        const auto path = present(area, theme.file, "data of the theme " + theme.name);
        if (!path)
            return;
        FeatureFile file(drives_.openFile(*path));
        if (!file.isOpen()) {
            say(shown(*path), "cannot be opened");
            return;
        }
        std::map<std::string, int> missing;
        Feature f;
        // Reads until the end or a cut entity. Leaving by break still reaches reportKeys, so keys
        // gathered before a cut are reported.
        for (;;) {
            const FeatureRead read = file.next(f);
            if (read == FeatureRead::End)
                break;
            if (read == FeatureRead::Cut) {
                say(shown(*path), "ends inside an entity (Arquivo de dados incompleto!)");
                break;
            }
            // An oversized entity is reported and skipped, without testing its rings or its key,
            // and reading goes on with the next one.
            if (read == FeatureRead::TooMany) {
                say(shown(*path), "entity " + std::to_string(f.id) + " (" + f.key + ") has " +
                                      std::to_string(f.count) + " points, more than 20000");
                continue;
            }
            if (polygons && ringCount(f.points) > maxRings)
                say(shown(*path), "entity " + std::to_string(f.id) + " (" + f.key +
                                      ") has more than 999 rings");
            // operator[] starts an unseen key at 0, so the first miss counts as 1.
            if (legend && !findEntry(*legend, f.key))
                ++missing[f.key];
        }
        reportKeys(area, theme, missing);
    }

    // Counts rings that are stored one after another in a single point list. A ring runs from its
    // first point to the next point equal to it, and the following ring starts just after: A B C A
    // D E F D closes at index 3 and again at index 7, giving 2. A last ring that never closes
    // still counts as one, and an empty list gives 0.
    static std::size_t ringCount(const std::vector<GeoPoint>& points)
    {
        std::size_t rings = 0;
        for (std::size_t start = 0; start < points.size();) {
            ++rings;
            std::size_t i = start + 1;
            while (i < points.size() && points[i] != points[start])
                ++i;
            // Steps over the closing point, which would otherwise be taken as the start of another
            // ring.
            start = i + 1;
        }
        return rings;
    }

    void checkPoints(const StudyArea& area, const Theme& theme)
    {
        const bool texts = theme.kind == ThemeKind::Text;
        const auto legend = legendOf(area, theme, texts ? LegendLayout::Text : LegendLayout::Symbol);
        const auto path = present(area, theme.file, "data of the theme " + theme.name);
        if (!path)
            return;
        auto reader = TextReader::open(drives_, *path);
        if (!reader) {
            say(shown(*path), "cannot be opened");
            return;
        }
        std::map<std::string, int> missing;
        for (int record = 1;; ++record) {
            // The values are declared inside the loop so that each record starts afresh.
            std::string key, line;
            double lon = 0, lat = 0;
            std::int64_t a = 0, b = 0;
            // Failing to read a key is the normal end of the file; failing after a key means a
            // broken record.
            if (!reader->scanWord(key))
                break;
            // The && chain reads the fields in file order: longitude, latitude, an integer, then
            // two line reads for a text or a second integer for a symbol. Reordering the terms
            // would misread each record.
            const bool ok = reader->scanReal(lon) && reader->scanReal(lat) && reader->scanInt(a) &&
                            (texts ? (reader->readLine(line, wholeLine) &&
                                      reader->readLine(line, wholeLine))
                                   : reader->scanInt(b));
            if (!ok) {
                // Records have no fixed length, so after a failed one the start of the next cannot
                // be found and the reading stops.
                say(shown(*path), "record " + std::to_string(record) +
                                      " cannot be read: the theme ends there");
                break;
            }
            if (legend && !findEntry(*legend, key))
                ++missing[key];
        }
        reportKeys(area, theme, missing);
    }

    // Gives -1 for a file that cannot be opened, which keeps it apart from an empty file of 0
    // bytes. The base and table checks compare counts only when the size is 0 or more.
    std::int64_t sizeOf(const std::string& path)
    {
        const ReadOnlyFile file = drives_.openFile(path);
        return file.isOpen() ? file.size() : -1;
    }

    void checkImage(const StudyArea& area, const Theme& theme)
    {
        // Both files are looked up first, so both absences are reported even though a missing
        // descriptor ends the check.
        const auto descriptor = present(area, theme.legend, "descriptor of the theme " + theme.name);
        const auto bands = present(area, theme.file, "bands of the theme " + theme.name);
        if (!descriptor)
            return;
        const auto d = readImageDescriptor(drives_, *descriptor);
        if (!d) {
            say(shown(*descriptor), "cannot be read");
            return;
        }
        const auto& h = d->descriptor;
        if (h.layout != "BSQ")
            say(shown(*descriptor), "layout " + h.layout + ": only BSQ images are drawn");
        // Written as !(x > 0) instead of x <= 0 so that a pixel size that is not a number is
        // caught too.
        if (h.columns <= 0 || h.lines <= 0 || h.bandCount <= 0 || !(h.pixelWidth > 0) ||
            !(h.pixelHeight > 0))
            say(shown(*descriptor), "no columns, lines, bands or pixel size");
        else if (bands) {
            // One byte is counted per pixel and band: 3 bands of 1000 lines by 2000 columns need
            // 6000000 bytes after the header. Widening the first factor keeps the product in 64
            // bits; 3 bands of 30000 by 30000 would overflow a 32-bit int. A longer file is
            // accepted.
            const std::int64_t needed = std::int64_t(h.headerLength) +
                                        std::int64_t(h.bandCount) * h.lines * h.columns;
            const std::int64_t has = sizeOf(*bands);
            if (has < needed)
                say(shown(*bands), "holds " + std::to_string(has) + " bytes; its descriptor counts " +
                                       std::to_string(needed));
        }
    }

    void checkGrid(const StudyArea& area, const Theme& theme)
    {
        const auto descriptor = present(area, theme.legend, "descriptor of the theme " + theme.name);
        const auto grid = present(area, theme.file, "grid of the theme " + theme.name);
        if (!descriptor || !grid)
            return;
        const auto d = readGridDescriptor(drives_, *descriptor);
        if (!d) {
            say(shown(*descriptor), "cannot be read");
            return;
        }
        // A geographic grid is accepted in any area; otherwise the grid must use the area's own
        // projection. This report does not end the check.
        if (d->projection != geographicGrid && d->projection != area.projection)
            say(shown(*descriptor), "O grid utiliza projecao diferente da area de estudo !");
        if (d->type < 0 || d->type > 2)
            say(shown(*descriptor), "type " + std::to_string(d->type) + " is none of 0, 1 and 2");
        const ReadOnlyFile file = drives_.openFile(*grid);
        // A grid that cannot be opened gets an empty header here and so the same report as one
        // that is too short.
        const auto h = file.isOpen() ? readGridHeader(file) : std::nullopt;
        if (!h) {
            say(shown(*grid), "shorter than its 512-byte header");
            return;
        }
        // Only the first fault in this chain is reported. The size comes last because it is worked
        // out from the value size, rows and columns tested before it.
        if (h->valueSize != 2 && h->valueSize != 4)
            say(shown(*grid), "values of " + std::to_string(h->valueSize) + " bytes draw nothing");
        else if (h->signedness == 0)
            say(shown(*grid), "Grids com valores sem sinal(unsigned) nao sao suportados!");
        else if (d->type == 2 && h->valueSize != 4)
            say(shown(*grid), "Grids com valores RGB so em float de 4 bytes");
        else if (h->rows() <= 0 || h->columns() <= 0 || !(h->columnSpacing > 0))
            say(shown(*grid), "no rows, columns or spacing");
        else {
            // For 100 rows of 200 columns with 4-byte values this gives 80000 bytes on top of the
            // header. The multiplication starts in 64 bits so that large grids do not overflow.
            const std::int64_t needed = gridHeaderSize + std::int64_t(h->rows()) * h->columns() *
                                                             h->valueSize;
            if (file.size() < needed)
                say(shown(*grid), "holds " + std::to_string(file.size()) +
                                      " bytes; its header counts " + std::to_string(needed));
        }
    }

    bool checkBases()
    {
        const std::string catalogue = inDirectory(catalogueDirectory(drive), "bases.inf");
        if (!drives_.exists(catalogue))
            return false;
        const auto all = lines(catalogue);
        for (std::size_t i = 0; i < all.size(); ++i) {
            const std::string where = shown(catalogue) + ":" + std::to_string(i + 1);
            // The code fills positions 30 to 33, so 34 characters are the least that hold it
            // whole; on a line shorter than 30, substr would throw.
            if (all[i].size() < 34) {
                say(where, "Linha do catalogo incompleta para esta base !");
                continue;
            }
            const std::string code = all[i].substr(30, 4);
            const auto base = readBaseDescriptor(drives_, drive, code);
            if (!base) {
                say(shown(baseFile(drive, code, ".dsc")),
                    "Descritor da base " + code + " nao pode ser lido !");
                continue;
            }
            // Two independent counts of the same documents: .fmt holds recordLength bytes for each
            // and .ipg holds 6. With a recordLength of 80, an .fmt of 800 bytes means 10
            // documents, so .ipg should hold 60 bytes. Division drops an incomplete last record.
            const std::int64_t records = sizeOf(baseFile(drive, code, ".fmt"));
            const std::int64_t texts = sizeOf(baseFile(drive, code, ".ipg"));
            for (const char* ext : {".fmt", ".ipg", ".pgf", ".ISH", ".sho", ".sap", ".poc"})
                if (!drives_.exists(baseFile(drive, code, ext)))
                    say(shown(baseDirectory(drive, code)) + "/" + code + ext, "missing");
            // A size of -1 skips the comparison, so a missing file is not reported a second time
            // as a wrong count.
            if (records >= 0 && texts >= 0 && records / base->recordLength != texts / 6)
                say(shown(baseFile(drive, code, ".ipg")),
                    "counts " + std::to_string(texts / 6) + " documents; " + code + ".fmt holds " +
                        std::to_string(records / base->recordLength));
            // The .pnt file is not in the list of required files: its absence is accepted, but
            // when present it must count 6 bytes for each document.
            const std::int64_t places = sizeOf(baseFile(drive, code, ".pnt"));
            if (places >= 0 && records >= 0 && places / 6 != records / base->recordLength)
                say(shown(baseFile(drive, code, ".pnt")),
                    "counts " + std::to_string(places / 6) + " records; the base has " +
                        std::to_string(records / base->recordLength) + " documents");
        }
        return true;
    }

    bool checkTables()
    {
        const std::string catalogue = inDirectory(catalogueDirectory(drive), "tabelas.inf");
        if (!drives_.exists(catalogue))
            return false;
        const auto all = lines(catalogue);
        for (std::size_t i = 0; i < all.size(); ++i) {
            const std::string where = shown(catalogue) + ":" + std::to_string(i + 1);
            // readTableLine takes the index counted from 0, unlike the line number in where. The
            // lines read above serve only to tell how many there are.
            const auto table = readTableLine(drives_, int(i), drive);
            if (!table) {
                say(where, "Linha do catalogo de tabelas incompleta !");
                continue;
            }
            checkTable(*table, where);
        }
        return true;
    }

    void checkTable(const TableEntry& table, const std::string& where)
    {
        const std::string database = tableFile(table.path, table.database, "");
        if (!drives_.exists(database)) {
            say(shown(database), "missing (the database of the table " + table.table + ")");
            return;
        }
        // Takes the place of the user's screen, so that messages raised while connecting can be
        // quoted in the report. A new one for each table keeps an earlier table's messages out.
        ScriptedUi ui;
        Session session(ui, drives_, root_);
        const auto connection = connectTable(session, table);
        if (!connection) {
            // The last message shown is given as the reason, with a general text when there was
            // none.
            say(where, ui.messages().empty() ? "the table does not connect"
                                             : ui.messages().back().text);
            return;
        }
        if (!listColumns(*connection, table.table)) {
            say(shown(database), "holds no table " + table.table);
            return;
        }
        // Stays -1 when the rows cannot be counted, and the comparison with the key index is then
        // skipped.
        std::int64_t rows = -1;
        {
            OdbcStatement count(*connection);
            bool failed = false;
            if (count.isOpen() && SQL_SUCCEEDED(count.execute("SELECT COUNT(*) FROM " + table.table)) &&
                SQL_SUCCEEDED(count.fetch())) {
                const std::string text = getColumnText(count, 1, 4, failed);
                if (!failed)
                    rows = std::atoll(text.c_str());
            }
        }
        // The key index holds 4 bytes for each row, so 4000 bytes must match a table of 1000 rows.
        const std::string keys = tableFile(table.path, table.table, ".pky");
        const std::int64_t records = sizeOf(keys);
        if (records < 0) {
            say(shown(keys), "missing (the key index of the table " + table.table + ")");
        } else if (rows >= 0 && records / 4 != rows) {
            say(shown(keys), "counts " + std::to_string(records / 4) + " records; the table has " +
                                 std::to_string(rows) + " rows");
        }
        if (!drives_.exists(tableFile(table.path, table.table, ".key")))
            say(shown(tableFile(table.path, table.table, ".key")), "missing");
        // The coordinate file is optional and holds 6 bytes a record. It is compared with the key
        // index, not with the table, so it is checked even when the rows could not be counted.
        const std::int64_t places = sizeOf(tableFile(table.path, table.table, ".pnt"));
        if (places >= 0 && records >= 0 && places / 6 != records / 4)
            say(shown(tableFile(table.path, table.table, ".pnt")),
                "counts " + std::to_string(places / 6) + " records; the key files count " +
                    std::to_string(records / 4));
    }

    fs::path root_;
    DriveMap drives_;
    std::vector<std::string> problems_;
};

}  // namespace

std::vector<std::string> checkMedium(const fs::path& root)
{
    return Checker(root).run();
}

}  // namespace tavu::kit
