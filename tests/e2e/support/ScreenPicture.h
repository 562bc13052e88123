#pragma once

// What a user sees: a part of the screen as the X server shows it, taken at one moment. A road that
// reads a program through the accessibility bus looks here too, for the bus stays whole while the
// screen may show nothing (a window whose frames fail to draw keeps its views, and its controls take
// clicks, behind a black picture).

#include "tests/e2e/support/Accessible.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

class ScreenPicture final {
public:
    // The part of the screen of the X server on `display` (clipped to the screen); empty when the server
    // does not answer or nothing of the area lies on the screen.
    static ScreenPicture take(const std::string& display, const ScreenRect& area);
    // The whole screen.
    static ScreenPicture take(const std::string& display);

    bool empty() const { return _pixels.empty(); }
    const ScreenRect& area() const { return _area; }
    // The pixel at a point of the screen inside the area, as 0xRRGGBB.
    std::uint32_t at(int x, int y) const;
    // The colour that every pixel of `part` (screen coordinates, clipped to the area) shows, when they all
    // show the same one; nothing when they do not, or when nothing of `part` was taken.
    std::optional<std::uint32_t> singleColour(const ScreenRect& part) const;
    std::optional<std::uint32_t> singleColour() const { return singleColour(_area); }
    // How many different colours `part` shows, counting up to `enough` at most.
    int colourCount(const ScreenRect& part, int enough = 16) const;
    // As a binary PPM file, to look at.
    bool save(const std::string& path) const;

private:
    ScreenRect _area;
    std::vector<std::uint32_t> _pixels; // rows of the area, top to bottom
};

// The top-level X window that shows at a point of the screen (a window manager's frame where one
// frames the windows), as it stands on the screen; nothing where only the root window shows.
std::optional<ScreenRect> windowAt(const std::string& display, int x, int y);

// "0xRRGGBB".
std::string colourName(std::uint32_t colour);

} // namespace e2e
