#include "app/app_options.h"
#include "app/escaped_exceptions.h"
#include "cli/build_base_command.h"
#include "cli/console_ui.h"
#include "cli/decode_command.h"
#include "cli/map_command.h"
#include "cli/project_command.h"
#include "cli/qt_map_picture.h"
#include "cli/search_command.h"
#include "cli/sheet_command.h"
#include "cli/spatial_command.h"
#include "cli/table_command.h"
#include "session/session.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

struct Command {
    const char* name;
    const char* usage;
    int (*run)(const std::vector<std::string>& args, const tavu::DriveMap& drives);
};

constexpr Command commands[] = {
    {"build-base", "build-base INPUT.txt MEDIUM_DIR   build a text base on a medium",
     [](const std::vector<std::string>& args, const tavu::DriveMap&) {
         return tavu::runBuildBase(args);
     }},
    {"search", "search --base L:CODE LINE...      run paragraph searches on a text base",
     tavu::runParagraphSearchCommand},
    {"fields", "fields --base L:CODE LINE...      run formatted-field searches on a text base",
     tavu::runFieldSearchCommand},
    {"spatial",
     "spatial --base L:CODE WEST SOUTH EAST NORTH | --sheet CODE\n"
     "                                    run a spatial search on a text base",
     tavu::runSpatialSearchCommand},
    {"table", "table --table L:POSITION LINE...  run table searches on line POSITION of tabelas.inf\n"
              "                                    (--table in place of --base: spatial on a table)",
     tavu::runTableSearchCommand},
    {"map",
     "map --area L:POSITION [--size WxH] [--dpi N] [--themes I,J,...]\n"
     "        [--bands c:B | --bands r:R,G,B] [--base L:CODE | --table L:POSITION] [STEP]...\n"
     "        [--png OUT.png] [--record OUT.txt]\n"
     "                                    open line POSITION of aest.inf, run the STEPs as the\n"
     "                                    map window does, print the view after each, draw once\n"
     "        STEP: zoom X0 Y0 X1 Y1 | pan X0 Y0 X1 Y1 | out | back | total | resize W H\n"
     "              | scale N | frame | clip | priority I P | palette NAME | readout X Y\n"
     "              | rectangle base|table X0 Y0 X1 Y1   (pixels, y down from the top)",
     [](const std::vector<std::string>& args, const tavu::DriveMap& drives) {
         tavu::ConsoleUi ui(std::cerr);
         tavu::Session session(ui, drives, std::filesystem::current_path());
         tavu::QtMapPictures pictures;
         return tavu::runMapCommand(args, session, std::cout, std::cerr, &pictures);
     }},
    {"sheet", "sheet CODE                        print the rectangle of a map sheet code",
     [](const std::vector<std::string>& args, const tavu::DriveMap&) {
         return tavu::runSheetCommand(args, std::cout, std::cerr);
     }},
    {"project",
     "project NAME ELLIPSOID MERIDIAN LATITUDE [PARALLEL1 PARALLEL2] forward|inverse\n"
     "                                    convert the point pairs of stdin (POLIC, UTM, LAMBERT)",
     [](const std::vector<std::string>& args, const tavu::DriveMap&) {
         return tavu::runProjectCommand(args, std::cin, std::cout, std::cerr);
     }},
    {"decode", "decode FILE OUT.ppm               write a BMP or GIF picture as a binary PPM",
     [](const std::vector<std::string>& args, const tavu::DriveMap&) {
         return tavu::runDecodeCommand(args, std::cerr);
     }},
};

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
    for (const auto& command : commands)
        if (name == command.name)
            return command.run({options.rest.begin() + 1, options.rest.end()}, options.drives);
    std::fprintf(stderr, "tavu-cli: unknown command %s\n", name.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    return tavu::runCatchingEscapes("tavu-cli", std::cerr, [&] { return runCli(argc, argv); });
}
