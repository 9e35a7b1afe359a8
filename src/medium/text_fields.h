#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the text writers of the medium share: the words their readers scan
// with "%s", reals that scan back unchanged, and files of CR LF lines.
namespace tavu::medium {

// Not empty, at most `limit` characters, no blank or line break.
bool isWord(std::string_view text, std::size_t limit);
bool hasLineBreak(std::string_view text);

// The shortest fixed-point text that "%lf" reads back as the same double
// ("-74.5", "5000000"); nothing for infinities and NaN.
std::optional<std::string> realText(double value);

// Writes the lines, each ended by CR LF as on the machines that prepare
// media; creates the file's directory first. False when it cannot.
bool writeLines(const std::filesystem::path& file, const std::vector<std::string>& lines);
// The same, `error` naming the file when it cannot be written.
bool writeLines(const std::filesystem::path& file, const std::vector<std::string>& lines,
                std::string& error);
// `bytes` as the whole of `file`; `error` names the file when it cannot.
bool writeBytes(const std::filesystem::path& file, std::string_view bytes, std::string& error);

}  // namespace tavu::medium
