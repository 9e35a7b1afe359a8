// A medium made to harm, tried as a user meets it: each case is one change
// to a small medium written by the medium writers, then one run of the real
// tavu-cli in a child process under a time and a memory limit. The run must
// end by itself within both, with the refusal or the result the README
// gives, and leave no work file behind.
#include "medium/base_builder.h"
#include "medium/catalogue_writer.h"
#include "medium/geometry_writer.h"
#include "medium/key_writer.h"
#include "medium/sqlite_table_writer.h"
#include "support/cli_child.h"
#include "support/injection_probe.h"
#include "support/le_bytes.h"
#include "support/table_fixture.h"
#include "support/place_base.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace tavu {
namespace {

namespace fs = std::filesystem;

using test::CliRun;
using test::cliMemoryLimitMb;
using test::cliTimeLimitSeconds;
using test::runCli;

constexpr std::int64_t threeGb = std::int64_t{3} << 30;

// The batch commands the cases run.
enum class Command { Search, Fields, SpatialBase, Table, SpatialTable, Decode };

const std::string baseDir = "tavu/lorno/GEOG";
const std::string base = baseDir + "/GEOG";
const std::string tableDir = "tavu/dados";
const std::string table = tableDir + "/CIDADES";
const std::string picture = baseDir + "/imagem/FOTO.BMP";

// A BMP of `width` x `height` at 24 bits, followed by `pixels` bytes of rows.
std::string bmp(std::int32_t width, std::int32_t height, std::size_t pixels)
{
    test::LeBytes file;
    file.raw("BM").i32(54 + static_cast<std::int64_t>(pixels)).i32(0).i32(54);
    file.i32(40).i32(width).i32(height).i16(1).i16(24);
    file.i32(0).i32(0).i32(2835).i32(2835).i32(0).i32(0);
    file.raw(std::string(pixels, '\x80'));
    return file.data;
}

// On drive E: base GEOG, four documents (1 "AGUA DO RIO" at Sao Paulo, 2
// "CASA CONSTITUICAO" far north, 3 "AGUA MOLE" a polygon over Rio de
// Janeiro, 4 "RIO" nowhere) with a 2 x 2 picture; line 0 of tabelas.inf,
// table CIDADES in tavu/dados/cadastro.db (30 Rio, 10 Sao Paulo, 20 Boa
// Vista, each at its city: records 1 to 3 are 10, 20, 30).
class Medium {
public:
    Medium()
    {
        test::useTestOdbcDrivers();
        fs::create_directories(root_);
        fs::create_directories(work_);
        std::string error;
        EXPECT_TRUE(medium::buildBase(root_, baseInput(), error)) << error;
        test::writeFile(at(picture), bmp(2, 2, 16));
        writeTable();
    }

    fs::path at(const std::string& relative) const { return root_ / relative; }
    const fs::path& root() const { return root_; }
    const fs::path& outside() const { return outside_.path(); }
    fs::path ppm() const { return scratch_ / "out.ppm"; }
    bool workFilesLeft() const { return !fs::is_empty(work_); }

    CliRun run(Command command, const test::CliLimits& limits = {}) const
    {
        // Work files where the run starts, so that what it leaves is seen.
        std::vector<std::string> args{"--drive", "E=" + root_.string(), "--work-dir",
                                      work_.string()};
        const std::vector<std::string> words = [&]() -> std::vector<std::string> {
            switch (command) {
            case Command::Search:
                return {"search", "--base", "E:GEOG", "AGUA", "NAO AGUA", "RIO #TEXTO#",
                        "CONSTITUICAO #TEXTO#"};
            case Command::Fields:
                return {"fields", "--base", "E:GEOG", "NUMERO > 2", "NUMERO < 2 OU [1]"};
            case Command::SpatialBase: return {"spatial", "--base", "E:GEOG", "--sheet", "SF23"};
            case Command::Table: return {"table", "--table", "E:0", "CODIGO >  15"};
            case Command::SpatialTable: return {"spatial", "--table", "E:0", "--sheet", "SF23"};
            case Command::Decode: return {"decode", at(picture).string(), ppm().string()};
            }
            return {};
        }();
        args.insert(args.end(), words.begin(), words.end());
        return runCli(args, work_, scratch_.path(), limits);
    }

private:
    static medium::BaseInput baseInput()
    {
        using medium::ElementKind;
        return test::placeBase("GEOG", "Geografia",
                         {{{ElementKind::Point, {{{-46.63, -23.55}}}}},
                          {{ElementKind::Point, {{{-60.67, 2.82}}}}},
                          {{ElementKind::Polygon,
                            {{{-43.5, -23.1}, {-43.5, -22.7}, {-43.0, -22.7}, {-43.0, -23.1}}}}},
                          {}},
                         {"AGUA DO RIO", "CASA CONSTITUICAO", "AGUA MOLE", "RIO"});
    }

    void writeTable()
    {
        const fs::path dir = at(tableDir);
        fs::create_directories(dir);
        const medium::SqlTable cities{"CIDADES",
                                      {{"CODIGO", "INTEGER"}, {"NOME", "VARCHAR(20)"}},
                                      {{"30", "Rio"}, {"10", "Sao Paulo"}, {"20", "Boa Vista"}}};
        const medium::Vertex places[] = {{-43.2, -22.9}, {-46.63, -23.55}, {-60.67, 2.82}};
        std::string error;
        EXPECT_TRUE(medium::writeSqliteTable(dir / "cadastro.db", cities, error)) << error;
        const auto order = medium::writeKeyFiles(dir, "CIDADES", {"30", "10", "20"}, 4, error);
        ASSERT_TRUE(order) << error;
        medium::GeometryWriter geometry(dir, "CIDADES");
        for (std::size_t row : *order)
            EXPECT_TRUE(geometry.add({{medium::ElementKind::Point, {{places[row]}}}}, error))
                << error;
        EXPECT_TRUE(geometry.close(error)) << error;
        EXPECT_TRUE(medium::writeTableCatalogue(
            root_, {{"cadastro.db", "CIDADES", "CODIGO", "E:\\tavu\\dados", "Cidades"}}));
    }

    test::TempDir dir_;
    test::TempDir outside_;  // where links lead out of the drive
    test::TempDir scratch_;  // the run's output and its picture
    fs::path root_ = dir_ / "medium";
    fs::path work_ = dir_ / "work";
};

// What a run gave, in short: what each search found (its documents or
// records, "none" for none), separated by " / "; for decode the size of
// the picture it wrote. "" when it printed and wrote nothing.
std::string summary(const Medium& medium, Command command, const CliRun& run)
{
    if (command == Command::Decode) {
        std::istringstream ppm(test::readFile(medium.ppm()));
        std::string magic, width, height;
        return run.out + (ppm >> magic >> width >> height ? width + " " + height : "");
    }
    std::istringstream out(run.out);
    std::string lists;
    for (std::string line; std::getline(out, line);) {
        if (!line.starts_with("Documentos Recuperados:"))
            continue;
        std::getline(out, line);
        lists += (lists.empty() ? "" : " / ") + (line.empty() ? "none" : line);
    }
    return lists.empty() ? run.out : lists;
}

// What the untouched medium gives a command: its output and its picture.
struct Intact {
    std::string out, ppm;
};
const Intact& intact(Command command)
{
    static std::map<Command, Intact> runs;
    auto found = runs.find(command);
    if (found == runs.end()) {
        const Medium medium;
        const CliRun run = medium.run(command);
        found = runs.emplace(command, Intact{run.out, test::readFile(medium.ppm())}).first;
    }
    return found->second;
}

// What a run must give: its exit status, a text its standard error holds
// (nothing at all on it when empty) and its summary, or exactly the output
// and picture of the untouched medium (asIntact).
constexpr const char* asIntact = nullptr;
struct Expected {
    int status;
    const char* message;
    const char* summary;
};

// One change to the medium, run through one command.
struct Case {
    std::string what;
    Command command;
    std::function<void(Medium&)> change;
    Expected expected;
};

void check(const Case& c)
{
    SCOPED_TRACE(c.what);
    Medium medium;
    c.change(medium);
    const CliRun run = medium.run(c.command);
    ASSERT_NE(run.signal, SIGALRM) << "over the time limit of " << cliTimeLimitSeconds << " s";
    ASSERT_EQ(run.signal, 0) << "ended by signal " << run.signal << "\n" << run.err;
    EXPECT_LT(run.peakKb, cliMemoryLimitMb << 10) << "kB at the peak";
    EXPECT_EQ(run.status, c.expected.status) << run.err << run.out;
    if (*c.expected.message == '\0')
        EXPECT_EQ(run.err, "");
    else
        EXPECT_NE(run.err.find(c.expected.message), std::string::npos) << run.err;
    if (c.expected.summary == asIntact) {
        EXPECT_EQ(run.out, intact(c.command).out);
        EXPECT_EQ(test::readFile(medium.ppm()), intact(c.command).ppm);
    } else {
        EXPECT_EQ(summary(medium, c.command, run), c.expected.summary) << run.out;
    }
    EXPECT_FALSE(medium.workFilesLeft());
}

// The changes.
void replaceWithDirectory(const fs::path& file)
{
    fs::remove(file);
    fs::create_directory(file);
}
void replaceWithFifo(const fs::path& file)
{
    fs::remove(file);
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
}
void replaceWithSparse(const fs::path& file)
{
    test::writeSparseFile(file, threeGb);
}
// The file or directory moved to `place`, a link to it left in its stead.
void moveAndLink(const fs::path& file, const fs::path& place)
{
    fs::create_directories(place.parent_path());
    fs::rename(file, place);
    fs::create_symlink(place, file);
}
void extendWithHole(const fs::path& file)
{
    fs::resize_file(file, fs::file_size(file) + threeGb);
}
void overwrite(const fs::path& file, std::size_t offset, const std::string& bytes)
{
    std::string data = test::readFile(file);
    ASSERT_LE(offset + bytes.size(), data.size());
    data.replace(offset, bytes.size(), bytes);
    test::writeFile(file, data);
}
void replaceText(const fs::path& file, const std::string& from, const std::string& to)
{
    std::string data = test::readFile(file);
    const auto at = data.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    data.replace(at, from.size(), to);
    test::writeFile(file, data);
}
std::string i32(std::int64_t value)
{
    return test::LeBytes{}.i32(value).data;
}

const char* const noBase = "no base GEOG in the catalogue of drive E";
const char* const noBases = "no catalogue E:\\tavu\\lorno\\bases.inf on drive E";
const char* const noTables = "no catalogue E:\\tavu\\lorno\\tabelas.inf on drive E";
const char* const noDescriptor = "Descritor da base GEOG nao pode ser lido !";
const char* const noCoordinates =
    "Nao foram achados os arquivos de coordenadas para a tabela escolhida !";
const char* const noConnection = "Nao consegui estabelecer a seguinte conexao";
const char* const rowsNotSelected = "Consulta nao teve sucesso.";
const char* const brokenBmp = "Arquivo BMP corrompido!";

// The untouched medium, as worked out by hand from the places and texts.
TEST(HostileMediumTest, TheUntouchedMediumAnswersEveryCommand)
{
    const std::pair<Command, const char*> answers[] = {
        {Command::Search, "1 3 / 2 4 / 1 4 / 2"},
        {Command::Fields, "3 4 / 1 3 4"},
        {Command::SpatialBase, "1 3"},
        {Command::Table, "3 2"},
        {Command::SpatialTable, "1 3"},
        {Command::Decode, "2 2"},
    };
    for (const auto& [command, answer] : answers) {
        const Medium medium;
        const CliRun run = medium.run(command);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(summary(medium, command, run), answer) << run.out;
    }
    const std::string rows = "\"CODIGO\",\"NOME\"\n30,\"Rio\"\n20,\"Boa Vista\"\n";
    EXPECT_NE(intact(Command::Table).out.find(rows), std::string::npos);
    EXPECT_EQ(intact(Command::Decode).ppm, "P6\n2 2\n255\n" + std::string(12, '\x80'));
}

// A directory, a FIFO, a 3 GB file of nothing or a link out of the drive in
// place of a file: each is that file missing, and told as a missing one is;
// but a 3 GB file is a regular file, and where it is read as data its zeros
// are records without a place, unknown elements, a database of no tables.
TEST(HostileMediumTest, WhatIsNoFileOfTheDriveCountsAsMissing)
{
    struct File {
        std::string path;
        Command command;
        Expected missing;
        std::optional<Expected> zeros = {};
    };
    const File files[] = {
        {"tavu/lorno/bases.inf", Command::Search, {1, noBases, ""}, Expected{1, noBase, ""}},
        {"tavu/lorno/tabelas.inf", Command::Table, {1, noTables, ""},
         Expected{1, "no table at line 0", ""}},
        {base + ".dsc", Command::Search, {1, noDescriptor, ""}},
        {base + ".ISH", Command::Search, {0, "", "none / 1 2 3 4 / none / 2"}},
        {base + ".sho", Command::Search, {0, "", "none / 1 2 3 4 / none / 2"}},
        {base + ".sap", Command::Search, {0, "", "1 3 / 2 4 / none / 2"}},
        {base + ".ILO", Command::Search, {0, "", "1 3 / 2 4 / 1 4 / none"}},
        {base + ".lon", Command::Search, {0, "", "1 3 / 2 4 / 1 4 / none"}},
        {base + ".lap", Command::Search, {0, "", "1 3 / 2 4 / 1 4 / none"}},
        {base + ".poc", Command::Search, {0, "", "1 3 / 2 4 / none / none"}},
        {base + ".fmt", Command::Fields, {0, "", "none / none"}},
        // NAO takes its documents from .fmt: none, not 3 GB of them.
        {base + ".fmt", Command::Search, {0, "", "1 3 / none / 1 4 / 2"}},
        {base + ".pnt", Command::SpatialBase, {1, noCoordinates, ""}, Expected{0, "", "none"}},
        {base + ".cor", Command::SpatialBase, {1, noCoordinates, ""}, Expected{0, "", "none"}},
        {table + ".pnt", Command::SpatialTable, {1, noCoordinates, ""}, Expected{0, "", "none"}},
        {table + ".cor", Command::SpatialTable, {1, noCoordinates, ""}, Expected{0, "", "none"}},
        {table + ".key", Command::SpatialTable, {1, rowsNotSelected, ""}},
        {table + ".pky", Command::SpatialTable, {1, rowsNotSelected, ""}},
        {tableDir + "/cadastro.db", Command::Table, {1, noConnection, ""},
         Expected{1, "Nao foi possivel ler a tabela! Confira o nome!", ""}},
        // A picture is named by the user, not found on a drive: no link case.
        {picture, Command::Decode, {1, "Nao existe imagem para esta ocorrencia !", ""},
         Expected{1, "Nao e um arquivo BMP!", ""}},
    };
    for (const File& file : files) {
        const auto at = [&](const Medium& m) { return m.at(file.path); };
        std::vector<Case> cases{
            {file.path + " a directory", file.command,
             [&](Medium& m) { replaceWithDirectory(at(m)); }, file.missing},
            {file.path + " a FIFO", file.command, [&](Medium& m) { replaceWithFifo(at(m)); },
             file.missing},
            {file.path + " 3 GB of nothing", file.command,
             [&](Medium& m) { replaceWithSparse(at(m)); }, file.zeros.value_or(file.missing)}};
        if (file.command != Command::Decode)
            cases.push_back({file.path + " a link out of the drive", file.command,
                             [&](Medium& m) { moveAndLink(at(m), m.outside() / "file"); },
                             file.missing});
        for (const Case& c : cases)
            check(c);
    }
}

// A link is followed while it stays on the drive; a directory that leads out
// of it is as missing as a file that does.
TEST(HostileMediumTest, LinksAreFollowedOnlyInsideTheDrive)
{
    const auto out = [](std::string dir) {
        return [=](Medium& m) { moveAndLink(m.at(dir), m.outside() / "dir"); };
    };
    const auto inside = [](std::string path) {
        return [=](Medium& m) {
            moveAndLink(m.at(path), m.at("copia") / fs::path(path).filename());
        };
    };
    const Case cases[] = {
        {"the base's directory out", Command::Search, out(baseDir), {1, noDescriptor, ""}},
        {"the table's directory out", Command::Table, out(tableDir), {1, noConnection, ""}},
        {"the table's directory out", Command::SpatialTable, out(tableDir),
         {1, noCoordinates, ""}},
        {"tavu out", Command::Search, out("tavu"), {1, noBases, ""}},
        {"the base's directory inside", Command::Search, inside(baseDir), {0, "", asIntact}},
        {"the table's directory inside", Command::SpatialTable, inside(tableDir),
         {0, "", asIntact}},
        {"bases.inf inside", Command::Search, inside("tavu/lorno/bases.inf"), {0, "", asIntact}},
        {".cor inside", Command::SpatialBase, inside(base + ".cor"), {0, "", asIntact}},
    };
    for (const Case& c : cases)
        check(c);
}

// A NUL in a catalogue's directory would end the native name there: at the
// database file, or at the coordinate file, as if they were named.
TEST(HostileMediumTest, ANulInACatalogueNameNamesNothing)
{
    const auto endingAt = [](std::string name) {
        return [=](Medium& m) {
            replaceText(m.at("tavu/lorno/tabelas.inf"), "E:\\tavu\\dados",
                        "E:\\tavu\\dados\\" + name + '\0');
        };
    };
    const Case cases[] = {
        {"at cadastro.db", Command::Table, endingAt("cadastro.db"), {1, noConnection, ""}},
        {"at CIDADES.pnt", Command::SpatialTable, endingAt("CIDADES.pnt"), {1, noCoordinates, ""}},
    };
    for (const Case& c : cases)
        check(c);
}

// Counts, positions and sizes that promise more than the file holds are
// damage, found before anything is allocated or read again for them.
TEST(HostileMediumTest, LyingCountsAreDamageNotWork)
{
    const auto at = [](std::string path, std::size_t offset, std::string bytes) {
        return [=](Medium& m) { overwrite(m.at(path), offset, bytes); };
    };
    const auto bmpOf = [](std::int32_t width, std::int32_t height, std::size_t pixels) {
        return [=](Medium& m) { test::writeFile(m.at(picture), bmp(width, height, pixels)); };
    };
    // AGUA is the first entry of .sho: its count at 8. In .cor document 1 is
    // a point at byte 0 (21 bytes), 2 a point at 21, 3 the polygon at 42
    // (position 43) with its count at 43; .pnt has 6 bytes a record, its
    // position, then its element count.
    const Case cases[] = {
        {".sho count 2^31 - 1", Command::Search, at(base + ".sho", 8, i32(0x7fffffff)),
         {0, "", "none / 1 2 3 4 / 1 4 / 2"}},
        {".sho count -1", Command::Search, at(base + ".sho", 8, i32(-1)),
         {0, "", "none / 1 2 3 4 / 1 4 / 2"}},
        {".ISH offset of AG past the end", Command::Search,
         [](Medium& m) { replaceText(m.at(base + ".ISH"), "AG 1\r\n", "AG 2147483647\r\n"); },
         {0, "", "none / 1 2 3 4 / 1 4 / 2"}},
        {".dsc of 32767 fields", Command::Search,
         [](Medium& m) { replaceText(m.at(base + ".dsc"), "1 0 0 4 1", "32767 0 0 4 1"); },
         {1, noDescriptor, ""}},
        {".pnt record 1 past the end of .cor", Command::SpatialBase,
         at(base + ".pnt", 0, i32(1 << 30)), {0, "", "3"}},
        {".pnt record 1 of 32767 elements", Command::SpatialBase,
         at(base + ".pnt", 4, test::LeBytes{}.i16(32767).data), {0, "", "1 3"}},
        {".pnt records all at a polygon of 2^31 - 1 vertices", Command::SpatialBase,
         [](Medium& m) {
             for (std::size_t record = 0; record < 3; ++record)
                 overwrite(m.at(base + ".pnt"), record * 6, i32(43));
             overwrite(m.at(base + ".cor"), 43, i32(0x7fffffff));
         },
         {0, "", "none"}},
        {".cor polygon of 2^31 - 1 vertices", Command::SpatialBase,
         at(base + ".cor", 43, i32(0x7fffffff)), {0, "", "1"}},
        {".cor polygon of -1 vertices", Command::SpatialBase, at(base + ".cor", 43, i32(-1)),
         {0, "", "1"}},
        {".cor element of no kind", Command::SpatialBase, at(base + ".cor", 0, "X"),
         {0, "", "3"}},
        {".cor of no bytes", Command::SpatialBase,
         [](Medium& m) { fs::resize_file(m.at(base + ".cor"), 0); }, {1, noCoordinates, ""}},
        {"the table's .cor of no bytes", Command::SpatialTable,
         [](Medium& m) { fs::resize_file(m.at(table + ".cor"), 0); }, {1, noCoordinates, ""}},
        {".pky offset past the end of .key", Command::SpatialTable,
         at(table + ".pky", 0, i32(1 << 30)), {1, rowsNotSelected, ""}},
        {"BMP header of 10000 x 10000", Command::Decode, bmpOf(10000, 10000, 0),
         {1, brokenBmp, ""}},
        {"BMP header of 20000 x 20000", Command::Decode, bmpOf(20000, 20000, 0),
         {1, "Imagem grande demais para ser exibida !", ""}},
        {"BMP of 1 x -100000000", Command::Decode, bmpOf(1, -100000000, 16), {1, brokenBmp, ""}},
        {"BMP of 2 x 2 cut short", Command::Decode, bmpOf(2, 2, 10), {0, "", "2 2"}},
    };
    for (const Case& c : cases)
        check(c);
}

// A file extended by a hole reads as what it stores: .fmt as its records up
// to the hole's first block (a few more of zeros, not 3 GB of them), a file
// read whole is over its limit.
TEST(HostileMediumTest, AFileExtendedByAHoleReadsAsWhatItStores)
{
    const auto extended = [](std::string path) {
        return [=](Medium& m) { extendWithHole(m.at(path)); };
    };
    const Case cases[] = {
        {".sho", Command::Search, extended(base + ".sho"), {0, "", asIntact}},
        {".pnt", Command::SpatialBase, extended(base + ".pnt"), {0, "", asIntact}},
        {".cor", Command::SpatialBase, extended(base + ".cor"), {0, "", asIntact}},
        {"the table's .cor", Command::SpatialTable, extended(table + ".cor"), {0, "", asIntact}},
        {"the table's .pky", Command::SpatialTable, extended(table + ".pky"),
         {1, rowsNotSelected, ""}},
        {"a picture", Command::Decode, extended(picture), {0, "", asIntact}},
    };
    for (const Case& c : cases)
        check(c);

    // The zeros after the records are documents (whose NUMERO reads as 0)
    // up to the hole's first block, whatever its size: so check what stands
    // before them.
    Medium medium;
    extendWithHole(medium.at(base + ".fmt"));
    for (Command command : {Command::Search, Command::Fields}) {
        const CliRun run = medium.run(command);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_LT(run.peakKb, cliMemoryLimitMb << 10) << "kB at the peak";
        const char* before = command == Command::Search ? "1 3 / 2 4 5 6 " : "3 4 / 1 3 4 5 ";
        EXPECT_TRUE(summary(medium, command, run).starts_with(before)) << run.out;
    }
}

// A disk that takes no more than 100 bytes a file (the run's limit on file
// sizes, its SIGXFSZ ignored): the first result does not fit, so the run
// says which work file could not be written and why, prints no result as
// found, exits 1 and leaves no work file behind.
TEST(HostileMediumTest, AFullDiskFailsTheSearchThatCannotStoreItsResult)
{
    for (Command command :
         {Command::Search, Command::Fields, Command::SpatialBase, Command::Table,
          Command::SpatialTable}) {
        SCOPED_TRACE(int(command));
        const Medium medium;
        const CliRun run = medium.run(command, {rlim_t{100}, {}});
        ASSERT_EQ(run.signal, 0) << "ended by signal " << run.signal << "\n" << run.err;
        EXPECT_EQ(run.status, 1) << run.err << run.out;
        EXPECT_NE(run.err.find("Tavu: Nao foi possivel gravar o arquivo de trabalho restot.tmp: "),
                  std::string::npos)
            << run.err;
        EXPECT_EQ(run.out.find("Documentos Recuperados"), std::string::npos) << run.out;
        EXPECT_FALSE(medium.workFilesLeft());
    }
}

// A table directory naming DRIVER=, LoadExt= or Tracefile=: the connection
// is refused before the driver manager sees it, so nothing is loaded and no
// file is written.
TEST(HostileMediumTest, AConnectionStringTakesNoAttributeFromTheMedium)
{
    test::InjectionProbe probe;
    for (const auto& injection : probe.injections()) {
        check({injection.attribute, Command::Table,
               [&](Medium& m) {
                   ASSERT_TRUE(medium::writeTableCatalogue(
                       m.root(), {{"cadastro.db", "CAD", "CODIGO",
                                   probe.plantTable(m.root(), injection, "cadastro.db"),
                                   "Injetada"}}));
               },
               {1, noConnection, ""}});
        EXPECT_FALSE(fs::exists(injection.evidence)) << injection.attribute;
    }
}

}  // namespace
}  // namespace tavu
