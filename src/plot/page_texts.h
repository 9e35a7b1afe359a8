#pragma once

#include <cstdint>
#include <string>

namespace tavu {

// An angle as the corners of the page give it: whole degrees truncated
// (signed), then minutes and seconds of the absolute fraction, "%d %d %3.1f"
// followed by " lon" or " lat".
std::string cornerLabel(double degrees, bool longitude);

// "Escala  1 : N".
std::string scaleText(std::int64_t denominator);

}  // namespace tavu
