/*
 * Decides whether bytes can serve as a branding image by reading the picture's dimensions from its
 * header. The PNG reader is tried first, then the JPEG one; each returns nothing for data it
 * doesn't recognise, and the limits are applied to whichever size was found.
 */
#include "app/preferences/Branding/BrandingImageCheck.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace app {

namespace {

struct PixelSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// The first byte ends up highest: 0x01 0x2c gives 1 * 256 + 44 = 300. Callers check the bounds
// first and ask for at most four bytes, which is what the result can hold.
std::uint32_t bigEndian(const foundation::Data& data, std::size_t at, std::size_t bytes)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < bytes; ++i)
        value = (value << 8) | data[at + i];
    return value;
}

// A PNG's size from its header chunk, which must come first.
std::optional<PixelSize> pngSize(const foundation::Data& data)
{
    static constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes cover the signature (8), the chunk's length and type (4 + 4) and the width and
    // height (4 + 4), so the reads below stay inside the data.
    if (data.size() < 24 || !std::equal(kSignature.begin(), kSignature.end(), data.begin()))
        return std::nullopt;
    if (data[12] != 'I' || data[13] != 'H' || data[14] != 'D' || data[15] != 'R')
        return std::nullopt;
    return PixelSize{bigEndian(data, 16, 4), bigEndian(data, 20, 4)};
}

// A JPEG's size from its first start-of-frame segment.
std::optional<PixelSize> jpegSize(const foundation::Data& data)
{
    if (data.size() < 4 || data[0] != 0xff || data[1] != 0xd8)
        return std::nullopt;
    std::size_t at = 2;
    // Each pass needs four bytes: the marker's two and the segment length's two.
    while (at + 4 <= data.size()) {
        if (data[at] != 0xff)
            return std::nullopt;
        const std::uint8_t marker = data[at + 1];
        if (marker == 0xff) { // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) { // no length
            at += 2;
            continue;
        }
        if (marker == 0xd9 || marker == 0xda) // end of image, start of scan: no frame header came
            return std::nullopt;
        // The length counts its own two bytes, so anything below 2 is malformed.
        const std::size_t length = bigEndian(data, at + 2, 2);
        if (length < 2)
            return std::nullopt;
        // The three excluded markers lie within the range but don't start a frame.
        const bool startOfFrame =
            marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (startOfFrame) {
            if (length < 7 || at + 9 > data.size())
                return std::nullopt;
            // The height is stored before the width.
            return PixelSize{bigEndian(data, at + 7, 2), bigEndian(data, at + 5, 2)};
        }
        // Skips the two marker bytes and the segment: at 2 with length 16, the next marker is at
        // 20. A jump past the end stops the loop.
        at += 2 + length;
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> brandingImageRefusal(const foundation::Data& data)
{
    if (data.size() > kMaximumBrandingImageBytes)
        return "larger than 5 MiB";
    auto size = pngSize(data);
    if (!size)
        size = jpegSize(data);
    if (!size)
        return "not a PNG or JPEG picture";
    if (size->width == 0 || size->height == 0)
        return "a picture without pixels";
    // The sides are unsigned, so a huge value in a PNG header is refused here instead of turning
    // negative.
    if (size->width > kMaximumBrandingImageSide || size->height > kMaximumBrandingImageSide)
        return "more than 4096 pixels a side";
    return std::nullopt;
}

} // namespace app
