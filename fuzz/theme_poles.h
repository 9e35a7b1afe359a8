#pragma once

#include "carto/projection.h"
#include "platform/drive_map.h"

#include <string>

// The Lambert projection ends the program, as it is meant to, on standard
// parallels symmetric about the equator and on a pole it cannot project:
// the map targets step around those inputs rather than take the end for a
// finding. Apart from the map's headers, whose GeoPoint is another one.
namespace tavu::fuzz {

// As the Lambert projection tells a pole.
bool atAPole(double latitude);

// Whether a point of the theme data file `path` lies at a pole.
bool reachesAPole(const DriveMap& drives, const std::string& path);

// Thrown by the guarded transform where the Lambert projection would end the
// program; the point files are read inside the renderers, so their points
// are met only as they are projected.
struct PoleReached {};

// `forward`, or for the Lambert projection one that throws PoleReached at a
// pole instead.
Transform poleGuarded(Transform forward);

}  // namespace tavu::fuzz
