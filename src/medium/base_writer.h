#pragma once

#include "session/base_entry.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Writers of a text base's descriptor (.dsc) and formatted-field records
// (.fmt) under root/tavu/lorno/CODE. Texts are Windows-1252 already.
namespace tavu::medium {

// How the records of a base are laid out and what its paragraphs are called.
struct BaseLayout {
    std::vector<FormattedField> fields;   // names of at most 10 characters
    std::int32_t recordLength = 0;        // 1..32767
    std::vector<std::string> paragraphs;  // one word each, at most 79 characters
    std::array<int, 2> unused{0, 0};      // the two numbers readers skip
};

// root/tavu/lorno/CODE
std::filesystem::path baseDirectoryPath(const std::filesystem::path& root, const std::string& code);

// The descriptor's text, lines ending in CR LF: "fields unused unused
// recordLength paragraphs", then per field the name blank-padded to columns
// 1-10, first and last column as "%3d%3d" and the type letter in 17, then one
// paragraph name per line. Nothing when the layout does not fit the format:
// a name longer than 10, a blank type letter, columns outside
// 1 <= first <= last <= recordLength or above 999, a record length outside
// 1..32767, a paragraph name that is not one word of at most 79 characters.
std::optional<std::string> descriptorText(const BaseLayout& layout);

// Writes root/tavu/lorno/CODE/CODE.dsc.
bool writeDescriptor(const std::filesystem::path& root, const std::string& code,
                     const BaseLayout& layout);

// One .fmt record: recordLength blanks with each value laid into its field's
// columns, numeric fields right-aligned, text fields left-aligned, cut to the
// field's width (keeping its start). values[i] belongs to fields[i]; fields
// without a value stay blank. Expects a layout descriptorText accepts.
std::string formatRecord(const BaseLayout& layout, const std::vector<std::string>& values);

// Writes root/tavu/lorno/CODE/CODE.fmt, one record per document in order.
// False when the layout is not valid or the file cannot be written.
bool writeFormattedRecords(const std::filesystem::path& root, const std::string& code,
                           const BaseLayout& layout,
                           const std::vector<std::vector<std::string>>& records);

}  // namespace tavu::medium
