// write-fuzz-seeds DIR: the seeds of every medium fuzzer, taken from the
// sample medium, into DIR/<target>/.
#include "fuzz_parts.h"
#include "sample_medium.h"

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
    std::filesystem::remove_all(sample, ec);
    return status;
}
