/*
 * Gives theme tests a temporary study area, a recording surface and a scripted user interface,
 * tied together by a render context. Tests write their files first, then ask for a context with
 * the view they need and pass it to the code under test. What was drawn or reported is read back
 * from the fixture.
 */
#pragma once

#include "medium/theme_data_writer.h"
#include "platform/recording_surface.h"
#include "platform/scripted_ui.h"
#include "support/temp_dir.h"
#include "themes/render_context.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tavu::test {

// World coordinates are the file's numbers, so logical ones can be worked
// out by hand from the view alone.
inline void identityForward(const Projection&, double lon, double lat, double& x, double& y)
{
    x = lon;
    y = lat;
}

// A study area in E:\AREA on a temporary drive, drawn on a recording surface.
struct ThemeFixture {
    // Declared first, so it is destroyed last, after the members below.
    TempDir dir;
    DriveMap drives;
    ScriptedUi ui;
    RecordingSurface surface{{MappingMode::HundredthMillimetre, 96, 96, 1000, 800, true}};
    int ownerTag = 0;

    ThemeFixture()
    {
        // Makes E:\AREA\k.leg resolve to AREA/k.leg under the temporary directory.
        drives.add('E', dir.path());
        std::filesystem::create_directories(dir / "AREA");
    }

    RenderContext context(WorldTransform transform, LogicalRect visible)
    {
        // Surface, messages and owner handle lead back to this fixture, so the context must not
        // outlive it. The identity serves as its own inverse.
        return {.surface = surface,
                .transform = transform,
                .visible = visible,
                .projection = {},
                .forward = identityForward,
                .directory = "E:\\AREA",
                .referenceScale = 100000,
                .drives = drives,
                .ui = ui,
                .owner = WindowHandle{&ownerTag},
                .inverse = identityForward,
                .projectionName = "UTM"};
    }

    void writeLegend(const std::string& name, const std::string& text)
    {
        writeFile(dir / "AREA" / name, text);
    }
    void writeData(const std::string& name, const std::vector<medium::ThemeEntity>& entities)
    {
        std::string error;
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(medium::writeThemeData(dir / "AREA" / name, entities, error)) << error;
    }
    void writeBytes(const std::string& name, const std::string& bytes)
    {
        writeFile(dir / "AREA" / name, bytes);
    }
};

}  // namespace tavu::test
