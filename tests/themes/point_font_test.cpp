#include "themes/point_font.h"

#include "platform/recording_surface.h"

#include <gtest/gtest.h>

namespace tavu {
namespace {

Font font(std::int32_t height, std::int32_t width = 0, int weight = 0, bool italic = false,
          bool underline = false, bool strikeOut = false)
{
    return {"Times New Roman", height, width, weight, italic, underline, strikeOut};
}

TEST(PointFontTest, SizesComeFromTheSurfacesResolutionAndUnits)
{
    const SurfaceSetup map{MappingMode::HundredthMillimetre, 96, 96};
    const SurfaceSetup printer{MappingMode::TenthMillimetre, 600, 600};
    const SurfaceSetup pixels{MappingMode::Pixels, 96, 96};
    struct Case {
        const char* name;
        SurfaceSetup setup;
        std::int32_t height, width;
        int attributes;
        Font expected;
    } cases[] = {
        // 7.5 points at 96 dpi: 100 tenths of a pixel, 2645.8 -> 2646 logical
        // tenths, so a character height of 265 hundredths of a millimetre.
        {"7.5 points on the map", map, 75, 0, 0, font(-265)},
        // The recording surface's average width is half the height: 132.
        {"as wide as high", map, 75, 75, 0, font(-265, 132)},
        // 200 tenths of a pixel are 5292 logical tenths: 132 * 5292 / 2646.
        {"twice as wide", map, 75, 150, 0, font(-265, 264)},
        // 15 points at 600 dpi: 1250 tenths of a pixel, 529.2 -> 529 tenths of
        // a millimetre, so 53.
        {"15 points on a printer page", printer, 150, 0, 0, font(-53)},
        {"12 points in pixels", pixels, 120, 0, 0, font(-16)},
        {"every attribute", map, 75, 0, fontBold | fontItalic | fontUnderline | fontStrikeOut,
         font(-265, 0, 700, true, true, true)},
        {"italic alone", map, 75, 0, fontItalic, font(-265, 0, 0, true)},
        {"no height: the default size, no width", map, 0, 75, 0, font(0)},
    };
    for (const Case& c : cases) {
        RecordingSurface surface(c.setup);
        EXPECT_EQ(createPointFont(surface, "Times New Roman", c.height, c.width, c.attributes),
                  c.expected)
            << c.name;
    }
}

TEST(PointFontTest, LeavesTheSurfaceAsItWas)
{
    RecordingSurface surface({MappingMode::HundredthMillimetre, 96, 96});
    surface.setOrigin({0, 800});
    const Font before{"Arial", -50};
    surface.setFont(before);
    createPointFont(surface, "Times New Roman", 75, 150, fontBold);
    EXPECT_EQ(surface.font(), before);
    EXPECT_EQ(surface.origin(), (DevicePoint{0, 800}));
    // The origin does not move the measure.
    EXPECT_EQ(createPointFont(surface, "Times New Roman", 75, 0, 0).height, -265);
}

}  // namespace
}  // namespace tavu
