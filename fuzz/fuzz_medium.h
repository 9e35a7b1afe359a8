#pragma once

#include "fuzz_parts.h"
#include "platform/drive_map.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tavu::fuzz {

// The sample medium in a directory of this process, mapped to drive D, with
// a work directory beside it; removed when the process ends normally.
class FuzzMedium {
public:
    explicit FuzzMedium(const Target& target);
    ~FuzzMedium();
    FuzzMedium(const FuzzMedium&) = delete;
    FuzzMedium& operator=(const FuzzMedium&) = delete;

    // Splits the input into the target's parts and writes each file part in
    // place of the sample's (an empty part removes the file); the work
    // directory is emptied. The parts, text parts to be read by the caller.
    std::vector<std::string_view> load(const std::uint8_t* data, std::size_t size);

    const DriveMap& drives() const { return drives_; }
    const std::filesystem::path& workDir() const { return work_; }

private:
    std::filesystem::path dir_, work_;
    DriveMap drives_;
    std::vector<std::filesystem::path> files_;  // native path per part; empty for a text part
};

// A promise of a reader's interface that the input broke: a finding.
void expect(bool kept, const char* promise);

}  // namespace tavu::fuzz
