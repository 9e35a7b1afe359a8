#include "platform/drawing_record.h"

#include "platform/cp1252.h"

#include <optional>
#include <span>

namespace tavu {

namespace {

using Op = RecordingSurface::Op;

const char* penStyleName(PenStyle style)
{
    switch (style) {
    case PenStyle::Solid:
        return "solid";
    case PenStyle::Dash:
        return "dash";
    case PenStyle::Dot:
        return "dot";
    case PenStyle::DashDot:
        return "dashdot";
    case PenStyle::DashDotDot:
        return "dashdotdot";
    case PenStyle::Null:
        break;
    }
    return "null";
}

const char* brushStyleName(BrushStyle style)
{
    switch (style) {
    case BrushStyle::Solid:
        return "solid";
    case BrushStyle::Horizontal:
        return "horizontal";
    case BrushStyle::Vertical:
        return "vertical";
    case BrushStyle::DiagonalCross:
        return "diagcross";
    case BrushStyle::Cross:
        return "cross";
    case BrushStyle::Hollow:
        break;
    }
    return "null";
}

bool strokes(Op op)
{
    return op != Op::FillRectangle && op != Op::Pixel && op != Op::Pixels && op != Op::Text;
}

bool fills(Op op)
{
    return op == Op::Polygon || op == Op::Rectangle || op == Op::Ellipse ||
           op == Op::StrokeAndFillPath;
}

bool drawsNothing(const RecordingSurface::Call& call)
{
    if (call.op == Op::Polyline || call.op == Op::Polygon)
        return call.points.size() < 2;
    if (call.op == Op::StrokePath || call.op == Op::StrokeAndFillPath) {
        for (const auto& figure : call.figures)
            if (!figure.empty())
                return false;
        return true;
    }
    return false;
}

class Writer {
public:
    explicit Writer(const RecordingSurface& surface) : surface_(surface) {}

    void call(const RecordingSurface::Call& c)
    {
        if (drawsNothing(c))
            return;
        clip(c.state.clip);
        if (strokes(c.op))
            pen(c.state.pen);
        if (fills(c.op))
            brush(c.state.brush);
        switch (c.op) {
        case Op::Line:
            word("line");
            points(c.points);
            break;
        case Op::Polyline:
            word("polyline");
            counted(c.points);
            break;
        case Op::Polygon:
            word("polygon");
            counted(c.points);
            break;
        case Op::Rectangle:
            word("rectangle");
            points(c.points);
            break;
        case Op::Ellipse:
            word("ellipse");
            points(c.points);
            break;
        case Op::FillRectangle:
            word("fillrect");
            points(c.points);
            colour(c.fill.colour);
            break;
        case Op::Pixel:
            word("pixel");
            points(c.points);
            colour(c.colour);
            break;
        case Op::Pixels:
            // One line a pixel, as setPixel would have written each.
            for (std::size_t i = 0; i < c.points.size(); ++i) {
                if (i > 0)
                    out_ += '\n';
                word("pixel");
                points({&c.points[i], 1});
                colour(c.colours[i]);
            }
            break;
        case Op::Text:
            word("text");
            points(c.points);
            number(c.state.font.height);
            out_ += " \"" + cp1252ToUtf8(c.text) + "\"";
            break;
        case Op::StrokePath:
        case Op::StrokeAndFillPath:
            word("path");
            word(c.op == Op::StrokePath ? "stroke" : "strokefill");
            number(static_cast<std::int64_t>(c.figures.size()));
            for (const auto& figure : c.figures)
                counted(figure);
            break;
        }
        out_ += '\n';
    }

    std::string text() && { return std::move(out_); }

private:
    void clip(const std::optional<ClipRegion>& region)
    {
        const std::optional<std::vector<LogicalPoint>> now =
            region ? std::optional(region->logical) : std::nullopt;
        if (now == clip_)
            return;
        clip_ = now;
        word("clip");
        if (now)
            counted(*now);
        else
            word("none");
        out_ += '\n';
    }

    void pen(const Pen& p)
    {
        if (pen_ && *pen_ == p)
            return;
        pen_ = p;
        word("pen");
        if (p.style == PenStyle::Null) {
            out_ += " null 0 0 0 0\n";
            return;
        }
        word(penStyleName(p.style));
        number(p.width);
        colour(p.colour);
        out_ += '\n';
    }

    void brush(const Brush& b)
    {
        if (brush_ && *brush_ == b)
            return;
        brush_ = b;
        word("brush");
        if (b.style == BrushStyle::Hollow) {
            out_ += " null 0 0 0\n";
            return;
        }
        word(brushStyleName(b.style));
        colour(b.colour);
        out_ += '\n';
    }

    void word(const char* w)
    {
        if (!out_.empty() && out_.back() != '\n')
            out_ += ' ';
        out_ += w;
    }
    void number(std::int64_t n) { word(std::to_string(n).c_str()); }
    void colour(Colour c)
    {
        const Rgb rgb = surface_.resolve(c);
        number(rgb.red);
        number(rgb.green);
        number(rgb.blue);
    }
    void points(std::span<const LogicalPoint> ps)
    {
        for (const LogicalPoint& p : ps) {
            number(p.x);
            number(p.y);
        }
    }
    void counted(std::span<const LogicalPoint> ps)
    {
        number(static_cast<std::int64_t>(ps.size()));
        points(ps);
    }

    const RecordingSurface& surface_;
    std::string out_;
    std::optional<std::vector<LogicalPoint>> clip_;
    std::optional<Pen> pen_;
    std::optional<Brush> brush_;
};

}  // namespace

std::string drawingRecord(const RecordingSurface& surface)
{
    Writer writer(surface);
    for (const auto& call : surface.calls())
        writer.call(call);
    return std::move(writer).text();
}

}  // namespace tavu
