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

// Up to two letters: the first letters of the first and last words of the name, upper-cased ASCII;
// "?" for a name without letters.
std::string initialsOf(std::string_view name);

} // namespace simservice
