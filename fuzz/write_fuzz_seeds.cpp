// write-fuzz-seeds DIR: the seeds of every medium fuzzer, taken from the
// sample medium, and of the palette fuzzer, into DIR/<target>/.
#include "fuzz_parts.h"
#include "sample_medium.h"

#include "medium/palette_writer.h"
#include "platform/drive_map.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace tavu::fuzz;

std::string contents(const tavu::DriveMap& drives, const std::string& path)
{
    auto native = drives.resolve(path);
    if (!native)
        return {};
    std::ifstream in(*native, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool writeSeeds(const tavu::DriveMap& drives, const Target& target,
                const std::filesystem::path& dir)
{
    std::filesystem::create_directories(dir);
    const std::vector<std::string_view> noQuery{""};
    const auto& queries = target.queries.empty() ? noQuery : target.queries;
    for (std::string_view source : target.sources) {
        for (std::size_t q = 0; q < queries.size(); ++q) {
            std::vector<std::string> parts;
            for (std::string_view part : target.parts)
                parts.push_back(part.empty() ? std::string(queries[q])
                                             : contents(drives, partPath(part, source)));
            std::ofstream out(dir / (std::string(source) + "-" + std::to_string(q + 1)),
                              std::ios::binary);
            if (!(out << joinParts(parts)) || !out.flush())
                return false;
        }
    }
    return true;
}

// Palettes lie beside the program, not on a medium: a whole ramp, and a
// few records out of order with an index given twice.
bool writePaletteSeeds(const std::filesystem::path& dir)
{
    using tavu::medium::Rgb;
    std::filesystem::create_directories(dir);
    std::vector<Rgb> ramp;
    for (int i = 0; i < 256; ++i)
        ramp.push_back({i, 255 - i, i * 7 % 256});
    const std::vector<tavu::medium::PaletteRecord> few{
        {5, {10, 20, 30}}, {0, {255, 255, 255}}, {255, {0, 0, 0}}, {5, {1, 2, 3}}};
    std::string error;
    return tavu::medium::writePalette(dir / "rampa.pal", tavu::medium::numberedRecords(ramp),
                                      error) &&
           tavu::medium::writePalette(dir / "poucos.pal", few, error);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: write-fuzz-seeds DIR\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const std::filesystem::path sample = out / "sample-medium";  // removed once read
    std::error_code ec;
    std::filesystem::remove_all(sample, ec);
    std::string error;
    if (!writeSampleMedium(sample, error)) {
        std::fprintf(stderr, "write-fuzz-seeds: %s\n", error.c_str());
        return 1;
    }
    tavu::DriveMap drives;
    drives.add(fuzzDrive, sample);
    int status = 0;
    for (const Target& target : mediumTargets()) {
        if (!writeSeeds(drives, target, out / target.name)) {
            std::fprintf(stderr, "write-fuzz-seeds: cannot write the seeds of %s\n",
                         std::string(target.name).c_str());
            status = 1;
            break;
        }
    }
    if (status == 0 && !writePaletteSeeds(out / "palette_fuzzer")) {
        std::fprintf(stderr, "write-fuzz-seeds: cannot write the seeds of palette_fuzzer\n");
        status = 1;
    }
    std::filesystem::remove_all(sample, ec);
    return status;
}
