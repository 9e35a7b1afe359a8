// The map side met as an attacker with a crafted medium and as a user with a
// full disk or an impatient hand would meet it: each case is one change to a
// small study area written by the medium writers, then runs of the real
// tavu-cli in a child process under a time and a memory limit. A run must
// end by itself within both and draw what the untouched medium draws where
// the change adds nothing that can be drawn.
#include "cli/map_fixture.h"
#include "medium/base_builder.h"
#include "medium/raster_writer.h"
#include "medium/study_area_writer.h"
#include "medium/theme_data_writer.h"
#include "support/cli_child.h"
#include "support/place_base.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <chrono>
#include <filesystem>
#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace tavu {
namespace {

namespace fs = std::filesystem;
using test::CliLimits;
using test::CliRun;
using Words = std::vector<std::string>;

const std::string areaDir = "tavu/aest/EQUADOR";
constexpr std::int64_t twoHundredFiftySixGb = std::int64_t{256} << 30;
constexpr std::int64_t sixtyFourMb = std::int64_t{64} << 20;

// Symbol 1 (a bar) and symbol 2 (a cross) of the library.
const std::string symbols =
    "BARRA 1 1 1\nx\nQUADRO 0 0 1 1\nTRACOS 1\nTRACO 2\n0 0\n1 0\n"
    "CRUZ 2 1 1\nx\nQUADRO 0 0 1 1\nTRACOS 2\nTRACO 2\n0 0\n1 1\nTRACO 2\n1 0\n0 1\n";

// On drive E: the study area EQUADOR (line 0 of aest.inf, polyconic, 46 W
// to 44 W and 0 to 1 N) with five themes in its dictionary: rivers (LINHA),
// states (POLIGONO), a grid of classes, an image of four bands and marks
// of 4000 records alternating symbols 1 and 2; the base PONT of three
// points. The user's configuration directory holds the symbol library and
// no palette; the runs' private work directories go to a temporary
// directory of their own.
class MapMedium {
public:
    MapMedium()
    {
        const fs::path area = at(areaDir);
        fs::create_directories(area);
        fs::create_directories(start_);
        fs::create_directories(temporary_);
        fs::create_directories(config());
        fs::create_directories(runtime_);
        fs::permissions(runtime_, fs::perms::owner_all);  // as Qt wants it
        std::string error;
        const medium::StudyAreaListing equador{"E:\\tavu\\aest\\EQUADOR", "EQUADOR", "POLIC", 3,
                                               0, -45, -46, 0, -44, 1, 0, 0, 100000};
        EXPECT_TRUE(medium::writeStudyAreaCatalogue(root_, {equador}, error)) << error;
        EXPECT_TRUE(medium::writeThemeDictionary(
            area,
            {{"rios.lin", "Rios", "LINHA", 1, "rios.leg"},
             {"uf.pol", "Estados", "POLIGONO", 2, "uf.leg"},
             {"classes.grd", "Classes", "GRID", 3, "classes.dog"},
             {"sat.img", "Imagem", "IMAGEM", 4, "sat.doi"},
             {"marcas.sim", "Marcas", "SIMBOLO", 5, "marcas.leg"}},
            error))
            << error;
        test::writeRiverAndStateLegends(area);
        EXPECT_TRUE(medium::writeThemeData(
            area / "rios.lin", {{1, "RIO", {{-45.9, 0.1}, {-45.1, 0.2}, {-44.05, 0.1}}}}, error))
            << error;
        EXPECT_TRUE(medium::writeThemeData(
            area / "uf.pol",
            {{1, "UF", {{-45.7, 0.1}, {-45.3, 0.1}, {-45.5, 0.6}, {-45.7, 0.1}}}}, error))
            << error;
        writeGrid({10, 20, 30});
        writeImage();
        std::string marks;
        for (int k = 0; k < 4000; ++k)
            marks += "P -45." + std::to_string(100 + k % 800) + " 0.5 " + (k % 2 ? "2" : "1") +
                     " 0\n";
        test::writeFile(area / "marcas.sim", marks);
        test::writeFile(area / "marcas.leg", "Marcas\nP 0 1 0 153 0\n");
        test::writeFile(config() / "tavu.sim", symbols);
        EXPECT_TRUE(medium::buildBase(
            root_, test::placeBase("PONT", "Pontos", test::pointsAt({{-45.7, 0.3}, {-44.3, 0.3}})),
            error))
            << error;
    }

    fs::path at(const std::string& relative) const { return root_ / relative; }
    const fs::path& start() const { return start_; }
    // Where the user's palettes and symbol library are looked for first.
    fs::path config() const { return configHome_ / "tavu"; }

    // The grid of classes: 2 x 2 cells of 5, 15, 25 and 35 over the middle
    // of the area, classed by `limits`.
    void writeGrid(const std::vector<double>& limits) const
    {
        std::string error;
        EXPECT_TRUE(medium::writeGridDescriptor(at(areaDir + "/classes.dog"),
                                                {"Classes", "NENHUMA", 1, limits, ""}, error))
            << error;
        EXPECT_TRUE(medium::writeGridFile(at(areaDir + "/classes.grd"),
                                          {2, 1, 2, 2, -1, 0.5, 0.25, -45.5, 0.25}, {5, 15, 25, 35},
                                          error))
            << error;
    }

    // The image: 2 x 2 pixels of four bands, or a descriptor of `lines` x
    // `columns` over the same file.
    void writeImage(long lines = 2, long columns = 2) const
    {
        medium::ImageDescriptorFields d;
        d.projection = "POLIC";
        d.centralMeridian = -45;
        d.ellipsoid = 3;
        d.cornerX = 10000000 - 111319 + 20000;
        d.cornerY = 10000000 + 90000;
        d.pixelWidth = d.pixelHeight = 5000;
        d.columns = columns;
        d.lines = lines;
        d.bandCount = 4;
        d.bandNames = {"Azul", "Verde", "Vermelho", "Infravermelho"};
        std::string error;
        EXPECT_TRUE(medium::writeImageDescriptor(at(areaDir + "/sat.doi"), d, error)) << error;
        EXPECT_TRUE(medium::writeImageBands(at(areaDir + "/sat.img"), 512,
                                            {{10, 11, 12, 13}, {20, 21, 22, 23}, {30, 31, 32, 33},
                                             {40, 41, 42, 43}},
                                            error))
            << error;
    }

    // tavu-cli with `args` on drive E, started where the runs start.
    CliRun run(const Words& args, CliLimits limits = {}) const
    {
        Words words{"--drive", "E=" + root_.string()};
        words.insert(words.end(), args.begin(), args.end());
        const Words own = environment();
        limits.environment.insert(limits.environment.end(), own.begin(), own.end());
        return test::runCli(words, start_, scratch_.path(), limits);
    }
    pid_t startRun(const Words& args) const
    {
        Words words{"--drive", "E=" + root_.string()};
        words.insert(words.end(), args.begin(), args.end());
        return test::startCli(words, start_, scratch_.path(), {std::nullopt, environment()});
    }
    CliRun waitFor(pid_t pid) const { return test::waitForCli(pid, scratch_.path()); }

    // What earlier runs left gone: their outputs and temporary directory.
    void clearRuns() const
    {
        for (const fs::path& dir : {start_, temporary_})
            for (const auto& entry : fs::directory_iterator(dir))
                fs::remove_all(entry.path());
    }

    // What runs left in their temporary directory (their private work
    // directories).
    Words temporaryEntries() const { return entriesOf(temporary_); }
    // What stands where the runs start.
    Words startEntries() const { return entriesOf(start_); }

    static Words entriesOf(const fs::path& dir)
    {
        Words names;
        for (const auto& entry : fs::directory_iterator(dir))
            names.push_back(entry.path().filename().string());
        std::ranges::sort(names);
        return names;
    }

private:
    Words environment() const
    {
        return {"TMPDIR=" + temporary_.string(), "XDG_CONFIG_HOME=" + configHome_.string(),
                "XDG_RUNTIME_DIR=" + runtime_.string()};
    }

    test::TempDir dir_;
    test::TempDir scratch_;  // the runs' standard output and error
    fs::path root_ = dir_ / "medium";
    fs::path start_ = dir_ / "start";
    fs::path temporary_ = dir_ / "tmp";
    fs::path runtime_ = dir_ / "runtime";  // Qt's, kept out of the temporary directory
    fs::path configHome_ = dir_ / "config";
};

// `command` on every theme, the image in red, green and blue from bands 1, 2 and 4.
Words allThemes(const char* command)
{
    return {command, "--area", "E:0", "--themes", "0,1,2,3,4", "--bands", "r:1,2,4"};
}

Words mapRecording(const MapMedium& m)
{
    Words args = allThemes("map");
    args.insert(args.end(), {"--dpi", "254", "--record", (m.start() / "map.txt").string()});
    return args;
}

Words plotRecording(const MapMedium& m)
{
    Words args = allThemes("plot");
    args.insert(args.end(), {"--scale", "2000000", "--pdf", (m.start() / "map.pdf").string(),
                             "--record", (m.start() / "page.txt").string()});
    return args;
}

void expectEnded(const CliRun& run)
{
    ASSERT_NE(run.signal, SIGALRM) << "over the time limit of " << test::cliTimeLimitSeconds
                                   << " s";
    ASSERT_EQ(run.signal, 0) << "ended by signal " << run.signal << "\n" << run.err;
    EXPECT_LT(run.peakKb, test::cliMemoryLimitMb << 10) << "kB at the peak";
}

// What the untouched medium gives: the map's and the page's records.
struct Drawn {
    std::string map, page;
};

// The records of a run of map and of plot, each saying `message` (nothing
// at all when empty) and ending with 0.
Drawn drawnBy(const MapMedium& m, const std::string& message = "")
{
    Drawn drawn;
    for (const bool plot : {false, true}) {
        const CliRun run = m.run(plot ? plotRecording(m) : mapRecording(m));
        expectEnded(run);
        EXPECT_EQ(run.status, 0) << run.err;
        if (message.empty())
            EXPECT_EQ(run.err, "");
        else
            EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
        (plot ? drawn.page : drawn.map) =
            test::readFile(m.start() / (plot ? "page.txt" : "map.txt"));
        EXPECT_EQ(m.temporaryEntries(), Words{});
    }
    return drawn;
}

// Where two records part, with a few lines of each from there.
std::string firstDifference(const std::string& a, const std::string& b)
{
    const auto at = std::size_t(std::ranges::mismatch(a, b).in1 - a.begin());
    const std::size_t line = a.rfind('\n', at) == std::string::npos ? 0 : a.rfind('\n', at) + 1;
    return "at byte " + std::to_string(at) + " of " + std::to_string(a.size()) + " and " +
           std::to_string(b.size()) + ":\n" + a.substr(line, 300) + "\n---\n" +
           b.substr(line, 300);
}

const Drawn& intact()
{
    static const Drawn drawn = [] {
        const MapMedium m;
        return drawnBy(m);
    }();
    return drawn;
}

// What the untouched medium draws, worked out from its files: every theme
// has its marks in the map's record.
TEST(HostileMapTest, TheUntouchedMediumDrawsEveryTheme)
{
    const std::string& map = intact().map;
    for (const char* drawn : {"polyline", "path strokefill", "fillrect"})
        EXPECT_NE(map.find(drawn), std::string::npos) << drawn << "\n" << map.substr(0, 2000);
    EXPECT_NE(intact().page.find("polyline"), std::string::npos);
}

// A change that makes work or memory of what cannot be drawn: the run ends
// within the limits and draws what the untouched medium draws, on the map
// and on the page. A hole is read as what the file stores: up to its first
// block, whose zeros end the rivers' file inside a header (a message, the
// map drawn) and the states' on an entity's end.
TEST(HostileMapTest, WhatCannotBeDrawnCostsNothing)
{
    const auto emptyLinesAfter = [](std::string path) {
        return [=](MapMedium& m) {
            const fs::path file = m.at(path);
            const std::string text = test::readFile(file);
            test::writeFile(file, text + std::string(sixtyFourMb - 1 - text.size(), '\n'));
        };
    };
    const auto extended = [](std::string path) {
        return [=](MapMedium& m) {
            fs::resize_file(m.at(path), fs::file_size(m.at(path)) + twoHundredFiftySixGb);
        };
    };
    const struct {
        std::string what;
        std::function<void(MapMedium&)> change;
        std::string message = "";
    } cases[] = {
        // Classes past the palette's 256 have no colour: 35 falls in class 3
        // with 3 limits as with 4 million.
        {".DOG of 4 million class limits",
         [](MapMedium& m) {
             std::vector<double> limits{10, 20, 30};
             for (int k = 0; limits.size() < 4000000; ++k)
                 limits.push_back(40 + k);
             m.writeGrid(limits);
         }},
        {"aest.inf of 64 MiB of empty lines after its line", emptyLinesAfter("tavu/aest.inf")},
        {"aest.dic of 64 MiB of empty lines after its lines",
         emptyLinesAfter(areaDir + "/aest.dic")},
        {"line data extended by a hole of 256 GB", extended(areaDir + "/rios.lin"),
         "linhas: Arquivo de dados incompleto!\nE:\\tavu\\aest\\EQUADOR\\rios.lin\n"
         "O final do arquivo foi ignorado !"},
        {"polygon data extended by a hole of 256 GB", extended(areaDir + "/uf.pol")},
        // Read again at every change of symbol, 4000 reads of 16 MiB.
        {"a symbol library of 16 MiB",
         [](MapMedium& m) {
             const std::size_t filler = (std::size_t{16} << 20) - 1024;
             std::string text;
             text.reserve(filler + symbols.size());
             while (text.size() + 2 < filler)
                 text += "x\n";
             test::writeFile(m.config() / "tavu.sim", text + symbols);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MapMedium m;
        c.change(m);
        const Drawn drawn = drawnBy(m, c.message);
        // Compared whole: a diff of two records would take more memory than the run.
        EXPECT_TRUE(drawn.map == intact().map) << firstDifference(drawn.map, intact().map);
        EXPECT_TRUE(drawn.page == intact().page) << firstDifference(drawn.page, intact().page);
    }

    // A palette of 3 GB is no palette: the map keeps the system palette, as
    // with a palette of no records.
    MapMedium none, huge;
    test::writeFile(none.config() / "gsmap.pal", "");
    test::writeSparseFile(huge.config() / "gsmap.pal", std::int64_t{3} << 30);
    const Drawn plain = drawnBy(none), drawn = drawnBy(huge);
    EXPECT_TRUE(drawn.map == plain.map) << firstDifference(drawn.map, plain.map);
    EXPECT_TRUE(drawn.page == plain.page) << firstDifference(drawn.page, plain.page);
}

// Band offsets past 64 bits: the image holds nothing there and draws
// nothing, the other themes draw as before.
TEST(HostileMapTest, AnImageOfBandsPastAnyFileDrawsNothing)
{
    MapMedium m;
    m.writeImage(2147483647, 2147483647);
    const CliRun run = m.run(mapRecording(m));
    expectEnded(run);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::string map = test::readFile(m.start() / "map.txt");
    EXPECT_NE(map.find("polyline"), std::string::npos);
    EXPECT_LT(map.size(), intact().map.size()) << "the image's pixels are not drawn";
}

// The Lambert projection ends the program on standard parallels symmetric
// about the equator: the end goes through exit(), which leaves no private
// work directory behind.
TEST(HostileMapTest, TheLambertEndLeavesNoPrivateDirectory)
{
    MapMedium m;
    const medium::StudyAreaListing symmetric{"E:\\tavu\\aest\\EQUADOR", "EQUADOR", "LAMBERT",
                                             3, 0, -45, -46, 0, -44, 1, -10, 10, 100000};
    std::string error;
    ASSERT_TRUE(medium::writeStudyAreaCatalogue(m.at(""), {symmetric}, error)) << error;
    const CliRun run = m.run(mapRecording(m));
    expectEnded(run);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("equal latitudes on opposite sides of equator"), std::string::npos)
        << run.err;
    EXPECT_EQ(m.temporaryEntries(), Words{});
}

// A disk that takes no more than a few bytes a file (the run's limit on file
// sizes, its SIGXFSZ ignored): the search of the map's steps fails with a
// message naming the file (the map is drawn without it, as after any failed
// step), the plot's page with the printer's; both exit 1 and leave no
// output but a whole one.
TEST(HostileMapTest, AFullDiskIsAFailedRunAndLeavesNoOutput)
{
    const std::string notWritten = "Nao foi possivel gravar o arquivo de trabalho ";
    const struct {
        std::string what;
        Words args;
        rlim_t fileSize;
        std::string message;
        const char* output;
        bool drawn;  // the output is written, whole
    } cases[] = {
        {"map with a search shown",
         {"map", "--area", "E:0", "search", "E:PONT", "LUGAR", "show", "1"},
         100, notWritten + "restot.tmp: ", "map.txt", true},
        {"plot of a page larger than the disk",
         {"plot", "--area", "E:0", "--themes", "0", "--scale", "2000000"},
         4096, "Imprime: A impressora falhou.", "map.pdf", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MapMedium m;
        Words args = c.args;
        args.insert(args.end(), {std::string(c.output).ends_with(".pdf") ? "--pdf" : "--record",
                                 (m.start() / c.output).string()});
        const CliRun run = m.run(args, {c.fileSize, {}});
        expectEnded(run);
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out.find("Documentos Recuperados"), std::string::npos) << run.out;
        EXPECT_EQ(m.startEntries(), c.drawn ? Words{c.output} : Words{});
        EXPECT_EQ(m.temporaryEntries(), Words{});
    }
}

// Killed at moments spread over a run's length, a run leaves its output
// whole or absent under the name asked for; ended by SIGTERM, it leaves
// neither its private directory nor a temporary file.
TEST(HostileMapTest, AKilledRunLeavesNoPartialOutput)
{
    const auto endsWhole = [](const std::string& file, const fs::path& path) {
        return path.extension() == ".png" ? file.ends_with(std::string("IEND\xae\x42\x60\x82", 8))
                                          : file.find("%%EOF", file.size() - 8) != file.npos;
    };
    std::mt19937 moments(23);
    for (const char* output : {"map.png", "map.pdf"}) {
        MapMedium m;
        const fs::path target = m.start() / output;
        Words args = allThemes(target.extension() == ".png" ? "map" : "plot");
        if (target.extension() == ".png")
            args.insert(args.end(), {"--size", "3000x2400", "--png", target.string()});
        else
            args.insert(args.end(), {"--scale", "2000000", "--pdf", target.string()});
        // How long a whole run takes here and now.
        const auto begun = std::chrono::steady_clock::now();
        const CliRun whole = m.waitFor(m.startRun(args));
        const auto length = std::chrono::steady_clock::now() - begun;
        ASSERT_EQ(whole.status, 0) << whole.err;
        ASSERT_TRUE(endsWhole(test::readFile(target), target));
        for (int signal : {SIGKILL, SIGTERM}) {
            for (int k = 0; k < 6; ++k) {
                m.clearRuns();
                const auto at = length * std::uniform_real_distribution<double>(0.05, 1.0)(moments);
                const pid_t pid = m.startRun(args);
                std::this_thread::sleep_for(at);
                kill(pid, signal);
                const CliRun run = m.waitFor(pid);
                SCOPED_TRACE(std::string(output) + " signal " + std::to_string(signal) + " at " +
                             std::to_string(std::chrono::duration<double>(at).count()) + " s");
                if (fs::exists(target)) {
                    EXPECT_TRUE(endsWhole(test::readFile(target), target));
                }
                if (signal != SIGTERM)
                    continue;
                EXPECT_TRUE(run.signal == SIGTERM || run.status == 0) << run.err;
                EXPECT_EQ(m.temporaryEntries(), Words{});
                const Words left = m.startEntries();
                EXPECT_TRUE(left.empty() || left == Words{output}) << left.front();
            }
        }
    }
}

}  // namespace
}  // namespace tavu
