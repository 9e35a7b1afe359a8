#include "support/injection_probe.h"

#include "medium/sqlite_table_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace tavu::test {

namespace {

void writeTable(const std::filesystem::path& file)
{
    std::string error;
    EXPECT_TRUE(medium::writeSqliteTable(file, {"CAD", {{"CODIGO", "INTEGER"}}, {{"1"}}}, error))
        << error;
}

}  // namespace

InjectionProbe::InjectionProbe()
{
    // Two copies: a library already loaded by one attribute would not run
    // its loading code again for the other.
    for (const char* copy : {"d.so", "e.so"})
        std::filesystem::copy_file(TAVU_LOAD_MARKER_LIBRARY, dir_ / copy);
    const auto marker = dir_ / "loaded";
    setenv("TAVU_LOAD_MARKER", marker.c_str(), 1);
    // "X=" takes in what follows in the path, so that the string stays
    // attributes for the driver's reading.
    injections_ = {{";DRIVER=" + (dir_ / "d.so").string() + ";X=", marker},
                   {";LoadExt=" + (dir_ / "e.so").string() + ";X=", marker},
                   {";Tracefile=" + (dir_ / "t").string() + ";X=", dir_ / "t"}};
}

InjectionProbe::~InjectionProbe()
{
    unsetenv("TAVU_LOAD_MARKER");
}

std::string InjectionProbe::plantTable(const std::filesystem::path& root,
                                       const Injection& injection,
                                       const std::string& database) const
{
    const std::string directory = "b.db" + injection.attribute;
    std::filesystem::create_directories(root / directory);
    writeTable(root / "b.db");
    writeTable(root / directory / database);
    std::string program = "E:\\" + directory;
    std::ranges::replace(program, '/', '\\');
    return program;
}

}  // namespace tavu::test
