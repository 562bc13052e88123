#pragma once

namespace kit {

// A colour as the layer tree stores and interpolates it: device RGB components and alpha, each 0–1.
// Layers keep colours as plain values (the platform's layers hold a value colour too, not the
// drawing kit's colour object), so that animations can blend them component by component.
struct RGBA {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    static constexpr RGBA white(double white, double alpha = 1) { return {white, white, white, alpha}; }
    static constexpr RGBA clear() { return {0, 0, 0, 0}; }
    constexpr RGBA withAlpha(double newAlpha) const { return {red, green, blue, newAlpha}; }

    friend constexpr bool operator==(const RGBA&, const RGBA&) = default;
};

} // namespace kit
