#pragma once

#include "platform/kit/AffineTransform.h"
#include "platform/kit/Geometry.h"
#include "platform/kit/drawing/Color.h"

#include <memory>
#include <optional>
#include <variant>

namespace kit {

class Image;

// What a layer shows as its contents: an image, shared and never changed once set. Compared by
// identity. The drawing kit's `Image` is only named here; the renderer, which knows it, draws it.
using LayerContents = std::shared_ptr<const Image>;

// A value an animation carries: the from, to and by values of a basic animation, the values of a
// keyframe animation, and what a layer answers for an animatable key path. `std::monostate` is "no
// value" (a from value left out).
using AnimationValue =
    std::variant<std::monostate, double, Point, Size, Rect, AffineTransform, Color, LayerContents>;

inline bool hasValue(const AnimationValue& value)
{
    return !std::holds_alternative<std::monostate>(value);
}

// The number, when the value is one; a size counts as its width (scale given as a size), a point as
// its x.
std::optional<double> numberValue(const AnimationValue& value);

// Blends `from` towards `to` by `fraction` (0 gives `from`, 1 gives `to`, beyond extrapolates, as a
// spring overshooting does). Numbers, points, sizes, rectangles, transforms (component by component)
// and colours blend; contents do not, and switch at the half. Values of different kinds give `to`,
// except a number and a size, which blend as the size (both axes).
AnimationValue interpolate(const AnimationValue& from, const AnimationValue& to, double fraction);

// `base` + `delta`, for by values; kinds that do not add give `delta`.
AnimationValue addValues(const AnimationValue& base, const AnimationValue& delta);

} // namespace kit
