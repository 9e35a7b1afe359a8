#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavu {

// "%lf": a real with six decimals, whatever the process's locale says.
std::string formatLf(double value);

// A number as atof reads it, but decimal only: blanks skipped, an optional
// sign, digits with a point and an exponent; 0 when there is no number.
double numberAsAtof(std::string_view text);

// A finite decimal number and nothing else ("-45.5", "+3", "1e-2"), as a
// command-line argument must be; nothing otherwise.
std::optional<double> wholeNumber(std::string_view text);

}  // namespace tavu
