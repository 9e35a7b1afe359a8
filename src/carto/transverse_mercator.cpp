// Transverse Mercator with the UTM constants, ellipsoidal power series
// (Snyder, Map Projections: A Working Manual, ch. 8). Lengths are in km
// until the false origin is added. There is no zone and no hemisphere: the
// central meridian is the caller's, the false northing always 10000000 m,
// and longitudes are not wrapped.

#include "carto/projection.h"
#include "carto/projection_forms.h"

namespace tavu {

void utmForward(const Projection& p, double lon, double lat, double& x, double& y)
{
    utmForwardOf(p, lat * degToRad, lon * degToRad, x, y);
}

void utmInverse(const Projection& p, double x, double y, double& lon, double& lat)
{
    double lambda, phi;
    utmInverseOf(p, x, y, lambda, phi);
    lon = lambda * radToDeg;
    lat = phi * radToDeg;
}

}  // namespace tavu
