#pragma once

#include "platform/kit/Geometry.h"

#include <optional>
#include <string>
#include <string_view>

namespace kit {

// An RGBA colour in the window's colour space (sRGB). Device, calibrated and white colours all end up
// as these four components; nothing is clamped when a colour is made, so a component the caller
// computed beyond 0–1 (a 0–255 value divided wrongly) is kept as given and only clamped when painted.
//
// A value type: cheap to copy, compared component by component.
class Color {
public:
    constexpr Color() = default;
    constexpr Color(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha = 1)
        : _red(red)
        , _green(green)
        , _blue(blue)
        , _alpha(alpha)
    {
    }

    // Components 0–1.
    static constexpr Color deviceRGB(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha = 1)
    {
        return {red, green, blue, alpha};
    }
    // The calibrated space is the window's sRGB here, so these are the same components.
    static constexpr Color calibratedRGB(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha = 1)
    {
        return {red, green, blue, alpha};
    }
    // Components 0–255, each divided by 255 (the alpha stays 0–1).
    static constexpr Color fromBytes(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha = 1)
    {
        return {red / 255, green / 255, blue / 255, alpha};
    }
    static constexpr Color white(CGFloat white, CGFloat alpha = 1) { return {white, white, white, alpha}; }
    // "#RRGGBB" or "#RRGGBBAA" (the hash is optional); absent for anything else.
    static std::optional<Color> fromHex(std::string_view hex);

    // The named colours.
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color gray() { return {0.5, 0.5, 0.5, 1}; }
    static constexpr Color lightGray() { return {2.0 / 3, 2.0 / 3, 2.0 / 3, 1}; }
    static constexpr Color darkGray() { return {1.0 / 3, 1.0 / 3, 1.0 / 3, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color orange() { return {1, 0.5, 0, 1}; }
    static constexpr Color yellow() { return {1, 1, 0, 1}; }
    // The system colours the app asks for, in their light appearance.
    static constexpr Color systemRed() { return {1, 59.0 / 255, 48.0 / 255, 1}; }
    static constexpr Color systemGreen() { return {40.0 / 255, 205.0 / 255, 65.0 / 255, 1}; }
    static constexpr Color systemBlue() { return {0, 122.0 / 255, 1, 1}; }
    static constexpr Color systemGray() { return {142.0 / 255, 142.0 / 255, 147.0 / 255, 1}; }
    static constexpr Color systemDarkGray() { return {99.0 / 255, 99.0 / 255, 102.0 / 255, 1}; }
    // The default bezel of a control.
    static constexpr Color controlColor() { return {1, 1, 1, 1}; }
    static constexpr Color controlBackgroundColor() { return {1, 1, 1, 1}; }
    static constexpr Color windowBackgroundColor() { return {236.0 / 255, 236.0 / 255, 236.0 / 255, 1}; }
    static constexpr Color labelColor() { return {0, 0, 0, 0.85}; }
    static constexpr Color secondaryLabelColor() { return {0, 0, 0, 0.5}; }
    static constexpr Color placeholderTextColor() { return {0, 0, 0, 0.25}; }
    static constexpr Color textColor() { return {0, 0, 0, 1}; }
    static constexpr Color selectedTextBackgroundColor() { return {164.0 / 255, 205.0 / 255, 1, 1}; }
    static constexpr Color linkColor() { return {0, 104.0 / 255, 218.0 / 255, 1}; }
    static constexpr Color shadowColor() { return {0, 0, 0, 1}; }

    constexpr CGFloat redComponent() const { return _red; }
    constexpr CGFloat greenComponent() const { return _green; }
    constexpr CGFloat blueComponent() const { return _blue; }
    constexpr CGFloat alphaComponent() const { return _alpha; }
    // The perceived brightness, 0–1 (used by white colours and template tints).
    CGFloat whiteComponent() const { return 0.299 * _red + 0.587 * _green + 0.114 * _blue; }

    constexpr Color withAlphaComponent(CGFloat alpha) const { return {_red, _green, _blue, alpha}; }
    // `fraction` of the way from this colour to `other`, component by component (alpha included).
    Color blended(CGFloat fraction, const Color& other) const;
    // Each component clamped to 0–1, as painting uses it.
    Color clamped() const;

    // Sets the current graphics context's fill, stroke, or both colours.
    void setFill() const;
    void setStroke() const;
    void set() const;

    // "rgba(r, g, b, a)" for log lines and test failures.
    std::string description() const;

    friend constexpr bool operator==(const Color&, const Color&) = default;

private:
    CGFloat _red = 0;
    CGFloat _green = 0;
    CGFloat _blue = 0;
    CGFloat _alpha = 0;
};

} // namespace kit
