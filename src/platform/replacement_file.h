#pragma once

#include <cstdio>
#include <filesystem>

namespace tavu {

// A file written under a temporary name beside its target and renamed over
// the target once complete: a write that fails leaves the target as it was
// and nothing half-written behind.
class ReplacementFile {
public:
    explicit ReplacementFile(std::filesystem::path target);
    ~ReplacementFile();
    ReplacementFile(ReplacementFile&& other) noexcept;
    ReplacementFile& operator=(ReplacementFile&&) = delete;
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // Null when the temporary file could not be made.
    std::FILE* get() const { return file_; }
    explicit operator bool() const { return file_ != nullptr; }

    // Closes the temporary file and renames it to the target; false, with the
    // temporary file removed, when a write, the close or the rename failed.
    bool commit();

private:
    void discard();

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    std::FILE* file_ = nullptr;
};

}  // namespace tavu
