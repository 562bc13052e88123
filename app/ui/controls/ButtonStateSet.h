#pragma once

#include "platform/kit/Geometry.h"

#include <optional>
#include <utility>

namespace app {

// One value per interaction state of a button: the look inputs of every button are sets of these.
// All four fields are always present and none falls back to another; a caller that wants one look in
// every state gives the same value four times (`all`). Where `T` is optional, an empty field means
// "none" for that attribute. A value type: copies are independent.
template <typename T> struct ButtonStateSet {
    T normal;
    T disabled;
    T hover;
    T down;

    static ButtonStateSet all(const T& value) { return {value, value, value, value}; }

    friend bool operator==(const ButtonStateSet&, const ButtonStateSet&) = default;
};

// Where a button's icon stands relative to its title.
enum class IconPosition { left, right, above, below, center };

// The resolved layout of image and title. The first seven match the kit's image positions (raw values
// 0 to 6); `imageCenter` is image and title centred together as one group.
enum class SimpleButtonImagePosition {
    noImage = 0,
    imageOnly = 1,
    imageLeft = 2,
    imageRight = 3,
    imageBelow = 4,
    imageAbove = 5,
    imageOverlaps = 6,
    imageCenter = 7,
};

// A button's corner radius: a fixed value, or half the height of its bounds.
class CornerRadius {
public:
    static CornerRadius automatic() { return CornerRadius(std::nullopt); }
    static CornerRadius manual(kit::CGFloat radius) { return CornerRadius(radius); }

    bool isAutomatic() const { return !_manual.has_value(); }
    // The radius for a view of this bounds height.
    kit::CGFloat valueFor(kit::CGFloat boundsHeight) const { return _manual ? *_manual : boundsHeight / 2; }

    friend bool operator==(const CornerRadius&, const CornerRadius&) = default;

private:
    explicit CornerRadius(std::optional<kit::CGFloat> manual)
        : _manual(manual)
    {
    }
    std::optional<kit::CGFloat> _manual;
};

} // namespace app
