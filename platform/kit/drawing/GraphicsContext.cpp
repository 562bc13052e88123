#include "platform/kit/drawing/GraphicsContext.h"

#include "platform/kit/drawing/BezierPath.h"
#include "platform/kit/drawing/CairoSupport.h"

#include <algorithm>

namespace kit {

namespace {

GraphicsContext*& currentContext()
{
    static GraphicsContext* context = nullptr;
    return context;
}

} // namespace

GraphicsContext::GraphicsContext(_cairo* cr, bool flipped, CGFloat backingScale)
    : _cr(cairo_reference(cr))
    , _backingScale(backingScale)
{
    _state.flipped = flipped;
}

GraphicsContext::~GraphicsContext()
{
    if (currentContext() == this)
        currentContext() = nullptr;
    cairo_destroy(_cr);
}

GraphicsContext* GraphicsContext::current()
{
    return currentContext();
}

void GraphicsContext::setCurrent(GraphicsContext* context)
{
    currentContext() = context;
}

GraphicsContext::CurrentScope::CurrentScope(GraphicsContext& context)
    : _previous(currentContext())
{
    currentContext() = &context;
}

GraphicsContext::CurrentScope::~CurrentScope()
{
    currentContext() = _previous;
}

void GraphicsContext::saveCurrentGraphicsState()
{
    if (auto* context = current())
        context->saveGraphicsState();
}

void GraphicsContext::restoreCurrentGraphicsState()
{
    if (auto* context = current())
        context->restoreGraphicsState();
}

void GraphicsContext::saveGraphicsState()
{
    cairo_save(_cr);
    _saved.push_back(_state);
}

void GraphicsContext::restoreGraphicsState()
{
    if (_saved.empty())
        return;
    cairo_restore(_cr);
    _state = std::move(_saved.back());
    _saved.pop_back();
}

AffineTransform GraphicsContext::currentTransform() const
{
    cairo_matrix_t m;
    cairo_get_matrix(_cr, &m);
    return drawing::fromMatrix(m);
}

void GraphicsContext::setCurrentTransform(const AffineTransform& transform)
{
    cairo_matrix_t m = drawing::toMatrix(transform);
    cairo_set_matrix(_cr, &m);
}

void GraphicsContext::concat(const AffineTransform& transform)
{
    cairo_matrix_t m = drawing::toMatrix(transform);
    cairo_transform(_cr, &m);
}

void GraphicsContext::translate(CGFloat tx, CGFloat ty)
{
    cairo_translate(_cr, tx, ty);
}

void GraphicsContext::scale(CGFloat sx, CGFloat sy)
{
    cairo_scale(_cr, sx, sy);
}

void GraphicsContext::rotate(CGFloat radians)
{
    cairo_rotate(_cr, radians);
}

void GraphicsContext::clipToRect(const Rect& rect)
{
    Rect s = rect.standardized();
    cairo_new_path(_cr);
    cairo_rectangle(_cr, s.minX(), s.minY(), s.width(), s.height());
    cairo_clip(_cr);
}

void GraphicsContext::clipToPath(const BezierPath& path)
{
    cairo_new_path(_cr);
    appendPath(path);
    cairo_set_fill_rule(_cr, path.windingRule() == WindingRule::evenOdd ? CAIRO_FILL_RULE_EVEN_ODD
                                                                        : CAIRO_FILL_RULE_WINDING);
    cairo_clip(_cr);
}

void GraphicsContext::resetClip()
{
    cairo_reset_clip(_cr);
}

Rect GraphicsContext::clipBoundingBox() const
{
    double x0, y0, x1, y1;
    cairo_clip_extents(_cr, &x0, &y0, &x1, &y1);
    return {x0, y0, x1 - x0, y1 - y0};
}

void GraphicsContext::applyOperation(std::optional<CompositingOperation> operation)
{
    cairo_set_operator(_cr, drawing::toOperator(operation.value_or(_state.operation)));
}

void GraphicsContext::setSourceColor(const Color& color)
{
    drawing::setSourceColor(_cr, color, _state.alpha);
}

void GraphicsContext::appendPath(const BezierPath& path)
{
    for (const PathElement& e : path.elements()) {
        switch (e.type) {
        case PathElement::Type::moveTo:
            cairo_move_to(_cr, e.points[0].x, e.points[0].y);
            break;
        case PathElement::Type::lineTo:
            cairo_line_to(_cr, e.points[0].x, e.points[0].y);
            break;
        case PathElement::Type::curveTo:
            cairo_curve_to(_cr, e.points[0].x, e.points[0].y, e.points[1].x, e.points[1].y, e.points[2].x,
                           e.points[2].y);
            break;
        case PathElement::Type::closePath:
            cairo_close_path(_cr);
            break;
        }
    }
}

void GraphicsContext::fillRect(const Rect& rect)
{
    fillRect(rect, _state.operation);
}

void GraphicsContext::fillRect(const Rect& rect, CompositingOperation operation)
{
    Rect s = rect.standardized();
    if (s.isEmpty())
        return;
    drawWithShadow(s, [&] {
        cairo_new_path(_cr);
        cairo_rectangle(_cr, s.minX(), s.minY(), s.width(), s.height());
        setSourceColor(_state.fill);
        applyOperation(operation);
        cairo_fill(_cr);
    });
}

void GraphicsContext::fillPath(const BezierPath& path)
{
    if (path.isEmpty())
        return;
    drawWithShadow(path.controlPointBounds(), [&] {
        cairo_new_path(_cr);
        appendPath(path);
        cairo_set_fill_rule(_cr, path.windingRule() == WindingRule::evenOdd ? CAIRO_FILL_RULE_EVEN_ODD
                                                                            : CAIRO_FILL_RULE_WINDING);
        setSourceColor(_state.fill);
        applyOperation();
        cairo_fill(_cr);
    });
}

void GraphicsContext::strokePath(const BezierPath& path)
{
    if (path.isEmpty())
        return;
    CGFloat grow = path.lineWidth() * std::max<CGFloat>(path.miterLimit(), 1);
    drawWithShadow(path.controlPointBounds().insetBy(-grow, -grow), [&] {
        cairo_new_path(_cr);
        appendPath(path);
        cairo_set_line_width(_cr, path.lineWidth());
        cairo_set_line_cap(_cr, static_cast<cairo_line_cap_t>(path.lineCapStyle()));
        cairo_set_line_join(_cr, static_cast<cairo_line_join_t>(path.lineJoinStyle()));
        cairo_set_miter_limit(_cr, path.miterLimit());
        cairo_set_dash(_cr, path.lineDash().data(), static_cast<int>(path.lineDash().size()),
                       path.lineDashPhase());
        setSourceColor(_state.stroke);
        applyOperation();
        cairo_stroke(_cr);
        cairo_set_dash(_cr, nullptr, 0, 0);
    });
}

void GraphicsContext::strokeRect(const Rect& rect, CGFloat width)
{
    BezierPath path = BezierPath::rect(rect);
    path.setLineWidth(width);
    strokePath(path);
}

void GraphicsContext::drawWithShadow(const Rect& userBounds, const std::function<void()>& body)
{
    if (!_state.shadow || !_state.shadow->isVisible()) {
        body();
        return;
    }
    const Shadow& shadow = *_state.shadow;
    Rect device = drawing::userToDevice(_cr, userBounds);
    // The offset is y-up in base space; device space is y-down pixels.
    Point offset{shadow.shadowOffset().width * _backingScale, -shadow.shadowOffset().height * _backingScale};
    Color color =
        shadow.shadowColor().withAlphaComponent(shadow.shadowColor().alphaComponent() * _state.alpha);
    drawing::paintShadow(_cr, device, shadow.shadowBlurRadius() * _backingScale, offset, color,
                         [&](cairo_t* maskContext) {
                             cairo_t* saved = _cr;
                             _cr = maskContext;
                             body();
                             _cr = saved;
                         });
    body();
}

void rectFill(const Rect& rect)
{
    if (auto* context = GraphicsContext::current())
        context->fillRect(rect);
}

void rectFillUsingOperation(const Rect& rect, CompositingOperation operation)
{
    if (auto* context = GraphicsContext::current())
        context->fillRect(rect, operation);
}

void frameRect(const Rect& rect, CGFloat width)
{
    if (auto* context = GraphicsContext::current())
        context->strokeRect(rect.insetBy(width / 2, width / 2), width);
}

} // namespace kit
