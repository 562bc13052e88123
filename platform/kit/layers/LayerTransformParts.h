#pragma once

#include "platform/kit/AffineTransform.h"
#include "platform/kit/layers/AnimationValue.h"

#include <optional>
#include <string_view>

namespace kit::detail {

// A transform as translation ∘ rotation ∘ scale (scaled first): what the key paths below "transform."
// read and write. A shear is not kept by a write through a part.
struct TransformParts {
    double translationX = 0;
    double translationY = 0;
    double rotation = 0;
    double scaleX = 1;
    double scaleY = 1;

    static TransformParts of(const AffineTransform& transform);
    AffineTransform transform() const;
};

// The part named by `part` ("rotation", "rotation.z", "scale", "scale.x", "scale.y", "translation",
// "translation.x", "translation.y"), or none for another name.
std::optional<AnimationValue> transformPart(const AffineTransform& transform, std::string_view part);
// The transform with that part replaced; none for an unknown part or a value of the wrong kind.
std::optional<AffineTransform> withTransformPart(const AffineTransform& transform, std::string_view part,
                                                 const AnimationValue& value);

} // namespace kit::detail
