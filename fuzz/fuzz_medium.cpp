#include "fuzz_medium.h"

#include "sample_medium.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace tavu::fuzz {

namespace {

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "fuzz medium: %s\n", what.c_str());
    std::abort();
}

std::filesystem::path makeTempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "tavu-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        fail("cannot create a temporary directory");
    return pattern;
}

}  // namespace

void expect(bool kept, const char* promise)
{
    if (!kept)
        fail(std::string("broken: ") + promise);
}

FuzzMedium::FuzzMedium(const Target& target)
    : dir_(makeTempDir()), work_(dir_ / "work")
{
    const std::filesystem::path root = dir_ / "medium";
    std::string error;
    if (!writeSampleMedium(root, error))
        fail(error);
    drives_.add(fuzzDrive, root);
    for (std::string_view part : target.parts) {
        if (part.empty()) {
            files_.emplace_back();
            continue;
        }
        auto native = drives_.resolve(partPath(part, target.sources.front()));
        if (!native)
            fail("the sample medium has no " + std::string(part));
        files_.push_back(*native);
    }
}

FuzzMedium::~FuzzMedium()
{
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

std::vector<std::string_view> FuzzMedium::load(const std::uint8_t* data, std::size_t size)
{
    auto parts = splitParts(data, size, files_.size());
    for (std::size_t i = 0; i < files_.size(); ++i) {
        if (files_[i].empty())
            continue;
        std::error_code ignored;
        std::filesystem::remove(files_[i], ignored);
        if (parts[i].empty())
            continue;
        std::ofstream out(files_[i], std::ios::binary);
        if (!out.write(parts[i].data(), static_cast<std::streamsize>(parts[i].size())) ||
            !out.flush())
            fail("cannot write " + files_[i].string());
    }
    std::error_code ec;
    std::filesystem::remove_all(work_, ec);
    std::filesystem::create_directories(work_, ec);
    if (ec)
        fail("cannot create " + work_.string());
    return parts;
}

}  // namespace tavu::fuzz
