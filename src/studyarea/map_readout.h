#pragma once

#include "render/geo_box.h"
#include "render/world_transform.h"

#include <optional>
#include <string>
#include <string_view>

namespace tavu {

struct MapSession;
struct Session;

// The read-out of a geographic point: "LAT:%d %d %2.1f  LONG:%d %d %2.1f ",
// each angle as its degrees truncated toward zero and the minutes and
// seconds of what is left; the longitude's degrees lose their sign (and a
// latitude above -1 its sign with its zero degrees). Empty for a point that
// is not finite.
std::string coordinateText(double longitude, double latitude);

// The read-out at a logical point of the map: its world point under the
// current view, turned back to longitude and latitude.
std::string readoutAt(const MapSession& map, ExactLogicalPoint p);

// The same point for the map window's status bar, in decimal degrees with
// their signs (west and south negative), four decimals whatever the
// locale: "-47.8825 -15.7942". Empty for a point that is not finite.
std::string decimalDegreesText(double longitude, double latitude);
std::string decimalDegreesAt(const MapSession& map, ExactLogicalPoint p);

// "Escala Atual": "1 : " and the current scale denominator truncated ("%d").
std::string currentScaleText(const MapSession& map);
// The denominator alone, as "Informa Escala" shows it when it opens.
std::string scaleDenominatorText(const MapSession& map);

// "OK" of "Informa Escala" with what the field holds (at most 19 characters
// are read): a denominator when every character is a digit and the number is
// not 0; nothing (no change, no message) otherwise, an empty field included.
std::optional<double> scaleFromField(std::string_view field);

// The geographic rectangle under a rectangle dragged on the map, whichever
// way: its lower-left and upper-right corners turned back to longitude and
// latitude.
GeoBox searchRectangle(const MapSession& map, ExactLogicalPoint p0, ExactLogicalPoint p1);

// Writes it to fcoord.tmp for the spatial search by map rectangle; false
// when the file cannot be written.
bool writeSearchRectangle(const Session& session, const MapSession& map, ExactLogicalPoint p0,
                          ExactLogicalPoint p1);

}  // namespace tavu
