#pragma once

#include "textsearch/command_items.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tavu {

// The operators of "Pesquisa em Tabela" in the order of its buttons: the six
// comparisons, then "Texto Parcial".
struct TableOperatorText {
    const char* button;
    const char* item;
};
const std::array<TableOperatorText, 7>& tableOperators();

// The items of "Pesquisa em Tabela". A blank inside an operand is kept as
// the character with code 7, so that the operand stays one word.
class TableCommandLine : public ConditionCommandLine {
public:
    // A column name may take the 128 characters a driver gives it.
    TableCommandLine() : ConditionCommandLine(maxCommandLineLength) {}
    // `column` is the selected column, empty when none is; `op` indexes tableOperators().
    Refusal addCondition(const std::optional<std::string>& column, std::size_t op,
                         std::string_view operand);
};

}  // namespace tavu
