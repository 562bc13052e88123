#include "platform/kit/drawing/CairoSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace kit::drawing {

cairo_operator_t toOperator(CompositingOperation operation)
{
    switch (operation) {
    case CompositingOperation::clear:
        return CAIRO_OPERATOR_CLEAR;
    case CompositingOperation::copy:
        return CAIRO_OPERATOR_SOURCE;
    case CompositingOperation::sourceOver:
        return CAIRO_OPERATOR_OVER;
    case CompositingOperation::sourceIn:
        return CAIRO_OPERATOR_IN;
    case CompositingOperation::sourceOut:
        return CAIRO_OPERATOR_OUT;
    case CompositingOperation::sourceAtop:
        return CAIRO_OPERATOR_ATOP;
    case CompositingOperation::destinationOver:
        return CAIRO_OPERATOR_DEST_OVER;
    case CompositingOperation::destinationIn:
        return CAIRO_OPERATOR_DEST_IN;
    case CompositingOperation::destinationOut:
        return CAIRO_OPERATOR_DEST_OUT;
    case CompositingOperation::destinationAtop:
        return CAIRO_OPERATOR_DEST_ATOP;
    case CompositingOperation::xorOperation:
        return CAIRO_OPERATOR_XOR;
    // Cairo has no plus-darker; multiply darkens the same places, which is what the app uses it for.
    case CompositingOperation::plusDarker:
    case CompositingOperation::multiply:
        return CAIRO_OPERATOR_MULTIPLY;
    case CompositingOperation::plusLighter:
        return CAIRO_OPERATOR_ADD;
    case CompositingOperation::screen:
        return CAIRO_OPERATOR_SCREEN;
    case CompositingOperation::overlay:
        return CAIRO_OPERATOR_OVERLAY;
    case CompositingOperation::darken:
        return CAIRO_OPERATOR_DARKEN;
    case CompositingOperation::lighten:
        return CAIRO_OPERATOR_LIGHTEN;
    case CompositingOperation::colorDodge:
        return CAIRO_OPERATOR_COLOR_DODGE;
    case CompositingOperation::colorBurn:
        return CAIRO_OPERATOR_COLOR_BURN;
    case CompositingOperation::softLight:
        return CAIRO_OPERATOR_SOFT_LIGHT;
    case CompositingOperation::hardLight:
        return CAIRO_OPERATOR_HARD_LIGHT;
    case CompositingOperation::difference:
        return CAIRO_OPERATOR_DIFFERENCE;
    case CompositingOperation::exclusion:
        return CAIRO_OPERATOR_EXCLUSION;
    case CompositingOperation::hue:
        return CAIRO_OPERATOR_HSL_HUE;
    case CompositingOperation::saturation:
        return CAIRO_OPERATOR_HSL_SATURATION;
    case CompositingOperation::color:
        return CAIRO_OPERATOR_HSL_COLOR;
    case CompositingOperation::luminosity:
        return CAIRO_OPERATOR_HSL_LUMINOSITY;
    }
    return CAIRO_OPERATOR_OVER;
}

void setSourceColor(cairo_t* cr, const Color& color, double alpha)
{
    Color c = color.clamped();
    cairo_set_source_rgba(cr, c.redComponent(), c.greenComponent(), c.blueComponent(),
                          c.alphaComponent() * std::clamp(alpha, 0.0, 1.0));
}

namespace {

// One box pass along rows (`step` 1) or columns (`step` stride) of one channel.
void boxPass(std::uint8_t* data, int count, int lines, int step, int lineStep, int radius,
             std::vector<int>& line)
{
    int window = 2 * radius + 1;
    line.resize(count);
    for (int l = 0; l < lines; ++l) {
        std::uint8_t* p = data + l * lineStep;
        for (int i = 0; i < count; ++i)
            line[i] = p[i * step];
        int sum = 0;
        for (int i = -radius; i <= radius; ++i)
            sum += (i >= 0 && i < count) ? line[i] : 0;
        for (int i = 0; i < count; ++i) {
            p[i * step] = static_cast<std::uint8_t>(sum / window);
            int out = i - radius, in = i + radius + 1;
            if (out >= 0)
                sum -= line[out];
            if (in < count)
                sum += line[in];
        }
    }
}

// The half width of each of the three boxes that give a Gaussian of sigma = radius / 2.
int boxRadius(double radius)
{
    double sigma = radius / 2;
    return std::max(1, static_cast<int>(std::lround(std::sqrt(12 * sigma * sigma / 3 + 1) / 2 - 0.5)));
}

} // namespace

int blurReach(double radius)
{
    return radius <= 0.5 ? 0 : 3 * boxRadius(radius);
}

void blurSurface(cairo_surface_t* surface, double radius)
{
    if (radius <= 0.5)
        return;
    cairo_surface_flush(surface);
    int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    std::uint8_t* data = cairo_image_surface_get_data(surface);
    if (!data)
        return;
    int channels = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_A8 ? 1 : 4;
    const int box = boxRadius(radius);
    std::vector<int> line;
    for (int pass = 0; pass < 3; ++pass) {
        for (int c = 0; c < channels; ++c) {
            boxPass(data + c, width, height, channels, stride, box, line);
            boxPass(data + c, height, width, stride, channels, box, line);
        }
    }
    cairo_surface_mark_dirty(surface);
}

Rect deviceClipExtents(cairo_t* cr)
{
    double x0, y0, x1, y1;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
    cairo_restore(cr);
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

Rect userToDevice(cairo_t* cr, const Rect& rect)
{
    double xs[4] = {rect.minX(), rect.maxX(), rect.minX(), rect.maxX()};
    double ys[4] = {rect.minY(), rect.minY(), rect.maxY(), rect.maxY()};
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (int i = 0; i < 4; ++i) {
        cairo_user_to_device(cr, &xs[i], &ys[i]);
        x0 = std::min(x0, xs[i]), x1 = std::max(x1, xs[i]), y0 = std::min(y0, ys[i]),
        y1 = std::max(y1, ys[i]);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool canSample(cairo_t* cr, const cairo_matrix_t& userToPattern)
{
    cairo_matrix_t deviceToUser;
    cairo_get_matrix(cr, &deviceToUser);
    if (cairo_matrix_invert(&deviceToUser) != CAIRO_STATUS_SUCCESS)
        return false;
    cairo_matrix_t deviceToPattern;
    cairo_matrix_multiply(&deviceToPattern, &deviceToUser, &userToPattern);
    // Pixman's limit is 32767; Cairo refuses some transforms below it (about 23000 where the picture is
    // small), so the bound keeps well clear.
    constexpr double kLargest = 8192;
    for (double entry : {deviceToPattern.xx, deviceToPattern.xy, deviceToPattern.yx, deviceToPattern.yy})
        if (!(std::abs(entry) <= kLargest))
            return false;
    return std::isfinite(deviceToPattern.x0) && std::isfinite(deviceToPattern.y0);
}

namespace {

std::optional<DrawingFailure>& keptFailure()
{
    thread_local std::optional<DrawingFailure> failure;
    return failure;
}

void keep(const char* what, cairo_status_t status)
{
    if (!keptFailure())
        keptFailure() = DrawingFailure{what, status};
}

} // namespace

bool checkDrawing(cairo_t* cr, const char* what)
{
    cairo_status_t status = cairo_status(cr);
    if (status == CAIRO_STATUS_SUCCESS)
        status = cairo_surface_status(cairo_get_target(cr));
    if (status == CAIRO_STATUS_SUCCESS)
        return true;
    keep(what, status);
    return false;
}

bool checkSurface(cairo_surface_t* surface, const char* what)
{
    const cairo_status_t status = surface ? cairo_surface_status(surface) : CAIRO_STATUS_NULL_POINTER;
    if (status == CAIRO_STATUS_SUCCESS)
        return true;
    keep(what, status);
    return false;
}

std::optional<DrawingFailure> takeDrawingFailure()
{
    return std::exchange(keptFailure(), std::nullopt);
}

void paintShadow(cairo_t* cr, const Rect& deviceBounds, double blurRadius, Point offset, const Color& color,
                 const std::function<void(cairo_t*)>& body)
{
    // The shadow's picture: the body's extent grown by the blur, limited to where it can still show
    // once moved by the offset into the clip.
    Rect visibleSource = deviceClipExtents(cr).offsetBy(-offset.x, -offset.y);
    double spread = std::ceil(blurRadius * 1.5) + 1;
    Rect area = deviceBounds.insetBy(-spread, -spread).intersection(visibleSource.insetBy(-spread, -spread));
    area = area.integral();
    if (area.isEmpty() || area.width() > 16384 || area.height() > 16384)
        return;
    int width = static_cast<int>(area.width()), height = static_cast<int>(area.height());
    SurfacePtr mask(cairo_image_surface_create(CAIRO_FORMAT_A8, width, height));
    if (!checkSurface(mask.get(), "a shadow's mask (cairo_image_surface_create)"))
        return;
    {
        ContextPtr maskContext(cairo_create(mask.get()));
        cairo_matrix_t ctm;
        cairo_get_matrix(cr, &ctm);
        cairo_matrix_t shift;
        cairo_matrix_init_translate(&shift, -area.minX(), -area.minY());
        cairo_matrix_multiply(&ctm, &ctm, &shift);
        cairo_set_matrix(maskContext.get(), &ctm);
        body(maskContext.get());
    }
    blurSurface(mask.get(), blurRadius);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    setSourceColor(cr, color);
    cairo_mask_surface(cr, mask.get(), area.minX() + offset.x, area.minY() + offset.y);
    checkDrawing(cr, "a shadow (cairo_mask_surface)");
    cairo_restore(cr);
}

} // namespace kit::drawing
