#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace simservice {

// One RGBA picture, 8 bits a channel, rows top to bottom.
struct RgbaFrame {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // width * height * 4

    std::uint32_t pixel(int x, int y) const;
};

// The generated video of a simulated participant: a two-colour diagonal pattern in colours taken from
// the participant's GUID, the initials of the name in white in the middle, and a dot that circles the
// picture once every four seconds so that motion is visible. The same inputs give the same picture.
// Sizes below 16 x 16 are raised to it.
RgbaFrame makeParticipantFrame(std::string_view name, std::string_view guid, double seconds, int width,
                               int height);

// How a picture's four bytes a pixel are laid out.
enum class PixelOrder { rgba, bgra };

// The same picture drawn into memory of the given size and row stride (bytes), opaque; memory too
// small for the size draws nothing.
void drawParticipantPicture(std::uint8_t* pixels, int width, int height, int stride, PixelOrder order,
                            std::string_view name, std::string_view guid, double seconds);

// What a simulated presenter's desktop shows of the remote control it gets: where the pointer is (on
// the 0...65535 scale of the page, y from the top), how many clicks and which key codes reached it.
struct RemoteDesktopMarks {
    bool pointerKnown = false;
    double pointerX = 0, pointerY = 0;
    int clicks = 0;
    std::vector<int> recentKeyCodes; // the newest last
    bool operator==(const RemoteDesktopMarks&) const = default;
};

// The content a simulated presenter shares: a light page with a coloured title band, the presenter's
// name and the page number (a new page every ten seconds), a mark that crosses the page every four
// seconds, and the marks of the remote control it gets (a pointer cross, a dot per click, one bar per
// recent key). The same inputs give the same picture.
void drawContentPage(std::uint8_t* pixels, int width, int height, int stride, PixelOrder order,
                     std::string_view name, double seconds, const RemoteDesktopMarks& marks);

// Up to two letters: the first letters of the first and last words of the name, upper-cased ASCII;
// "?" for a name without letters.
std::string initialsOf(std::string_view name);

} // namespace simservice
