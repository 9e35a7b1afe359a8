#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavu {

struct BaseEntry;
struct DocumentLine;
struct TableColumn;

// One CSV record: the fields separated by commas, a field that holds a
// comma, a double quote, a CR or a LF enclosed in double quotes with its
// quotes doubled, the record ended by CR LF.
std::string csvRecord(const std::vector<std::string>& fields);

// The CSV of found documents: "Documento", each field's name and "Texto";
// then per document its number, its field values without the blanks around
// them, and its text lines joined by line feeds, each line's characters
// without the blanks that place it at its column.
std::string documentCsvHeader(const BaseEntry& base);
std::string documentCsvRow(const BaseEntry& base, std::int32_t document, std::string_view record,
                           const std::vector<DocumentLine>& lines);

// The CSV of a table search: the column names, then each row's values, a
// value the table left empty as an empty field.
std::string tableCsvHeader(const std::vector<TableColumn>& columns);
std::string tableCsvRow(std::string_view line, std::size_t columnCount);

}  // namespace tavu
