#pragma once

#include "medium/study_area_writer.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Writers of image themes (a .DOI descriptor and its band file) and grid
// themes (a .DOG descriptor and its grid file). Descriptor lines end in
// CR LF; numbers are written so that the readers take them back exactly.
namespace tavu::medium {

struct ImageDescriptorFields {
    std::string title;
    std::string projection = "UTM";  // UTM, POLIC or LAMBERT (or another word, for tests)
    double centralMeridian = 0;
    int ellipsoid = 0;
    double baseLatitude = 0;
    double parallel1 = 0;
    double parallel2 = 0;
    // The centre of the upper-left pixel, metres in the image's projection.
    double cornerX = 0;
    double cornerY = 0;
    double pixelWidth = 0;
    double pixelHeight = 0;
    long headerLength = 512;
    long columns = 0;
    long lines = 0;
    std::string layout = "BSQ";
    int bandCount = 0;  // written as given; the band names follow it
    std::vector<std::string> bandNames;
};

// A descriptor in the area's own projection, its other fields as above.
ImageDescriptorFields imageDescriptorIn(const StudyAreaListing& area);

bool writeImageDescriptor(const std::filesystem::path& file, const ImageDescriptorFields& d,
                          std::string& error);

// The band file: `headerLength` zero bytes, then the bands one after another
// (each lines x columns bytes, line 0 at the top).
bool writeImageBands(const std::filesystem::path& file, long headerLength,
                     const std::vector<std::vector<std::uint8_t>>& bands, std::string& error);

struct GridDescriptorFields {
    std::string title;
    std::string projection = "NENHUMA";
    int type = 0;  // 0 palette position + 1, 1 classes, 2 packed colours
    // Type 1: the class limits, one a line after their number; types 0 and
    // 2 write `legendLine` in that place (a count of scale values, or the
    // name of a legend file).
    std::vector<double> limits;
    std::string legendLine = "0";
};

bool writeGridDescriptor(const std::filesystem::path& file, const GridDescriptorFields& d,
                         std::string& error);

struct GridFileHeader {
    std::int32_t valueSize = 2;
    std::int32_t signedness = 1;
    std::int32_t a = 0;  // with order -1: rows; else columns
    std::int32_t b = 0;
    std::int32_t order = -1;
    double columnSpacing = 0;
    double rowSpacing = 0;
    double x0 = 0;
    double y0 = 0;
};

// The 512-byte header, then the values row after row, row 0 the southern,
// each in `valueSize` bytes (2 or 4, little-endian).
bool writeGridFile(const std::filesystem::path& file, const GridFileHeader& header,
                   const std::vector<std::int32_t>& values, std::string& error);

}  // namespace tavu::medium
