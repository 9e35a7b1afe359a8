/*
 * Reads a table description from JSON and builds the table it names in a directory of the medium.
 * readTableDescription checks the fields, and buildTable reads the source whole, keeping rows,
 * keys, missing flags and places as lists with one item per source row. checkKeys must pass before
 * anything is staged. The key files are written ahead of the geometry because they yield the row
 * order it is written in, and the catalogue line goes in last, once the files are in place.
 */
#include "kit/table_build.h"

#include "kit/catalogue_update.h"
#include "kit/gdal_source.h"
#include "kit/json_fields.h"
#include "kit/staged_directory.h"
#include "kit/theme_build.h"
#include "medium/catalogue_writer.h"
#include "medium/geometry_writer.h"
#include "medium/key_writer.h"
#include "medium/sqlite_table_writer.h"
#include "platform/cp1252.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

namespace fs = std::filesystem;

namespace tavu::kit {

namespace {

constexpr std::size_t rowsNamed = 10;

bool isName(const std::string& s, std::size_t limit)
{
    return !s.empty() && s.size() <= limit &&
           std::all_of(s.begin(), s.end(), [](unsigned char c) {
               // Taking the character as unsigned keeps isalnum defined for bytes above 127, and
               // the test against 0x80 refuses those whatever the locale.
               return c < 0x80 && (std::isalnum(c) || c == '_' || c == '-' || c == '.');
           });
}

[[noreturn]] void fail(const TableDescription& t, const std::string& why)
{
    throw BuildError(t.source.string() + ": table " + t.name + ": " + why);
}

struct Column {
    SourceField field;
    // Starts at 1 so that a column with no text or empty texts still gives VARCHAR(1). It is final
    // only after the last row is read, which is why buildTable calls sqlType after its loop.
    std::size_t width = 1;  // the longest text, for VARCHAR
};

std::string sqlType(const Column& c)
{
    switch (c.field.kind) {
    case FieldKind::Integer:
        return "INTEGER";
    case FieldKind::Real:
        return "DOUBLE";
    case FieldKind::Date:
        return "DATE";
    case FieldKind::DateTime:
        return "TIMESTAMP";
    default:
        return "VARCHAR(" + std::to_string(c.width) + ")";
    }
}

// The type code the key files order by: numbers by value, the rest as text.
int typeCode(FieldKind kind)
{
    // Takes the kinds in the same five groups as sqlType, so a new FieldKind has to be given a
    // case in both or it counts as text in both.
    switch (kind) {
    case FieldKind::Integer:
        return 4;
    case FieldKind::Real:
        return 8;
    case FieldKind::Date:
        return 91;
    case FieldKind::DateTime:
        return 93;
    default:
        return 12;
    }
}

std::vector<medium::GeometryElement> elementsOf(const SourceGeometry& g)
{
    using Kind = SourceGeometry::Kind;
    // A collection of several kinds keeps each: its points are the parts of
    // one vertex, its lines the longer ones.
    const bool mixed = g.kind == Kind::Mixed;
    std::vector<medium::GeometryElement> out;
    for (const auto& part : g.parts)
        if (g.kind == Kind::Point || (mixed && part.size() == 1))
            out.push_back({medium::ElementKind::Point, {part}});
        else if (g.kind == Kind::Line || (mixed && part.size() > 1))
            out.push_back({medium::ElementKind::Line, {part}});
    if (g.kind == Kind::Polygon || mixed)
        for (const auto& rings : g.polygons) {
            medium::GeometryElement e{medium::ElementKind::Polygon, {}};
            for (auto ring : rings) {
                // The closing vertex is dropped: A B C A becomes A B C and stays, while A B A
                // becomes A B and is left out, having no area. The size test keeps a ring of one
                // vertex from being compared with itself.
                if (ring.size() > 1 && ring.front() == ring.back())
                    ring.pop_back();
                if (ring.size() >= 3)
                    e.parts.push_back(std::move(ring));
            }
            if (!e.parts.empty())
                out.push_back(std::move(e));
        }
    return out;
}

std::optional<double> number(const std::optional<std::string>& text)
{
    if (!text || text->empty())
        return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(text->c_str(), &end);
    // The whole text has to be a number: in the C locale "12.5" passes, while "12,5" stops at the
    // comma and gives nothing. The finite test refuses "nan" and values such as 1e999 that
    // overflow.
    if (*end != '\0' || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// Every row whose key is a problem, one sentence a kind of problem.
void checkKeys(const TableDescription& t, const std::vector<std::string>& keys,
               const std::vector<bool>& missing)
{
    std::vector<std::string> problems;
    std::vector<std::size_t> empty, tooLong;
    std::map<std::string, std::vector<std::size_t>> rowsOf;
    // Each row lands in one list, numbered from 1 as the messages show it. Keys are compared after
    // conversion, so two text keys that differ only in characters turned to '?' count as repeated.
    for (std::size_t r = 0; r < keys.size(); ++r) {
        if (missing[r] || keys[r].empty())
            empty.push_back(r + 1);
        else if (keys[r].size() > medium::keyLengthLimit)
            tooLong.push_back(r + 1);
        else
            rowsOf[keys[r]].push_back(r + 1);
    }
    auto rows = [](const std::vector<std::size_t>& list) {
        std::string s;
        for (std::size_t i = 0; i < list.size() && i < rowsNamed; ++i)
            s += (i ? ", " : "") + std::to_string(list[i]);
        return list.size() > rowsNamed ? s + ", ..." : s;
    };
    if (!empty.empty())
        problems.push_back("the key " + t.key + " is empty in rows " + rows(empty));
    if (!tooLong.empty())
        problems.push_back("the key " + t.key + " is longer than 98 characters in rows " +
                           rows(tooLong));
    // The map gives the repeats in key order. The limit counts the sentences above too, so at most
    // ten are reported in one error.
    for (const auto& [key, list] : rowsOf)
        if (list.size() > 1 && problems.size() < rowsNamed)
            problems.push_back("the key \"" + key + "\" repeats in rows " + rows(list));
    if (problems.empty())
        return;
    std::string all;
    for (const auto& p : problems)
        all += (all.empty() ? "" : "; ") + p;
    fail(t, all);
}

}  // namespace

TableDescription readTableDescription(const fs::path& file)
{
    const nlohmann::json doc = readJsonFile(file);
    const Fields f(doc, "");
    f.only({"name", "database", "directory", "description", "key", "source", "x", "y"});
    TableDescription t;
    t.name = f.text("name");
    if (!isName(t.name, 29))
        f.fail("name", "1 to 29 letters, digits, '_', '-' or '.' expected");
    std::string lower = t.name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    // Name `Escolas` gives `escolas.db`. The default passes through the same 29 character limit,
    // so a name of 27 characters or more needs its own `database`.
    t.database = f.text("database", lower + ".db");
    if (!isName(t.database, 29) || t.database.find('.') == std::string::npos)
        f.fail("database", "a file name of at most 29 characters with an extension expected");
    t.directory = f.text("directory", t.name);
    // "D:\tavu\lorno\" and the directory: the catalogue keeps 49.
    if (!isName(t.directory, 49 - 14))
        f.fail("directory", "1 to 35 letters, digits, '_', '-' or '.' expected");
    // Converted before it is measured, since the limit is on Windows-1252 bytes: "São João" counts
    // 8, not its 10 UTF-8 bytes.
    t.description = utf8ToCp1252(f.text("description", t.name));
    if (t.description.empty() || t.description.size() > 49 ||
        t.description.find_first_of("\r\n") != std::string::npos)
        f.fail("description", "1 to 49 characters on one line expected");
    t.key = f.text("key");
    const Fields source = f.object("source");
    source.only({"file", "layer"});
    t.source = source.text("file");
    if (t.source.is_relative())
        t.source = file.parent_path() / t.source;
    t.layer = source.text("layer", "");
    t.x = f.text("x", "");
    t.y = f.text("y", "");
    if (t.x.empty() != t.y.empty())
        f.fail(t.x.empty() ? "x" : "y", "give both coordinate columns or neither");
    return t;
}

void buildTable(const TableDescription& t, const fs::path& medium, std::ostream& report)
{
    std::error_code ec;
    if (!fs::is_directory(medium, ec))
        throw BuildError(medium.string() + ": no such directory");
    std::string error;
    const medium::TableListing listing{t.database, t.name, t.key,
                                       "D:\\tavu\\lorno\\" + t.directory, t.description};
    // Composed before the source is opened, so a listing that cannot be written costs no work and
    // leaves no file.
    const auto line = medium::tableCatalogueLine(listing);
    if (!line)
        throw BuildError("table " + t.name + ": its catalogue line cannot be written");

    auto source = VectorSource::open(t.source, t.layer, error);
    if (!source)
        fail(t, error);
    const int key = source->field(t.key);
    if (key < 0)
        fail(t, "no column \"" + t.key + "\"");
    // A negative index stands both for no coordinate columns asked and for a name not found, so
    // the check below looks at t.x as well. Later x >= 0 decides whether places come from columns
    // or from the geometry.
    const int x = t.x.empty() ? -1 : source->field(t.x);
    const int y = t.y.empty() ? -1 : source->field(t.y);
    if (!t.x.empty() && (x < 0 || y < 0))
        fail(t, "no column \"" + (x < 0 ? t.x : t.y) + "\"");

    std::vector<Column> columns;
    for (const auto& field : source->fields())
        columns.push_back({field});
    medium::SqlTable table{t.name, {}, {}};
    std::vector<std::string> keys;
    std::vector<bool> missing;
    std::vector<std::vector<medium::GeometryElement>> places;
    std::int64_t questionMarks = 0;
    SourceFeature feature;
    while (source->next(feature, error)) {
        medium::SqlRow row;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            // A copy, so feature.values keeps the source text that number() reads below.
            auto value = feature.values[c];
            if (value && columns[c].field.kind == FieldKind::Text) {
                const std::string converted = utf8ToCp1252(*value);
                // Only the '?' added by the conversion count: a text with one of its own that ends
                // with three adds 2.
                questionMarks += std::count(converted.begin(), converted.end(), '?') -
                                 std::count(value->begin(), value->end(), '?');
                value = converted;
                columns[c].width = std::max(columns[c].width, value->size());
            }
            row.push_back(value);
        }
        keys.push_back(row[std::size_t(key)].value_or(""));
        missing.push_back(!row[std::size_t(key)]);
        if (x >= 0) {
            const auto lon = number(feature.values[std::size_t(x)]);
            const auto lat = number(feature.values[std::size_t(y)]);
            places.push_back(lon && lat ? std::vector<medium::GeometryElement>{
                                              {medium::ElementKind::Point, {{{*lon, *lat}}}}}
                                        : std::vector<medium::GeometryElement>{});
        } else {
            places.push_back(elementsOf(feature.geometry));
        }
        table.rows.push_back(std::move(row));
    }
    // next() returns false at the end and on failure alike; the error text tells which.
    if (!error.empty())
        fail(t, error);
    if (table.rows.empty())
        fail(t, "no rows");
    checkKeys(t, keys, missing);
    for (const auto& c : columns)
        table.columns.push_back({c.field.name, sqlType(c)});

    StagedDirectory staged(medium / "tavu" / "lorno" / t.directory);
    if (!medium::writeSqliteTable(staged.path() / t.database, table, error))
        fail(t, error);
    const auto order = medium::writeKeyFiles(staged.path(), t.name, keys,
                                             typeCode(columns[std::size_t(key)].field.kind), error);
    if (!order)
        fail(t, error);
    medium::GeometryWriter geometry(staged.path(), t.name);
    std::size_t located = 0;
    // r is a row of the source, while the loop runs in the order writeKeyFiles returned, so the
    // geometry lines up with the keys and not with the table's rows.
    for (std::size_t r : *order) {
        if (!geometry.add(places[r], error))
            fail(t, "row " + std::to_string(r + 1) + " (key " + keys[r] + "): " + error);
        located += places[r].empty() ? 0 : 1;
    }
    if (!geometry.close(error))
        fail(t, error);
    // commitFiles keeps the other files of the directory, so tables can share one. The geometry
    // has to be closed first, for the files are renamed away from the writer's path here.
    staged.commitFiles();
    updateCatalogue(medium::lornoDirectory(medium) / "tabelas.inf", 2, t.name, *line);
    report << "table " << t.name << ": " << table.rows.size() << " rows, " << columns.size()
           << " columns, " << located << " rows with a place, written to "
           << (medium / "tavu" / "lorno" / t.directory).string() << "\n";
    if (questionMarks)
        report << "table " << t.name << ": " << questionMarks
               << " characters Windows-1252 cannot hold written as '?'\n";
}

}  // namespace tavu::kit
