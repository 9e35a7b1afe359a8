#include "tables/column_info.h"

#include <algorithm>

namespace tavu {

bool isCharacterType(int typeCode)
{
    return typeCode == 1 || typeCode == 12;
}

bool isNumericType(int typeCode)
{
    switch (typeCode) {
    case 2:   // NUMERIC
    case 3:   // DECIMAL
    case 4:   // INTEGER
    case 5:   // SMALLINT
    case 6:   // FLOAT
    case 7:   // REAL
    case 8:   // DOUBLE
    case -5:  // BIGINT
    case -6:  // TINYINT
    case -7:  // BIT
        return true;
    default:
        return false;
    }
}

const ColumnInfo* findColumn(const std::vector<ColumnInfo>& columns, std::string_view name)
{
    auto found = std::ranges::find(columns, name, &ColumnInfo::name);
    return found == columns.end() ? nullptr : &*found;
}

}  // namespace tavu
