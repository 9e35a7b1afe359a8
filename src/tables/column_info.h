#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tavu {

// A column of the current table as the driver reports it.
struct ColumnInfo {
    std::string name;  // at most 128 characters
    int type = 0;      // ODBC data type code
    int decimals = 0;
};

// Character columns (CHAR, VARCHAR) are written to the result file in double quotes.
bool isCharacterType(int typeCode);
// Columns whose values must be numbers in a query's text.
bool isNumericType(int typeCode);

// The column of that exact name, or null.
const ColumnInfo* findColumn(const std::vector<ColumnInfo>& columns, std::string_view name);

}  // namespace tavu
