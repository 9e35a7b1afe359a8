#pragma once

#include "themes/render_context.h"

#include <string_view>

namespace tavu {

inline constexpr std::string_view drawingLinesCaption = "Desenhando linhas";
inline constexpr std::string_view drawingPolygonsCaption = "Desenhando Poligonos";
inline constexpr std::string_view plottingLinesCaption = "Plotando linhas";
inline constexpr std::string_view plottingPolygonsCaption = "Plotando Poligonos";
inline constexpr std::string_view drawingSymbolsCaption = "Desenhando simbolos";
inline constexpr std::string_view drawingTextsCaption = "Desenhando textos";

// What a renderer tells the user; each message names its subject (a key or
// a file) and stops nothing but the entity or the theme it is about.
enum class ThemeError {
    MissingKey,     // the entity's key: the entity is skipped
    MissingLegend,  // the legend's full name: the theme is not drawn
    MissingData,    // the data file's full name: the theme is not drawn
    MissingTheme,   // the same, in the words of the point themes
    TooManyPoints,  // the entity's key: more points than a buffer holds, skipped
    TooManyRings,   // the entity's key: a polygon of too many rings, skipped
    CutData,        // the data file's full name: it ends inside an entity
};

// A modal message with the error icon and an OK button, owned by the context's window.
void reportThemeError(const RenderContext& context, std::string_view caption, ThemeError error,
                      std::string_view subject);

}  // namespace tavu
