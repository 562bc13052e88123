#pragma once

#include "platform/kit/Geometry.h"

#include <optional>
#include <string>
#include <string_view>

namespace kit {

// Weights on the platform's scale, from the CSS numbers the font files use.
enum class FontWeight {
    ultraLight = 100,
    thin = 200,
    light = 300,
    regular = 400,
    medium = 500,
    semibold = 600,
    bold = 700,
    heavy = 800,
    black = 900
};

// A face at a size. The app names faces ("ProximaNova-Regular", "ProximaNova-Semibold", …); one table
// maps each to a free face the project installs (Inter, from fonts-inter), and the system font is the
// same family. Sizes are in points, which are user-space units when drawing.
//
// A value type; metrics are measured once per face and size and cached.
class Font {
public:
    // The face `name` at `size`; absent, with an error logged, when the face table lacks the name
    // (a packaging fault of the app, which only names faces it ships).
    static std::optional<Font> named(std::string_view name, CGFloat size);
    // The same for faces the program cannot run without: a missing one stops the program.
    static Font requiredNamed(std::string_view name, CGFloat size);
    static Font systemFont(CGFloat size, FontWeight weight = FontWeight::regular);
    // The face for a CSS family list ("Inter, sans-serif"): the first entry that is the family of a
    // face in the table or the generic "sans-serif" (the system font's family) gives it, at `weight`;
    // absent when no entry does. Entries may be quoted.
    static std::optional<Font> forFamilyList(std::string_view families, CGFloat size, FontWeight weight);
    // Reads the desktop's font configuration and font caches on a background thread, so that the first
    // text the program lays out does not wait for them. Call it early at start; any thread.
    static void loadFontConfigurationInBackground();
    static Font boldSystemFont(CGFloat size) { return systemFont(size, FontWeight::bold); }
    static constexpr CGFloat systemFontSize() { return 13; }
    static constexpr CGFloat smallSystemFontSize() { return 11; }
    static constexpr CGFloat labelFontSize() { return 10; }

    const std::string& fontName() const { return _name; }
    // The installed family that draws it ("Inter").
    const std::string& familyName() const { return _family; }
    CGFloat pointSize() const { return _size; }
    FontWeight weight() const { return _weight; }
    bool isItalic() const { return _italic; }
    Font withSize(CGFloat size) const;

    // Metrics in points: the ascender above the baseline (positive), the descender below it
    // (negative, as on the platform), the extra gap between lines, and their sum.
    CGFloat ascender() const;
    CGFloat descender() const;
    CGFloat leading() const;
    CGFloat lineHeight() const { return ascender() - descender() + leading(); }
    CGFloat capHeight() const;
    CGFloat xHeight() const;
    CGFloat underlinePosition() const;
    CGFloat underlineThickness() const;

    friend bool operator==(const Font& a, const Font& b) { return a._name == b._name && a._size == b._size; }

private:
    struct Metrics;
    Font(std::string name, std::string family, FontWeight weight, bool italic, CGFloat size);
    const Metrics& metrics() const;

    std::string _name;
    std::string _family;
    FontWeight _weight = FontWeight::regular;
    bool _italic = false;
    CGFloat _size = 13;
};

} // namespace kit
