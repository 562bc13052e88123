#pragma once

#include "platform/kit/Geometry.h"

namespace kit {

// A 2-D affine transform as the platform writes it: (x', y') = (m11 x + m21 y + tX, m12 x + m22 y + tY).
struct AffineTransform {
    CGFloat m11 = 1, m12 = 0, m21 = 0, m22 = 1, tX = 0, tY = 0;

    static constexpr AffineTransform identity() { return {}; }
    static AffineTransform translation(CGFloat tx, CGFloat ty) { return {1, 0, 0, 1, tx, ty}; }
    static AffineTransform scale(CGFloat sx, CGFloat sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Counter-clockwise by `radians` in a y-up space.
    static AffineTransform rotation(CGFloat radians);

    bool isIdentity() const { return *this == identity(); }

    // This transform followed by `other`.
    AffineTransform appending(const AffineTransform& other) const;
    // `other` followed by this transform.
    AffineTransform prepending(const AffineTransform& other) const { return other.appending(*this); }
    AffineTransform translatedBy(CGFloat tx, CGFloat ty) const
    {
        return translation(tx, ty).appending(*this);
    }
    AffineTransform scaledBy(CGFloat sx, CGFloat sy) const { return scale(sx, sy).appending(*this); }
    AffineTransform rotatedBy(CGFloat radians) const { return rotation(radians).appending(*this); }
    // The inverse; a singular transform has none and gives itself back unchanged.
    AffineTransform inverted() const;

    Point transform(Point point) const
    {
        return {m11 * point.x + m21 * point.y + tX, m12 * point.x + m22 * point.y + tY};
    }
    // A size moves without the translation.
    Size transform(Size size) const
    {
        return {m11 * size.width + m21 * size.height, m12 * size.width + m22 * size.height};
    }
    // The bounding box of the transformed rectangle.
    Rect transform(const Rect& rect) const;

    friend constexpr bool operator==(const AffineTransform&, const AffineTransform&) = default;
};

} // namespace kit
