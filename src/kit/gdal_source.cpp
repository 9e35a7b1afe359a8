/*
 * Opens vector layers and rasters through GDAL and hands out their contents as plain vertices,
 * texts and numbers. A vector source is read with next() until it returns false, each geometry
 * going through take() and the layer's transform. A raster source keeps the opposite transform,
 * because places on the ground are looked up in its pixels. Both hold their GDAL objects in a
 * private struct, which keeps GDAL's types out of the header. Failures come back as text in
 * `error`.
 */
#include "kit/gdal_source.h"

#include "medium/text_fields.h"

#include <cpl_conv.h>
#include <cpl_error.h>
#include <gdal_priv.h>
#include <ogr_spatialref.h>
#include <ogrsf_frmts.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <mutex>
#include <system_error>

namespace tavu::kit {

namespace {

// Silences the printing only: GDAL still records its last message, which lastGdalError reads.
void quietHandler(CPLErr, CPLErrorNum, const char*) {}

// GDAL keeps the message until it is reset or replaced, so both open() functions reset it first;
// otherwise an earlier file's trouble could be reported for this one.
std::string lastGdalError(const std::string& fallback)
{
    const char* text = CPLGetLastErrorMsg();
    return text && *text ? fallback + ": " + text : fallback;
}

// From the source's system to its own geographic one, longitude first;
// null when the source says nothing of its system (taken as degrees).
std::unique_ptr<OGRCoordinateTransformation> toLonLat(const OGRSpatialReference* source)
{
    if (!source || source->IsEmpty())
        return nullptr;
    OGRSpatialReference from(*source);
    // Without this order, systems such as EPSG:4326 would take latitude first and swap x with y.
    // It is set on a copy because the layer's own system is const.
    from.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    OGRSpatialReference geographic;
    // The target is the source's own geographic part, not WGS 84, so the transform does no more
    // than undo the projection.
    geographic.CopyGeogCSFrom(&from);
    geographic.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    return std::unique_ptr<OGRCoordinateTransformation>(
        OGRCreateCoordinateTransformation(&from, &geographic));
}

std::string twoDigits(int n)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

// GDAL says of a missing file only that no driver took it.
bool present(const std::filesystem::path& file, std::string& error)
{
    // With an error_code the test does not throw; a path that cannot be examined counts as
    // missing.
    std::error_code ec;
    if (std::filesystem::exists(file, ec))
        return true;
    error = "no such file";
    return false;
}

}  // namespace

void startGdal()
{
    static std::once_flag once;
    // Both open() functions come through here; call_once makes a simultaneous first call wait
    // until the drivers are registered.
    std::call_once(once, [] {
        GDALAllRegister();
        CPLSetErrorHandler(quietHandler);
    });
}

struct VectorSource::Gdal {
    GDALDatasetUniquePtr dataset;
    // Owned by `dataset`, and valid only while that lives.
    OGRLayer* layer = nullptr;
    std::unique_ptr<OGRCoordinateTransformation> transform;
};

// Defined here because unique_ptr needs the complete Gdal struct to delete it.
VectorSource::~VectorSource() = default;

std::unique_ptr<VectorSource> VectorSource::open(const std::filesystem::path& file,
                                                 const std::string& layer, std::string& error)
{
    startGdal();
    CPLErrorReset();
    if (!present(file, error))
        return nullptr;
    // A CSV's columns come typed; columns named LON/LONGITUDE/X and
    // LAT/LATITUDE/Y make its points, and stay columns too.
    const char* csvOptions[] = {"AUTODETECT_TYPE=YES", "KEEP_GEOM_COLUMNS=YES",
                                "X_POSSIBLE_NAMES=LON,LONGITUDE,X",
                                "Y_POSSIBLE_NAMES=LAT,LATITUDE,Y", nullptr};
    // The options belong to the CSV driver, so other formats are opened without them.
    const bool csv = file.extension() == ".csv" || file.extension() == ".CSV";
    GDALDatasetUniquePtr dataset(GDALDataset::Open(file.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY,
                                                   nullptr, csv ? csvOptions : nullptr));
    if (!dataset) {
        error = "GDAL cannot open it as vector data";
        return nullptr;
    }
    OGRLayer* found = layer.empty() ? (dataset->GetLayerCount() > 0 ? dataset->GetLayer(0) : nullptr)
                                    : dataset->GetLayerByName(layer.c_str());
    if (!found) {
        error = layer.empty() ? "it holds no layer" : "it has no layer \"" + layer + "\"";
        return nullptr;
    }
    std::unique_ptr<VectorSource> source(new VectorSource);
    source->gdal_ = std::make_unique<Gdal>();
    source->gdal_->layer = found;
    // With no system declared the transform stays null and coordinates pass through unchanged.
    if (const OGRSpatialReference* srs = found->GetSpatialRef()) {
        source->gdal_->transform = toLonLat(srs);
        if (!source->gdal_->transform) {
            error = lastGdalError("its coordinate system cannot be taken to longitude and latitude");
            return nullptr;
        }
    }
    const OGRFeatureDefn* definition = found->GetLayerDefn();
    for (int i = 0; i < definition->GetFieldCount(); ++i) {
        const OGRFieldDefn* f = definition->GetFieldDefn(i);
        // Types not listed below, such as times and lists, stay Text and are read in GDAL's own
        // string form.
        FieldKind kind = FieldKind::Text;
        switch (f->GetType()) {
        case OFTInteger:
        case OFTInteger64:
            kind = FieldKind::Integer;
            break;
        case OFTReal:
            kind = FieldKind::Real;
            break;
        case OFTDate:
            kind = FieldKind::Date;
            break;
        case OFTDateTime:
            kind = FieldKind::DateTime;
            break;
        default:
            break;
        }
        source->fields_.push_back({f->GetNameRef(), kind});
    }
    // Moving the pointer leaves the dataset itself in place, so `found` stays valid. The early
    // returns above close the dataset, as it is still local there.
    source->gdal_->dataset = std::move(dataset);
    found->ResetReading();
    return source;
}

// Names are compared exactly, case included; of two equal names the first wins.
int VectorSource::field(const std::string& name) const
{
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].name == name)
            return int(i);
    return -1;
}

namespace {

// Serves line strings as well as rings. The points are copied into two arrays and transformed
// there in one call; heights are left behind. An empty curve gives an empty `out` without calling
// the transform.
bool takeRing(const OGRSimpleCurve& curve, OGRCoordinateTransformation* transform,
              std::vector<Vertex>& out)
{
    const int n = curve.getNumPoints();
    std::vector<double> x(static_cast<std::size_t>(n)), y(static_cast<std::size_t>(n));
    curve.getPoints(x.data(), sizeof(double), y.data(), sizeof(double));
    if (transform && n > 0 && !transform->Transform(std::size_t(n), x.data(), y.data()))
        return false;
    out.resize(std::size_t(n));
    for (int i = 0; i < n; ++i)
        out[std::size_t(i)] = {x[std::size_t(i)], y[std::size_t(i)]};
    return true;
}

// The first kind is taken as it is, and a different one turns it to Mixed for good: Line, Line
// stays Line; Line, Point, Line ends Mixed.
void setKind(SourceGeometry& g, SourceGeometry::Kind kind)
{
    if (g.kind == SourceGeometry::Kind::None)
        g.kind = kind;
    else if (g.kind != kind)
        g.kind = SourceGeometry::Kind::Mixed;
}

// Adds to `g` without clearing it, so that collections can gather their members by recursion. On
// false, `g` may already hold the members taken before the failure.
bool take(const OGRGeometry& geometry, OGRCoordinateTransformation* transform, SourceGeometry& g)
{
    // Arcs become chains of straight segments first, so the cases below need to know only straight
    // geometry.
    if (geometry.hasCurveGeometry()) {
        std::unique_ptr<OGRGeometry> linear(geometry.getLinearGeometry());
        return linear && take(*linear, transform, g);
    }
    // Flattening drops the Z and M marks, so a line with heights takes the same case as a flat
    // one.
    switch (wkbFlatten(geometry.getGeometryType())) {
    case wkbPoint: {
        const auto& p = *geometry.toPoint();
        // An empty point adds nothing, not even a kind, and does not spoil the collection it is
        // in.
        if (p.IsEmpty())
            return true;
        double x = p.getX(), y = p.getY();
        if (transform && !transform->Transform(1, &x, &y))
            return false;
        setKind(g, SourceGeometry::Kind::Point);
        g.parts.push_back({{x, y}});
        return true;
    }
    case wkbLineString: {
        setKind(g, SourceGeometry::Kind::Line);
        g.parts.emplace_back();
        return takeRing(*geometry.toLineString(), transform, g.parts.back());
    }
    case wkbPolygon: {
        setKind(g, SourceGeometry::Kind::Polygon);
        auto& rings = g.polygons.emplace_back();
        // OGR gives the exterior ring before the interior ones, which keeps the order
        // SourceGeometry promises.
        for (const auto* ring : *geometry.toPolygon())
            if (!takeRing(*ring, transform, rings.emplace_back()))
                return false;
        return true;
    }
    case wkbMultiPoint:
    case wkbMultiLineString:
    case wkbMultiPolygon:
    case wkbGeometryCollection:
        // The multi types derive from OGRGeometryCollection, so one loop serves all four: a
        // multipolygon of three members adds three entries to `polygons`.
        for (const auto* part : *geometry.toGeometryCollection())
            if (!take(*part, transform, g))
                return false;
        return true;
    default:
        // Other types are no error: the feature is marked Mixed and nothing of this geometry is
        // added.
        g.kind = SourceGeometry::Kind::Mixed;
        return true;
    }
}

}  // namespace

// False means both the end and a failure, and `error` is written only on failure, so the caller
// must pass it in empty to tell them apart.
bool VectorSource::next(SourceFeature& feature, std::string& error)
{
    OGRFeatureUniquePtr f(gdal_->layer->GetNextFeature());
    if (!f)
        return false;
    feature.id = f->GetFID() == OGRNullFID ? 0 : f->GetFID();
    feature.geometry = {};
    // A feature without geometry is still returned, with kind None and its values.
    if (const OGRGeometry* g = f->GetGeometryRef();
        g && !take(*g, gdal_->transform.get(), feature.geometry)) {
        error = "feature " + std::to_string(feature.id) +
                ": its coordinates cannot be taken to longitude and latitude";
        return false;
    }
    // Clears what a reused `feature` held from the one before, so skipped fields are left as
    // nothing.
    feature.values.assign(fields_.size(), std::nullopt);
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const int k = int(i);
        if (!f->IsFieldSetAndNotNull(k))
            continue;
        switch (fields_[i].kind) {
        case FieldKind::Real:
            feature.values[i] = medium::realText(f->GetFieldAsDouble(k));
            break;
        case FieldKind::Date:
        case FieldKind::DateTime: {
            int y = 0, mo = 0, d = 0, h = 0, mi = 0, tz = 0;
            float s = 0;
            f->GetFieldAsDateTime(k, &y, &mo, &d, &h, &mi, &s, &tz);
            std::string text = std::to_string(y) + "-" + twoDigits(mo) + "-" + twoDigits(d);
            // Seconds are cut, not rounded, so 59.9 gives 59 and never 60: 2003-04-07 09:05:59.
            // The time zone is not written.
            if (fields_[i].kind == FieldKind::DateTime)
                text += " " + twoDigits(h) + ":" + twoDigits(mi) + ":" + twoDigits(int(s));
            feature.values[i] = text;
            break;
        }
        default:
            feature.values[i] = f->GetFieldAsString(k);
        }
    }
    return true;
}

struct RasterSource::Gdal {
    GDALDatasetUniquePtr dataset;
    std::array<double, 6> inverse{};  // geographic or projected to pixel
    std::unique_ptr<OGRCoordinateTransformation> fromLonLat;
};

RasterSource::~RasterSource() = default;

std::unique_ptr<RasterSource> RasterSource::open(const std::filesystem::path& file,
                                                 std::string& error)
{
    startGdal();
    CPLErrorReset();
    if (!present(file, error))
        return nullptr;
    GDALDatasetUniquePtr dataset(
        GDALDataset::Open(file.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY, nullptr, nullptr));
    // A file may open and yet have no bands of its own; readPicture relies on band 1 being there.
    if (!dataset || dataset->GetRasterCount() < 1) {
        error = "GDAL cannot open it as a raster";
        return nullptr;
    }
    std::unique_ptr<RasterSource> source(new RasterSource);
    source->gdal_ = std::make_unique<Gdal>();
    std::array<double, 6> forward{};
    // The geotransform leads from pixel to ground. It is inverted once here for toPixels, which
    // fails if the pixels cover no area.
    if (dataset->GetGeoTransform(forward.data()) == CE_None) {
        if (!GDALInvGeoTransform(forward.data(), source->gdal_->inverse.data())) {
            error = "its pixels have no size";
            return nullptr;
        }
    } else
        source->gdal_->inverse = {0, 1, 0, 0, 0, 1};  // a picture: pixels are its only places
    if (const OGRSpatialReference* srs = dataset->GetSpatialRef(); srs && !srs->IsEmpty()) {
        OGRSpatialReference to(*srs);
        to.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
        OGRSpatialReference geographic;
        geographic.CopyGeogCSFrom(&to);
        geographic.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
        // The reverse of toLonLat: from degrees to the raster's own system, on the same datum.
        source->gdal_->fromLonLat.reset(OGRCreateCoordinateTransformation(&geographic, &to));
        if (!source->gdal_->fromLonLat) {
            error = lastGdalError("its coordinate system cannot be reached from longitude and latitude");
            return nullptr;
        }
    }
    source->gdal_->dataset = std::move(dataset);
    return source;
}

int RasterSource::bandCount() const { return gdal_->dataset->GetRasterCount(); }
int RasterSource::width() const { return gdal_->dataset->GetRasterXSize(); }
int RasterSource::height() const { return gdal_->dataset->GetRasterYSize(); }

bool RasterSource::readBand(int band, std::vector<double>& values, std::string& error) const
{
    if (band < 1 || band > bandCount()) {
        error = "it has no band " + std::to_string(band) + " (it has " +
                std::to_string(bandCount()) + ")";
        return false;
    }
    GDALRasterBand* b = gdal_->dataset->GetRasterBand(band);
    // Each side is widened before multiplying: 50000 by 50000 is 2500000000, too much for a 32-bit
    // int.
    values.resize(std::size_t(width()) * std::size_t(height()));
    if (b->RasterIO(GF_Read, 0, 0, width(), height(), values.data(), width(), height(), GDT_Float64,
                    0, 0) != CE_None) {
        error = lastGdalError("band " + std::to_string(band) + " cannot be read");
        return false;
    }
    // The flag is needed because GetNoDataValue returns a number even when none is declared. A
    // declared NaN matches nothing in the loop, but those cells are NaN already.
    int hasNoData = 0;
    const double noData = b->GetNoDataValue(&hasNoData);
    if (hasNoData)
        for (double& v : values)
            if (v == noData)
                v = std::numeric_limits<double>::quiet_NaN();
    return true;
}

bool RasterSource::readPicture(std::vector<std::uint8_t>& rgb, std::string& error) const
{
    const std::size_t n = std::size_t(width()) * std::size_t(height());
    rgb.assign(n * 3, 0);
    GDALRasterBand* first = gdal_->dataset->GetRasterBand(1);
    const GDALColorTable* table = first->GetColorTable();
    // A colour table on band 1 takes precedence over the band count, since its values are then
    // indices and not intensities. Bands past the third are ignored.
    if (bandCount() >= 3 && !table) {
        for (int c = 0; c < 3; ++c)
            if (gdal_->dataset->GetRasterBand(c + 1)->RasterIO(
                    GF_Read, 0, 0, width(), height(), rgb.data() + c, width(), height(), GDT_Byte,
                    3, std::int64_t(width()) * 3) != CE_None) {
                error = lastGdalError("the picture cannot be read");
                return false;
            }
        return true;
    }
    std::vector<std::uint8_t> index(n);
    if (first->RasterIO(GF_Read, 0, 0, width(), height(), index.data(), width(), height(), GDT_Byte,
                        0, 0) != CE_None) {
        error = lastGdalError("the picture cannot be read");
        return false;
    }
    for (std::size_t i = 0; i < n; ++i) {
        // GetColorEntry gives null for an index past the table's end; such a pixel is drawn as
        // grey of its index.
        const GDALColorEntry* e = table ? table->GetColorEntry(index[i]) : nullptr;
        rgb[i * 3] = std::uint8_t(e ? e->c1 : index[i]);
        rgb[i * 3 + 1] = std::uint8_t(e ? e->c2 : index[i]);
        rgb[i * 3 + 2] = std::uint8_t(e ? e->c3 : index[i]);
    }
    return true;
}

// Both vectors must have the same length; only that of `lon` is looked at.
void RasterSource::toPixels(std::vector<double>& lon, std::vector<double>& lat) const
{
    // A flag per point lets one failure leave the others usable. Without a transform all stay 1
    // and the coordinates go straight to the inverse.
    std::vector<int> ok(lon.size(), 1);
    if (gdal_->fromLonLat && !lon.empty())
        gdal_->fromLonLat->Transform(lon.size(), lon.data(), lat.data(), nullptr, ok.data());
    const auto& g = gdal_->inverse;
    for (std::size_t i = 0; i < lon.size(); ++i) {
        if (!ok[i]) {
            lon[i] = lat[i] = std::numeric_limits<double>::quiet_NaN();
            continue;
        }
        const double x = lon[i], y = lat[i];
        lon[i] = g[0] + x * g[1] + y * g[2];
        lat[i] = g[3] + x * g[4] + y * g[5];
    }
}

}  // namespace tavu::kit
