#include "themes/drawing_styles.h"

#include <gtest/gtest.h>

namespace tavu {
namespace {

TEST(DrawingStylesTest, LineStyleNamesMakeTheirPens)
{
    const Colour red = Colour::nearest(200, 0, 0);
    struct Case {
        const char* name;
        Pen pen;  // for a width of 25
    } cases[] = {
        {"SOLIDA", {PenStyle::Solid, 25, red}},
        {"TRACOS", {PenStyle::Dash, 0, red}},
        {"PONTOS", {PenStyle::Dot, 0, red}},
        {"TRACO_PONTO", {PenStyle::DashDot, 0, red}},
        {"TRACO_PONTO_PONTO", {PenStyle::DashDotDot, 0, red}},
        {"NULA", Pen::null()},
        {"GROSSA", {PenStyle::Dot, 0, red}},
        {"Solida", {PenStyle::Dot, 0, red}},
        {"", {PenStyle::Dot, 0, red}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(penOf(lineStyleOf(c.name), 25, red), c.pen) << c.name;
    EXPECT_EQ(penOf(LineStyle::Solid, -3, red).width, 0) << "a negative width is one pixel";
}

TEST(DrawingStylesTest, FillStyleNamesMakeTheirBrushes)
{
    const Colour green = Colour::nearest(0, 150, 0);
    struct Case {
        const char* name;
        Brush brush;
    } cases[] = {
        {"SOLIDO", {BrushStyle::Solid, green}},
        {"NULO", Brush::hollow()},
        {"HORIZONTAL", {BrushStyle::Horizontal, green}},
        {"VERTICAL", {BrushStyle::Vertical, green}},
        {"XADREZ", {BrushStyle::DiagonalCross, green}},
        {"QUADRICULADO", {BrushStyle::Cross, green}},
        {"PONTILHADO", {BrushStyle::Cross, green}},
        {"nulo", {BrushStyle::Cross, green}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(brushOf(fillStyleOf(c.name), green), c.brush) << c.name;
}

}  // namespace
}  // namespace tavu
