#include "studyarea/study_area.h"

#include "platform/drive_map.h"

#include <array>
#include <utility>

namespace tavu {

namespace {

constexpr std::array<std::pair<std::string_view, ThemeKind>, 8> kindWords{{
    {"LINHA", ThemeKind::Line},
    {"POLIGONO", ThemeKind::Polygon},
    {"GRID", ThemeKind::Grid},
    {"TEXTO", ThemeKind::Text},
    {"SIMBOLO", ThemeKind::Symbol},
    {"IMAGEM", ThemeKind::Image},
    {"ANOTACAO", ThemeKind::Annotation},
    {"BITMAPA", ThemeKind::Bitmap},
}};

}  // namespace

ThemeKind themeKindOf(std::string_view word)
{
    for (const auto& [text, kind] : kindWords)
        if (word == text)
            return kind;
    return ThemeKind::Unknown;
}

DrawingPass passOf(ThemeKind kind)
{
    switch (kind) {
    case ThemeKind::Annotation:
    case ThemeKind::Bitmap: return DrawingPass::Window;
    case ThemeKind::Unknown: return DrawingPass::None;
    default: return DrawingPass::Picture;
    }
}

std::string studyAreaFile(const StudyArea& area, std::string_view name)
{
    return inDirectory(area.directory, name);
}

}  // namespace tavu
