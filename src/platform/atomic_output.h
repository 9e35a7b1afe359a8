#pragma once

#include <cstdio>
#include <filesystem>
#include <string_view>

namespace tavu {

// A file the user asked for, there whole or not at all: it is written under
// a temporary name beside the target and takes the target's name only when
// complete, so an interrupted or failed write leaves the old file or none.
// The temporary file is removed unless committed, on every exit the process
// controls too.
class AtomicOutput {
public:
    explicit AtomicOutput(std::filesystem::path target);
    ~AtomicOutput();
    AtomicOutput(AtomicOutput&& other) noexcept;
    AtomicOutput& operator=(AtomicOutput&&) = delete;
    AtomicOutput(const AtomicOutput&) = delete;
    AtomicOutput& operator=(const AtomicOutput&) = delete;

    // Whether the temporary file could be made.
    bool isOpen() const { return file_ != nullptr; }
    // Its name, for a writer that opens the file itself (and ends with it
    // before the commit).
    const std::filesystem::path& temporary() const { return temporary_; }
    // Buffered writes, here or straight to file(); a failure is kept.
    bool write(std::string_view bytes);
    std::FILE* file() const { return file_; }
    // Flushes, closes and renames the file to the target; false, and the
    // temporary file gone, when anything of the write failed.
    bool commit();

private:
    void discard();

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    std::FILE* file_ = nullptr;
    bool failed_ = false;
};

// `bytes` as the whole of `target`, through an AtomicOutput.
bool writeWholeFile(const std::filesystem::path& target, std::string_view bytes);

}  // namespace tavu
