#include "platform/kit/layers/AnimationValue.h"

namespace kit {

namespace {

double lerp(double a, double b, double t)
{
    return a + (b - a) * t;
}

Point lerp(Point a, Point b, double t)
{
    return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)};
}

Size lerp(Size a, Size b, double t)
{
    return {lerp(a.width, b.width, t), lerp(a.height, b.height, t)};
}

template <class T> const T* as(const AnimationValue& value)
{
    return std::get_if<T>(&value);
}

} // namespace

std::optional<double> numberValue(const AnimationValue& value)
{
    if (auto* number = as<double>(value))
        return *number;
    if (auto* size = as<Size>(value))
        return size->width;
    if (auto* point = as<Point>(value))
        return point->x;
    return std::nullopt;
}

AnimationValue interpolate(const AnimationValue& from, const AnimationValue& to, double t)
{
    if (from.index() != to.index()) {
        // A number and a size: a uniform scale beside a scale given per axis.
        auto* fromNumber = as<double>(from);
        auto* toNumber = as<double>(to);
        if (fromNumber && as<Size>(to))
            return lerp(Size{*fromNumber, *fromNumber}, *as<Size>(to), t);
        if (toNumber && as<Size>(from))
            return lerp(*as<Size>(from), Size{*toNumber, *toNumber}, t);
        return to;
    }
    if (auto* a = as<double>(from))
        return lerp(*a, *as<double>(to), t);
    if (auto* a = as<Point>(from))
        return lerp(*a, *as<Point>(to), t);
    if (auto* a = as<Size>(from))
        return lerp(*a, *as<Size>(to), t);
    if (auto* a = as<Rect>(from)) {
        const Rect& b = *as<Rect>(to);
        return Rect(lerp(a->origin, b.origin, t), lerp(a->size, b.size, t));
    }
    if (auto* a = as<AffineTransform>(from)) {
        const AffineTransform& b = *as<AffineTransform>(to);
        return AffineTransform{lerp(a->m11, b.m11, t), lerp(a->m12, b.m12, t), lerp(a->m21, b.m21, t),
                               lerp(a->m22, b.m22, t), lerp(a->tX, b.tX, t),   lerp(a->tY, b.tY, t)};
    }
    if (auto* a = as<Color>(from)) {
        const Color& b = *as<Color>(to);
        return Color{
            lerp(a->redComponent(), b.redComponent(), t), lerp(a->greenComponent(), b.greenComponent(), t),
            lerp(a->blueComponent(), b.blueComponent(), t), lerp(a->alphaComponent(), b.alphaComponent(), t)};
    }
    if (as<LayerContents>(from))
        return t < 0.5 ? from : to;
    return to;
}

AnimationValue addValues(const AnimationValue& base, const AnimationValue& delta)
{
    if (base.index() != delta.index())
        return delta;
    if (auto* a = as<double>(base))
        return *a + *as<double>(delta);
    if (auto* a = as<Point>(base))
        return Point{a->x + as<Point>(delta)->x, a->y + as<Point>(delta)->y};
    if (auto* a = as<Size>(base))
        return Size{a->width + as<Size>(delta)->width, a->height + as<Size>(delta)->height};
    if (auto* a = as<Rect>(base)) {
        const Rect& b = *as<Rect>(delta);
        return Rect(a->origin.x + b.origin.x, a->origin.y + b.origin.y, a->size.width + b.size.width,
                    a->size.height + b.size.height);
    }
    if (auto* a = as<AffineTransform>(base))
        return as<AffineTransform>(delta)->appending(*a);
    if (auto* a = as<Color>(base)) {
        const Color& b = *as<Color>(delta);
        return Color{a->redComponent() + b.redComponent(), a->greenComponent() + b.greenComponent(),
                     a->blueComponent() + b.blueComponent(), a->alphaComponent() + b.alphaComponent()};
    }
    return delta;
}

} // namespace kit
