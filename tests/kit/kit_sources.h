#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// Sources the kit tests build from, written through GDAL by the tests.
namespace tavu::test {

struct PointRow {
    double lon, lat;
    std::string key, name;
    double angle;
};

// A GeoPackage of one layer "pontos" in the coordinate system `epsg`, the
// points projected there by GDAL, with the attributes KEY, NAME and ANGLE.
void writeGeoPackage(const std::filesystem::path& file, int epsg, const std::vector<PointRow>& rows);

// A geographic GeoTIFF over west..east x south..north of `bands` bands of
// bytes, pixel (c, l) of band b holding value(b, c, l).
void writeGeoTiff(const std::filesystem::path& file, double west, double north, double pixel,
                  int columns, int lines, int bands, int (*value)(int band, int column, int line));

}  // namespace tavu::test
