#include "themes/drawing_styles.h"

#include <algorithm>

namespace tavu {

LineStyle lineStyleOf(std::string_view name)
{
    if (name == "SOLIDA")
        return LineStyle::Solid;
    if (name == "TRACOS")
        return LineStyle::Dashed;
    if (name == "PONTOS")
        return LineStyle::Dotted;
    if (name == "TRACO_PONTO")
        return LineStyle::DashDot;
    if (name == "TRACO_PONTO_PONTO")
        return LineStyle::DashDotDot;
    if (name == "NULA")
        return LineStyle::Null;
    return LineStyle::Other;
}

FillStyle fillStyleOf(std::string_view name)
{
    if (name == "SOLIDO")
        return FillStyle::Solid;
    if (name == "NULO")
        return FillStyle::Hollow;
    if (name == "HORIZONTAL")
        return FillStyle::Horizontal;
    if (name == "VERTICAL")
        return FillStyle::Vertical;
    if (name == "XADREZ")
        return FillStyle::DiagonalCross;
    if (name == "QUADRICULADO")
        return FillStyle::Cross;
    return FillStyle::Other;
}

Pen penOf(LineStyle style, std::int32_t solidWidth, Colour colour)
{
    switch (style) {
    case LineStyle::Solid: return {PenStyle::Solid, std::max(solidWidth, 0), colour};
    case LineStyle::Dashed: return {PenStyle::Dash, 0, colour};
    case LineStyle::DashDot: return {PenStyle::DashDot, 0, colour};
    case LineStyle::DashDotDot: return {PenStyle::DashDotDot, 0, colour};
    case LineStyle::Null: return Pen::null();
    case LineStyle::Dotted:
    case LineStyle::Other: break;
    }
    return {PenStyle::Dot, 0, colour};
}

Brush brushOf(FillStyle style, Colour colour)
{
    switch (style) {
    case FillStyle::Solid: return {BrushStyle::Solid, colour};
    case FillStyle::Hollow: return Brush::hollow();
    case FillStyle::Horizontal: return {BrushStyle::Horizontal, colour};
    case FillStyle::Vertical: return {BrushStyle::Vertical, colour};
    case FillStyle::DiagonalCross: return {BrushStyle::DiagonalCross, colour};
    case FillStyle::Cross:
    case FillStyle::Other: break;
    }
    return {BrushStyle::Cross, colour};
}

}  // namespace tavu
