#pragma once

#include <cstdio>
#include <filesystem>
#include <string_view>

namespace tavu {

// A file written under a temporary name beside its target and renamed over
// the target once complete: a write that fails, or a run that is
// interrupted, leaves the target as it was and nothing half-written under
// its name. The temporary file is removed unless committed, at every exit
// the process controls too.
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
    // The temporary file's name, for a writer that opens it itself and is
    // done with it before the commit.
    const std::filesystem::path& temporary() const { return temporary_; }
    // Writes through get(); a failure is kept for the commit.
    bool write(std::string_view bytes) const;

    // Closes the temporary file and renames it to the target; false, with the
    // temporary file removed, when a write, the close or the rename failed.
    bool commit();

private:
    void discard();

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    std::FILE* file_ = nullptr;
};

// `bytes` as the whole of `target`, through a ReplacementFile.
bool writeWholeFile(const std::filesystem::path& target, std::string_view bytes);

}  // namespace tavu
