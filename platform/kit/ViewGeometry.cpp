/*
 * Keeps a view's frame and bounds, converts between coordinate systems and works out how much of a
 * view can be seen. Frame changes pass through applyFrame, which settles matters with running
 * animations and the layout engine, and then assignFrame, which stores the value and resizes the
 * subviews; their own frame changes repeat the path down the tree. Conversions climb to the space
 * outside the root, called outer coordinates here, and descend again. The visibility tests do
 * their clipping and subtracting in that common space.
 */
#include "platform/kit/View.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/kit/Layer.h"
#include "platform/kit/animation/AnimationDriver.h"
#include "platform/kit/drawing/Color.h"
#include "platform/kit/layout/Autoresizing.h"
#include "platform/kit/layout/LayoutEngine.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace kit {

void View::setFrame(const Rect& frame)
{
    if (applyFrame(frame, false))
        postFrameDidChange();
}

// Returns true only if the stored frame changed at once. A layout change handed to the animation
// driver returns false, so the caller does not announce a frame that is not in place yet.
bool View::applyFrame(const Rect& frame, bool fromLayout)
{
    auto& driver = detail::AnimationDriver::shared();
    if (fromLayout) {
        auto target = driver.frameTarget(*this);
        AnimationContext& context = AnimationContext::current();
        // While an animation runs, the new frame is compared with its destination, not with the
        // in-between `_frame`. Otherwise each layout pass would start the same animation again.
        if (context.allowsImplicitAnimation() && context.animates() &&
            (target ? *target != frame : frame != _frame)) {
            driver.animateFrame(*this, frame, false, context);
            return false;
        }
        // An animation already heading for this frame is left to finish; one heading elsewhere is
        // dropped so that it cannot overwrite the frame set below.
        if (target) {
            if (*target == frame)
                return false;
            driver.cancelFrame(*this);
        }
        return assignFrame(frame);
    }
    // A frame set directly ends a running animation even when it equals the current frame.
    driver.cancelFrame(*this);
    bool changed = assignFrame(frame);
    if (changed) {
        if (auto* engine = existingLayoutEngine()) {
            // The engine hears of a direct change in any case, but a new layout from the root is
            // requested only if constraints involve this view.
            engine->frameSetByUser(*this);
            if (engine->takesPart(*this))
                rootView()->setNeedsLayout(true);
        }
    }
    return changed;
}

bool View::assignFrame(const Rect& frame)
{
    if (frame == _frame)
        return false;
    Size oldSize = _frame.size;
    _frame = frame;
    if (_layer)
        _layer->setFrame(frame);
    noteEventGeometryChange();
    if (oldSize != frame.size) {
        // Bounds keep their scale (a magnified clip view shows less of its document).
        CGFloat sx = _bounds.size.width != 0 && oldSize.width != 0 ? _bounds.size.width / oldSize.width : 1;
        CGFloat sy =
            _bounds.size.height != 0 && oldSize.height != 0 ? _bounds.size.height / oldSize.height : 1;
        _bounds.size = {frame.size.width * sx, frame.size.height * sy};
        // Must follow the assignment of `_frame`: the callee takes the new size from there and
        // only the old one as an argument.
        resizeSubviewsWithOldSize(oldSize);
        setNeedsLayout(true);
        setNeedsDisplay(true);
    }
    return true;
}

void View::postFrameDidChange()
{
    // shared_from_this() needs a view owned by a shared pointer, so it is evaluated only when
    // notifications are on.
    if (_postsFrameChanged)
        foundation::NotificationCenter::defaultCenter().post(frameDidChangeNotification, shared_from_this());
}

void View::resizeSubviewsWithOldSize(Size oldSize)
{
    if (!_autoresizesSubviews)
        return;
    auto* engine = existingLayoutEngine();
    double dw = _frame.size.width - oldSize.width;
    double dh = _frame.size.height - oldSize.height;
    // Setting a child's frame can run observers that change the subview list, hence the copy.
    auto subviews = _subviews;
    for (const auto& subview : subviews) {
        unsigned mask = subview->_autoresizingMask;
        // Views placed by constraints are left to the engine; resizing them here as well would
        // give them two competing frames.
        if (mask == viewNotSizable || !subview->_translatesAutoresizingMask ||
            (engine && engine->takesPart(*subview)))
            continue;
        Rect f = subview->_frame;
        auto x = detail::axisResize(f.origin.x, f.size.width, oldSize.width - f.maxX(), mask & viewMinXMargin,
                                    mask & viewWidthSizable, mask & viewMaxXMargin, 2);
        Rect next = f;
        // Each result is linear in the size change: a length of 80 with a share of 1 becomes 130
        // when `dw` is 50.
        next.origin.x = x.offset + x.offsetShare * dw;
        next.size.width = x.length + x.lengthShare * dw;
        if (isFlipped()) {
            auto y =
                detail::axisResize(f.origin.y, f.size.height, oldSize.height - f.maxY(),
                                   mask & viewMinYMargin, mask & viewHeightSizable, mask & viewMaxYMargin, 2);
            next.origin.y = y.offset + y.offsetShare * dh;
            next.size.height = y.length + y.lengthShare * dh;
        } else {
            // Without flipping, y grows upwards, but the axis is still worked out from the top
            // edge, so the two margins swap places. Example: height 100, child at y 10 and 20
            // high, so the top gap is 70. If the parent grows to 150 and the bottom gap takes it
            // all, the child lands at 150 - 70 - 20 = 60.
            auto y =
                detail::axisResize(oldSize.height - f.maxY(), f.size.height, f.origin.y,
                                   mask & viewMaxYMargin, mask & viewHeightSizable, mask & viewMinYMargin, 0);
            double top = y.offset + y.offsetShare * dh;
            next.size.height = y.length + y.lengthShare * dh;
            next.origin.y = _frame.size.height - top - next.size.height;
        }
        // Goes through setFrame, not assignFrame, so that the child's animation is cancelled, its
        // own subviews follow and its notification is posted.
        subview->setFrame(next);
    }
}

void View::setBounds(const Rect& bounds)
{
    // Unlike a new frame size, new bounds neither resize the subviews nor request layout.
    if (bounds == _bounds)
        return;
    _bounds = bounds;
    setNeedsDisplay(true);
    noteEventGeometryChange();
    if (_postsBoundsChanged)
        foundation::NotificationCenter::defaultCenter().post(boundsDidChangeNotification, shared_from_this());
}

void View::setBoundsOrigin(Point origin)
{
    setBounds({origin, _bounds.size});
}

// ---- Conversion ----

namespace {

// One step up: a point in `view`'s coordinates to its superview's (or, for a root, its window's).
Point toSuperview(const View& view, Point p)
{
    // Example: frame (10, 20, 200, 100) and bounds (0, 0, 100, 50) give a scale of 2, so point (5,
    // 5) maps to (20, 30), or to (20, 110) if view and superview differ in flipping. A zero bounds
    // length counts as scale 1.
    Rect f = view.frame(), b = view.bounds();
    double sx = b.size.width != 0 ? f.size.width / b.size.width : 1;
    double sy = b.size.height != 0 ? f.size.height / b.size.height : 1;
    double u = (p.x - b.origin.x) * sx;
    double v = (p.y - b.origin.y) * sy;
    bool parentFlipped = view.superview() && view.superview()->isFlipped();
    return {f.origin.x + u, f.origin.y + (view.isFlipped() == parentFlipped ? v : f.size.height - v)};
}

Point fromSuperview(const View& view, Point q)
{
    Rect f = view.frame(), b = view.bounds();
    double sx = b.size.width != 0 ? f.size.width / b.size.width : 1;
    double sy = b.size.height != 0 ? f.size.height / b.size.height : 1;
    bool parentFlipped = view.superview() && view.superview()->isFlipped();
    // Undoes toSuperview in reverse order: the flip is removed in superview units, before dividing
    // by the scale. In the same example (20, 30) returns to (5, 5).
    double dv = q.y - f.origin.y;
    double v = view.isFlipped() == parentFlipped ? dv : f.size.height - dv;
    return {(q.x - f.origin.x) / sx + b.origin.x, v / sy + b.origin.y};
}

Point toOuter(const View* view, Point p)
{
    for (; view; view = view->superview())
        p = toSuperview(*view, p);
    return p;
}

Point fromOuter(const View* view, Point p)
{
    // Going down, the root's step has to come first, but the links lead upwards, so the chain is
    // collected and then walked backwards.
    std::vector<const View*> chain;
    for (; view; view = view->superview())
        chain.push_back(view);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        p = fromSuperview(**it, p);
    return p;
}

Rect spanning(Point a, Point b)
{
    // A flip can swap which corner is lower, so the origin is taken from the minimum and the size
    // from the distance.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(a.x - b.x), std::abs(a.y - b.y)};
}

} // namespace

Point View::convertPointFrom(Point point, const View* view) const
{
    if (view == this)
        return point;
    // The direct superview needs a single step. Other views go by way of outer coordinates, and a
    // null `view` means the point is in them already.
    if (view == _superview && view)
        return fromSuperview(*this, point);
    return fromOuter(this, view ? toOuter(view, point) : point);
}

Point View::convertPointTo(Point point, const View* view) const
{
    if (view == this)
        return point;
    Point outer = toOuter(this, point);
    return view ? fromOuter(view, outer) : outer;
}

Rect View::convertRectFrom(const Rect& rect, const View* view) const
{
    // Two opposite corners are enough because the conversion steps only shift, scale and flip.
    return spanning(convertPointFrom({rect.minX(), rect.minY()}, view),
                    convertPointFrom({rect.maxX(), rect.maxY()}, view));
}

Rect View::convertRectTo(const Rect& rect, const View* view) const
{
    return spanning(convertPointTo({rect.minX(), rect.minY()}, view),
                    convertPointTo({rect.maxX(), rect.maxY()}, view));
}

Rect View::visibleRect() const
{
    if (isHiddenOrHasHiddenAncestor())
        return Rect::zero();
    // Ancestors may have scales of their own, so the clipping is done in outer coordinates and the
    // result converted back. Only ancestors that clip reduce it; superview bounds alone do not.
    Rect visible = convertRectTo(_bounds, nullptr);
    for (const View* ancestor = _superview; ancestor; ancestor = ancestor->_superview) {
        if (ancestor->_clipsToBounds)
            visible = visible.intersection(ancestor->convertRectTo(ancestor->_bounds, nullptr));
    }
    if (visible.isEmpty())
        return Rect::zero();
    return convertRectFrom(visible, nullptr);
}

namespace {

// Whether a view draws at full strength (with its subviews): fully opaque as a view and as a layer.
bool drawsAtFullStrength(const View& view)
{
    const auto& layer = view.layer();
    return view.alphaValue() >= 1 && (!layer || (layer->opacity() >= 1 && !layer->isHidden()));
}

// Takes `cut` out of the rectangles of `rest`, splitting those it crosses.
void subtract(std::vector<Rect>& rest, const Rect& cut)
{
    if (cut.isEmpty())
        return;
    // A crossed piece leaves up to four: two full-width bands and, between them, two side strips
    // only as high as the overlap, so the parts do not overlap. Cutting (20, 30, 40, 50) from (0,
    // 0, 100, 100) leaves (0, 0, 100, 30), (0, 80, 100, 20), (0, 30, 20, 50) and (60, 30, 40, 50).
    std::vector<Rect> left;
    for (const Rect& piece : rest) {
        Rect common = piece.intersection(cut);
        if (common.isEmpty()) {
            left.push_back(piece);
            continue;
        }
        if (common.minY() > piece.minY())
            left.push_back({piece.minX(), piece.minY(), piece.width(), common.minY() - piece.minY()});
        if (common.maxY() < piece.maxY())
            left.push_back({piece.minX(), common.maxY(), piece.width(), piece.maxY() - common.maxY()});
        if (common.minX() > piece.minX())
            left.push_back({piece.minX(), common.minY(), common.minX() - piece.minX(), common.height()});
        if (common.maxX() < piece.maxX())
            left.push_back({common.maxX(), common.minY(), piece.maxX() - common.maxX(), common.height()});
    }
    rest = std::move(left);
}

// Takes out of `rest` (outer coordinates) what the opaque views of `view`'s tree cover within `clip`.
void takeCovered(const View& view, const Rect& clip, std::vector<Rect>& rest)
{
    // A translucent view ends the descent, since its subviews are drawn with its strength and
    // cannot hide what lies below.
    if (rest.empty() || view.isHidden() || !drawsAtFullStrength(view))
        return;
    Rect inner = clip;
    if (view.clipsToBounds()) {
        inner = clip.intersection(view.convertRectTo(view.bounds(), nullptr));
        if (inner.isEmpty())
            return;
    }
    if (view.isOpaque())
        subtract(rest, view.convertRectTo(view.opaqueRect(), nullptr).intersection(clip));
    for (const auto& subview : view.subviews())
        takeCovered(*subview, inner, rest);
}

// Where the subviews of `view` can show at all, in outer coordinates: the bounds of it and of its
// ancestors that clip.
Rect clipOfSubviews(const View& view)
{
    // Large but finite, so that edges computed from origin plus size stay ordinary numbers when no
    // ancestor clips.
    constexpr CGFloat kFar = 1e9;
    Rect clip{-kFar, -kFar, 2 * kFar, 2 * kFar};
    for (const View* at = &view; at; at = at->superview()) {
        if (at->clipsToBounds())
            clip = clip.intersection(at->convertRectTo(at->bounds(), nullptr));
    }
    return clip;
}

} // namespace

bool View::isExposed() const
{
    Rect visible = visibleRect();
    if (visible.isEmpty())
        return false;
    // Starts with the visible part and, at each level up to the root, removes what later siblings
    // cover, as they are drawn above this branch. Whatever is left is exposed, and the search
    // stops once nothing is. The view's own subviews do not count as cover.
    std::vector<Rect> rest{convertRectTo(visible, nullptr)};
    for (const View* child = this; child->_superview && !rest.empty(); child = child->_superview) {
        const View& parent = *child->_superview;
        const auto& siblings = parent._subviews;
        auto at = std::find_if(siblings.begin(), siblings.end(),
                               [child](const std::shared_ptr<View>& view) { return view.get() == child; });
        if (at == siblings.end())
            continue;
        const Rect clip = clipOfSubviews(parent);
        for (auto above = std::next(at); above != siblings.end() && !rest.empty(); ++above)
            takeCovered(**above, clip, rest);
    }
    return !rest.empty();
}

bool View::isOpaque() const
{
    // Opaque only when the layer proves it: a running animation, a mask or a transform could
    // uncover part of the bounds, and without a layer there is no background to rely on.
    if (!_layer || _layer->hasAnimations() || _layer->opacity() < 1 || _layer->isHidden() || _layer->mask() ||
        !_layer->transform().isIdentity())
        return false;
    auto color = _layer->backgroundColor();
    return color && color->alphaComponent() >= 1;
}

Rect View::opaqueRect() const
{
    // Insetting by the corner radius keeps clear of the rounded corners. With bounds 100 by 40, a
    // radius of 10 leaves 80 by 20, and a radius of 20 leaves no height and so the zero rectangle.
    const CGFloat corner = _layer ? std::max<CGFloat>(_layer->cornerRadius(), 0) : 0;
    Rect inner = corner > 0 ? _bounds.insetBy(corner, corner) : _bounds;
    return inner.width() > 0 && inner.height() > 0 ? inner : Rect::zero();
}

Rect View::alignmentRectForFrame(const Rect& frame) const
{
    EdgeInsets in = alignmentRectInsets();
    // The frame is in the superview's coordinates, so the superview's flipping decides which inset
    // lies at the origin. Unflipped, insets of left 2, right 3, top 4 and bottom 5 turn (10, 10,
    // 100, 50) into (12, 15, 95, 41).
    bool flipped = _superview && _superview->isFlipped();
    return {frame.origin.x + in.left, frame.origin.y + (flipped ? in.top : in.bottom),
            frame.size.width - in.left - in.right, frame.size.height - in.top - in.bottom};
}

Rect View::frameForAlignmentRect(const Rect& rect) const
{
    // Exact inverse of alignmentRectForFrame; a change to either must be matched in the other or
    // views drift with each round trip.
    EdgeInsets in = alignmentRectInsets();
    bool flipped = _superview && _superview->isFlipped();
    return {rect.origin.x - in.left, rect.origin.y - (flipped ? in.top : in.bottom),
            rect.size.width + in.left + in.right, rect.size.height + in.top + in.bottom};
}

void View::setAutoresizingMask(unsigned mask)
{
    if (_autoresizingMask == mask)
        return;
    _autoresizingMask = mask;
    if (auto* engine = existingLayoutEngine())
        engine->frameSetByUser(*this);
}

} // namespace kit
