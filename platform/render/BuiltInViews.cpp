#include "platform/render/BuiltInViews.h"

#include "platform/foundation/Time.h"
#include "platform/kit/drawing/BezierPath.h"
#include "platform/kit/drawing/CairoSupport.h"
#include "platform/kit/drawing/GraphicsContext.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/views/Box.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/VisualEffectView.h"
#include "platform/render/PixelReads.h"

#include <algorithm>
#include <cmath>

namespace render::detail {

using kit::Color;
using kit::Rect;

namespace {

// How far a visual-effect view blurs what lies behind it, in points.
constexpr double kBackdropBlur = 20;

// The frame of an animated image showing at the current media time, looping; the image itself when
// it is still or does not play.
std::shared_ptr<kit::Image> currentFrame(const kit::ImageView& view, const std::shared_ptr<kit::Image>& image)
{
    if (!image || image->frames().size() < 2 || !view.animates())
        return image;
    double total = 0;
    for (const auto& frame : image->frames())
        total += std::max(frame.duration, 0.02);
    double at = std::fmod(foundation::currentMediaTime(), total);
    for (const auto& frame : image->frames()) {
        at -= std::max(frame.duration, 0.02);
        if (at < 0)
            return frame.image;
    }
    return image->frames().back().image;
}

void paintImageView(kit::ImageView& view, PaintPass& pass)
{
    Rect rect = view.imageRect();
    if (rect.isEmpty())
        return;
    double progress = std::clamp(view.crossfadeProgress(), 0.0, 1.0);
    if (const auto& old = view.crossfadeFromImage(); old && progress < 1)
        old->draw(rect, Rect::zero(), kit::CompositingOperation::sourceOver, 1 - progress);
    if (auto image = currentFrame(view, view.image())) {
        if (image->isTemplate()) {
            // A template image shows in the label colour, as the platform's image views draw it.
            Color tint = Color::labelColor();
            image->tinted(tint.withAlphaComponent(1))
                ->draw(rect, Rect::zero(), kit::CompositingOperation::sourceOver,
                       progress * tint.alphaComponent());
        } else {
            image->draw(rect, Rect::zero(), kit::CompositingOperation::sourceOver, progress);
        }
    }
    (void)pass;
}

void paintBox(kit::Box& box, PaintPass& pass)
{
    if (box.isTransparent())
        return;
    Rect b = box.bounds();
    kit::GraphicsContext& context = *pass.context;
    if (box.boxType() == kit::BoxType::separator) {
        context.setFillColor(Color::black().withAlphaComponent(0.1));
        if (b.width() >= b.height())
            context.fillRect({b.minX(), b.midY() - 0.5, b.width(), 1});
        else
            context.fillRect({b.midX() - 0.5, b.minY(), 1, b.height()});
        return;
    }
    if (box.borderWidth() <= 0)
        return;
    double w = box.borderWidth();
    kit::BezierPath frame =
        kit::BezierPath::roundedRect(b.insetBy(w / 2, w / 2), box.cornerRadius(), box.cornerRadius());
    frame.setLineWidth(w);
    context.setFillColor(Color::black().withAlphaComponent(0.03));
    context.fillPath(frame);
    context.setStrokeColor(Color::black().withAlphaComponent(0.15));
    context.strokePath(frame);
}

bool isDark(const kit::VisualEffectView& view)
{
    using M = kit::VisualEffectMaterial;
    if (view.appearanceName() == kit::VisualEffectView::appearanceVibrantDark)
        return true;
    if (view.appearanceName() == kit::VisualEffectView::appearanceVibrantLight)
        return false;
    M m = view.material();
    return m == M::dark || m == M::hudWindow || m == M::fullScreenUI;
}

void paintBackdrop(kit::VisualEffectView& view, const ViewPlacement& placement, PaintPass& pass)
{
    cairo_t* cr = pass.cr;
    // What lies behind is on the bitmap, not in a group the view paints into (a view that is not
    // opaque paints into a group of its own, which holds nothing yet).
    cairo_surface_t* target = cairo_get_target(cr);
    const double blur = kBackdropBlur * pass.scale;
    // What lies behind, a blur's width round the view, blurred and painted back inside it.
    Rect area = backdropArea(placement.boundsToDevice.transform(view.bounds()), pass.scale);
    if (!pass.surfaceBounds.isEmpty())
        area = area.intersection(pass.surfaceBounds);
    else if (cairo_surface_get_type(target) == CAIRO_SURFACE_TYPE_IMAGE)
        area = area.intersection(Rect{0, 0, double(cairo_image_surface_get_width(target)),
                                      double(cairo_image_surface_get_height(target))});
    BackdropCache* cache = nullptr;
    if (pass.backdrops) {
        cache = &pass.backdrops->byView[&view];
        cache->painted = true;
    }
    std::shared_ptr<cairo_surface_t> shown;
    if (area.isEmpty()) {
        // Nothing of it lies on the bitmap.
    } else if (cache && cache->pixels && cache->area == area) {
        if (cache->pending && !cache->stale.isEmpty()) {
            // Something behind changed: the part of the blur it reaches is made anew from this pass's
            // pixels, which the renderer repaints as far as that part's own blur reads.
            const Rect read = cache->stale.insetBy(-backdropReach(pass.scale), -backdropReach(pass.scale))
                                  .intersection(area);
            kit::drawing::SurfacePtr patch = readPixels(target, read);
            if (patch) {
                kit::drawing::blurSurface(patch.get(), blur);
                ++pass.backdrops->blurs;
                kit::drawing::ContextPtr writer(cairo_create(cache->pixels.get()));
                cairo_set_operator(writer.get(), CAIRO_OPERATOR_SOURCE);
                cairo_set_source_surface(writer.get(), patch.get(), read.minX() - area.minX(),
                                         read.minY() - area.minY());
                cairo_rectangle(writer.get(), cache->stale.minX() - area.minX(),
                                cache->stale.minY() - area.minY(), cache->stale.width(),
                                cache->stale.height());
                cairo_fill(writer.get());
                cairo_surface_flush(cache->pixels.get());
            }
        }
        // Otherwise nothing behind changed: what is repainted is in front of the backdrop, which stays.
        shown = cache->pixels;
    } else {
        kit::drawing::SurfacePtr pixels = readPixels(target, area);
        if (pixels)
            kit::drawing::blurSurface(pixels.get(), blur);
        shown = std::shared_ptr<cairo_surface_t>(pixels.release(), cairo_surface_destroy);
        if (cache) {
            ++pass.backdrops->blurs;
            // Kept only when all it read is of this pass (the renderer asked for all of it to be
            // repainted); otherwise the renderer repaints it whole at the next display.
            cache->area = area;
            cache->pixels = cache->pending ? shown : nullptr;
            cache->parked = false;
        }
    }
    if (cache) {
        cache->pending = false;
        cache->stale = Rect::zero();
    }
    if (shown) {
        cairo_save(cr);
        cairo_identity_matrix(cr);
        cairo_set_source_surface(cr, shown.get(), area.minX(), area.minY());
        cairo_rectangle(cr, area.minX(), area.minY(), area.width(), area.height());
        cairo_fill(cr);
        cairo_restore(cr);
    }
    pass.context->setFillColor(isDark(view) ? Color::white(0.12, 0.72) : Color::white(0.96, 0.72));
    pass.context->fillRect(view.bounds());
}

} // namespace

bool blursBackdrop(const kit::View& view)
{
    return dynamic_cast<const kit::VisualEffectView*>(&view) != nullptr;
}

Rect backdropArea(const Rect& deviceBounds, double scale)
{
    if (deviceBounds.isEmpty())
        return Rect::zero();
    const double blur = kBackdropBlur * scale;
    const Rect inner = deviceBounds.integral();
    const double x0 = std::min(inner.minX(), std::ceil(deviceBounds.minX() - blur));
    const double y0 = std::min(inner.minY(), std::ceil(deviceBounds.minY() - blur));
    const double x1 = std::max(inner.maxX(), std::floor(deviceBounds.maxX() + blur));
    const double y1 = std::max(inner.maxY(), std::floor(deviceBounds.maxY() + blur));
    return {x0, y0, x1 - x0, y1 - y0};
}

int backdropReach(double scale)
{
    return kit::drawing::blurReach(kBackdropBlur * scale);
}

bool showsMovingContent(const kit::View& view)
{
    auto* imageView = dynamic_cast<const kit::ImageView*>(&view);
    return imageView && imageView->animates() && imageView->image() &&
           imageView->image()->frames().size() > 1;
}

void paintBuiltInContent(kit::View& view, const ViewPlacement& placement, PaintPass& pass)
{
    if (auto* imageView = dynamic_cast<kit::ImageView*>(&view))
        paintImageView(*imageView, pass);
    else if (auto* box = dynamic_cast<kit::Box*>(&view))
        paintBox(*box, pass);
    else if (auto* effect = dynamic_cast<kit::VisualEffectView*>(&view))
        paintBackdrop(*effect, placement, pass);
}

} // namespace render::detail
