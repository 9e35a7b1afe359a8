#pragma once

#include "tables/column_info.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavu {

// Stands for a blank inside an operand, so that the operand stays one word
// of the command line.
inline constexpr char operandBlank = '\a';

// The SELECT of a table search's command line ("NOME LIKE Silva E IDADE >  30"):
// conditions of column, operator and operand joined by E (AND) or OU (OR).
// Text operands become SQL string literals; an operand for a numeric column
// must be a number. Nothing when the line names an unknown column, operator
// or connector, lacks an operand, or a numeric operand is no number: then no
// query may run.
std::optional<std::string> buildSql(std::string_view commandLine, std::string_view table,
                                    const std::vector<ColumnInfo>& columns);

// The first word of the line that stands where a connector goes (the fourth,
// the eighth, ...) and is neither E nor OU; nothing when there is none.
std::optional<std::string> unknownConnector(std::string_view commandLine);

// The SELECT of the rows whose key column holds one of `keys`; nothing when
// a key of a numeric column is no number.
std::optional<std::string> keySelectionSql(std::string_view table, const ColumnInfo& keyColumn,
                                           std::span<const std::string> keys);

// 'text' with every single quote doubled.
std::string sqlStringLiteral(std::string_view text);
// A decimal number and nothing else: optional sign, digits with at most one
// point, an optional exponent.
bool readsAsNumber(std::string_view text);

}  // namespace tavu
