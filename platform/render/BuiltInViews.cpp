#include "platform/render/BuiltInViews.h"

#include "platform/foundation/Time.h"
#include "platform/kit/drawing/BezierPath.h"
#include "platform/kit/drawing/CairoSupport.h"
#include "platform/kit/drawing/GraphicsContext.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/views/Box.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/VisualEffectView.h"

#include <algorithm>
#include <cmath>
#include <vector>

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

// The parts of `area` (in pixels) that the pass repaints: the clip's rectangles, or its extents where
// the clip is no list of rectangles.
std::vector<Rect> repaintedParts(cairo_t* cr, const Rect& area)
{
    std::vector<Rect> parts;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_rectangle_list_t* clip = cairo_copy_clip_rectangle_list(cr);
    if (clip->status == CAIRO_STATUS_SUCCESS) {
        for (int i = 0; i < clip->num_rectangles; ++i) {
            const auto& r = clip->rectangles[i];
            parts.push_back(Rect{r.x, r.y, r.width, r.height}.intersection(area).integral());
        }
    } else {
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
        parts.push_back(Rect{x0, y0, x1 - x0, y1 - y0}.intersection(area).integral());
    }
    cairo_rectangle_list_destroy(clip);
    cairo_restore(cr);
    std::erase_if(parts, [](const Rect& part) { return part.isEmpty(); });
    return parts;
}

// Copies `area` of the target out as a new image surface.
kit::drawing::SurfacePtr copyOut(cairo_surface_t* target, const Rect& area)
{
    kit::drawing::SurfacePtr pixels(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(area.width()), int(area.height())));
    kit::drawing::ContextPtr copier(cairo_create(pixels.get()));
    cairo_set_source_surface(copier.get(), target, -area.minX(), -area.minY());
    cairo_set_operator(copier.get(), CAIRO_OPERATOR_SOURCE);
    cairo_paint(copier.get());
    return pixels;
}

// Paints `pixels`, which show `copied`, within `shown` (both in pixels).
void paintBack(cairo_t* cr, cairo_surface_t* pixels, const Rect& copied, const Rect& shown)
{
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_rectangle(cr, shown.minX(), shown.minY(), shown.width(), shown.height());
    cairo_clip(cr);
    cairo_set_source_surface(cr, pixels, copied.minX(), copied.minY());
    cairo_paint(cr);
    cairo_restore(cr);
}

void paintBackdrop(kit::VisualEffectView& view, const ViewPlacement& placement, PaintPass& pass)
{
    cairo_t* cr = pass.cr;
    cairo_surface_t* target = cairo_get_group_target(cr);
    double blur = kBackdropBlur * pass.scale;
    // What lies behind, a blur's reach round the view, copied out, blurred and painted back inside it.
    Rect area = backdropArea(placement.area, pass.scale);
    if (cairo_surface_get_type(target) == CAIRO_SURFACE_TYPE_IMAGE) {
        area = area.intersection(Rect{0, 0, double(cairo_image_surface_get_width(target)),
                                      double(cairo_image_surface_get_height(target))});
    }
    const auto parts = repaintedParts(cr, area);
    BackdropCache* cache = pass.backdrops ? &pass.backdrops->byView[&view] : nullptr;
    if (cache && (cache->area != area || !cache->pixels))
        cache->stale = true;
    if (cache && !cache->stale) {
        // Nothing behind changed: what is repainted is in front of the backdrop, which stays.
        for (const Rect& part : parts)
            paintBack(cr, cache->pixels.get(), area, part);
    } else if (cache && pass.damage.contains(area)) {
        // The renderer repaints all of a backdrop whose cache is stale, and what lies behind the view
        // is painted by now: all that is copied is of this pass (outside the view's own clip too).
        kit::drawing::SurfacePtr pixels = copyOut(target, area);
        kit::drawing::blurSurface(pixels.get(), blur);
        paintBack(cr, pixels.get(), area, area);
        cache->area = area;
        cache->pixels = std::shared_ptr<cairo_surface_t>(pixels.release(), cairo_surface_destroy);
        cache->stale = false;
    } else {
        // Only what the pass repaints is painted back, so each repainted part needs only what its
        // blur reaches around it. Every patch is copied before any is painted back, so none reads
        // another's result.
        const double reach = kit::drawing::blurReach(blur);
        std::vector<std::pair<Rect, kit::drawing::SurfacePtr>> patches;
        for (const Rect& part : parts) {
            Rect copied = part.insetBy(-reach, -reach).integral().intersection(area);
            patches.emplace_back(copied, copyOut(target, copied));
        }
        for (std::size_t i = 0; i < patches.size(); ++i) {
            kit::drawing::blurSurface(patches[i].second.get(), blur);
            paintBack(cr, patches[i].second.get(), patches[i].first, parts[i]);
        }
    }
    pass.context->setFillColor(isDark(view) ? Color::white(0.12, 0.72) : Color::white(0.96, 0.72));
    pass.context->fillRect(view.bounds());
}

} // namespace

bool blursBackdrop(const kit::View& view)
{
    return dynamic_cast<const kit::VisualEffectView*>(&view) != nullptr;
}

Rect backdropArea(const Rect& area, double scale)
{
    const double blur = kBackdropBlur * scale;
    return area.insetBy(-blur, -blur).integral();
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
