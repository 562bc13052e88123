/*
 * Paints a view tree into the pass's Cairo context by recursion. Each view is placed in its
 * superview's coordinates, skipped when hidden or fully transparent, and then drawn from back to
 * front: layer background and contents, its own drawing, sublayers, subviews, border. A shadow
 * wraps that sequence, and a translucency group wraps both. The bounds-to-device transform found
 * for a view is what its subviews are placed in. The pass is shared by the whole recursion, so the
 * motion and the count of shadow groups that a view changes are put back before its siblings are
 * painted.
 */
#include "platform/render/ViewPainter.h"

#include "platform/kit/View.h"
#include "platform/kit/drawing/CairoSupport.h"
#include "platform/kit/drawing/GraphicsContext.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layers/MotionAnimator.h"
#include "platform/render/BuiltInViews.h"
#include "platform/render/LayerPainter.h"
#include "platform/render/OpaqueCovers.h"

#include <algorithm>
#include <cmath>

namespace render::detail {

using kit::AffineTransform;
using kit::Rect;

// Chains the steps from the view outwards: bounds to layer space, the layer's own transform, the
// superview's coordinates, the device. `a.appending(b)` applies `a` first. The renderer finds its
// damage with the same function, so what is repainted and what is painted agree.
ViewPlacement placeView(const kit::View& view, const kit::Layer* shown, const AffineTransform& parentToDevice,
                        double scale)
{
    Rect f = view.frame(), b = view.bounds();
    // A frame 200 wide over bounds 100 wide gives a scale of 2. Empty bounds take 1, which avoids
    // a division by zero.
    double sx = b.size.width != 0 ? f.size.width / b.size.width : 1;
    double sy = b.size.height != 0 ? f.size.height / b.size.height : 1;
    // Bounds to the layer's space: y up from the bottom-left corner of the frame.
    AffineTransform boundsToLayer =
        view.isFlipped() ? AffineTransform{sx, 0, 0, -sy, -b.origin.x * sx, f.size.height + b.origin.y * sy}
                         : AffineTransform{sx, 0, 0, sy, -b.origin.x * sx, -b.origin.y * sy};
    // The layer's transform turns and scales about its anchor point.
    AffineTransform layerTransform;
    if (shown && !shown->transform().isIdentity()) {
        // The anchor is a fraction of the frame's size: (0.5, 0.5) in a 200 x 100 frame is the
        // point (100, 50).
        kit::Point anchor{shown->anchorPoint().x * f.size.width, shown->anchorPoint().y * f.size.height};
        layerTransform = AffineTransform::translation(-anchor.x, -anchor.y)
                             .appending(shown->transform())
                             .appending(AffineTransform::translation(anchor.x, anchor.y));
    }
    // Layer space has y up, so a flipped superview needs it turned over: for a frame at y 10 and
    // 30 high, layer y 0 goes to 40 and y 30 to 10.
    bool parentFlipped = view.superview() && view.superview()->isFlipped();
    AffineTransform layerToParent = parentFlipped
                                        ? AffineTransform{1, 0, 0, -1, f.origin.x, f.origin.y + f.size.height}
                                        : AffineTransform{1, 0, 0, 1, f.origin.x, f.origin.y};
    ViewPlacement placement;
    placement.layerToDevice = layerTransform.appending(layerToParent).appending(parentToDevice);
    placement.boundsToDevice = boundsToLayer.appending(placement.layerToDevice);
    // The layer's shadow counts only when the view has none of its own, the same choice
    // `paintView` makes. The outset is scaled to pixels because the area is in pixels.
    double outset = view.shadow() ? shadowOutset(*view.shadow()) * scale
                    : shown       ? shadowOutset(*shown) * scale
                                  : 0;
    placement.area = placement.boundsToDevice.transform(b).insetBy(-outset, -outset);
    return placement;
}

// Puts the top left of the bounds at the bitmap's origin. Unflipped bounds from 0 to 50 at scale 2
// send y 50 to row 0 and y 0 to row 100.
AffineTransform loneViewToDevice(const kit::View& view, double scale)
{
    Rect b = view.bounds();
    if (view.isFlipped())
        return {scale, 0, 0, scale, -b.origin.x * scale, -b.origin.y * scale};
    return {scale, 0, 0, -scale, -b.origin.x * scale, (b.origin.y + b.size.height) * scale};
}

namespace {

void setMatrix(cairo_t* cr, const AffineTransform& transform)
{
    cairo_matrix_t m = kit::drawing::toMatrix(transform);
    cairo_set_matrix(cr, &m);
}

// Where a view's own drawing may reach, in pixels: its area, and its layer's contents where its bounds
// do not clip them.
Rect ownDrawingArea(const kit::Layer* shown, const ViewPlacement& placement)
{
    Rect area = placement.area;
    if (!shown || shown->masksToBounds())
        return area;
    // The image being faded out counts too: without it, a cover could hide a drawing that reaches
    // out beyond it.
    for (const auto* image : {shown->contents().get(), shown->contentsCrossfadeFrom().get()})
        if (image)
            area = area.unionWith(placement.layerToDevice.transform(
                contentsRect(shown->contentsGravity(), shown->bounds(), image->size())));
    return area;
}

// How the view's own running animations move it, on top of `motion`, its superviews': from its place
// at rest (its model layer's transform, its superviews at rest) to where the animations show it. A
// motion animator that scales or turns the model layer itself moves it from its place without that
// transform: drawn at each of its steps' scales, its text would be laid out and its glyphs rendered
// (and kept by Cairo) anew at each. A view at rest, or one whose place at rest is flattened to
// nothing, gives `motion` back.
AffineTransform motionOf(const kit::View& view, const kit::Layer& model, const kit::Layer& shown,
                         const ViewPlacement& placement, const AffineTransform& parentToDevice,
                         const AffineTransform& motion, double scale)
{
    const kit::Layer* restingLayer = &model;
    if (&shown == &model || shown.transform() == model.transform()) {
        if (model.transform().isIdentity() || !kit::MotionAnimator::shared().scalesOrTurns(&model))
            return motion;
        restingLayer = nullptr;
    }
    // Appending the inverse of `motion` takes the superviews' movement out of `parentToDevice`,
    // which already holds it.
    ViewPlacement atRest = placeView(view, restingLayer, parentToDevice.appending(motion.inverted()), scale);
    const AffineTransform& rest = atRest.boundsToDevice;
    // A determinant near zero, as when one axis is scaled to 0, leaves no inverse to work with.
    if (std::abs(rest.m11 * rest.m22 - rest.m12 * rest.m21) < 1e-9)
        return motion;
    // From the resting place back to bounds, then to the place shown now. The second half includes
    // the superviews' movement, so the result replaces `motion` and is not multiplied with it.
    return rest.inverted().appending(placement.boundsToDevice);
}

bool castsShadow(const kit::Layer& shown)
{
    return shown.shadowOpacity() > 0 && shown.shadowColor().alphaComponent() > 0;
}

} // namespace

void paintView(kit::View& view, const AffineTransform& parentToDevice, const AffineTransform* toDevice,
               PaintPass& pass)
{
    if (view.isHidden())
        return;
    const auto& layer = view.layer();
    std::shared_ptr<const kit::Layer> shown = layer ? shownLayer(*layer) : nullptr;
    if (shown && shown->isHidden())
        return;
    // The two opacities multiply: 0.5 on the view and 0.5 on its layer paint at 0.25.
    double alpha = view.alphaValue() * (shown ? shown->opacity() : 1);
    if (alpha <= 0)
        return;
    ViewPlacement placement = placeView(view, shown.get(), parentToDevice, pass.scale);
    if (toDevice) {
        // A lone root: its bounds are the bitmap, whatever its frame.
        AffineTransform boundsToLayer =
            placement.boundsToDevice.appending(placement.layerToDevice.inverted());
        // The step from bounds to layer was worked out above from the old transforms, so it must
        // come before this assignment. Undoing it in front of `toDevice` keeps the layer aligned
        // with the bounds.
        placement.boundsToDevice = *toDevice;
        placement.layerToDevice = boundsToLayer.inverted().appending(*toDevice);
        placement.area = toDevice->transform(view.bounds());
    }
    const AffineTransform superviewsMotion = pass.motion;
    if (shown && !toDevice)
        pass.motion = motionOf(view, *layer, *shown, placement, parentToDevice, superviewsMotion, pass.scale);
    // Puts the superviews' motion back on every way out, the early return below included;
    // otherwise the next sibling would inherit this view's movement.
    struct MotionRestore {
        PaintPass& pass;
        AffineTransform motion;
        ~MotionRestore() { pass.motion = motion; }
    } restoreMotion{pass, superviewsMotion};
    bool meets = placement.area.intersects(pass.damage);
    // A view that does not clip is still walked when it misses the damage, since its subviews may
    // reach outside it.
    if (!meets && view.clipsToBounds())
        return;

    cairo_t* cr = pass.cr;
    cairo_save(cr);
    // The subtree is faded as one picture, so overlapping parts do not show through each other.
    // From 0.999 up it is painted directly at full strength, without a group.
    bool group = alpha < 0.999;
    if (group) {
        // The group's surface is as big as the clip: keep it to the view's area where the view clips.
        if (view.clipsToBounds()) {
            Rect area = placement.area.intersection(pass.damage).integral();
            cairo_identity_matrix(cr);
            cairo_rectangle(cr, area.minX(), area.minY(), area.width(), area.height());
            cairo_clip(cr);
        }
        cairo_push_group(cr);
    }
    auto body = [&] {
        cairo_save(cr);
        // This clip lasts until the restore after the subviews, so it cuts them as well as the
        // layer's contents.
        if (shown && shown->masksToBounds()) {
            setMatrix(cr, placement.layerToDevice);
            cairo_new_path(cr);
            appendBoundsShape(cr, *shown);
            cairo_clip(cr);
        }
        if (meets) {
            // What an opaque layer painted later covers wholly is not painted underneath it.
            if (pass.covers)
                pass.covers->reach(layer.get());
            // Only the view's own drawing is weighed here; sublayers and subviews are still
            // visited when it is covered. `damageRects` must be set whenever `covers` is, as it is
            // dereferenced.
            const bool covered =
                pass.covers && pass.shadowGroups == 0 &&
                pass.covers->hides(ownDrawingArea(shown.get(), placement), *pass.damageRects);
            if (shown && !covered) {
                setMatrix(cr, placement.layerToDevice);
                paintBackgroundAndContents(cr, *pass.context, *shown);
            }
            setMatrix(cr, placement.boundsToDevice);
            Rect bounds = view.bounds();
            if (view.clipsToBounds()) {
                cairo_rectangle(cr, bounds.minX(), bounds.minY(), bounds.width(), bounds.height());
                cairo_clip(cr);
            }
            // The damage taken back into the view's coordinates: for a lone flipped view with its
            // origin at 0 and scale 2, pixels {20, 20, 40, 40} become {10, 10, 20, 20}.
            Rect dirty = placement.boundsToDevice.inverted().transform(pass.damage).intersection(bounds);
            if (!dirty.isEmpty() && !covered) {
                pass.context->saveGraphicsState();
                pass.context->setFlipped(view.isFlipped());
                pass.context->setAnimationMotion(pass.motion);
                if (pass.onText)
                    pass.context->setTextObserver(
                        [&pass, &view](const kit::DrawnText& text) { pass.onText(view, text); });
                paintBuiltInContent(view, placement, pass);
                if (!view.wantsUpdateLayer())
                    view.draw(dirty);
                // The observer refers to this call's `view`, so it is removed before anything else
                // is painted.
                pass.context->setTextObserver(nullptr);
                pass.context->restoreGraphicsState();
                setMatrix(cr, placement.boundsToDevice);
            }
            view.didDisplay();
            if (layer && !layer->sublayers().empty()) {
                // Sublayers are placed in layer space, not in bounds, and lie above the view's own
                // drawing but below its subviews.
                setMatrix(cr, placement.layerToDevice);
                for (const auto& sublayer : layer->sublayersInDrawingOrder())
                    paintLayerTree(cr, *pass.context, *sublayer, pass.scale, pass.covers);
            }
        } else if (view.clipsToBounds()) {
            setMatrix(cr, placement.boundsToDevice);
            Rect bounds = view.bounds();
            cairo_rectangle(cr, bounds.minX(), bounds.minY(), bounds.width(), bounds.height());
            cairo_clip(cr);
        }
        for (const auto& subview : view.subviews())
            paintView(*subview, placement.boundsToDevice, nullptr, pass);
        cairo_restore(cr);
        // The border comes after the restore, so it lies over the subviews and outside the clips
        // set for them.
        if (shown && meets) {
            cairo_save(cr);
            setMatrix(cr, placement.layerToDevice);
            paintBorder(cr, *shown);
            cairo_restore(cr);
        }
    };
    if (view.shadow() && meets) {
        // Raised before `body` runs, because the cover test inside reads it. It is a count since
        // groups nest: an inner one closing must not end the outer one's effect.
        const int groups = view.shadow()->isVisible() ? 1 : 0;
        pass.shadowGroups += groups;
        setMatrix(cr, placement.boundsToDevice);
        withShadow(cr, *view.shadow(), pass.scale, placement.boundsToDevice.transform(view.bounds()), body);
        pass.shadowGroups -= groups;
    } else if (shown && meets) {
        // A layer whose shadow has no opacity or a clear colour adds nothing to the count, so
        // covered drawing can still be left out inside it.
        const int groups = castsShadow(*shown) ? 1 : 0;
        pass.shadowGroups += groups;
        setMatrix(cr, placement.layerToDevice);
        withShadow(cr, *shown, pass.scale, shown->masksToBounds() || view.clipsToBounds(), body);
        pass.shadowGroups -= groups;
    } else {
        body();
    }
    if (group) {
        // The group must be popped before the final restore, since Cairo requires saves and groups
        // to close in reverse order.
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, alpha);
        kit::drawing::checkDrawing(cr, "a translucent view (its group)");
    }
    cairo_restore(cr);
}

} // namespace render::detail
