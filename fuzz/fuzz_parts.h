#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A fuzz input for a reader that takes several files: the parts one after
// another, each but the last followed by the separator. A separator rather
// than length prefixes, so that a mutation inside one part leaves the others
// where they were.
namespace tavu::fuzz {

inline constexpr std::string_view partSeparator = "\n=TAVU=PART=\n";

// The drive the targets' paths name, and the base most of them read.
inline constexpr char fuzzDrive = 'D';
inline constexpr const char* fuzzBaseCode = "FUZZ";

// Exactly `count` parts; missing ones are empty, the last takes the rest.
std::vector<std::string_view> splitParts(const std::uint8_t* data, std::size_t size,
                                         std::size_t count);
std::string joinParts(const std::vector<std::string>& parts);

// The lines of a text part, at most `limit` of them.
std::vector<std::string> partLines(std::string_view part, std::size_t limit);

// What one target reads. A file part is named in the program's form with
// "{}" standing for the base code or table name; the fuzzer writes it under
// the first source name, the seeds are taken from every source in turn. A
// part without a name is text for the reader's caller (search lines, keys,
// rectangles), whose seeds are `queries`.
struct Target {
    std::string_view name;
    std::vector<std::string_view> parts;
    std::vector<std::string_view> sources;
    std::vector<std::string_view> queries;
};

// Every target over the sample medium, by name.
const std::vector<Target>& mediumTargets();
const Target& mediumTarget(std::string_view name);

// The part's program path for one source name.
std::string partPath(std::string_view part, std::string_view source);

}  // namespace tavu::fuzz
