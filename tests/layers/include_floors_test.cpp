#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace tavu::test {

namespace {

namespace fs = std::filesystem;

// The folders of src/ from the bottom up: an include may name its own
// folder or one listed before it, never one after it.
constexpr std::array<std::string_view, 17> floors = {
    "platform", "session", "results", "textsearch", "render", "carto",
    "images",   "tables",  "themes",  "studyarea",  "plot",   "display",
    "shell",    "medium",  "kit",     "app",        "cli"};

int floorOf(std::string_view folder)
{
    const auto found = std::ranges::find(floors, folder);
    return found == floors.end() ? -1 : static_cast<int>(found - floors.begin());
}

// Window files and the entry points may use Qt; the rest is the core.
bool isCoreFile(const fs::path& file)
{
    const std::string stem = file.stem().string();
    return !(stem.ends_with("_window") || stem.ends_with("_dialog") || stem.starts_with("qt_") ||
             stem == "main" || stem.ends_with("_main"));
}

// Every include of the tree under `src` that breaks the floors, as
// "file: include".
std::vector<std::string> floorViolations(const fs::path& src)
{
    static const std::regex local(R"(^\s*#\s*include\s*"([^"/]+)/[^"]*")");
    static const std::regex system(R"(^\s*#\s*include\s*<(Q[A-Za-z]*|qt[A-Za-z]*/)[^>]*>)");
    std::vector<std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp"))
            continue;
        const fs::path relative = fs::relative(entry.path(), src);
        const std::string folder = relative.begin()->string();
        const int own = floorOf(folder);
        std::ifstream in(entry.path());
        std::string line;
        if (own < 0) {
            out.push_back(relative.generic_string() + ": folder " + folder + " has no floor");
            continue;
        }
        while (std::getline(in, line)) {
            std::smatch m;
            if (std::regex_search(line, m, local) && floorOf(m[1].str()) > own)
                out.push_back(relative.generic_string() + ": " + line);
            else if (std::regex_search(line, m, local) && floorOf(m[1].str()) < 0)
                out.push_back(relative.generic_string() + ": " + line + " (no such floor)");
            else if (isCoreFile(relative) && std::regex_search(line, system))
                out.push_back(relative.generic_string() + ": " + line + " (Qt in the core)");
        }
    }
    std::ranges::sort(out);
    return out;
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& l : lines)
        text += l + "\n";
    return text;
}

}  // namespace

TEST(IncludeFloors, NoIncludeOfTheProgramRunsUpAFloor)
{
    const auto violations = floorViolations(TAVU_SOURCE_DIR "/src");
    EXPECT_TRUE(violations.empty()) << joined(violations);
}

TEST(IncludeFloors, PlantedBadIncludesAreNamed)
{
    TempDir tree;
    const auto write = [&](const char* file, const char* text) {
        fs::create_directories((tree.path() / file).parent_path());
        writeFile(tree.path() / file, text);
    };
    write("platform/ok.h", "#include <vector>\n#include \"platform/other.h\"\n");
    write("results/up.cpp", "#include \"platform/ok.h\"\n#include \"shell/shell_window.h\"\n");
    write("carto/map.cpp", "#include <QPainter>\n");
    write("carto/map_window.cpp", "#include <QPainter>\n#include \"results/x.h\"\n");
    write("medium/writer.cpp", "#include \"display/document_text.h\"\n");
    write("display/reader.cpp", "  #  include \"medium/writer.h\"\n");
    write("tables/odd.h", "#include \"nowhere/x.h\"\n");
    write("medium/kit_user.cpp", "#include \"kit/area_build.h\"\n");
    write("attic/old.cpp", "\n");

    EXPECT_EQ(floorViolations(tree.path()),
              (std::vector<std::string>{
                  "attic/old.cpp: folder attic has no floor",
                  "carto/map.cpp: #include <QPainter> (Qt in the core)",
                  "display/reader.cpp:   #  include \"medium/writer.h\"",
                  "medium/kit_user.cpp: #include \"kit/area_build.h\"",
                  "results/up.cpp: #include \"shell/shell_window.h\"",
                  "tables/odd.h: #include \"nowhere/x.h\" (no such floor)",
              }));
}

}  // namespace tavu::test
