#include "theme_poles.h"

#include "themes/feature_file.h"

#include <cmath>

namespace tavu::fuzz {

namespace {

void lambertOffPoles(const Projection& p, double lon, double lat, double& x, double& y)
{
    if (atAPole(lat))
        throw PoleReached{};
    lambertForward(p, lon, lat, x, y);
}

}  // namespace

bool atAPole(double latitude)
{
    return std::fabs(std::fabs(latitude * degToRad) - pi / 2) <= zeroTolerance;
}

bool reachesAPole(const DriveMap& drives, const std::string& path)
{
    FeatureFile data(drives.openFile(path));
    Feature feature;
    for (;;) {
        const FeatureRead read = data.next(feature);
        if (read == FeatureRead::End || read == FeatureRead::Cut)
            return false;
        if (read == FeatureRead::Entity)
            for (const GeoPoint& p : feature.points)
                if (atAPole(p.lat))
                    return true;
    }
}

Transform poleGuarded(Transform forward)
{
    return forward == lambertForward ? lambertOffPoles : forward;
}

}  // namespace tavu::fuzz
