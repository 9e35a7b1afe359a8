#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavu {

struct FormattedField {
    std::string name;        // at most 10 characters
    std::int16_t first = 0;  // 1-based columns inside a .fmt record, inclusive
    std::int16_t last = 0;
    char type = ' ';  // 'N' numeric, anything else text

    int width() const { return last - first + 1; }
    bool numeric() const { return type == 'N'; }
};

// The chosen text base.
struct BaseEntry {
    char drive = 'C';
    std::string code;  // four characters
    std::int32_t recordLength = 0;
    std::int16_t fieldCount = 0;
    std::int16_t paragraphCount = 0;
    std::vector<FormattedField> fields;
    // Columns 1-10 of each field line as written, not cut at the colon: what
    // the document viewer and the exports show before a field's value.
    std::vector<std::string> fieldLabels;
    std::vector<std::string> paragraphNames;  // at most 79 characters each
    char hasCoordinates = 'N';               // 'S' when the .pnt file exists

    std::string directory() const;  // X:\tavu\lorno\CODE
};

// X:\tavu\lorno\ — where a drive keeps its catalogues and bases.
std::string catalogueDirectory(char drive);
// X:\tavu\lorno\CODE
std::string baseDirectory(char drive, std::string_view code);
// X:\tavu\lorno\CODE\CODE.ext
std::string baseFile(char drive, std::string_view code, std::string_view extension);

}  // namespace tavu
