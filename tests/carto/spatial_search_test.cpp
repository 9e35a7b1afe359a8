#include "carto/spatial_search.h"
#include "medium/base_builder.h"
#include "medium/geometry_writer.h"
#include "platform/binary_io.h"
#include "platform/scripted_ui.h"
#include "results/search_protocol.h"
#include "session/base_catalogue.h"
#include "session/session.h"
#include "support/place_base.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tavu {
namespace {

using medium::ElementKind;
using medium::GeometryElement;
using medium::Vertex;
using test::readFile;
using Record = std::vector<GeometryElement>;

GeometryElement point(double lon, double lat)
{
    return {ElementKind::Point, {{{lon, lat}}}};
}

GeometryElement line(std::vector<Vertex> vertices)
{
    return {ElementKind::Line, {std::move(vertices)}};
}

std::vector<Vertex> square(double west, double south, double east, double north)
{
    return {{west, south}, {west, north}, {east, north}, {east, south}};
}

GeometryElement polygon(std::vector<std::vector<Vertex>> rings)
{
    return {ElementKind::Polygon, std::move(rings)};
}

// Base GEOG on drive E, one document per record; searches run in a work
// directory of their own.
class SpatialSearchTest : public ::testing::Test {
protected:
    SpatialSearchTest() : session(ui, drives(), work.path()) {}

    void build(const std::vector<Record>& records)
    {
        std::string error;
        ASSERT_TRUE(medium::buildBase(medium.path(), test::placeBase("GEOG", "Geografia", records),
                                      error))
            << error;
        ASSERT_TRUE(loadBaseEntry(session, 0, 'E', {}));
    }

    std::filesystem::path baseFile(const char* extension) const
    {
        return medium / (std::string("tavu/lorno/GEOG/GEOG") + extension);
    }

    // One confirmed search over the rectangle; its stored record numbers.
    std::optional<std::vector<std::int32_t>> search(const GeoBox& box, char kind = 'T')
    {
        const std::int32_t number = beginSearch(session.app);
        EXPECT_TRUE(writeSearchBox(session, box));
        const auto count = runSpatialSearch(session, kind);
        EXPECT_EQ(ui.busyDepth(), 0);
        if (!count)
            return std::nullopt;
        auto stored = readResult(session, number);
        EXPECT_TRUE(stored);
        if (!stored)
            return std::nullopt;
        EXPECT_EQ(static_cast<std::size_t>(*count), stored->numbers.size());
        return stored->numbers;
    }

    bool workFileExists(const char* name) const
    {
        return std::filesystem::exists(session.workFile(name));
    }

    test::TempDir medium, work;
    ScriptedUi ui;
    Session session;

private:
    DriveMap drives()
    {
        DriveMap map;
        map.add('E', medium.path());
        return map;
    }
};

const GeoBox box{-45, -22, -44, -21};

TEST_F(SpatialSearchTest, PointsByTheirBoundsLinesAndPolygonsByTheirClippedFirstRing)
{
    const struct {
        const char* what;
        Record record;
        bool found;
    } cases[] = {
        {"point on the west border", {point(-45, -21.5)}, true},
        {"point on the north-east corner", {point(-44, -21)}, true},
        {"point just south", {point(-44.5, -22.000001)}, false},
        {"second element inside", {point(-40, -10), point(-44.5, -21.5)}, true},
        {"polygon around the rectangle", {polygon({square(-50, -30, -40, -10)})}, true},
        {"polygon over a corner", {polygon({square(-44.5, -21.5, -43, -20)})}, true},
        {"polygon outside", {polygon({square(-50, -30, -48, -28)})}, false},
        {"outer ring outside, second ring inside",
         {polygon({square(-50, -30, -48, -28), square(-44.6, -21.6, -44.4, -21.4)})},
         false},
        {"first ring inside, second outside",
         {polygon({square(-44.6, -21.6, -44.4, -21.4), square(-50, -30, -48, -28)})},
         true},
        {"two-vertex line starting inside", {line({{-44.5, -21.5}, {-30, -10}})}, true},
        {"two-vertex line ending inside", {line({{-30, -10}, {-44.5, -21.5}})}, false},
        // Without its last vertex the line is the chord (-46, -21.5)-(-43, -21.5).
        {"line whose first segment crosses", {line({{-46, -21.5}, {-43, -21.5}, {-30, 0}})}, true},
        {"line whose last segment only crosses", {line({{-30, 0}, {-46, -21.5}, {-43, -21.5}})},
         false},
        {"no geometry", {}, false},
    };
    std::vector<Record> records;
    std::vector<std::int32_t> expected;
    for (const auto& c : cases) {
        records.push_back(c.record);
        if (c.found)
            expected.push_back(static_cast<std::int32_t>(records.size()));
    }
    build(records);

    auto found = search(box);
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, expected);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const bool listed = std::find(found->begin(), found->end(), i + 1) != found->end();
        EXPECT_EQ(listed, cases[i].found) << cases[i].what;
    }
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(SpatialSearchTest, ReversedRectanglesFindNothingAndGeometryLessRecordsNeverTurnUp)
{
    build({{point(-44.5, -21.5)}, {}, {polygon({square(-50, -30, -40, -10)})},
           {line({{-44.5, -21.5}, {-30, -10}})}, {}});
    const struct {
        GeoBox box;
        std::vector<std::int32_t> found;
    } cases[] = {
        {{-44, -22, -45, -21}, {}},          // west east of east
        {{-45, -21, -44, -22}, {}},          // south north of north
        {{-180, -90, 180, 90}, {1, 3, 4}},  // the whole earth: all but position 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.box.west << " " << c.box.south << " " << c.box.east
                                        << " " << c.box.north);
        auto found = search(c.box);
        ASSERT_TRUE(found);
        EXPECT_EQ(*found, c.found);
    }
}

TEST_F(SpatialSearchTest, TheResultItsPartialCountAndItsHistoryLineNameTheRectangle)
{
    build({{point(-45.1, -21.3)}, {point(-44, -21)}, {point(-45.05, -21.3)}});
    session.app.searchCount = 6;  // five searches before this one
    test::writeFile(session.workFile(workfile::commandLine), "3 OLD");

    auto found = search({-45.125, -21.375, -45.0, -21.25});
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, (std::vector<std::int32_t>{1, 3}));
    const std::string label =
        "-45.125000.4_<=_long_<=_-45.000000.4_E_-21.375000.4_<=_lat_-21.250000.4";
    EXPECT_EQ(readFile(session.workFile(workfile::partials)), "         2 " + label);
    EXPECT_EQ(readFile(session.workFile(workfile::history)),
              "7 E:\\tavu\\lorno\\GEOG 71 " + label + "\n");
    auto stored = readResult(session, 7);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->kind, 'T');
    EXPECT_EQ(stored->text1, "E:\\tavu\\lorno\\GEOG");
    EXPECT_EQ(stored->text2, "");
    EXPECT_EQ(stored->text3, "");
    for (const char* gone : {"f21.tmp", workfile::commandLine})
        EXPECT_FALSE(workFileExists(gone)) << gone;

    // Nothing found: the record, its count 0 and its history line all the same.
    std::filesystem::remove(session.workFile(workfile::partials));
    found = search({10, 10, 11, 11});
    ASSERT_TRUE(found);
    EXPECT_TRUE(found->empty());
    auto empty = readResult(session, 8);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->numbers.empty());
    const std::string nowhere =
        "10.000000.4_<=_long_<=_11.000000.4_E_10.000000.4_<=_lat_11.000000.4";
    EXPECT_EQ(readFile(session.workFile(workfile::partials)), "         0 " + nowhere);
    EXPECT_EQ(readFile(session.workFile(workfile::history)),
              "7 E:\\tavu\\lorno\\GEOG 71 " + label + "\n8 E:\\tavu\\lorno\\GEOG 67 " + nowhere +
                  "\n");
}

// An empty .cor, or anything but a file in place of one, is a missing one.
TEST_F(SpatialSearchTest, MissingCoordinateFilesAreReportedAndNothingIsStored)
{
    // What may stand where a file is expected counts as no file at all.
    const std::pair<const char*, void (*)(const std::filesystem::path&)> standIns[] = {
        {"nothing", [](const std::filesystem::path&) {}},
        {"a directory", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
        {"an empty file", [](const std::filesystem::path& p) { test::writeFile(p, ""); }},
        {"a FIFO", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"a link out of the drive",
         [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); }},
    };
    for (const char* missing : {".pnt", ".cor"}) {
        for (const auto& [what, standIn] : standIns) {
            if (std::string_view(missing) == ".pnt" && std::string_view(what) == "an empty file")
                continue;  // an empty .pnt is a base without records, searched as such
            SCOPED_TRACE(std::string(missing) + " is " + what);
            build({{point(-44.5, -21.5)}});
            std::filesystem::remove(baseFile(missing));
            standIn(baseFile(missing));
            ui.clear();

            EXPECT_FALSE(search(box));
            ASSERT_EQ(ui.messages().size(), 1u);
            const auto& m = ui.messages().front();
            EXPECT_EQ(m.text,
                      "Nao foram achados os arquivos de coordenadas para a tabela escolhida !");
            EXPECT_EQ(m.caption, "Pesquisa Espacial");
            EXPECT_EQ(m.icon, Icon::Exclamation);
            EXPECT_EQ(m.owner, session.app.mainWindow);
            for (const char* name :
                 {workfile::results, workfile::partials, workfile::history, "f21.tmp"})
                EXPECT_FALSE(workFileExists(name)) << name;
            std::filesystem::remove_all(baseFile(missing));
        }
    }
}

TEST_F(SpatialSearchTest, AHugeSparseIndexIsReadAsTheSearchGoes)
{
    build({{point(-44.5, -21.5)}});
    // 3 GiB of entries without a position: 536 million records, none found.
    test::writeSparseFile(baseFile(".pnt"), std::int64_t{3} << 30);
    const long before = test::peakMemoryKb();

    auto found = search(box);
    ASSERT_TRUE(found);
    EXPECT_TRUE(found->empty());
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_LT(test::peakMemoryKb() - before, 64 * 1024) << "kB more at the peak";
}

TEST_F(SpatialSearchTest, DamagedEntriesCountAsNoGeometry)
{
    build({{point(-44.5, -21.5)}});
    auto element = [](BinaryWriter& out, char kind, std::int32_t count,
                      std::vector<std::pair<double, double>> vertices) {
        out.bytes({&kind, 1});
        out.i32(count);
        for (auto [lon, lat] : vertices) {
            out.f64(lon);
            out.f64(lat);
        }
    };
    BinaryWriter cor;
    element(cor, 'M', 1, {{-44.5, -21.5}});  // at 1: inside
    element(cor, 'M', 1, {{-10, -10}});      // at 22: outside
    element(cor, 'P', 1000, {{-44.5, -21.5}, {-44.4, -21.5}, {-44.4, -21.4}});  // at 43: lies
    ASSERT_TRUE(cor.writeTo(baseFile(".cor")));

    BinaryWriter pnt;
    const std::pair<std::int32_t, std::int16_t> entries[] = {
        {1, 1},      // 1: found
        {0, 1},      // 2: position 0
        {-5, 1},     // 3: negative position
        {1, 0},      // 4: no element
        {1, -1},     // 5: a negative element count
        {9999, 1},   // 6: past the end of .cor
        {43, 1},     // 7: a vertex count that runs past the end
        {22, 2},     // 8: an element outside, then the one that lies
        {1, 1},      // 9: found, after all the damage
    };
    for (auto [position, elements] : entries) {
        pnt.i32(position);
        pnt.i16(elements);
    }
    pnt.bytes(std::string("\x01\x00\x00", 3));  // a cut entry at the end
    ASSERT_TRUE(pnt.writeTo(baseFile(".pnt")));

    auto found = search(box);
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, (std::vector<std::int32_t>{1, 9}));
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(SpatialSearchTest, RecordsOnALyingElementAndPolygonsOfManyVerticesAnswerAsFewWould)
{
    build({{point(-44.5, -21.5)}});
    BinaryWriter cor;
    auto element = [&cor](char kind, std::int32_t count, const std::vector<Vertex>& vertices) {
        const auto position = static_cast<std::int32_t>(cor.data().size()) + 1;
        cor.bytes({&kind, 1});
        cor.i32(count);
        for (const Vertex& v : vertices) {
            cor.f64(v.lon);
            cor.f64(v.lat);
        }
        return position;
    };
    // Closed rings of 200,001 vertices: a zigzag south of the rectangle, the
    // same with one vertex inside near its end, and a square around it.
    constexpr int n = 200'000;
    std::vector<Vertex> south, reaching, around;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / n;
        south.push_back({-50 + 10 * t, i % 2 ? -24.0 : -25.0});
        const int side = i * 4 / n;
        const double u = t * 4 - side;
        const Vertex corners[] = {{-60, -30}, {-60, -10}, {-30, -10}, {-30, -30}, {-60, -30}};
        around.push_back({corners[side].lon + u * (corners[side + 1].lon - corners[side].lon),
                          corners[side].lat + u * (corners[side + 1].lat - corners[side].lat)});
    }
    reaching = south;
    reaching[n - 10] = {-44.5, -21.5};
    for (auto* ring : {&south, &reaching, &around})
        ring->push_back(ring->front());

    const std::int32_t lying = element('P', 1'000'000'000, {});
    const std::int32_t outside = element('P', n + 1, south);
    const std::int32_t inside = element('P', n + 1, reaching);
    const std::int32_t enclosing = element('L', n + 1, around);
    ASSERT_TRUE(cor.writeTo(baseFile(".cor")));

    BinaryWriter pnt;
    std::vector<std::int32_t> expected;
    std::int32_t record = 0;
    auto entry = [&](std::int32_t position, std::int16_t elements, bool found) {
        pnt.i32(position);
        pnt.i16(elements);
        if (++record, found)
            expected.push_back(record);
    };
    for (int i = 0; i < 2000; ++i) {
        entry(lying, 1, false);
        entry(outside, 1, false);
        entry(outside, 2, true);  // the next polygon reaches in
        if (i % 100 == 0) {
            entry(inside, 1, true);
            entry(enclosing, 1, true);
        }
    }
    ASSERT_TRUE(pnt.writeTo(baseFile(".pnt")));

    auto found = search(box);
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, expected);
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(SpatialSearchTest, ATableSearchReadsTheTablesFilesAndStoresItsNames)
{
    const auto directory = medium / "tavu/lorno/MUNI";
    std::filesystem::create_directories(directory);
    medium::GeometryWriter writer(directory, "MUNICIPIOS");
    std::string error;
    for (const Record& record : {Record{point(-10, -10)}, Record{point(-44.5, -21.5)}})
        ASSERT_TRUE(writer.add(record, error)) << error;
    ASSERT_TRUE(writer.close(error)) << error;
    session.app.currentTable =
        TableEntry{"municipios.db", "MUNICIPIOS", "CODIGO", "E:\\tavu\\lorno\\MUNI", "Municipios"};

    auto found = search(box, 'R');
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, std::vector<std::int32_t>{2});
    auto stored = readResult(session, 1);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->kind, 'R');
    EXPECT_EQ(stored->text1, "E:\\tavu\\lorno\\MUNI");
    EXPECT_EQ(stored->text2, "municipios.db");
    EXPECT_EQ(stored->text3, "MUNICIPIOS");
    const std::string history = readFile(session.workFile(workfile::history));
    EXPECT_EQ(history.substr(0, history.find(' ', 2) + 1), "1 E:\\tavu\\lorno\\MUNI ");
}

}  // namespace
}  // namespace tavu
