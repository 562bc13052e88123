#include "platform/render/LayerPainter.h"

#include "platform/kit/drawing/CairoSupport.h"
#include "platform/kit/drawing/GraphicsContext.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/drawing/ImageRep.h"
#include "platform/kit/drawing/Shadow.h"
#include "platform/kit/layers/EmitterLayer.h"
#include "platform/kit/layers/GradientLayer.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layers/Path.h"
#include "platform/kit/layers/ShapeLayer.h"
#include "platform/render/OpaqueCovers.h"
#include "platform/render/PixelReads.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace render::detail {

using kit::Color;
using kit::Layer;
using kit::Point;
using kit::Rect;
using kit::Size;
using kit::drawing::canSample;
using kit::drawing::checkDrawing;

std::shared_ptr<const Layer> shownLayer(const Layer& layer)
{
    if (!layer.hasAnimations())
        return layer.shared_from_this();
    return layer.presentation();
}

bool isLive(const Layer& layer)
{
    if (layer.hasAnimations())
        return true;
    if (auto* emitter = dynamic_cast<const kit::EmitterLayer*>(&layer);
        emitter && !emitter->emitterCells().empty())
        return true;
    for (const auto& sublayer : layer.sublayers())
        if (isLive(*sublayer))
            return true;
    return layer.mask() && isLive(*layer.mask());
}

void setColor(cairo_t* cr, const Color& color, double alpha)
{
    kit::drawing::setSourceColor(cr, color, alpha);
}

void appendPath(cairo_t* cr, const kit::Path& path)
{
    for (const auto& e : path.elements()) {
        switch (e.type) {
        case kit::Path::ElementType::moveTo:
            cairo_move_to(cr, e.points[0].x, e.points[0].y);
            break;
        case kit::Path::ElementType::lineTo:
            cairo_line_to(cr, e.points[0].x, e.points[0].y);
            break;
        case kit::Path::ElementType::curveTo:
            cairo_curve_to(cr, e.points[0].x, e.points[0].y, e.points[1].x, e.points[1].y, e.points[2].x,
                           e.points[2].y);
            break;
        case kit::Path::ElementType::closeSubpath:
            cairo_close_path(cr);
            break;
        }
    }
}

void appendBoundsShape(cairo_t* cr, const Layer& layer)
{
    Rect b = layer.bounds();
    double radius = std::min({layer.cornerRadius(), b.width() / 2, b.height() / 2});
    if (radius <= 0) {
        cairo_rectangle(cr, b.minX(), b.minY(), b.width(), b.height());
        return;
    }
    unsigned corners = layer.maskedCorners();
    auto r = [&](kit::CornerMask corner) { return (corners & static_cast<unsigned>(corner)) ? radius : 0.0; };
    double x0 = b.minX(), x1 = b.maxX(), y0 = b.minY(), y1 = b.maxY();
    constexpr double pi = 3.14159265358979323846;
    // Counter-clockwise in y-up coordinates, starting at the bottom edge.
    cairo_new_sub_path(cr);
    double rb = r(kit::CornerMask::maxXMinY), rt = r(kit::CornerMask::maxXMaxY),
           lt = r(kit::CornerMask::minXMaxY), lb = r(kit::CornerMask::minXMinY);
    cairo_arc(cr, x1 - rb, y0 + rb, rb, -pi / 2, 0);
    cairo_arc(cr, x1 - rt, y1 - rt, rt, 0, pi / 2);
    cairo_arc(cr, x0 + lt, y1 - lt, lt, pi / 2, pi);
    cairo_arc(cr, x0 + lb, y0 + lb, lb, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

double shadowOutset(const Layer& layer)
{
    if (layer.shadowOpacity() <= 0 || layer.shadowColor().alphaComponent() <= 0)
        return 0;
    return layer.shadowRadius() * 1.5 + 1 +
           std::max(std::abs(layer.shadowOffset().width), std::abs(layer.shadowOffset().height));
}

double shadowOutset(const kit::Shadow& shadow)
{
    if (!shadow.isVisible())
        return 0;
    return shadow.shadowBlurRadius() * 1.5 + 1 +
           std::max(std::abs(shadow.shadowOffset().width), std::abs(shadow.shadowOffset().height));
}

Rect contentsRect(kit::ContentsGravity gravity, const Rect& bounds, Size size)
{
    using G = kit::ContentsGravity;
    if (gravity == G::resize || size.width <= 0 || size.height <= 0)
        return bounds;
    if (gravity == G::resizeAspect || gravity == G::resizeAspectFill) {
        double sx = bounds.width() / size.width, sy = bounds.height() / size.height;
        double s = gravity == G::resizeAspect ? std::min(sx, sy) : std::max(sx, sy);
        Size fitted{size.width * s, size.height * s};
        return {bounds.midX() - fitted.width / 2, bounds.midY() - fitted.height / 2, fitted.width,
                fitted.height};
    }
    double x = bounds.midX() - size.width / 2, y = bounds.midY() - size.height / 2;
    if (gravity == G::left || gravity == G::topLeft || gravity == G::bottomLeft)
        x = bounds.minX();
    if (gravity == G::right || gravity == G::topRight || gravity == G::bottomRight)
        x = bounds.maxX() - size.width;
    if (gravity == G::top || gravity == G::topLeft || gravity == G::topRight)
        y = bounds.maxY() - size.height;
    if (gravity == G::bottom || gravity == G::bottomLeft || gravity == G::bottomRight)
        y = bounds.minY();
    return {x, y, size.width, size.height};
}

namespace {

// Whether a group drawn for a shadow is opaque in every pixel of its surface (which spans the clip):
// the shadow, painted beneath it, would then show nowhere.
bool opaqueThroughout(cairo_pattern_t* drawn)
{
    cairo_surface_t* surface = nullptr;
    if (cairo_pattern_get_surface(drawn, &surface) != CAIRO_STATUS_SUCCESS || !surface ||
        cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32)
        return false;
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface),
              height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    if (!data || width <= 0 || height <= 0)
        return false;
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * std::size_t(stride));
        for (int x = 0; x < width; ++x)
            if ((row[x] >> 24) != 0xff)
                return false;
    }
    return true;
}

// A group drawn for a shadow, as a pattern whose pixels this process can read: the group itself where
// it is an image, else a copy of it taken once (a group on a surface kept in the window system lives
// there too), for both the check that it is opaque throughout and the shadow's mask. The group spans
// the clip, which is where the copy is read; the copy stands where the group stands.
struct ReadableGroup {
    cairo_pattern_t* pattern = nullptr; // the group, or a pattern over `copy`; owned only in the second case
    kit::drawing::SurfacePtr copy;
    ReadableGroup() = default;
    ReadableGroup(const ReadableGroup&) = delete;
    ReadableGroup& operator=(const ReadableGroup&) = delete;
    ~ReadableGroup()
    {
        if (copy)
            cairo_pattern_destroy(pattern);
    }
};

void readGroup(cairo_t* cr, cairo_pattern_t* drawn, ReadableGroup& readable)
{
    readable.pattern = drawn;
    cairo_surface_t* surface = nullptr;
    if (cairo_pattern_get_surface(drawn, &surface) != CAIRO_STATUS_SUCCESS || !surface ||
        cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE)
        return;
    const Rect extents = kit::drawing::deviceClipExtents(cr).integral();
    readable.copy = detail::readPixels(surface, extents);
    if (!readable.copy)
        return;
    cairo_surface_set_device_offset(readable.copy.get(), -extents.minX(), -extents.minY());
    readable.pattern = cairo_pattern_create_for_surface(readable.copy.get());
    cairo_matrix_t matrix;
    cairo_pattern_get_matrix(drawn, &matrix);
    cairo_pattern_set_matrix(readable.pattern, &matrix);
}

// The part of the current path from `start` to `end` (fractions of its length), flattened.
void trimCurrentPath(cairo_t* cr, double start, double end)
{
    cairo_path_t* flat = cairo_copy_path_flat(cr);
    struct Segment {
        Point a, b;
        bool startsSubpath;
    };
    std::vector<Segment> segments;
    Point current, first;
    bool fresh = true;
    for (int i = 0; i < flat->num_data; i += flat->data[i].header.length) {
        cairo_path_data_t* d = &flat->data[i];
        switch (d->header.type) {
        case CAIRO_PATH_MOVE_TO:
            current = first = {d[1].point.x, d[1].point.y};
            fresh = true;
            break;
        case CAIRO_PATH_LINE_TO: {
            Point next{d[1].point.x, d[1].point.y};
            segments.push_back({current, next, fresh});
            fresh = false;
            current = next;
            break;
        }
        case CAIRO_PATH_CLOSE_PATH:
            segments.push_back({current, first, fresh});
            fresh = true;
            current = first;
            break;
        default:
            break;
        }
    }
    cairo_path_destroy(flat);
    double total = 0;
    for (const auto& s : segments)
        total += std::hypot(s.b.x - s.a.x, s.b.y - s.a.y);
    cairo_new_path(cr);
    double from = std::clamp(start, 0.0, 1.0) * total, to = std::clamp(end, 0.0, 1.0) * total;
    if (to <= from)
        return;
    double at = 0;
    bool drawing = false;
    for (const auto& s : segments) {
        double length = std::hypot(s.b.x - s.a.x, s.b.y - s.a.y);
        double s0 = std::max(from, at), s1 = std::min(to, at + length);
        if (s1 > s0 && length > 0) {
            double t0 = (s0 - at) / length, t1 = (s1 - at) / length;
            Point p0{s.a.x + (s.b.x - s.a.x) * t0, s.a.y + (s.b.y - s.a.y) * t0};
            Point p1{s.a.x + (s.b.x - s.a.x) * t1, s.a.y + (s.b.y - s.a.y) * t1};
            if (!drawing || s.startsSubpath || t0 > 0)
                cairo_move_to(cr, p0.x, p0.y);
            cairo_line_to(cr, p1.x, p1.y);
            drawing = true;
        } else {
            drawing = false;
        }
        at += length;
    }
}

void paintShape(cairo_t* cr, const kit::ShapeLayer& shape)
{
    if (!shape.path())
        return;
    cairo_new_path(cr);
    appendPath(cr, *shape.path());
    if (shape.fillColor()) {
        cairo_set_fill_rule(cr, shape.fillRule() == kit::FillRule::evenOdd ? CAIRO_FILL_RULE_EVEN_ODD
                                                                           : CAIRO_FILL_RULE_WINDING);
        setColor(cr, *shape.fillColor());
        cairo_fill_preserve(cr);
    }
    if (shape.strokeColor() && shape.lineWidth() > 0) {
        if (shape.strokeStart() > 0 || shape.strokeEnd() < 1)
            trimCurrentPath(cr, shape.strokeStart(), shape.strokeEnd());
        cairo_set_line_width(cr, shape.lineWidth());
        cairo_set_line_cap(cr, static_cast<cairo_line_cap_t>(shape.lineCap()));
        cairo_set_line_join(cr, static_cast<cairo_line_join_t>(shape.lineJoin()));
        cairo_set_miter_limit(cr, shape.miterLimit());
        const auto& dash = shape.lineDashPattern();
        cairo_set_dash(cr, dash.data(), static_cast<int>(dash.size()), shape.lineDashPhase());
        setColor(cr, *shape.strokeColor());
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
    }
    cairo_new_path(cr);
}

void paintGradient(cairo_t* cr, const kit::GradientLayer& gradient)
{
    const auto& colors = gradient.colors();
    if (colors.empty())
        return;
    Rect b = gradient.bounds();
    auto unit = [&](Point p) { return Point{b.minX() + p.x * b.width(), b.minY() + p.y * b.height()}; };
    Point start = unit(gradient.startPoint()), end = unit(gradient.endPoint());
    cairo_pattern_t* pattern;
    if (gradient.type() == kit::GradientLayer::Type::radial) {
        pattern = cairo_pattern_create_radial(start.x, start.y, 0, start.x, start.y,
                                              std::max(std::abs(end.x - start.x), std::abs(end.y - start.y)));
    } else {
        pattern = cairo_pattern_create_linear(start.x, start.y, end.x, end.y);
    }
    const auto& locations = gradient.locations();
    for (std::size_t i = 0; i < colors.size(); ++i) {
        double location = locations.size() == colors.size()
                              ? locations[i]
                              : (colors.size() == 1 ? 0.0 : double(i) / double(colors.size() - 1));
        Color c = colors[i].clamped();
        cairo_pattern_add_color_stop_rgba(pattern, location, c.redComponent(), c.greenComponent(),
                                          c.blueComponent(), c.alphaComponent());
    }
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_save(cr);
    cairo_rectangle(cr, b.minX(), b.minY(), b.width(), b.height());
    cairo_clip(cr);
    cairo_set_source(cr, pattern);
    cairo_paint(cr);
    checkDrawing(cr, "a gradient layer (its pattern)");
    cairo_restore(cr);
    cairo_pattern_destroy(pattern);
}

// A particle's contents as a bitmap of `density` pixels per point, made once per picture and density:
// a particle is then one composite of its colour through the bitmap's alpha, however it is turned and
// scaled, where drawing the picture into a group and tinting it took a group and two composites each.
// Kept per thread, for as long as the picture lives.
const kit::BitmapImageRep* particlePicture(const kit::LayerContents& contents, int density)
{
    struct Picture {
        std::weak_ptr<const kit::Image> image;
        int density;
        std::shared_ptr<kit::BitmapImageRep> bitmap;
    };
    thread_local std::vector<Picture> pictures;
    auto same = [&](const Picture& picture) {
        return picture.density == density && !picture.image.owner_before(contents) &&
               !contents.owner_before(picture.image);
    };
    if (auto found = std::find_if(pictures.begin(), pictures.end(), same); found != pictures.end())
        return found->bitmap.get();
    std::erase_if(pictures, [](const Picture& picture) { return picture.image.expired(); });
    auto bitmap = contents->bitmap(density);
    if (!bitmap)
        return nullptr;
    pictures.push_back({contents, density, bitmap});
    return pictures.back().bitmap.get();
}

void paintParticles(cairo_t* cr, const kit::GraphicsContext& context, const kit::EmitterLayer& emitter)
{
    constexpr int kLargestDensity = 8;
    for (const kit::EmitterParticle& particle : emitter.particles()) {
        if (!particle.contents || !particle.contents->isValid() || particle.color.alphaComponent() <= 0)
            continue;
        // A particle shrunk to nothing shows nothing; scaling by 0 would also leave the context in
        // Cairo's sticky invalid-matrix state, so that nothing painted after it would show.
        if (!(particle.scale > 0) || !std::isfinite(particle.scale) || !std::isfinite(particle.rotation) ||
            !std::isfinite(particle.position.x) || !std::isfinite(particle.position.y))
            continue;
        const Size size = particle.contents->size();
        cairo_save(cr);
        cairo_translate(cr, particle.position.x, particle.position.y);
        cairo_rotate(cr, particle.rotation);
        cairo_scale(cr, particle.scale, particle.scale);
        // Pixels per point on the device, turned or not: the bitmap is at least that dense.
        cairo_matrix_t toDevice;
        cairo_get_matrix(cr, &toDevice);
        const double deviceScale = std::sqrt(std::abs(toDevice.xx * toDevice.yy - toDevice.xy * toDevice.yx));
        const int density = std::clamp(static_cast<int>(std::ceil(deviceScale - 1e-6)), 1, kLargestDensity);
        if (const kit::BitmapImageRep* picture = particlePicture(particle.contents, density)) {
            // The contents are tinted by the particle's colour: the colour, where they are opaque.
            setColor(cr, particle.color.withAlphaComponent(1),
                     std::clamp(particle.color.alphaComponent(), 0.0, 1.0));
            cairo_pattern_t* mask = cairo_pattern_create_for_surface(picture->surface());
            // Upright, as an image is drawn: in an unflipped context its top row is at the top.
            const double flip = context.isFlipped() ? 1 : -1;
            cairo_matrix_t toPicture;
            cairo_matrix_init_scale(&toPicture, picture->pixelsWide() / size.width,
                                    flip * picture->pixelsHigh() / size.height);
            cairo_matrix_translate(&toPicture, size.width / 2, flip * size.height / 2);
            // A particle on its way to nothing (its scale falls by its cell's scale speed) passes through
            // scales so near 0 that Cairo could not sample its picture: the mask would fail and leave
            // the window's bitmap in error for good. Drawn, it would cover a few thousandths of a pixel.
            if (canSample(cr, toPicture)) {
                cairo_pattern_set_matrix(mask, &toPicture);
                cairo_pattern_set_filter(mask, CAIRO_FILTER_BILINEAR);
                cairo_mask(cr, mask);
                checkDrawing(cr, "an emitter's particle (cairo_mask of its picture)");
            }
            cairo_pattern_destroy(mask);
        }
        cairo_restore(cr);
    }
}

} // namespace

void paintBackgroundAndContents(cairo_t* cr, kit::GraphicsContext& context, const Layer& shown)
{
    if (auto background = shown.backgroundColor(); background && background->alphaComponent() > 0) {
        cairo_new_path(cr);
        appendBoundsShape(cr, shown);
        setColor(cr, *background);
        cairo_fill(cr);
    }
    // Contents animated from one image to another: the old one fades out beneath the new one.
    double progress = std::clamp(shown.contentsCrossfadeProgress(), 0.0, 1.0);
    if (const auto& old = shown.contentsCrossfadeFrom(); old && old->isValid() && progress < 1) {
        context.setFlipped(false);
        old->draw(contentsRect(shown.contentsGravity(), shown.bounds(), old->size()), Rect::zero(),
                  kit::CompositingOperation::sourceOver, 1 - progress);
    }
    if (const auto& contents = shown.contents(); contents && contents->isValid()) {
        context.setFlipped(false);
        Rect rect = contentsRect(shown.contentsGravity(), shown.bounds(), contents->size());
        if (progress < 1)
            contents->draw(rect, Rect::zero(), kit::CompositingOperation::sourceOver, progress);
        else
            contents->draw(rect);
    }
    if (auto* shape = dynamic_cast<const kit::ShapeLayer*>(&shown))
        paintShape(cr, *shape);
    else if (auto* gradient = dynamic_cast<const kit::GradientLayer*>(&shown))
        paintGradient(cr, *gradient);
    else if (auto* emitter = dynamic_cast<const kit::EmitterLayer*>(&shown))
        paintParticles(cr, context, *emitter);
}

void paintBorder(cairo_t* cr, const Layer& shown)
{
    if (shown.borderWidth() <= 0 || shown.borderColor().alphaComponent() <= 0)
        return;
    // The border lies inside the bounds: the shape's inside, minus the shape inset by the width.
    cairo_save(cr);
    cairo_new_path(cr);
    appendBoundsShape(cr, shown);
    cairo_clip(cr);
    cairo_new_path(cr);
    appendBoundsShape(cr, shown);
    cairo_set_line_width(cr, 2 * shown.borderWidth());
    setColor(cr, shown.borderColor());
    cairo_stroke(cr);
    cairo_restore(cr);
}

namespace {

// Blurred shadow masks of layer shapes, kept because a shadowed panel repaints far more often than its
// size changes; keyed by everything the picture depends on.
struct ShadowShapeKey {
    int width, height;
    double radius;
    unsigned corners;
    double blur;
    double xx, yy;
    friend bool operator==(const ShadowShapeKey&, const ShadowShapeKey&) = default;
};

struct ShadowShape {
    ShadowShapeKey key;
    kit::drawing::SurfacePtr mask;
    int spread;
};

constexpr std::size_t kShadowShapeCacheSize = 32;

std::vector<ShadowShape>& shadowShapes()
{
    static std::vector<ShadowShape> shapes;
    return shapes;
}

// Paints the shadow of the layer's bounds shape from the cache; false when the CTM turns or skews, so
// that the caller takes the general way.
bool paintShapeShadow(cairo_t* cr, const Layer& shown, double blur, Point offset, const Color& color)
{
    cairo_matrix_t ctm;
    cairo_get_matrix(cr, &ctm);
    if (ctm.xy != 0 || ctm.yx != 0)
        return false;
    Rect device = kit::drawing::userToDevice(cr, shown.bounds());
    ShadowShapeKey key{static_cast<int>(std::lround(device.width())),
                       static_cast<int>(std::lround(device.height())),
                       shown.cornerRadius(),
                       shown.maskedCorners(),
                       blur,
                       ctm.xx,
                       ctm.yy};
    if (key.width <= 0 || key.height <= 0 || key.width > 8192 || key.height > 8192)
        return true;
    auto& shapes = shadowShapes();
    auto found =
        std::find_if(shapes.begin(), shapes.end(), [&](const ShadowShape& s) { return s.key == key; });
    if (found == shapes.end()) {
        int spread = static_cast<int>(std::ceil(blur * 1.5)) + 1;
        kit::drawing::SurfacePtr mask(
            cairo_image_surface_create(CAIRO_FORMAT_A8, key.width + 2 * spread, key.height + 2 * spread));
        if (!kit::drawing::checkSurface(mask.get(), "a layer shadow's mask (cairo_image_surface_create)"))
            return true;
        kit::drawing::ContextPtr maskContext(cairo_create(mask.get()));
        // The layer's shape through the CTM's scale and flip, its device box at (spread, spread).
        cairo_matrix_t placed = ctm;
        placed.x0 = 0;
        placed.y0 = 0;
        cairo_set_matrix(maskContext.get(), &placed);
        Rect moved = kit::drawing::userToDevice(maskContext.get(), shown.bounds());
        placed.x0 = spread - moved.minX();
        placed.y0 = spread - moved.minY();
        cairo_set_matrix(maskContext.get(), &placed);
        appendBoundsShape(maskContext.get(), shown);
        cairo_fill(maskContext.get());
        if (!checkDrawing(maskContext.get(), "a layer shadow's shape"))
            return true;
        maskContext.reset();
        kit::drawing::blurSurface(mask.get(), blur);
        if (shapes.size() >= kShadowShapeCacheSize)
            shapes.erase(shapes.begin());
        shapes.push_back({key, std::move(mask), spread});
        found = shapes.end() - 1;
    }
    cairo_save(cr);
    cairo_identity_matrix(cr);
    kit::drawing::setSourceColor(cr, color);
    cairo_mask_surface(cr, found->mask.get(), std::round(device.minX()) - found->spread + offset.x,
                       std::round(device.minY()) - found->spread + offset.y);
    checkDrawing(cr, "a layer's shadow (cairo_mask_surface)");
    cairo_restore(cr);
    return true;
}

} // namespace

void withShadow(cairo_t* cr, const Layer& shown, double scale, bool contentStaysInShape,
                const std::function<void()>& body)
{
    if (shown.shadowOpacity() <= 0 || shown.shadowColor().alphaComponent() <= 0) {
        body();
        return;
    }
    Color color = shown.shadowColor();
    Color shadowColor =
        color.withAlphaComponent(color.alphaComponent() * std::min(shown.shadowOpacity(), 1.0));
    // The offset is y-up; device rows grow downwards.
    Point offset{shown.shadowOffset().width * scale, -shown.shadowOffset().height * scale};
    double blur = shown.shadowRadius() * scale;
    if (const auto& path = shown.shadowPath()) {
        kit::drawing::paintShadow(cr, kit::drawing::userToDevice(cr, path->boundingBox()), blur, offset,
                                  shadowColor, [&](cairo_t* mask) {
                                      appendPath(mask, *path);
                                      cairo_fill(mask);
                                  });
        body();
        return;
    }
    // An opaque background whose content stays inside it: the drawn alpha is the bounds shape.
    auto background = shown.backgroundColor();
    if (contentStaysInShape && background && background->alphaComponent() >= 1 &&
        paintShapeShadow(cr, shown, blur, offset, shadowColor)) {
        body();
        return;
    }
    // The shadow follows what the layer draws: paint it into a group first and use its alpha.
    cairo_push_group(cr);
    body();
    cairo_pattern_t* drawn = cairo_pop_group(cr);
    ReadableGroup readable;
    readGroup(cr, drawn, readable);
    if (opaqueThroughout(readable.pattern)) {
        cairo_set_source(cr, drawn);
        cairo_paint(cr);
        cairo_pattern_destroy(drawn);
        return;
    }
    // The group pattern works in this user space, in the shadow's mask context (whose CTM is this one
    // shifted) as well as here.
    // What a layer draws lies in its bounds (sublayers that reach out of them cast no shadow there).
    Rect extent =
        kit::drawing::deviceClipExtents(cr).intersection(kit::drawing::userToDevice(cr, shown.bounds()));
    kit::drawing::paintShadow(cr, extent, blur, offset, shadowColor, [&](cairo_t* mask) {
        cairo_set_source(mask, readable.pattern);
        cairo_paint(mask);
    });
    cairo_set_source(cr, drawn);
    cairo_paint(cr);
    cairo_pattern_destroy(drawn);
}

void withShadow(cairo_t* cr, const kit::Shadow& shadow, double scale, const Rect& deviceBounds,
                const std::function<void()>& body)
{
    if (!shadow.isVisible()) {
        body();
        return;
    }
    // The offset is y-up; device rows grow downwards.
    const Point offset{shadow.shadowOffset().width * scale, -shadow.shadowOffset().height * scale};
    cairo_push_group(cr);
    body();
    cairo_pattern_t* drawn = cairo_pop_group(cr);
    ReadableGroup readable;
    readGroup(cr, drawn, readable);
    // A repaint inside an opaque view (a live picture on a card that casts a shadow) hides all of the
    // shadow it would cast: it is not worked out.
    if (opaqueThroughout(readable.pattern)) {
        cairo_set_source(cr, drawn);
        cairo_paint(cr);
        cairo_pattern_destroy(drawn);
        return;
    }
    const Rect extent = kit::drawing::deviceClipExtents(cr).intersection(deviceBounds);
    kit::drawing::paintShadow(cr, extent, shadow.shadowBlurRadius() * scale, offset, shadow.shadowColor(),
                              [&](cairo_t* mask) {
                                  cairo_set_source(mask, readable.pattern);
                                  cairo_paint(mask);
                              });
    cairo_set_source(cr, drawn);
    cairo_paint(cr);
    cairo_pattern_destroy(drawn);
}

void paintLayerTree(cairo_t* cr, kit::GraphicsContext& context, const Layer& layer, double scale,
                    OpaqueCovers* covers)
{
    auto shown = shownLayer(layer);
    if (shown->isHidden() || shown->opacity() <= 0)
        return;
    if (covers)
        covers->reach(&layer);
    cairo_save(cr);
    cairo_matrix_t m = kit::drawing::toMatrix(shown->transformToSuperlayer());
    cairo_transform(cr, &m);
    bool group = shown->opacity() < 1;
    if (group) {
        // The group's surface is as big as the clip: keep it to the layer where nothing it draws
        // reaches out of its bounds.
        if (shown->masksToBounds() &&
            (shown->shadowOpacity() <= 0 || shown->shadowColor().alphaComponent() <= 0)) {
            cairo_new_path(cr);
            appendBoundsShape(cr, *shown);
            cairo_clip(cr);
        }
        cairo_push_group(cr);
    }
    withShadow(cr, *shown, scale, shown->masksToBounds(), [&] {
        cairo_save(cr);
        if (shown->masksToBounds()) {
            cairo_new_path(cr);
            appendBoundsShape(cr, *shown);
            cairo_clip(cr);
        }
        bool masked = layer.mask() != nullptr;
        if (masked)
            cairo_push_group(cr);
        paintBackgroundAndContents(cr, context, *shown);
        for (const auto& sublayer : layer.sublayersInDrawingOrder())
            paintLayerTree(cr, context, *sublayer, scale, covers);
        paintBorder(cr, *shown);
        if (masked) {
            cairo_pattern_t* content = cairo_pop_group(cr);
            cairo_push_group(cr);
            paintLayerTree(cr, context, *layer.mask(), scale);
            cairo_pattern_t* mask = cairo_pop_group(cr);
            cairo_set_source(cr, content);
            cairo_mask(cr, mask);
            checkDrawing(cr, "a masked layer (cairo_mask of its mask layer)");
            cairo_pattern_destroy(mask);
            cairo_pattern_destroy(content);
        }
        cairo_restore(cr);
    });
    if (group) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, shown->opacity());
        checkDrawing(cr, "a translucent layer (its group)");
    }
    cairo_restore(cr);
}

} // namespace render::detail
