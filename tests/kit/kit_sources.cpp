/*
 * Writes a point layer and a byte raster through GDAL, so that tests can read real source files.
 * Both functions register the drivers, create the dataset, give it a coordinate system and fill
 * it. The dataset sits in a unique pointer, so the file is flushed and closed when the function
 * returns. A failed projection, feature or raster line throws std::runtime_error.
 */
#include "kit/kit_sources.h"

#include <gdal_priv.h>
#include <ogr_spatialref.h>
#include <ogrsf_frmts.h>

#include <stdexcept>

namespace tavu::test {

void writeGeoPackage(const std::filesystem::path& file, int epsg, const std::vector<PointRow>& rows)
{
    GDALAllRegister();
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("GPKG");
    GDALDatasetUniquePtr ds(driver->Create(file.c_str(), 0, 0, 0, GDT_Unknown, nullptr));
    OGRSpatialReference srs, geographic;
    srs.importFromEPSG(epsg);
    // Without this GDAL keeps the authority's axis order, latitude first for EPSG:4326, and the x
    // and y passed to Transform would be swapped.
    srs.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    // Taken from the layer's own system, so the rows' degrees are on its datum and the
    // transformation only projects, with no datum shift.
    geographic.CopyGeogCSFrom(&srs);
    geographic.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    std::unique_ptr<OGRCoordinateTransformation> toLayer(
        OGRCreateCoordinateTransformation(&geographic, &srs));
    OGRLayer* layer = ds->CreateLayer("pontos", &srs, wkbPoint, nullptr);
    OGRFieldDefn key("KEY", OFTString), name("NAME", OFTString), angle("ANGLE", OFTReal);
    layer->CreateField(&key);
    layer->CreateField(&name);
    layer->CreateField(&angle);
    for (const auto& r : rows) {
        OGRFeatureUniquePtr f(OGRFeature::CreateFeature(layer->GetLayerDefn()));
        f->SetField("KEY", r.key.c_str());
        f->SetField("NAME", r.name.c_str());
        f->SetField("ANGLE", r.angle);
        double x = r.lon, y = r.lat;
        if (!toLayer->Transform(1, &x, &y))
            throw std::runtime_error("no transform");
        OGRPoint p(x, y);
        f->SetGeometry(&p);
        if (layer->CreateFeature(f.get()) != OGRERR_NONE)
            throw std::runtime_error("no feature");
    }
}

void writeGeoTiff(const std::filesystem::path& file, double west, double north, double pixel,
                  int columns, int lines, int bands, int (*value)(int, int, int))
{
    GDALAllRegister();
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("GTiff");
    GDALDatasetUniquePtr ds(driver->Create(file.c_str(), columns, lines, bands, GDT_Byte, nullptr));
    double transform[6] = {west, pixel, 0, north, 0, -pixel};
    ds->SetGeoTransform(transform);
    OGRSpatialReference srs;
    srs.importFromEPSG(4326);
    ds->SetSpatialRef(&srs);
    std::vector<unsigned char> line(static_cast<std::size_t>(columns));
    // GDAL counts bands from 1 but columns and lines from 0, and `value` is called with the same
    // numbers.
    for (int b = 1; b <= bands; ++b)
        for (int l = 0; l < lines; ++l) {
            for (int c = 0; c < columns; ++c)
                line[static_cast<std::size_t>(c)] = static_cast<unsigned char>(value(b, c, l));
            if (ds->GetRasterBand(b)->RasterIO(GF_Write, 0, l, columns, 1, line.data(), columns, 1,
                                               GDT_Byte, 0, 0) != CE_None)
                throw std::runtime_error("no raster line");
        }
}

}  // namespace tavu::test
