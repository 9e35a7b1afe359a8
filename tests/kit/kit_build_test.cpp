/*
 * Runs the area build, table build and check commands in-process against temporary directories and
 * verifies the files they leave, through the program's own readers and through exact bytes. The
 * tests write their own vector, raster and table sources, describe them in JSON, run a command
 * through one helper that captures status and both streams, then compare coordinates, keys,
 * legends and messages with values worked out from the sources. The area fixture repeats its tests
 * for three projections, a table-driven suite feeds descriptions that must be refused, and the
 * remaining tests cover size limits, tables and damaged files. Order matters inside a test:
 * sources and description first, then the build, then the check, and deliberate damage only after
 * a first check has passed.
 */
#include "kit/kit_commands.h"
#include "kit/kit_sources.h"

#include "carto/coordinate_files.h"
#include "medium/demo_build.h"
#include "medium/demo_medium.h"
#include "platform/binary_io.h"
#include "platform/drive_map.h"
#include "platform/text_reader.h"
#include "studyarea/area_projection.h"
#include "studyarea/study_area_catalogue.h"
#include "support/table_fixture.h"
#include "support/temp_dir.h"
#include "themes/feature_file.h"
#include "themes/grid_descriptor.h"
#include "themes/image_descriptor.h"
#include "themes/legend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

namespace tavu::test {

namespace {

namespace fs = std::filesystem;

// A tenth of a millimetre at 1:1,000,000, in degrees: the build must keep
// every vertex closer than that.
constexpr double keptWithin = 0.1 / 111000;

// What one command left behind: its exit status and the full text of both streams, so a test can
// compare a whole report or search it for one message.
struct Outcome {
    int status;
    std::string out, err;
};

// Calls the command as a plain function with string streams in place of the console, so no process
// is started and nothing has to be redirected. The arguments start with the description or the
// medium; no program name comes first.
Outcome run(int (*command)(const std::vector<std::string>&, std::ostream&, std::ostream&),
        std::vector<std::string> args)
{
    std::ostringstream out, err;
    const int status = command(args, out, err);
    return {status, out.str(), err.str()};
}

// Binary mode keeps "\r\n" as two bytes on every platform, which the byte-exact comparisons rely
// on. A file that cannot be opened yields an empty string, so a missing file shows up as a failed
// comparison and not as an error here.
std::string readText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every file under `dir` with its bytes, to see that a refusal wrote nothing.
std::map<std::string, std::string> snapshot(const fs::path& dir)
{
    std::map<std::string, std::string> files;
    // Directories are recorded too, with empty contents, so a refusal that merely created a folder
    // would also change the map.
    for (const auto& e : fs::recursive_directory_iterator(dir))
        files[fs::relative(e.path(), dir).string()] = e.is_regular_file() ? readText(e.path()) : "";
    return files;
}

// Four features, each with its own role. SP has a closed ring of 5 points and a hole of 4; RJ has
// two parts of 4 points and a name with a letter Windows-1252 lacks; MG is left out of the
// legends; XX is a point among polygons.
const char* statesJson = R"({"type":"FeatureCollection","features":[
{"type":"Feature","id":1,"properties":{"UF":"SP","NOME":"São Paulo"},"geometry":{"type":"Polygon",
 "coordinates":[[[-50,-24],[-45,-24],[-45,-21],[-50,-21],[-50,-24]],[[-48,-23],[-47,-23],[-47,-22],[-48,-23]]]}},
{"type":"Feature","id":2,"properties":{"UF":"RJ","NOME":"Rio \u0141"},"geometry":{"type":"MultiPolygon",
 "coordinates":[[[[-44.5,-23.5],[-41.25,-23.5],[-41.25,-21.125],[-44.5,-23.5]]],[[[-44,-23.9],[-43.9,-23.9],[-43.9,-23.8],[-44,-23.9]]]]}},
{"type":"Feature","id":3,"properties":{"UF":"MG","NOME":"Minas"},"geometry":{"type":"Polygon",
 "coordinates":[[[-50,-21],[-42,-21],[-42,-15],[-50,-21]]]}},
{"type":"Feature","id":4,"properties":{"UF":"XX","NOME":"Ponto"},"geometry":{"type":"Point","coordinates":[-45,-20]}}
]})";

// The first river has more decimals than a map needs, to show that vertices are not rounded. The
// second has a key of 28 characters, over the 23 the build accepts.
const char* riversJson = R"({"type":"FeatureCollection","features":[
{"type":"Feature","id":10,"properties":{"TIPO":"RIO"},"geometry":{"type":"LineString","coordinates":[[-49,-16],[-47.123456789,-18.987654321],[-43,-22]]}},
{"type":"Feature","id":11,"properties":{"TIPO":"CANAL_DE_NOME_MUITO_COMPRIDO"},"geometry":{"type":"LineString","coordinates":[[-48,-23],[-46,-22.5]]}}
]})";

// Linear in column and line, so a bilinear sample of it is exact.
int tiffValue(int band, int column, int line) { return band * 10 + column + line + 1; }

// Common ground of the area tests. The parameter is a projection name, so each test body runs once
// per projection with fresh directories.
class KitArea : public ::testing::TestWithParam<const char*> {
protected:
    // Writes the sources all the area tests draw on, whether or not a given test uses them, and a
    // catalogue that already lists another area, so that each build has to append.
    void SetUp() override
    {
        writeFile(src / "estados.geojson", statesJson);
        writeFile(src / "rios.geojson", riversJson);
        writeFile(src / "notas.txt", "Notas: ação\r\n");
        // The points are listed in degrees but the layer is stored in EPSG:32723, UTM zone 23
        // south, so the build has to convert metres back. The angles 30, -45 and 400 cover a plain
        // value, a negative one and one beyond a full turn.
        writeGeoPackage(src / "pontos.gpkg", 32723,
                        {{-46.63, -23.55, "CAPITAL", "São Paulo", 30},
                         {-43.2, -22.9, "CAPITAL", "Rio", -45},
                         {-43.94, -19.92, "CIDADE", "Belo Horizonte", 400}});
        // Pixels of 0.1 degrees from 51 W, 14 S: 110 x 110.
        writeGeoTiff(src / "imagem.tif", -51, -14, 0.1, 110, 110, 3, tiffValue);
        fs::create_directories(medium.path() / "tavu");
        // Exactly one line, ended by "\r\n": builtArea() takes whatever follows the first line
        // break as the area under test.
        writeFile(medium.path() / "tavu/aest.inf", "D:\\tavu\\aest\\OUTRA OUTRA UTM 3 0 -45 -46 -24 -44 -22 0 0 1000000\r\n");
    }

    // Returns a JSON fragment without a trailing comma; describe() adds the separators. LAMBERT
    // also needs a latitude and two parallels, while the other projections are described by
    // ellipsoid and meridian alone.
    std::string projection() const
    {
        const std::string p = GetParam();
        if (p == "LAMBERT")
            return R"("projection": "LAMBERT", "ellipsoid": 1, "meridian": -45, "latitude": -20, "parallels": [-16, -22])";
        return std::string(R"("projection": ")") + p + R"(", "ellipsoid": 2, "meridian": -45)";
    }

    // Writes the description around the given themes and returns its path. The limits span 11 by
    // 11 degrees, exactly the ground of the test GeoTIFF (110 pixels of 0.1 degrees each way), so
    // within the limits there is a source pixel everywhere. A second call in one test overwrites
    // the first description.
    fs::path describe(const std::string& themes)
    {
        const fs::path file = src / "area.json";
        writeFile(file, "{\"name\": \"TESTE\", " + projection() +
                            R"(, "limits": {"west": -51, "south": -25, "east": -40, "north": -14},
                            "scale": 1000000, "themes": [)" + themes + "]}");
        return file;
    }

    // One theme of each of the eight kinds. Their order fixes the numbers 1 to 8 in the
    // dictionary, and the titles give the file names, so reordering or renaming here means
    // changing the expected "aest.dic". The legends omit some source keys on purpose, to provoke
    // the warnings.
    std::string everyKind() const
    {
        return R"(
 {"title": "Estados", "kind": "POLIGONO", "source": {"file": "estados.geojson"}, "key": "UF",
  "legend": {"entries": [{"key": "SP", "label": "São Paulo", "fill": "XADREZ", "fillColour": [255, 200, 120]},
                          {"key": "RJ", "colour": [1, 2, 3]}]}},
 {"title": "Rios", "kind": "LINHA", "source": {"file": "rios.geojson"}, "key": "TIPO",
  "legend": {"entries": [{"key": "RIO", "width": 40, "colour": [0, 0, 255]}]}},
 {"title": "Nomes", "kind": "TEXTO", "source": {"file": "estados.geojson"}, "key": "UF", "text": "NOME",
  "legend": {"entries": [{"key": "SP", "height": 3.5}]}},
 {"title": "Cidades", "kind": "SIMBOLO", "source": {"file": "pontos.gpkg", "layer": "pontos"}, "key": "KEY",
  "angle": "ANGLE", "legend": {"entries": [{"key": "CAPITAL", "symbol": 4, "size": 5, "label": "Capital"}]}},
 {"title": "Classes", "kind": "GRID", "type": 1, "band": 2, "limits": [50, 100, 200], "pixel": 20000,
  "source": {"file": "imagem.tif"}},
 {"title": "Imagem", "kind": "IMAGEM", "bands": [1, 2, 3], "pixel": 10000, "source": {"file": "imagem.tif"}},
 {"title": "Notas", "kind": "ANOTACAO", "source": {"file": "notas.txt"}},
 {"title": "Figura", "kind": "BITMAPA", "source": {"file": "imagem.tif"}})";
    }

    // The area's folder takes its name from the "TESTE" that describe() writes; the two must stay
    // the same.
    fs::path area(const std::string& name) const { return medium.path() / "tavu/aest/TESTE" / name; }

    // Collects entities until the reader answers anything but Entity, so a damaged file gives a
    // short list and not a failure here. Callers therefore check the size before they index.
    std::vector<Feature> features(const std::string& file) const
    {
        FeatureFile in(ReadOnlyFile::open(area(file)));
        std::vector<Feature> out;
        Feature f;
        while (in.next(f) == FeatureRead::Entity)
            out.push_back(f);
        return out;
    }

    // A grid file of the built area: its header and its cells.
    void readGrid(const std::string& file, GridHeader& h, std::vector<std::int32_t>& cells) const
    {
        BinaryReader in(area(file));
        // Reads the header field by field in file order; && stops at the first short read. ASSERT
        // returns only from this function, which is why it is void with output parameters and why
        // callers wrap it in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(in.i32(h.valueSize) && in.i32(h.signedness) && in.i32(h.a) && in.i32(h.b) &&
                    in.i32(h.order) && in.f64(h.columnSpacing) && in.f64(h.rowSpacing) &&
                    in.f64(h.x0) && in.f64(h.y0));
        // The fields read so far take 52 bytes (5 of 4 and 4 of 8), but the cells start at byte
        // 512, so the reader has to jump.
        ASSERT_TRUE(in.seek(512));
        ASSERT_TRUE(in.i32s(cells, std::size_t(h.rows()) * std::size_t(h.columns())));
    }

    // The built area as the chooser reads it, and its projection as the map
    // window sets it up.
    StudyArea builtArea() const
    {
        const std::string catalogue = readText(medium.path() / "tavu/aest.inf");
        // Skips the line written by SetUp() and its two-byte line break. The substr below also
        // drops the last "\r\n", because the parser is given a bare line; this holds only while
        // the catalogue has exactly two lines.
        const std::size_t second = catalogue.find("\r\n") + 2;
        const auto line = parseStudyAreaLine(catalogue.substr(second, catalogue.size() - second - 2), 'D');
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. The default area lets the test run on to its own comparisons.
        EXPECT_TRUE(line.area);
        return line.area.value_or(StudyArea{});
    }

    AreaProjection builtProjection() const
    {
        const auto projection = setUpProjection(builtArea());
        EXPECT_TRUE(projection);
        return *projection;
    }

    // Where a place falls on the test's GeoTIFF, in pixels from its top-left corner.
    static std::pair<double, double> tiffPixel(const GeoPoint& g)
    {
        // Latitude grows northward and lines grow southward, hence the swapped subtraction. The
        // place 45 W, 20 S gives (60, 60); the whole part is the pixel's index, and a pixel's
        // centre lies at .5.
        return {(g.lon + 51) / 0.1, (-14 - g.lat) / 0.1};
    }

    // Inputs live apart from the medium, so whatever is found under the medium was put there by
    // SetUp(), the command or the test's own damage.
    TempDir src;
    TempDir medium;
};

// Builds all eight kinds at once, then goes through the outputs one by one: catalogue, dictionary,
// polygons, lines, legend, texts, symbols, grid, image, note and bitmap. It ends with the check
// command on the same medium.
TEST_P(KitArea, EveryKindReadsBackAsItsSourceSays)
{
    const Outcome r = run(kit::runBuildArea, {describe(everyKind()).string(), medium.path().string()});
    ASSERT_EQ(r.status, 0) << r.err;

    // The catalogue: the other area kept, this one appended as the readers read it.
    const std::string catalogue = readText(medium.path() / "tavu/aest.inf");
    // Compares the first line with its line break, so a rewritten ending of the older entry would
    // fail as well.
    EXPECT_EQ(catalogue.substr(0, catalogue.find("\r\n") + 2),
              "D:\\tavu\\aest\\OUTRA OUTRA UTM 3 0 -45 -46 -24 -44 -22 0 0 1000000\r\n");
    const auto line = parseStudyAreaLine(catalogue.substr(catalogue.find("\r\n") + 2, catalogue.rfind("\r\n") - catalogue.find("\r\n") - 2), 'D');
    ASSERT_TRUE(line.area);
    EXPECT_EQ(line.area->name, "TESTE");
    EXPECT_EQ(line.area->projection, GetParam());
    EXPECT_EQ(line.area->west, -51);
    EXPECT_EQ(line.area->referenceScale, 1000000);
    // Each line holds data file, title, kind, number and companion file. Vector kinds pair with a
    // legend and the grid and image with a descriptor; the note and the bitmap have no companion
    // and name themselves twice.
    EXPECT_EQ(readText(area("aest.dic")),
              "estados.pol Estados POLIGONO 1 estados.leg\r\nrios.lin Rios LINHA 2 rios.leg\r\n"
              "nomes.nom Nomes TEXTO 3 nomes.leg\r\ncidades.smb Cidades SIMBOLO 4 cidades.leg\r\n"
              "classes.grd Classes GRID 5 classes.dog\r\nimagem.img Imagem IMAGEM 6 imagem.doi\r\n"
              "notas.txt Notas ANOTACAO 7 notas.txt\r\nfigura.bmp Figura BITMAPA 8 figura.bmp\r\n");

    // Polygons: SP with its hole, RJ's two parts in one entity; the point skipped and said.
    const auto states = features("estados.pol");
    // Four features in the source, three polygons in the file. MG is written although the legend
    // lacks it: a missing legend key brings a warning, not a loss of data.
    ASSERT_EQ(states.size(), 3u);
    EXPECT_EQ(states[0].key, "SP");
    // 5 points of the outer ring and 4 of the hole, in one list; index 5 is therefore the first
    // vertex of the hole.
    ASSERT_EQ(states[0].points.size(), 9u);
    EXPECT_EQ(states[0].points[5], (GeoPoint{-48, -23}));
    EXPECT_EQ(states[1].key, "RJ");
    EXPECT_EQ(states[1].points.size(), 8u);
    EXPECT_EQ(states[1].points[2], (GeoPoint{-41.25, -21.125}));
    EXPECT_NE(r.out.find("1 features of another geometry than POLIGONO skipped: 4"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("key \"MG\" of 1 features is not in the legend"), std::string::npos) << r.out;

    // Lines: the long key refused with its feature's id, the vertices exact.
    const auto rivers = features("rios.lin");
    // An entity whose key is too long is dropped as a whole rather than written with a shortened
    // key, which would match no source value.
    ASSERT_EQ(rivers.size(), 1u);
    EXPECT_NEAR(rivers[0].points[1].lon, -47.123456789, 1e-12);
    EXPECT_NEAR(rivers[0].points[1].lat, -18.987654321, 1e-12);
    EXPECT_NE(r.out.find("feature 11: key \"CANAL_DE_NOME_MUITO_COMPRIDO\" longer than 23 characters"),
              std::string::npos) << r.out;

    // Built files name each other by paths on drive D:. Mapping that letter to the temporary
    // medium lets the readers follow those paths.
    DriveMap drives;
    drives.add('D', medium.path());
    const auto legend = readLegend(drives, "D:\\tavu\\aest\\TESTE\\estados.leg", LegendLayout::Polygon);
    ASSERT_TRUE(legend);
    ASSERT_EQ(legend->entries.size(), 2u);
    // The word XADREZ in the description has to survive the trip through the legend file and come
    // back as the same fill style.
    EXPECT_EQ(legend->entries[0].fillStyle, FillStyle::DiagonalCross);
    EXPECT_EQ(legend->entries[0].fillColour, (Rgb{255, 200, 120}));
    EXPECT_EQ(legend->entries[1].colour, (Rgb{1, 2, 3}));
    // The label goes from UTF-8 to Windows-1252: the two bytes of "ã" become the single byte E3.
    // Looking at raw bytes catches a wrong encoding that a reader converting back could hide.
    EXPECT_NE(readText(area("estados.leg")).find("#BOX_POL\r\nXADREZ 255 200 120\r\nS\xe3o Paulo\r\n"),
              std::string::npos);

    // Texts at the centroid of the largest ring, in Windows-1252, the '?' counted.
    const std::string names = readText(area("nomes.nom"));
    // SP's outer ring runs from -50 to -45 and from -24 to -21, so its centroid is (-47.5, -22.5).
    // The hole lies off centre and would shift the result if it were subtracted.
    EXPECT_EQ(names.substr(0, names.find("\r\n")), "SP -47.5 -22.5 8");
    EXPECT_NE(names.find("S\xe3o Paulo\r\n"), std::string::npos);
    // RJ's name ends in a letter outside Windows-1252, so a '?' stands in its place. It is the one
    // such character in the source, which the count in the message below confirms.
    EXPECT_NE(names.find("Rio ?\r\n"), std::string::npos);
    EXPECT_NE(r.out.find("1 characters Windows-1252 cannot hold written as '?'"), std::string::npos);

    // Symbols: from UTM metres back to degrees, the angle kept in a turn.
    auto symbols = TextReader::open(area("cidades.smb"));
    ASSERT_TRUE(symbols);
    // Longitude, latitude and rotation per point, in source order. The 400 degrees of the third
    // come back as 400 - 360 = 40, while -45 is within a turn already and stays negative.
    const double expected[][3] = {{-46.63, -23.55, 30}, {-43.2, -22.9, -45}, {-43.94, -19.92, 40}};
    for (const auto& e : expected) {
        std::string key;
        double lon = 0, lat = 0;
        std::int64_t number = 0, rotation = 0;
        // The scans consume the file from front to back, so their order is the order of the
        // fields; a failure ends the test before stale values are compared.
        ASSERT_TRUE(symbols->scanWord(key) && symbols->scanReal(lon) && symbols->scanReal(lat) &&
                    symbols->scanInt(number) && symbols->scanInt(rotation));
        EXPECT_NEAR(lon, e[0], keptWithin);
        EXPECT_NEAR(lat, e[1], keptWithin);
        EXPECT_EQ(rotation, e[2]);
        // The symbol number comes from the legend entry. CIDADE has no entry and gets 0.
        EXPECT_EQ(number, key == "CAPITAL" ? 4 : 0);
    }

    // The grid: nearest pixel of band 2 under each cell's centre.
    const auto dog = readGridDescriptor(drives, "D:\\tavu\\aest\\TESTE\\classes.dog");
    ASSERT_TRUE(dog);
    EXPECT_EQ(dog->projection, GetParam());
    EXPECT_EQ(dog->limits, (std::vector<double>{50, 100, 200}));
    const ReadOnlyFile grid = ReadOnlyFile::open(area("classes.grd"));
    const auto header = readGridHeader(grid);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->valueSize, 4);
    EXPECT_EQ(header->columnSpacing, 20000);
    // Header plus 4 bytes per cell. The first factor is widened so that the whole product is
    // computed in 64 bits.
    ASSERT_EQ(grid.size(), 512 + std::int64_t(header->rows()) * header->columns() * 4);

    const auto doi = readImageDescriptor(drives, "D:\\tavu\\aest\\TESTE\\imagem.doi");
    ASSERT_TRUE(doi);
    EXPECT_EQ(doi->descriptor.bandCount, 3);
    EXPECT_EQ(doi->descriptor.pixelWidth, 10000);
    // One byte per pixel after a 512-byte header, with three full bands.
    EXPECT_EQ(fs::file_size(area("imagem.img")),
              512u + 3u * std::uint64_t(doi->descriptor.lines) * std::uint64_t(doi->descriptor.columns));

    EXPECT_EQ(readText(area("notas.txt")), "Notas: a\xe7\xe3o\r\n");
    const std::string bmp = readText(area("figura.bmp"));
    // 54 bytes of BMP headers, then 110 rows. A row has 110 x 3 = 330 bytes of colour, padded to
    // 332 because BMP rows end on a multiple of four.
    ASSERT_EQ(bmp.size(), 54u + 110u * 332u);
    // The top-left pixel is the last row of the file, blue first.
    const std::size_t topLeft = 54 + 109 * 332;
    // Band 1 is red and band 3 blue, so the first byte must be 31 and the third 11. The cast is
    // needed because plain char may be signed, which would turn values over 127 negative.
    EXPECT_EQ(static_cast<unsigned char>(bmp[topLeft]), tiffValue(3, 0, 0));
    EXPECT_EQ(static_cast<unsigned char>(bmp[topLeft + 2]), tiffValue(1, 0, 0));

    // What was written checks clean, but for the keys the legends lack.
    const Outcome check = run(kit::runCheck, {medium.path().string()});
    EXPECT_NE(check.out.find("tavu/aest/TESTE/estados.leg: key \"MG\" of 1 entities of estados.pol is not in the legend"),
              std::string::npos) << check.out;
    EXPECT_NE(check.out.find("tavu/aest/TESTE/nomes.leg: key \"RJ\""), std::string::npos) << check.out;
}

// Recomputes, for a sample of cells, which source pixel lies under the cell's centre, by going
// back from projected metres to degrees with the projection the reader sets up from the catalogue.
// The build and the reader must therefore agree on the projection's parameters.
TEST_P(KitArea, GridCellsTakeTheNearestPixel)
{
    const Outcome r = run(kit::runBuildArea, {describe(R"({"title": "Valores", "kind": "GRID", "band": 1,
        "pixel": 25000, "source": {"file": "imagem.tif"}})").string(), medium.path().string()});
    ASSERT_EQ(r.status, 0) << r.err;
    GridHeader h;
    std::vector<std::int32_t> cells;
    // Without this wrapper a fatal failure inside readGrid() would end only that call, and the
    // loops would run on an unfilled header.
    ASSERT_NO_FATAL_FAILURE(readGrid("valores.grd", h, cells));
    // Cells whose centre falls on the raster hold the pixel there.
    int checked = 0;
    const AreaProjection projection = builtProjection();
    // Steps of 7 and 5 keep the run short while still touching cells across the whole grid.
    for (int row = 0; row < h.rows(); row += 7)
        for (int col = 0; col < h.columns(); col += 5) {
            // The origin is the outer corner of cell (0, 0), so its centre is half a cell further
            // on; rows count upward from the south.
            const auto [c, l] = tiffPixel(projection.inverse(
                {h.x0 + (col + 0.5) * h.columnSpacing, h.y0 + (row + 0.5) * h.columnSpacing}));
            // Leaves out centres off the raster and those within a hundredth of a pixel of an edge
            // between two pixels. At c = 42.996 a tiny rounding difference would decide between
            // columns 42 and 43, and either would be right.
            if (c < 0.01 || l < 0.01 || c > 109.99 || l > 109.99 ||
                std::fabs(c - std::round(c)) < 0.01 || std::fabs(l - std::round(l)) < 0.01)
                continue;
            // Truncation serves as rounding down here, because c and l are positive after the test
            // above: c = 42.3 lies in column 42.
            EXPECT_EQ(cells[std::size_t(row) * std::size_t(h.columns()) + std::size_t(col)],
                      tiffValue(1, int(c), int(l)))
                << row << " " << col;
            ++checked;
        }
    // Guards against a loop that skips every cell, which would otherwise pass without having
    // compared anything.
    EXPECT_GT(checked, 20);
}

// Checks pixel values by computing the bilinear sample independently. This works because the
// source is linear in column and line, so interpolation between its pixels has a closed formula.
TEST_P(KitArea, ImagePixelsAreBilinearSamplesOfTheSource)
{
    // The bands are asked for out of their natural order, so an image written as 1, 2, 3 would
    // fail.
    const Outcome r = run(kit::runBuildArea, {describe(R"({"title": "Imagem", "kind": "IMAGEM",
        "bands": [3, 1, 2], "pixel": 30000, "source": {"file": "imagem.tif"}})").string(),
                                              medium.path().string()});
    ASSERT_EQ(r.status, 0) << r.err;
    DriveMap drives;
    drives.add('D', medium.path());
    const auto doi = readImageDescriptor(drives, "D:\\tavu\\aest\\TESTE\\imagem.doi");
    ASSERT_TRUE(doi);
    const auto& d = doi->descriptor;
    const std::string bands = readText(area("imagem.img"));
    // Sizes the file before indexing it: the offsets below are computed from the descriptor and
    // would otherwise run past the end of a short file.
    ASSERT_EQ(bands.size(), std::size_t(d.headerLength) + 3u * std::size_t(d.lines) * std::size_t(d.columns));
    const AreaProjection projection = builtProjection();
    const int order[] = {3, 1, 2};
    int checked = 0, outside = 0;
    for (int l = 0; l < d.lines; l += 3)
        for (int c = 0; c < d.columns; c += 3) {
            // Unlike the grid's origin, the image's corner is already the centre of its first
            // pixel, so no half pixel is added. Lines run southward, hence the minus sign on y.
            const auto [col, line] = tiffPixel(projection.inverse(
                {d.cornerX + c * double(d.pixelWidth), d.cornerY - l * double(d.pixelHeight)}));
            for (int b = 0; b < 3; ++b) {
                // Bands follow one another whole: skip the header, then b full bands, then l
                // lines, then c pixels. The second line of the second band starts at header +
                // (lines + 1) x columns.
                const auto value = static_cast<unsigned char>(
                    bands[std::size_t(d.headerLength) +
                          (std::size_t(b) * std::size_t(d.lines) + std::size_t(l)) * std::size_t(d.columns) +
                          std::size_t(c)]);
                // The lowest value in the source is 11 (band 1, first pixel), so 0 cannot be
                // mistaken for a sample. The half-pixel rim inside the raster's edge falls in
                // neither branch, since a bilinear sample there lacks a neighbour on one side.
                if (col < 0 || line < 0 || col >= 110 || line >= 110) {
                    EXPECT_EQ(value, 0);  // no source under it
                    // Counts a place once and not once for each of its three bands.
                    outside += b == 0;
                } else if (col >= 0.5 && line >= 0.5 && col <= 109.5 && line <= 109.5) {
                    EXPECT_NEAR(value, order[b] * 10 + (col - 0.5) + (line - 0.5) + 1, 0.5001)
                        << l << " " << c;
                    checked += b == 0;
                }
            }
        }
    // Both cases must have occurred. Pixels without a source do exist although the raster covers
    // the limits, because the projected rectangle around them reaches beyond their curved or
    // slanted edges.
    EXPECT_GT(checked, 20);
    EXPECT_GT(outside, 0);
}

// `cells` divide the longer side; a geographic grid over limits the source
// covers pixel for pixel holds every pixel; an image hangs from the top
// of the projected limits.
TEST_P(KitArea, CellsCountTheLongerSideAndAGeographicGridKeepsDegrees)
{
    const Outcome r = run(kit::runBuildArea, {describe(R"(
 {"title": "Graus", "kind": "GRID", "band": 1, "geographic": true, "cells": 110, "source": {"file": "imagem.tif"}},
 {"title": "Imagem", "kind": "IMAGEM", "bands": [1], "cells": 40, "source": {"file": "imagem.tif"},
  "description": "Banda única", "bandNames": ["Vermelho"]})").string(),
                                              medium.path().string()});
    ASSERT_EQ(r.status, 0) << r.err;
    GridHeader h;
    std::vector<std::int32_t> cells;
    ASSERT_NO_FATAL_FAILURE(readGrid("graus.grd", h, cells));
    EXPECT_EQ(h.valueSize, 4);
    ASSERT_EQ(h.rows(), 110);
    ASSERT_EQ(h.columns(), 110);
    // The limits are 11 degrees wide, and 110 cells give 0.1 degrees, the source's own pixel size.
    // Each cell therefore covers exactly one pixel.
    EXPECT_NEAR(h.columnSpacing, 0.1, 1e-12);
    // A geographic grid keeps its origin in degrees: the west and south edges of the limits, not
    // the centre of the first cell.
    EXPECT_EQ(h.x0, -51);
    EXPECT_EQ(h.y0, -25);
    int wrong = 0;
    for (int row = 0; row < 110; ++row)
        for (int col = 0; col < 110; ++col)
            wrong += cells[std::size_t(row) * 110 + std::size_t(col)] != tiffValue(1, col, 109 - row);
    EXPECT_EQ(wrong, 0);
    // A grid in degrees has no projection, and its descriptor says so with the word NENHUMA,
    // whatever projection the area has.
    EXPECT_NE(readText(area("graus.dog")).find("\r\nNENHUMA\r\n"), std::string::npos);

    DriveMap drives;
    drives.add('D', medium.path());
    const auto doi = readImageDescriptor(drives, "D:\\tavu\\aest\\TESTE\\imagem.doi");
    ASSERT_TRUE(doi);
    const auto& d = doi->descriptor;
    const auto box = projectedLimits(builtArea(), builtProjection());
    ASSERT_TRUE(box);
    // The longer side of the projected limits is divided by the 40 cells asked for, and the same
    // size serves both directions, so pixels stay square.
    const double pixel = std::max(box->xmax - box->xmin, box->ymax - box->ymin) / 40;
    EXPECT_NEAR(double(d.pixelWidth), pixel, 0.01);  // kept as a float
    // Half a pixel inward from the west and north edges: the descriptor records the centre of the
    // top-left pixel.
    EXPECT_NEAR(d.cornerX, box->xmin + pixel / 2, 1e-6);
    EXPECT_NEAR(d.cornerY, box->ymax - pixel / 2, 1e-6);
    EXPECT_EQ(doi->bandNames, std::vector<std::string>{"Vermelho"});
    // rfind with position 0 can match only at the very start, so this tests a prefix. A
    // description that is given takes the first line; graus has none, and its title stands in.
    EXPECT_EQ(readText(area("imagem.doi")).rfind("Banda \xfanica\r\n", 0), 0u);
    EXPECT_EQ(readText(area("graus.dog")).rfind("Graus\r\n", 0), 0u);  // the theme's title
}

// A polygon feature that meets the limits keeps every part, those beyond
// them too: they show where the full view reaches past the limits.
TEST_P(KitArea, APolygonMeetingTheLimitsKeepsItsPartsBeyondThem)
{
    // RJ has one part inside the limits and one east of 40 W, while ES lies completely outside.
    // The choice is made per feature, so RJ's far part stays and ES goes.
    writeFile(src / "ilhas.geojson", R"({"type":"FeatureCollection","features":[
{"type":"Feature","id":1,"properties":{"UF":"RJ"},"geometry":{"type":"MultiPolygon","coordinates":[
 [[[-44,-23],[-43,-23],[-43,-22],[-44,-23]]], [[[-38,-24],[-37.5,-24],[-37.5,-23.5],[-38,-24]]]]}},
{"type":"Feature","id":2,"properties":{"UF":"ES"},"geometry":{"type":"Polygon","coordinates":[
 [[-38,-20],[-37.5,-20],[-37.5,-19.5],[-38,-20]]]}}]})");
    const Outcome r = run(kit::runBuildArea, {describe(R"(
 {"title": "Ilhas", "kind": "POLIGONO", "source": {"file": "ilhas.geojson"}, "key": "UF",
  "legend": {"entries": [{"key": "RJ"}, {"key": "ES"}]}})").string(), medium.path().string()});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto all = features("ilhas.pol");
    ASSERT_EQ(all.size(), 1u);  // ES lies wholly east of -40
    EXPECT_EQ(all[0].key, "RJ");
    EXPECT_EQ(all[0].points.size(), 8u);  // both rings, closed
    // Looks for a vertex of the far part itself; a count of 8 alone would not show which rings
    // were kept.
    EXPECT_NE(std::find(all[0].points.begin(), all[0].points.end(), GeoPoint{-38, -24}),
              all[0].points.end());
    EXPECT_NE(r.out.find("1 outside the limits left out"), std::string::npos) << r.out;
}

// A legend's `window` replaces the title and the sample per entry: one
// sample per class while the entries key each feature.
TEST_P(KitArea, ALegendsWindowLinesAreWrittenAsGiven)
{
    const Outcome r = run(kit::runBuildArea, {describe(R"(
 {"title": "Estados", "kind": "POLIGONO", "source": {"file": "estados.geojson"}, "key": "UF",
  "legend": {"title": "Estados por regiao", "entries": [{"key": "SP", "fillColour": [9, 8, 7]}, {"key": "RJ", "fillColour": [9, 8, 7]}],
   "window": [{"separator": true}, {"title": "Regioes"}, {"label": "Sudeste", "fill": "XADREZ", "fillColour": [9, 8, 7]},
              {"space": true}, {"text": "Fonte: ação"}]}})").string(), medium.path().string()});
    ASSERT_EQ(r.status, 0) << r.err;
    // The whole file is compared. The keyed lines still come first, with a solid black outline and
    // a solid fill where the entry gives only a fill colour. After #LEGENDA come the window lines,
    // in the order given and in place of one sample per key.
    EXPECT_EQ(readText(area("estados.leg")),
              "Estados por regiao\r\n"
              "SP SOLIDA 0 0 0 SOLIDO 9 8 7\r\n"
              "RJ SOLIDA 0 0 0 SOLIDO 9 8 7\r\n"
              "#LEGENDA\r\n#SEPARADOR\r\n#TITULO\r\nRegioes\r\n"
              "#BOX_POL\r\nXADREZ 9 8 7\r\nSudeste\r\n#ESPACO\r\n#TEXTO\r\nFonte: a\xe7\xe3o\r\n");
}

// Each name becomes GetParam(): projection() writes it into the description, and the tests expect
// it back from the catalogue and the descriptors.
INSTANTIATE_TEST_SUITE_P(Projections, KitArea, ::testing::Values("POLIC", "UTM", "LAMBERT"));

// A vector entity here holds at most 20000 points. Two features exceed that: a line, which can be
// cut without loss, and a polygon, which has to stay one closed entity and is thinned instead.
TEST(KitLimits, LongLinesAreSplitAndLargePolygonsSimplified)
{
    TempDir src, medium;
    std::string line = R"({"type":"FeatureCollection","features":[{"type":"Feature","id":7,"properties":{"K":"A"},
        "geometry":{"type":"LineString","coordinates":[)";
    // 45000 points in steps of 0.0001 degrees eastward, their latitude alternating so that they do
    // not lie on one straight line. The steps fit in the six decimals that std::to_string writes.
    for (int i = 0; i < 45000; ++i)
        line += (i ? "," : "") + std::string("[") + std::to_string(-50 + i * 1e-4) + "," +
                std::to_string(-20 + (i % 2) * 1e-3) + "]";
    line += "]}}]}";
    writeFile(src / "linha.geojson", line);
    std::string ring = R"({"type":"FeatureCollection","features":[{"type":"Feature","id":8,"properties":{"K":"A"},
        "geometry":{"type":"Polygon","coordinates":[[)";
    // 30000 points on a circle of radius 2 degrees around (-45, -20). Their six written decimals
    // are the reason for the tolerance of 1e-5 in the distance check at the end.
    for (int i = 0; i < 30000; ++i) {
        const double t = 2 * 3.141592653589793 * i / 30000;
        ring += (i ? "," : "") + std::string("[") + std::to_string(-45 + 2 * std::cos(t)) + "," +
                std::to_string(-20 + 2 * std::sin(t)) + "]";
    }
    // Repeats the point of angle 0, which closes the ring and brings it to 30001 points.
    ring += ",[-43,-20]]]}}]}";
    writeFile(src / "anel.geojson", ring);
    writeFile(src / "area.json", R"({"name": "LIMITES", "projection": "POLIC", "meridian": -45,
        "limits": {"west": -51, "south": -25, "east": -40, "north": -14}, "scale": 1000000,
        "themes": [{"title": "Linha", "kind": "LINHA", "source": {"file": "linha.geojson"}, "key": "K",
                    "legend": {"entries": [{"key": "A"}]}},
                   {"title": "Anel", "kind": "POLIGONO", "source": {"file": "anel.geojson"}, "key": "K",
                    "legend": {"entries": [{"key": "A"}]}}]})");
    const Outcome r = run(kit::runBuildArea, {(src / "area.json").string(), medium.path().string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("feature 7: a line of 45000 points split into 3 entities"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("feature 8: simplified within"), std::string::npos) << r.out;

    FeatureFile lines(ReadOnlyFile::open(medium.path() / "tavu/aest/LIMITES/linha.lin"));
    std::vector<Feature> pieces;
    Feature f;
    while (lines.next(f) == FeatureRead::Entity)
        pieces.push_back(f);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0].points.size(), 20000u);
    // Neighbouring pieces share a vertex, so the drawn line shows no gap where it was cut.
    EXPECT_EQ(pieces[0].points.back(), pieces[1].points.front());
    // The three pieces have two joints, and the vertex at each is stored twice: 45000 + 2.
    EXPECT_EQ(pieces[0].points.size() + pieces[1].points.size() + pieces[2].points.size(), 45002u);
    // The last source point, at -45.5001, must end the last piece: nothing is lost at the tail.
    EXPECT_EQ(pieces[2].points.back().lon, -50 + 44999 * 1e-4);

    FeatureFile polygons(ReadOnlyFile::open(medium.path() / "tavu/aest/LIMITES/anel.pol"));
    ASSERT_EQ(polygons.next(f), FeatureRead::Entity);
    // The upper bound is the entity's limit; the lower one catches a simplification so coarse that
    // the circle would turn into a few corners. The ring must also still be closed afterwards.
    EXPECT_LE(f.points.size(), 20000u);
    EXPECT_GT(f.points.size(), 100u);
    EXPECT_EQ(f.points.front(), f.points.back());
    // Douglas-Peucker keeps source vertices: every one lies on the circle.
    for (const auto& p : f.points)
        EXPECT_NEAR(std::hypot(p.lon + 45, p.lat + 20), 2, 1e-5);
    // One polygon gives one entity; it is not cut the way the line is.
    EXPECT_EQ(polygons.next(f), FeatureRead::End);
    EXPECT_EQ(run(kit::runCheck, {medium.path().string()}).status, 0);
}

// One description that must be refused, with the message it must bring.
struct Refusal {
    // Becomes the suffix of the test's name, so it may hold only letters, digits and underscores,
    // and no two cases may share it.
    const char* name;
    // A bare pointer: the text must outlive the tests, which is why the strings it points into are
    // defined at namespace scope.
    const char* area;     // the description's fields after the name
    const char* message;  // the end of the one line said
};

// GoogleTest finds this overload through the namespace of its argument and prints the case's name
// instead of the raw bytes of the struct.
void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

// A head with nothing wrong in it, for the cases whose fault lies in a theme. It has no closing
// comma, so what is appended must start with one.
const char* goodHead = R"("projection": "UTM", "meridian": -45, "limits": {"west": -51, "south": -25, "east": -40, "north": -14}, "scale": 1000000)";

class KitRefusal : public ::testing::TestWithParam<Refusal> {};

// Holds for each bad description alike: status 1, a single line on the error stream, nothing on
// the output stream, and the medium byte for byte as before.
TEST_P(KitRefusal, SaysOneLineAndWritesNothing)
{
    TempDir src, medium;
    writeFile(src / "rios.geojson", riversJson);
    writeFile(src / "ruim.geojson", "not a vector file");
    const std::string description = std::string("{\"name\": \"RUIM\", ") + GetParam().area + "}";
    writeFile(src / "area.json", description);
    fs::create_directories(medium.path() / "tavu");
    // A catalogue is there beforehand, so the comparison of snapshots shows an appended or
    // rewritten file as well as a new one.
    writeFile(medium.path() / "tavu/aest.inf", "D:\\tavu\\aest\\X X UTM 3 0 -45 -46 -24 -44 -22 0 0 1\r\n");
    const auto before = snapshot(medium.path());
    const Outcome r = run(kit::runBuildArea, {(src / "area.json").string(), medium.path().string()});
    EXPECT_EQ(r.status, 1);
    // Counts line breaks: one means that the message is a single line and that it is ended.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
    // The line must begin with the command's name, while the message above may stand anywhere in
    // it, since the path before the file name changes from run to run.
    EXPECT_EQ(r.err.find("tavu-cli build-area: "), 0u) << r.err;
    EXPECT_EQ(r.out, "");  // refused before any theme is built
    EXPECT_EQ(snapshot(medium.path()), before);
}

// Gives one LINHA theme, with the comma that joins it to a head. The caller's extra fields go
// between source and legend and bring their own leading comma; the key is passed that way.
std::string themeOf(const char* source, const char* extra)
{
    return std::string(R"(, "themes": [{"title": "Rios", "kind": "LINHA", "source": {"file": ")") + source +
           "\"}" + extra + R"(, "legend": {"entries": [{"key": "RIO"}]}}])";
}

// The file exists but holds plain text, whereas the next case names a file that is never written;
// the two must be told apart in the message.
const std::string unopenable = goodHead + themeOf("ruim.geojson", R"(, "key": "TIPO")");
const std::string noFile = goodHead + themeOf("nada.shp", R"(, "key": "TIPO")");
// The std::string around the literal is needed: goodHead is a char pointer, and two pointers
// cannot be added.
const std::string noLayer = goodHead + std::string(R"(, "themes": [{"title": "Rios", "kind": "LINHA", "source": {"file": "rios.geojson", "layer": "estradas"}, "key": "TIPO", "legend": {"entries": []}}])");
const std::string noAttribute = goodHead + themeOf("rios.geojson", R"(, "key": "CLASSE")");
// A valid theme for the three cases below it, whose fault lies in the head. It must stay above
// them, because strings in one file are initialised from top to bottom.
const std::string theme = themeOf("rios.geojson", R"(, "key": "TIPO")");
const std::string outside = R"("projection": "UTM", "meridian": -45, "limits": {"west": -191, "south": -25, "east": -40, "north": -14}, "scale": 1000000)" + theme;
// West and east are both -41, so the limits have height but no width.
const std::string empty = R"("projection": "UTM", "meridian": -45, "limits": {"west": -41, "south": -25, "east": -41, "north": -14}, "scale": 1000000)" + theme;
// Parallels at -10 and 10 cancel out: a cone cut at equal distances from the equator flattens into
// a cylinder, for which the Lambert conic formulas have no solution.
const std::string symmetric = R"("projection": "LAMBERT", "meridian": -45, "parallels": [-10, 10], "limits": {"west": -51, "south": -25, "east": -40, "north": -14}, "scale": 1000000)" + theme;
// Two names without a list of bands. The source is not even a raster, yet the expected message
// concerns the names and points to the description.
const std::string bandNames = goodHead + std::string(R"(, "themes": [{"title": "Imagem", "kind": "IMAGEM", "cells": 10, "source": {"file": "rios.geojson"}, "bandNames": ["R", "G"]}])");
const std::string badWindow = goodHead + std::string(R"(, "themes": [{"title": "Rios", "kind": "LINHA", "source": {"file": "rios.geojson"}, "key": "TIPO", "legend": {"entries": [{"key": "RIO"}], "window": [{"separator": false}]}}])");
// Only the middle component is out of range, so a check of the first number alone would miss it.
const std::string badColour = goodHead + std::string(R"(, "themes": [{"title": "Rios", "kind": "LINHA", "source": {"file": "rios.geojson"}, "key": "TIPO", "legend": {"entries": [{"key": "RIO", "colour": [0, 300, 0]}]}}])");

// The lambda names each test after its case instead of its index, so a failure tells which input
// caused it.
INSTANTIATE_TEST_SUITE_P(
    BadInput, KitRefusal,
    ::testing::Values(
        Refusal{"Unopenable", unopenable.c_str(), "ruim.geojson: theme Rios: GDAL cannot open it as vector data"},
        Refusal{"MissingSource", noFile.c_str(), "nada.shp: theme Rios: no such file"},
        Refusal{"NoLayer", noLayer.c_str(), "rios.geojson: theme Rios: it has no layer \"estradas\""},
        Refusal{"NoAttribute", noAttribute.c_str(), "rios.geojson: theme Rios: no attribute \"CLASSE\""},
        Refusal{"LimitsOutside", outside.c_str(), "area.json: limits.west: outside -180 to 180"},
        Refusal{"LimitsEmpty", empty.c_str(), "area.json: limits.east: the limits enclose no area (east must exceed west)"},
        Refusal{"SymmetricParallels", symmetric.c_str(), "area.json: parallels: parallels symmetric about the equator make no cone"},
        Refusal{"BandNames", bandNames.c_str(), "area.json: themes[0].bandNames: one name per band expected"},
        Refusal{"BadWindowLine", badWindow.c_str(), "area.json: themes[0].legend.window[0].separator: true expected"},
        Refusal{"BadColour", badColour.c_str(), "area.json: themes[0].legend.entries[0].colour: three integers 0 to 255 expected"}),
    [](const auto& info) { return std::string(info.param.name); });

// Fixture for building tables, with one folder for sources and one for the medium. The medium
// starts empty, so a refused build must leave it without a "tavu" folder.
class KitTable : public ::testing::Test {
protected:
    void SetUp() override { useTestOdbcDrivers(); }

    // Wraps the rows in a fixed description: key CODIGO and places from LON and LAT. The CSV must
    // therefore have those three columns; others are free.
    Outcome build(const std::string& csv)
    {
        writeFile(src / "pontos.csv", csv);
        writeFile(src / "tabela.json", R"({"name": "CIDADES", "description": "Cidades", "key": "CODIGO",
            "source": {"file": "pontos.csv"}, "x": "LON", "y": "LAT"})");
        return run(kit::runBuildTable, {(src / "tabela.json").string(), medium.path().string()});
    }

    TempDir src, medium;
};

// Three cities out of key order, one of them without coordinates. Follows them through the list of
// tables, the key file, the place files and the schema, then damages a key file.
TEST_F(KitTable, RowsKeysAndPlacesReadBackInKeyOrder)
{
    const Outcome r = build("CODIGO,NOME,LON,LAT,POP,FUNDADA\n"
                        "3550308,São Paulo,-46.63,-23.55,11451245,1554-01-25\n"
                        "330455,Rio,-43.2,-22.9,6211423,1565-03-01\n"
                        "3106200,Belo Horizonte,,,2315560,1897-12-12\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readText(medium.path() / "tavu/lorno/tabelas.inf"),
              "cidades.db CIDADES CODIGO D:\\tavu\\lorno\\CIDADES Cidades\r\n");
    const fs::path dir = medium.path() / "tavu/lorno/CIDADES";
    // Ordered as numbers: 330455 first.
    EXPECT_EQ(readText(dir / "CIDADES.key"), "330455\r\n3106200\r\n3550308\r\n");
    BinaryReader pnt(dir / "CIDADES.pnt"), cor(dir / "CIDADES.cor");
    // Records are counted from 1 in key order and not in the order of the CSV, so record 1 is Rio,
    // the second row of the source.
    const auto first = locateRecord(pnt, 1);
    ASSERT_TRUE(first && seekRecord(cor, *first));
    const auto rio = readElement(cor);
    ASSERT_TRUE(rio);
    EXPECT_EQ(rio->kind, 'M');
    EXPECT_EQ(rio->vertices[0], (GeoPoint{-43.2, -22.9}));
    const auto second = locateRecord(pnt, 2);
    ASSERT_TRUE(second);
    EXPECT_FALSE(seekRecord(cor, *second));  // Belo Horizonte has no place

    const std::string schema = readText(dir / "cidades.db");
    // Column types are derived from the values: NOME gets 14 characters, the length of "Belo
    // Horizonte", and the dates become a DATE column.
    EXPECT_NE(schema.find("\"CODIGO\" INTEGER, \"NOME\" VARCHAR(14), \"LON\" DOUBLE, \"LAT\" DOUBLE, "
                          "\"POP\" INTEGER, \"FUNDADA\" DATE"),
              std::string::npos);
    const Outcome check = run(kit::runCheck, {medium.path().string()});
    EXPECT_EQ(check.status, 0) << check.out;
    EXPECT_NE(check.out.find(": 0 problems"), std::string::npos);

    // Key files that count other rows than the table holds are found.
    fs::resize_file(dir / "CIDADES.pky", 8);
    EXPECT_EQ(run(kit::runCheck, {medium.path().string()}).out,
              "tavu/lorno/CIDADES/CIDADES.pky: counts 2 records; the table has 3 rows\n"
              "tavu/lorno/CIDADES/CIDADES.pnt: counts 3 records; the key files count 2\n" +
                  medium.path().string() + ": 2 problems\n");
}

// Here the places come from the features' own geometry, and the description names no coordinate
// columns. The same source loses its point in a polygon theme, but a table takes all four
// features.
TEST_F(KitTable, PolygonsOfAGeoJsonBecomeTheRowsPlaces)
{
    writeFile(src / "estados.geojson", statesJson);
    writeFile(src / "estados.json", R"({"name": "UF", "key": "UF", "source": {"file": "estados.geojson"}})");
    const Outcome r = run(kit::runBuildTable, {(src / "estados.json").string(), medium.path().string()});
    ASSERT_EQ(r.status, 0) << r.err;
    const fs::path dir = medium.path() / "tavu/lorno/UF";
    // Text keys in the order of their capitals: MG, RJ, SP, XX.
    EXPECT_EQ(readText(dir / "UF.key"), "MG\r\nRJ\r\nSP\r\nXX\r\n");
    BinaryReader pnt(dir / "UF.pnt"), cor(dir / "UF.cor");
    // Record 2 in key order is RJ, although SP is the first feature in the source.
    const auto rj = locateRecord(pnt, 2);
    ASSERT_TRUE(rj && seekRecord(cor, *rj));
    EXPECT_EQ(rj->elements, 2);  // its two parts
    const auto first = readElement(cor);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->kind, 'P');
    EXPECT_EQ(first->vertices, (std::vector<GeoPoint>{{-44.5, -23.5}, {-41.25, -23.5}, {-41.25, -21.125}, {-44.5, -23.5}}));
    const auto sp = locateRecord(pnt, 3);
    ASSERT_TRUE(sp && seekRecord(cor, *sp));
    const auto withHole = readElement(cor);
    ASSERT_TRUE(withHole);
    EXPECT_EQ(withHole->vertices.size(), 9u);  // the outer ring and the hole, each closed
    // XX is the one point among the states and gives an element of kind 'M', like the places read
    // from coordinate columns.
    const auto point = locateRecord(pnt, 4);
    ASSERT_TRUE(point && seekRecord(cor, *point));
    EXPECT_EQ(readElement(cor)->kind, 'M');
}

// A collection of a point, a polygon and a line: each an element of the
// row's record, points first, then lines, then polygons.
TEST_F(KitTable, AGeometryCollectionGivesTheRowAnElementOfEachKind)
{
    // The polygon stands before the line in the source, so the expected "MLP" can come only from
    // sorting by kind.
    writeFile(src / "cidade.geojson", R"({"type":"FeatureCollection","features":[
{"type":"Feature","properties":{"COD":7},"geometry":{"type":"GeometryCollection","geometries":[
 {"type":"Point","coordinates":[-46,-23]},
 {"type":"Polygon","coordinates":[[[-47,-24],[-45,-24],[-45,-22],[-47,-24]]]},
 {"type":"LineString","coordinates":[[-46,-23],[-45.5,-23.2]]}]}}]})");
    writeFile(src / "cidade.json", R"({"name": "CID", "key": "COD", "source": {"file": "cidade.geojson"}})");
    const Outcome r = run(kit::runBuildTable, {(src / "cidade.json").string(), medium.path().string()});
    ASSERT_EQ(r.status, 0) << r.err;
    const fs::path dir = medium.path() / "tavu/lorno/CID";
    BinaryReader pnt(dir / "CID.pnt"), cor(dir / "CID.cor");
    const auto record = locateRecord(pnt, 1);
    ASSERT_TRUE(record && seekRecord(cor, *record));
    // The loop below trusts this count, so the test stops here if it is wrong.
    ASSERT_EQ(record->elements, 3);
    std::string kinds;
    for (int e = 0; e < 3; ++e) {
        // Each read leaves the file at the next element; one seek to the record is enough for all
        // three.
        const auto element = readElement(cor);
        ASSERT_TRUE(element);
        kinds += element->kind;
    }
    EXPECT_EQ(kinds, "MLP");
}

// Rows are counted from 1 without the heading: the empty key is in row 2, and "7" stands in rows
// 1, 3 and 5. Both complaints come in one message with all their rows, and row 4 is not mentioned.
TEST_F(KitTable, KeysThatRepeatOrAreEmptyAreRefusedWithTheirRows)
{
    const Outcome r = build("CODIGO,LON,LAT\n7,-45,-20\n,-45,-20\n7,-44,-21\n8,-44,-21\n7,-44,-21\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("table CIDADES: the key CODIGO is empty in rows 2; the key \"7\" repeats in rows 1, 3, 5"),
              std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(medium.path() / "tavu"));
}

// Checks a complete demo medium first, then damages it in two places and expects exactly those two
// complaints.
TEST(KitCheck, TheDemoBaseAndTableCheckClean)
{
    // Called here directly because this test does not use the KitTable fixture, which does it in
    // SetUp().
    useTestOdbcDrivers();
    TempDir medium, work;
    std::string error;
    ASSERT_TRUE(medium::writeDemoMedium(medium.path(), "Agua mole\nem pedra dura\n\t-- Anonimo\n%\n", error))
        << error;
    // The table goes onto the medium just written, so this call has to come second.
    ASSERT_TRUE(test::buildDemoTable(work.path(), medium.path(), error)) << error;
    const Outcome clean = run(kit::runCheck, {medium.path().string()});
    EXPECT_EQ(clean.out, medium.path().string() + ": 0 problems\n");
    EXPECT_EQ(clean.status, 0);

    // One file is removed and one is emptied, to cover both a missing file and one that is present
    // but disagrees with its neighbour.
    fs::remove(medium.path() / "tavu/lorno/MUNI/municipios.db");
    fs::resize_file(medium.path() / "tavu/lorno/FRAS/FRAS.ipg", 0);
    const Outcome broken = run(kit::runCheck, {medium.path().string()});
    // The full report is compared, so an extra message fails too. The FRAS line comes first
    // although its file was damaged second: the order follows the check, not the damage.
    EXPECT_EQ(broken.out, "tavu/lorno/FRAS/FRAS.ipg: counts 0 documents; FRAS.fmt holds 1\n"
                          "tavu/lorno/MUNI/municipios.db: missing (the database of the table MUNICIPIOS)\n" +
                              medium.path().string() + ": 2 problems\n");
    EXPECT_EQ(broken.status, 1);
}

// Builds a small valid area, confirms that the check passes, then breaks a catalogue line, a
// legend and a grid, one problem each.
TEST(KitCheck, NamesEachProblemWithItsFile)
{
    TempDir src, medium;
    writeFile(src / "rios.geojson", riversJson);
    writeFile(src / "area.json", std::string("{\"name\": \"CHECK\", ") + goodHead +
                                     R"(, "themes": [{"title": "Rios", "kind": "LINHA", "source": {"file": "rios.geojson"}, "key": "TIPO", "legend": {"entries": [{"key": "RIO"}]}},
                                     {"title": "Grade", "kind": "GRID", "pixel": 100000, "source": {"file": "img.tif"}}]})");
    // 22 pixels of 0.5 degrees cover the same 11 degrees as the limits with far less data.
    writeGeoTiff(src / "img.tif", -51, -14, 0.5, 22, 22, 1, tiffValue);
    const Outcome built = run(kit::runBuildArea, {(src / "area.json").string(), medium.path().string()});
    ASSERT_EQ(built.status, 0) << built.err;
    const fs::path dir = medium.path() / "tavu/aest/CHECK";
    // Shows that the problems reported further down come from the damage and not from the build.
    EXPECT_EQ(run(kit::runCheck, {medium.path().string()}).status, 0);

    writeFile(medium.path() / "tavu/aest.inf",
              readText(medium.path() / "tavu/aest.inf") + "D:\\tavu\\aest\\Y Y UTM 3 0\r\n");
    // The new legend can be read but has an entry for another key, so the one river left in the
    // theme no longer finds its own.
    writeFile(dir / "rios.leg", "Rios\r\nOUTRO SOLIDA 0 0 0 0\r\n");
    // 600 bytes keep the 512-byte header whole and cut only the cells. The header can still be
    // read, and the expected size is computed from it below.
    fs::resize_file(dir / "grade.grd", 600);
    const Outcome r = run(kit::runCheck, {medium.path().string()});
    EXPECT_EQ(r.status, 1);
    const auto header = readGridHeader(ReadOnlyFile::open(dir / "grade.grd"));
    ASSERT_TRUE(header);
    // The area's own files are reported first, in the order of its themes, and the catalogue after
    // them. The broken line was appended to a catalogue of one line, so it is number 2.
    EXPECT_EQ(r.out, "tavu/aest/CHECK/rios.leg: key \"RIO\" of 1 entities of rios.lin is not in the legend\n"
                     "tavu/aest/CHECK/grade.grd: holds 600 bytes; its header counts " +
                         std::to_string(512 + 4 * header->rows() * header->columns()) +
                         "\ntavu/aest.inf:2: Linha do catalogo incompleta para esta area de estudo !\n" +
                         medium.path().string() + ": 3 problems\n");
}

}  // namespace

}  // namespace tavu::test
