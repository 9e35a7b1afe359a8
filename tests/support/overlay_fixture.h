#pragma once

#include "platform/drawing_record.h"
#include "platform/recording_surface.h"
#include "results/search_protocol.h"
#include "studyarea/overlay_drawing.h"
#include "support/place_base.h"
#include "support/search_fixture.h"

#include <sstream>
#include <string>
#include <vector>

namespace tavu::test {

// A plane where one degree is 1000 units: the overlay of base LUGA of drive E
// on a surface 100 x 100 mm (10000 units), at logical (1000·lon, 1000·lat).
inline void degreesAsThousands(const Projection&, double lon, double lat, double& x, double& y)
{
    x = lon * 1000;
    y = lat * 1000;
}

class OverlayFixture : public SearchFixture<> {
protected:
    static constexpr const char* code = "LUGA";

    // The base of these places, and searches stored as a search would store them.
    void usePlaces(const std::vector<std::vector<medium::GeometryElement>>& places)
    {
        useBase(placeBase(code, "Lugares", places));
    }
    void storeSearch(std::int32_t number, const std::vector<std::int32_t>& documents)
    {
        ASSERT_TRUE(appendResult(session, number, 'T', "E:\\tavu\\lorno\\LUGA", "", "", documents));
    }

    OverlayView view()
    {
        return {surface, {0, 0, 1}, widenedClient(10000, 10000), {}, &degreesAsThousands};
    }

    std::vector<std::string> recorded() const
    {
        std::vector<std::string> lines;
        std::istringstream in(drawingRecord(surface));
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    RecordingSurface surface{{MappingMode::HundredthMillimetre, 96, 96, 378, 378, true}};
};

inline medium::GeometryElement point(double lon, double lat)
{
    return {medium::ElementKind::Point, {{{lon, lat}}}};
}

}  // namespace tavu::test
