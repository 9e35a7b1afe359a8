#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavu {

class NearestColourTable;

struct LogicalPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const LogicalPoint&) const = default;
};

struct DevicePoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const DevicePoint&) const = default;
};

// A device position before it is rounded to a pixel.
struct ExactDevicePoint {
    double x = 0;
    double y = 0;
};

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const Rgb&) const = default;
};

// A colour as pens, brushes, texts and pixels ask for it: plain, or relative
// to the palette, when it stands for the nearest entry of the surface's
// palette (on a surface without one it is the plain value).
struct Colour {
    Rgb rgb;
    bool paletteRelative = false;
    bool operator==(const Colour&) const = default;

    static constexpr Colour plain(int red, int green, int blue)
    {
        return {{std::uint8_t(red), std::uint8_t(green), std::uint8_t(blue)}, false};
    }
    static constexpr Colour nearest(int red, int green, int blue)
    {
        return {{std::uint8_t(red), std::uint8_t(green), std::uint8_t(blue)}, true};
    }
};

using Palette = std::array<Rgb, 256>;

// The palette a surface starts with: a 6 x 6 x 6 colour cube (entry
// 36 r + 6 g + b holds the levels r, g, b of 0, 51, ..., 255), then 40 greys.
const Palette& systemPalette();

// The entry nearest to `rgb` (smallest squared distance; the first of equals).
int nearestEntry(const Palette& palette, Rgb rgb);

enum class PenStyle { Solid, Dash, Dot, DashDot, DashDotDot, Null };

struct Pen {
    PenStyle style = PenStyle::Solid;
    std::int32_t width = 0;  // logical units; 0 is one device pixel
    Colour colour;
    bool operator==(const Pen&) const = default;

    static Pen null() { return {PenStyle::Null, 0, {}}; }
};

enum class BrushStyle { Solid, Hollow, Horizontal, Vertical, Cross, DiagonalCross };

struct Brush {
    BrushStyle style = BrushStyle::Solid;
    Colour colour = Colour::plain(255, 255, 255);
    bool operator==(const Brush&) const = default;

    static Brush hollow() { return {BrushStyle::Hollow, {}}; }
};

// A font by its logical height: negative asks for that character height (the
// em), positive for that cell height, 0 for the surface's default size. A
// width of 0 keeps the face's natural width; otherwise it is the average
// character width asked for. Weight 0 is the default, 700 bold.
struct Font {
    std::string face;
    std::int32_t height = 0;
    std::int32_t width = 0;
    int weight = 0;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool operator==(const Font&) const = default;
};

// Metrics of the current font, in logical units.
struct TextMetrics {
    std::int32_t height = 0;  // ascent + descent
    std::int32_t ascent = 0;
    std::int32_t descent = 0;
    std::int32_t internalLeading = 0;
    std::int32_t externalLeading = 0;
    std::int32_t averageCharWidth = 0;
};

enum class BackgroundMode { Opaque, Transparent };

// How logical coordinates lie on the device: device pixels with y down, or a
// metric unit with y up.
enum class MappingMode { Pixels, HundredthMillimetre, TenthMillimetre };

struct SurfaceSetup {
    MappingMode mode = MappingMode::Pixels;
    double dotsPerInchX = 96;
    double dotsPerInchY = 96;
    std::int32_t deviceWidth = 0;
    std::int32_t deviceHeight = 0;
    // A surface with a palette turns palette-relative colours into its
    // nearest entry; on one without (a printer) they stay plain.
    bool hasPalette = false;
};

// A polygon clip region, kept where it was set in device space (it does not
// follow later origin changes) but without rounding to pixels.
struct ClipRegion {
    std::vector<LogicalPoint> logical;
    std::vector<ExactDevicePoint> device;
};

// Everything a scope may change and put back.
struct SurfaceState {
    Pen pen;
    Brush brush;
    Font font;
    Colour textColour = Colour::plain(0, 0, 0);
    Colour backgroundColour = Colour::plain(255, 255, 255);
    BackgroundMode backgroundMode = BackgroundMode::Opaque;
    DevicePoint origin;
    std::optional<ClipRegion> clip;
};

// The target of every renderer. Coordinates are logical; the mode given at
// creation fixes unit and direction, `setOrigin` where logical (0, 0) lies.
// Polygons and paths fill with the odd-even rule. Texts are Windows-1252,
// drawn with their cell's top-left corner at the reference point.
class DrawSurface {
public:
    explicit DrawSurface(const SurfaceSetup& setup);
    virtual ~DrawSurface() = default;
    DrawSurface(const DrawSurface&) = delete;
    DrawSurface& operator=(const DrawSurface&) = delete;

    // Mapping.
    MappingMode mode() const { return setup_.mode; }
    double dotsPerInchX() const { return setup_.dotsPerInchX; }
    double dotsPerInchY() const { return setup_.dotsPerInchY; }
    std::int32_t deviceWidth() const { return setup_.deviceWidth; }
    std::int32_t deviceHeight() const { return setup_.deviceHeight; }
    DevicePoint origin() const { return state_.origin; }
    void setOrigin(DevicePoint origin) { state_.origin = origin; }
    // Device pixels per logical unit along x and y.
    double pixelsPerUnitX() const;
    double pixelsPerUnitY() const;
    ExactDevicePoint toExactDevice(LogicalPoint p) const
    {
        return {state_.origin.x + p.x * deviceX_, state_.origin.y + p.y * deviceY_};
    }
    DevicePoint toDevice(LogicalPoint p) const;
    LogicalPoint toLogical(DevicePoint p) const;

    // Drawing state.
    const Pen& pen() const { return state_.pen; }
    void setPen(const Pen& pen) { state_.pen = pen; }
    const Brush& brush() const { return state_.brush; }
    void setBrush(const Brush& brush) { state_.brush = brush; }
    const Font& font() const { return state_.font; }
    void setFont(const Font& font) { state_.font = font; }
    Colour textColour() const { return state_.textColour; }
    void setTextColour(Colour colour) { state_.textColour = colour; }
    Colour backgroundColour() const { return state_.backgroundColour; }
    void setBackgroundColour(Colour colour) { state_.backgroundColour = colour; }
    BackgroundMode backgroundMode() const { return state_.backgroundMode; }
    void setBackgroundMode(BackgroundMode mode) { state_.backgroundMode = mode; }

    const std::optional<ClipRegion>& clip() const { return state_.clip; }
    void setClip(std::optional<ClipRegion> clip);
    // Only what lies inside the polygon (odd-even) is drawn from now on.
    void setClipPolygon(std::span<const LogicalPoint> polygon);
    void clearClip() { setClip(std::nullopt); }

    const SurfaceState& state() const { return state_; }
    void restoreState(const SurfaceState& state);

    const Palette& palette() const { return palette_; }
    void setPalette(const Palette& palette);
    // The value a colour is drawn with on this surface; a palette-relative
    // one costs a table read.
    Rgb resolve(Colour colour) const;

    // Drawing. Between beginPath and endPath, moveTo and lineTo make the
    // path's figures and draw nothing.
    void moveTo(LogicalPoint p);
    void lineTo(LogicalPoint p);
    LogicalPoint currentPosition() const { return position_; }
    void polyline(std::span<const LogicalPoint> points);
    void polygon(std::span<const LogicalPoint> points);
    void rectangle(LogicalPoint corner, LogicalPoint opposite);
    void ellipse(LogicalPoint corner, LogicalPoint opposite);
    // Fills with `brush` and no outline; the device pixels covered run from
    // the smaller corner up to, not including, the larger one, so rectangles
    // that share an edge never overlap.
    void fillRectangle(LogicalPoint corner, LogicalPoint opposite, const Brush& brush);
    void setPixel(LogicalPoint p, Colour colour);
    // Pixels of one logical row: pixel i at (xs[i], y) in colours[i], drawn
    // in order as setPixel draws each, so the later of two on one device
    // pixel wins. Rasters hand over a row at a time.
    void setPixels(std::int32_t y, std::span<const std::int32_t> xs,
                   std::span<const Colour> colours);
    void text(LogicalPoint p, std::string_view cp1252);

    // Between beginPicture and endPicture a surface may gather the solid
    // filled rectangles and the pixels inside the rectangle from `corner` to
    // `opposite` into one picture, drawn by endPicture, so that a raster on
    // paper is one image rather than a rectangle a run of cells. Each keeps
    // the device pixels it would cover drawn alone. Surfaces that do not
    // gather draw each as it comes.
    void beginPicture(LogicalPoint corner, LogicalPoint opposite) { pictureBegun(corner, opposite); }
    void endPicture() { pictureEnded(); }

    void beginPath();
    void endPath();
    // Strokes the ended path as it stands; the fill variant closes open
    // figures first. Both discard the path.
    void strokePath();
    void strokeAndFillPath();

    virtual TextMetrics textMetrics() const = 0;
    virtual std::int32_t textWidth(std::string_view cp1252) const = 0;

protected:
    using Figures = std::vector<std::vector<LogicalPoint>>;

    virtual void paintLine(LogicalPoint from, LogicalPoint to) = 0;
    virtual void paintPolyline(std::span<const LogicalPoint> points) = 0;
    virtual void paintPolygon(std::span<const LogicalPoint> points) = 0;
    virtual void paintRectangle(LogicalPoint corner, LogicalPoint opposite) = 0;
    virtual void paintEllipse(LogicalPoint corner, LogicalPoint opposite) = 0;
    virtual void paintFilledRectangle(LogicalPoint corner, LogicalPoint opposite,
                                      const Brush& brush) = 0;
    virtual void paintPixel(LogicalPoint p, Colour colour) = 0;
    // By default, paintPixel for each.
    virtual void paintPixels(std::int32_t y, std::span<const std::int32_t> xs,
                             std::span<const Colour> colours);
    virtual void paintText(LogicalPoint p, std::string_view cp1252) = 0;
    virtual void paintPath(const Figures& figures, bool fill) = 0;
    // Called after the clip region changed; the new one is clip().
    virtual void clipChanged() {}
    virtual void pictureBegun(LogicalPoint, LogicalPoint) {}
    virtual void pictureEnded() {}

private:
    enum class PathState { None, Open, Ended };
    void finishPath(bool fill);

    SurfaceSetup setup_;
    // Device pixels per logical unit, signed by the direction of each axis;
    // every vertex drawn is mapped with them.
    double deviceX_ = 1;
    double deviceY_ = 1;
    SurfaceState state_;
    Palette palette_;
    std::shared_ptr<const NearestColourTable> nearest_;
    LogicalPoint position_;
    PathState pathState_ = PathState::None;
    Figures figures_;
};

}  // namespace tavu
