#include "carto/coordinate_files.h"
#include "session/table_entry.h"

#include "medium/geometry_writer.h"
#include "platform/binary_io.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace tavu {
namespace {

using test::TempDir;

void pntEntry(BinaryWriter& out, std::int32_t position, std::int16_t elements)
{
    out.i32(position);
    out.i16(elements);
}

void element(BinaryWriter& out, char kind, std::int32_t count,
             const std::vector<GeoPoint>& vertices)
{
    out.bytes({&kind, 1});
    out.i32(count);
    for (const GeoPoint& v : vertices) {
        out.f64(v.lon);
        out.f64(v.lat);
    }
}

std::filesystem::path write(const TempDir& dir, const char* name, const BinaryWriter& out)
{
    auto path = dir / name;
    EXPECT_TRUE(out.writeTo(path));
    return path;
}

std::vector<RecordLocation> allLocations(BinaryReader& pnt)
{
    std::vector<RecordLocation> all;
    LocationReader reader(pnt);
    for (RecordLocation location; reader.next(location);) {
        all.push_back(location);
        EXPECT_EQ(reader.record(), static_cast<std::int32_t>(all.size()));
    }
    return all;
}

std::vector<std::pair<double, double>> pairs(const std::vector<GeoPoint>& vertices)
{
    std::vector<std::pair<double, double>> out;
    for (const GeoPoint& v : vertices)
        out.emplace_back(v.lon, v.lat);
    return out;
}

TEST(CoordinateFiles, PositionOneIsTheFirstByteOfTheGeometry)
{
    TempDir dir;
    BinaryWriter cor;
    element(cor, 'M', 1, {{-45.5, -21.25}});         // bytes 1-21
    element(cor, 'L', 2, {{-46, -22}, {-45, -21}});  // bytes 22-58
    BinaryWriter pnt;
    pntEntry(pnt, 1, 1);
    pntEntry(pnt, 22, 1);
    BinaryReader pntFile(write(dir, "a.pnt", pnt));
    BinaryReader corFile(write(dir, "a.cor", cor));

    auto first = locateRecord(pntFile, 1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->position, 1);
    EXPECT_EQ(first->elements, 1);
    ASSERT_TRUE(seekRecord(corFile, *first));
    auto point = readElement(corFile);
    ASSERT_TRUE(point);
    EXPECT_EQ(point->kind, 'M');
    EXPECT_EQ(pairs(point->vertices), (std::vector<std::pair<double, double>>{{-45.5, -21.25}}));

    auto second = locateRecord(pntFile, 2);
    ASSERT_TRUE(second);
    ASSERT_TRUE(seekRecord(corFile, *second));
    auto line = readElement(corFile);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->kind, 'L');
    EXPECT_EQ(line->count, 2);
    EXPECT_EQ(pairs(line->vertices),
              (std::vector<std::pair<double, double>>{{-46, -22}, {-45, -21}}));
}

TEST(CoordinateFiles, RecordsWithoutGeometry)
{
    TempDir dir;
    BinaryWriter cor;
    element(cor, 'M', 1, {{-45, -21}});  // 21 bytes
    BinaryReader corFile(write(dir, "a.cor", cor));

    struct Case {
        const char* what;
        RecordLocation location;
    };
    for (const Case& c : {
             Case{"position 0", {0, 1}},
             Case{"negative position", {-7, 1}},
             Case{"no element at a positive position", {1, 0}},
             Case{"negative element count", {1, -1}},
             Case{"position past the end", {22, 1}},
             Case{"header cut by the end", {18, 1}},
         }) {
        EXPECT_FALSE(seekRecord(corFile, c.location)) << c.what;
    }
    EXPECT_TRUE(seekRecord(corFile, {17, 1}));  // the last five bytes: a header fits
}

TEST(CoordinateFiles, LocateRecordStopsAtTheEndOfTheIndex)
{
    TempDir dir;
    BinaryWriter pnt;
    pntEntry(pnt, 1, 1);
    pntEntry(pnt, 300, 2);
    pnt.bytes("\x01\x02\x03\x04");  // an entry cut short
    BinaryReader file(write(dir, "a.pnt", pnt));

    EXPECT_FALSE(locateRecord(file, 0));
    EXPECT_FALSE(locateRecord(file, -1));
    EXPECT_FALSE(locateRecord(file, 3));
    EXPECT_FALSE(locateRecord(file, std::numeric_limits<std::int32_t>::max()));
    auto second = locateRecord(file, 2);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->position, 300);
    EXPECT_EQ(second->elements, 2);

    auto all = allLocations(file);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].position, 300);
}

TEST(CoordinateFiles, LocationsAcrossBlocks)
{
    // More entries than one block of the reader holds.
    TempDir dir;
    constexpr std::int32_t records = 70000;
    BinaryWriter pnt;
    for (std::int32_t r = 1; r <= records; ++r)
        pntEntry(pnt, r * 10, static_cast<std::int16_t>(r % 7));
    BinaryReader file(write(dir, "big.pnt", pnt));

    auto all = allLocations(file);
    ASSERT_EQ(all.size(), static_cast<std::size_t>(records));
    for (std::int32_t r : {1, 65536, 65537, records}) {
        EXPECT_EQ(all[r - 1].position, r * 10) << r;
        EXPECT_EQ(all[r - 1].elements, r % 7) << r;
    }
}

TEST(CoordinateFiles, ElementsWithoutVerticesAreReadPast)
{
    TempDir dir;
    BinaryWriter cor;
    element(cor, 'L', 0, {});
    element(cor, 'P', -3, {});
    element(cor, 'M', 0, {});
    element(cor, 'M', 1, {{-45, -21}});
    BinaryReader file(write(dir, "a.cor", cor));

    for (char kind : {'L', 'P', 'M'}) {
        auto empty = readElement(file);
        ASSERT_TRUE(empty);
        EXPECT_EQ(empty->kind, kind);
        EXPECT_TRUE(empty->vertices.empty());
    }
    auto point = readElement(file);
    ASSERT_TRUE(point);
    EXPECT_EQ(pairs(point->vertices), (std::vector<std::pair<double, double>>{{-45, -21}}));
    EXPECT_FALSE(readElement(file));  // the end
}

TEST(CoordinateFiles, DamagedGeometryGivesNothing)
{
    struct Case {
        const char* what;
        BinaryWriter bytes;
    };
    std::vector<Case> cases(5);
    cases[0].what = "header cut short";
    cases[0].bytes.bytes("L\x02\x00");
    cases[1].what = "vertex count past the end";
    element(cases[1].bytes, 'P', 3, {{-45, -21}, {-44, -21}});
    cases[2].what = "huge vertex count";
    element(cases[2].bytes, 'L', std::numeric_limits<std::int32_t>::max(), {{-45, -21}});
    cases[3].what = "a point without its vertex";
    element(cases[3].bytes, 'M', 1, {});
    cases[4].what = "an unknown kind";
    element(cases[4].bytes, 'Q', 1, {{-45, -21}});

    TempDir dir;
    for (const Case& c : cases) {
        BinaryReader file(write(dir, "bad.cor", c.bytes));
        EXPECT_FALSE(readElement(file)) << c.what;
    }
}

TEST(CoordinateFiles, AVertexCountBeyondTheBytesLeftIsRefusedWithoutReadingTheVertices)
{
    // A line of two vertices (37 bytes) in a file cut to `size` bytes: when
    // its vertices do not fit, the reader refuses it after its header, so the
    // next read starts on the line's first vertex.
    TempDir dir;
    BinaryWriter cor;
    element(cor, 'L', 2, {{-45, -21}, {-44, -20}});
    const struct {
        std::size_t size;
        bool read;
    } cases[] = {{4, false}, {5 + 31, false}, {5 + 32, true}};
    for (const auto& c : cases) {
        const auto path = dir / "a.cor";
        test::writeFile(path, cor.data().substr(0, c.size));
        BinaryReader file(path);
        auto line = readElement(file);
        EXPECT_EQ(line.has_value(), c.read) << c.size;
        if (c.read || c.size < 5)
            continue;
        double lon = 0;
        ASSERT_TRUE(file.f64(lon)) << c.size;
        EXPECT_EQ(lon, -45) << c.size;
    }
}

TEST(CoordinateFiles, FirstRingEndsAtTheRepeatOfTheFirstVertex)
{
    const GeoPoint P{-45, -21}, Q{-44, -21}, R{-44, -20}, S{-40, -10}, T{-39, -10},
        U{-39, -9}, V{-38, -8};
    struct Case {
        const char* what;
        std::vector<GeoPoint> vertices;
        std::size_t ring;
    };
    for (const Case& c : {
             Case{"two rings P Q R P S T U S", {P, Q, R, P, S, T, U, S}, 3},
             Case{"one closed ring", {P, Q, R, P}, 3},
             Case{"open list: all but the last", {P, Q, R, S}, 3},
             Case{"two-vertex line", {P, Q}, 1},
             Case{"line through its start", {P, Q, P, R, V}, 2},
             Case{"first vertex repeated at once", {P, P, Q}, 1},
             Case{"single vertex", {P}, 0},
             Case{"no vertex", {}, 0},
             // Only the first vertex counts, not the first ring's other vertices.
             Case{"a later vertex repeats", {P, Q, R, Q, T}, 4},
         }) {
        GeoElement e{'P', static_cast<std::int32_t>(c.vertices.size()), c.vertices};
        EXPECT_EQ(firstRingLength(e), c.ring) << c.what;
    }
}

TEST(CoordinateFiles, PolygonFromTheGeometryWriterKeepsItsRings)
{
    TempDir dir;
    using medium::Vertex;
    medium::GeometryWriter writer(dir.path(), "GEOL");
    std::string error;
    const std::vector<Vertex> outer{{-45, -21}, {-44, -21}, {-44, -20}};
    const std::vector<Vertex> inner{{-40, -10}, {-39, -10}, {-39, -9}};
    ASSERT_TRUE(writer.add({}, error)) << error;
    ASSERT_TRUE(writer.add({{medium::ElementKind::Polygon, {outer, inner}}}, error)) << error;
    ASSERT_TRUE(writer.close(error)) << error;

    BinaryReader pnt(dir / "GEOL.pnt");
    BinaryReader cor(dir / "GEOL.cor");
    auto none = locateRecord(pnt, 1);
    ASSERT_TRUE(none);
    EXPECT_FALSE(seekRecord(cor, *none));
    auto location = locateRecord(pnt, 2);
    ASSERT_TRUE(location);
    ASSERT_TRUE(seekRecord(cor, *location));
    auto polygon = readElement(cor);
    ASSERT_TRUE(polygon);
    EXPECT_EQ(polygon->kind, 'P');
    EXPECT_EQ(polygon->vertices.size(), 8u);  // each ring closed by its first vertex
    EXPECT_EQ(firstRingLength(*polygon), 3u);
}

TEST(CoordinateFiles, FileNames)
{
    EXPECT_EQ(basePntFile('E', "GEOL"), "E:\\tavu\\lorno\\GEOL\\GEOL.pnt");
    EXPECT_EQ(corFileOf(basePntFile('E', "GEOL")), "E:\\tavu\\lorno\\GEOL\\GEOL.cor");
    for (const char* directory : {"E:\\tavu\\dados", "E:\\tavu\\dados\\"}) {
        EXPECT_EQ(tableFile(directory, "POCOS", ".pnt"), "E:\\tavu\\dados\\POCOS.pnt") << directory;
        EXPECT_EQ(tableFile(directory, "POCOS", ".pky"), "E:\\tavu\\dados\\POCOS.pky") << directory;
    }
    EXPECT_EQ(tableFile("E:\\", "POCOS", ".key"), "E:\\POCOS.key");
    EXPECT_EQ(corFileOf("E:\\tavu\\dados\\POCOS.PNT"), "E:\\tavu\\dados\\POCOS.cor");
}

// Key files written by hand, byte by byte, as media may carry them.
class KeyOfRecord : public ::testing::Test {
protected:
    void files(const std::string& keyText, const std::vector<std::int32_t>& offsets)
    {
        test::writeFile(dir / "t.key", keyText);
        BinaryWriter pky;
        pky.i32s(offsets);
        ASSERT_TRUE(pky.writeTo(dir / "t.pky"));
    }
    std::optional<std::string> key(std::int32_t record)
    {
        BinaryReader pky(dir / "t.pky");
        BinaryReader keys(dir / "t.key");
        return keyOfRecord(pky, keys, record);
    }

    TempDir dir;
};

TEST_F(KeyOfRecord, LastLineWithoutLineEndLosesItsLastCharacter)
{
    files("AB\nCDE\nFG", {0, 3, 7});
    EXPECT_EQ(key(1), "AB");
    EXPECT_EQ(key(2), "CDE");
    EXPECT_EQ(key(3), "F");
}

TEST_F(KeyOfRecord, CarriageReturnLineEnds)
{
    files("AB\r\n\r\nC D\r\n", {0, 4, 6});
    EXPECT_EQ(key(1), "AB");
    EXPECT_EQ(key(2), "");
    EXPECT_EQ(key(3), "C D");
}

TEST_F(KeyOfRecord, ALineIsReadUpToNinetyNineCharacters)
{
    const std::string longKey(120, 'K');
    files(std::string(98, 'A') + "\n" + longKey + "\n", {0, 99});
    EXPECT_EQ(key(1), std::string(98, 'A'));
    EXPECT_EQ(key(2), std::string(98, 'K'));  // 99 read, the last dropped
}

TEST_F(KeyOfRecord, DamagedFilesGiveNothing)
{
    files("AB\nCD\n", {0, 3, -1, 6, 1000});
    EXPECT_EQ(key(2), "CD");
    EXPECT_FALSE(key(0));
    EXPECT_FALSE(key(3)) << "negative offset";
    EXPECT_FALSE(key(4)) << "offset at the end";
    EXPECT_FALSE(key(5)) << "offset past the end";
    EXPECT_FALSE(key(6)) << "record past the index";

    test::writeFile(dir / "t.pky", std::string("\0\0\0\0\3\0", 6));  // second entry cut short
    EXPECT_EQ(key(1), "AB");
    EXPECT_FALSE(key(2));
}

TEST(KeyTypes, CharacterAndDateKindsAreText)
{
    for (int type : {1, 12, 91, 92, 93})
        EXPECT_TRUE(isTextKeyType(type)) << type;
    for (int type : {2, 3, 4, 5, 6, 7, 8, -5, -1, 9, 10, 11})
        EXPECT_FALSE(isTextKeyType(type)) << type;
    EXPECT_EQ(capitalKey("rio S\xE3o jo\xE3o-2"), "RIO S\xC3O JO\xC3O-2");
}

}  // namespace
}  // namespace tavu
