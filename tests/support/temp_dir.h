#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace tavu::test {

// A fresh directory for one test, removed with everything in it at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// The whole contents of a file ("" when it cannot be read).
std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const std::string& contents);
// A file of `size` bytes that takes no room (ftruncate): zeros when read.
void writeSparseFile(const std::filesystem::path& path, std::int64_t size);

// The most memory this process has held so far, in kB.
long peakMemoryKb();

}  // namespace tavu::test
