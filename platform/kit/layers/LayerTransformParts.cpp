#include "platform/kit/layers/LayerTransformParts.h"

#include <cmath>

namespace kit::detail {

TransformParts TransformParts::of(const AffineTransform& t)
{
    TransformParts parts;
    parts.translationX = t.tX;
    parts.translationY = t.tY;
    parts.scaleX = std::hypot(t.m11, t.m12);
    if (parts.scaleX > 0) {
        parts.rotation = std::atan2(t.m12, t.m11);
        parts.scaleY = (t.m11 * t.m22 - t.m12 * t.m21) / parts.scaleX;
    } else {
        // Squashed flat along x: the rotation is read from the y column instead.
        parts.rotation = std::atan2(-t.m21, t.m22);
        parts.scaleY = std::hypot(t.m21, t.m22);
    }
    return parts;
}

AffineTransform TransformParts::transform() const
{
    double c = std::cos(rotation), s = std::sin(rotation);
    // Whole turns and straight angles come out exact, so identity stays identity.
    if (std::fabs(c) < 1e-15)
        c = 0;
    if (std::fabs(s) < 1e-15)
        s = 0;
    return {scaleX * c, scaleX * s, -scaleY * s, scaleY * c, translationX, translationY};
}

std::optional<AnimationValue> transformPart(const AffineTransform& transform, std::string_view part)
{
    TransformParts parts = TransformParts::of(transform);
    if (part == "rotation" || part == "rotation.z")
        return parts.rotation;
    if (part == "scale")
        return (parts.scaleX + parts.scaleY) / 2;
    if (part == "scale.x")
        return parts.scaleX;
    if (part == "scale.y")
        return parts.scaleY;
    if (part == "translation")
        return Size{parts.translationX, parts.translationY};
    if (part == "translation.x")
        return parts.translationX;
    if (part == "translation.y")
        return parts.translationY;
    return std::nullopt;
}

std::optional<AffineTransform> withTransformPart(const AffineTransform& transform, std::string_view part,
                                                 const AnimationValue& value)
{
    TransformParts parts = TransformParts::of(transform);
    auto number = std::get_if<double>(&value);
    auto size = std::get_if<Size>(&value);
    auto point = std::get_if<Point>(&value);
    if (part == "rotation" || part == "rotation.z") {
        if (!number)
            return std::nullopt;
        parts.rotation = *number;
    } else if (part == "scale") {
        // A uniform scale, or one per axis given as a size (or a point).
        if (number) {
            parts.scaleX = parts.scaleY = *number;
        } else if (size) {
            parts.scaleX = size->width;
            parts.scaleY = size->height;
        } else if (point) {
            parts.scaleX = point->x;
            parts.scaleY = point->y;
        } else {
            return std::nullopt;
        }
    } else if (part == "scale.x" || part == "scale.y" || part == "translation.x" || part == "translation.y") {
        auto n = numberValue(value);
        if (!n)
            return std::nullopt;
        if (part == "scale.x")
            parts.scaleX = *n;
        else if (part == "scale.y")
            parts.scaleY = *n;
        else if (part == "translation.x")
            parts.translationX = *n;
        else
            parts.translationY = *n;
    } else if (part == "translation") {
        if (size) {
            parts.translationX = size->width;
            parts.translationY = size->height;
        } else if (point) {
            parts.translationX = point->x;
            parts.translationY = point->y;
        } else {
            return std::nullopt;
        }
    } else {
        return std::nullopt;
    }
    return parts.transform();
}

} // namespace kit::detail
