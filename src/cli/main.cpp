#include "app/app_options.h"
#include "app/escaped_exceptions.h"
#include "app/qt_program_place.h"
#include "cli/batch_place.h"
#include "cli/build_base_command.h"
#include "cli/console_ui.h"
#include "cli/decode_command.h"
#include "cli/export_command.h"
#include "cli/locale_text.h"
#include "cli/map_command.h"
#include "cli/plot_command.h"
#include "cli/project_command.h"
#include "cli/qt_map_picture.h"
#include "cli/qt_pdf_printers.h"
#include "cli/search_command.h"
#include "cli/sheet_command.h"
#include "cli/show_command.h"
#include "cli/spatial_command.h"
#include "cli/table_command.h"
#include "kit/kit_commands.h"
#include "platform/work_dir_lock.h"
#include "session/session.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace {

struct Command {
    const char* name;
    const char* usage;
    int (*run)(const std::vector<std::string>& args, const tavu::BatchPlace& place);
    // Whether the arguments are text for the program (lines, codes), taken
    // from the locale's encoding into Windows-1252; the others name files.
    bool text = false;
};

constexpr Command commands[] = {
    {"build-base", "build-base INPUT.txt MEDIUM_DIR   build a text base on a medium",
     [](const std::vector<std::string>& args, const tavu::BatchPlace&) {
         return tavu::runBuildBase(args);
     }},
    {"build-area", "build-area AREA.json MEDIUM_DIR   build a study area on a medium from GIS files",
     [](const std::vector<std::string>& args, const tavu::BatchPlace&) {
         return tavu::kit::runBuildArea(args, std::cout, std::cerr);
     }},
    {"build-table", "build-table TABLE.json MEDIUM_DIR build a table on a medium from a GIS or CSV file",
     [](const std::vector<std::string>& args, const tavu::BatchPlace&) {
         return tavu::kit::runBuildTable(args, std::cout, std::cerr);
     }},
    {"check", "check MEDIUM_DIR                  list every problem of a medium, one a line",
     [](const std::vector<std::string>& args, const tavu::BatchPlace&) {
         return tavu::kit::runCheck(args, std::cout, std::cerr);
     }},
    {"search", "search --base L:CODE LINE...      run paragraph searches on a text base",
     tavu::runParagraphSearchCommand, true},
    {"fields", "fields --base L:CODE LINE...      run formatted-field searches on a text base",
     tavu::runFieldSearchCommand, true},
    {"spatial",
     "spatial --base L:CODE WEST SOUTH EAST NORTH | --sheet CODE\n"
     "                                    run a spatial search on a text base",
     tavu::runSpatialSearchCommand, true},
    {"table", "table --table L:POSITION LINE...  run table searches on line POSITION of tabelas.inf\n"
              "                                    (--table in place of --base: spatial on a table)",
     tavu::runTableSearchCommand, true},
    {"show",
     "show --base L:CODE LINE... [--position P | --all] [--marks]\n"
     "                                    print a found document as the document window shows\n"
     "                                    it (marked places between \u00ab and \u00bb, { and } with --raw)",
     tavu::runShowInPlace, true},
    {"export",
     "export --base L:CODE | --table L:POSITION LINE... --as text|table|coordinates|csv OUT\n"
     "                                    write the last search's result as \"Salva\" does",
     tavu::runExportInPlace},
    {"map",
     "map --area L:POSITION [--size WxH] [--dpi N] [--themes I,J,...]\n"
     "        [--bands c:B | --bands r:R,G,B] [--base L:CODE | --table L:POSITION] [STEP]...\n"
     "        [--png OUT.png] [--record OUT.txt]\n"
     "                                    open line POSITION of aest.inf, run the STEPs as the\n"
     "                                    map window does, print the view after each, draw once\n"
     "        STEP: zoom X0 Y0 X1 Y1 | pan X0 Y0 X1 Y1 | out | back | total | resize W H\n"
     "              | scale N | frame | clip | priority I P | palette NAME | readout X Y\n"
     "              | rectangle base|table X0 Y0 X1 Y1   (pixels, y down from the top)\n"
     "              | search L:CODE LINE | fields L:CODE LINE | table L:POSITION LINE\n"
     "              | show N | hide N | current N P | pick X Y [CHOICE]\n"
     "              | grid g|m NS EW | grid off | legend OUT.png",
     [](const std::vector<std::string>& args, const tavu::BatchPlace& place) {
         tavu::ConsoleUi ui(std::cerr);
         tavu::Session session = place.session(ui);
         tavu::QtMapPictures pictures;
         return tavu::runMapCommand(args, session, std::cout, std::cerr, &pictures);
     }},
    {"plot",
     "plot --area L:POSITION [--themes I,J,...] [STEP]... --pdf OUT.pdf [--page A4|A3|Letter]\n"
     "        [--landscape] [--scale N] [--title TEXT] [--identifiers] [--record OUT.txt]\n"
     "                                    run the STEPs as for map, then plot the study area on\n"
     "                                    one PDF page as \"Imprime\" does; print the minimum\n"
     "                                    and the scale used",
     [](const std::vector<std::string>& args, const tavu::BatchPlace& place) {
         tavu::ConsoleUi ui(std::cerr);
         tavu::Session session = place.session(ui);
         tavu::QtPdfPrinters printers;
         return tavu::runPlotCommand(args, session, std::cout, std::cerr, printers);
     }},
    {"sheet", "sheet CODE                        print the rectangle of a map sheet code",
     [](const std::vector<std::string>& args, const tavu::BatchPlace&) {
         return tavu::runSheetCommand(args, std::cout, std::cerr);
     },
     true},
    {"project",
     "project NAME ELLIPSOID MERIDIAN LATITUDE [PARALLEL1 PARALLEL2] forward|inverse\n"
     "                                    convert the point pairs of stdin (POLIC, UTM, LAMBERT)",
     [](const std::vector<std::string>& args, const tavu::BatchPlace&) {
         return tavu::runProjectCommand(args, std::cin, std::cout, std::cerr);
     }},
    {"decode", "decode FILE OUT.ppm               write a BMP or GIF picture as a binary PPM",
     [](const std::vector<std::string>& args, const tavu::BatchPlace&) {
         return tavu::runDecodeCommand(args, std::cerr);
     }},
};

// Runs `command` in its place: the work directory given, held against a
// tavu that would start there meanwhile, else a private one.
int runInPlace(const Command& command, std::vector<std::string> args,
               const tavu::AppOptions& options)
{
    const tavu::ProgramPlace found = tavu::findProgramPlace(options);
    for (const std::string& drive : found.drives.leftOut)
        std::cerr << "tavu-cli: the saved drive " << drive << " is left out: its directory is gone\n";
    tavu::BatchPlace place{found.drives.map, {}, found.configDirs};
    std::unique_ptr<tavu::PrivateWorkDir> privateDir;
    std::unique_ptr<tavu::WorkDirLock> lock;
    if (options.workDir) {
        std::error_code ec;
        if (!std::filesystem::is_directory(*options.workDir, ec)) {
            std::cerr << "tavu-cli: no directory " << tavu::shownPath(*options.workDir)
                      << " for --work-dir\n";
            return 2;
        }
        lock = std::make_unique<tavu::WorkDirLock>(*options.workDir);
        if (lock->state() == tavu::WorkDirLock::State::Busy) {
            std::cerr << "tavu-cli: " << tavu::shownPath(*options.workDir)
                      << " is the work directory of a running tavu; give another --work-dir\n";
            return 1;
        }
        place.workDir = *options.workDir;
    } else {
        privateDir = std::make_unique<tavu::PrivateWorkDir>("tavu-cli");
        if (privateDir->path().empty()) {
            std::cerr << "tavu-cli: cannot make a work directory in the temporary directory\n";
            return 1;
        }
        place.workDir = privateDir->path();
    }
    return command.run(args, place);
}

int runCli(int argc, char** argv)
{
    auto options = tavu::parseAppOptions(argc, argv, "tavu-cli");
    if (options.exitCode) {
        if (options.helpShown) {
            std::printf("\nCommands:\n");
            for (const auto& command : commands)
                std::printf("  %s\n", command.usage);
        }
        return *options.exitCode;
    }
    if (options.rest.empty()) {
        std::fprintf(stderr, "tavu-cli: no command given (see tavu-cli --help)\n");
        return 2;
    }
    const std::string& name = options.rest.front();
    for (const auto& command : commands) {
        if (name != command.name)
            continue;
        std::vector<std::string> args(options.rest.begin() + 1, options.rest.end());
        if (options.raw)
            return runInPlace(command, std::move(args), options);
        // Text crosses the edge in the locale's encoding both ways.
        tavu::TextEdge edge(tavu::LocaleText::ofEnvironment());
        if (command.text)
            for (std::string& arg : args)
                arg = edge.text().toCp1252(arg);
        return runInPlace(command, std::move(args), options);
    }
    std::fprintf(stderr, "tavu-cli: unknown command %s\n", name.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    return tavu::runCatchingEscapes("tavu-cli", std::cerr, [&] { return runCli(argc, argv); });
}
