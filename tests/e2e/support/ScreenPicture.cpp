#include "tests/e2e/support/ScreenPicture.h"

#include <algorithm>
#include <cstdio>
#include <unordered_set>

// Last: Xlib's macros would clash with names above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace e2e {

namespace {

// A connection of its own for each look, closed after it: a kept one would outlive the test's X server,
// and Xlib ends the process on the first request to a server that went away.
struct Connection {
    explicit Connection(const std::string& display)
        : handle(XOpenDisplay(display.c_str()))
    {
    }
    ~Connection()
    {
        if (handle)
            XCloseDisplay(handle);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ::Display* handle;
};

ScreenRect intersection(const ScreenRect& a, const ScreenRect& b)
{
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    if (x1 <= x0 || y1 <= y0)
        return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

int shiftOf(unsigned long mask)
{
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

} // namespace

ScreenPicture ScreenPicture::take(const std::string& display)
{
    return take(display, ScreenRect{0, 0, 1 << 15, 1 << 15});
}

ScreenPicture ScreenPicture::take(const std::string& display, const ScreenRect& area)
{
    ScreenPicture picture;
    Connection x(display);
    if (!x.handle)
        return picture;
    Window root = DefaultRootWindow(x.handle);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(x.handle, root, &attributes))
        return picture;
    const ScreenRect taken = intersection(area, ScreenRect{0, 0, attributes.width, attributes.height});
    if (taken.empty())
        return picture;
    XImage* image = XGetImage(x.handle, root, taken.x, taken.y, unsigned(taken.width), unsigned(taken.height),
                              AllPlanes, ZPixmap);
    if (!image)
        return picture;
    picture._area = taken;
    picture._pixels.resize(std::size_t(taken.width) * std::size_t(taken.height));
    const int redShift = shiftOf(image->red_mask), greenShift = shiftOf(image->green_mask),
              blueShift = shiftOf(image->blue_mask);
    auto toRGB = [&](unsigned long value) {
        const auto channel = [&](unsigned long mask, int shift) {
            return std::uint32_t((value & mask) >> shift) & 0xff;
        };
        return channel(image->red_mask, redShift) << 16 | channel(image->green_mask, greenShift) << 8 |
               channel(image->blue_mask, blueShift);
    };
    for (int row = 0; row < taken.height; ++row) {
        std::uint32_t* out = picture._pixels.data() + std::size_t(row) * std::size_t(taken.width);
        if (image->bits_per_pixel == 32 && image->byte_order == LSBFirst) {
            const auto* in = reinterpret_cast<const std::uint32_t*>(image->data +
                                                                    std::size_t(row) * image->bytes_per_line);
            for (int column = 0; column < taken.width; ++column)
                out[column] = toRGB(in[column]);
        } else {
            for (int column = 0; column < taken.width; ++column)
                out[column] = toRGB(XGetPixel(image, column, row));
        }
    }
    XDestroyImage(image);
    return picture;
}

std::uint32_t ScreenPicture::at(int x, int y) const
{
    if (x < _area.x || y < _area.y || x >= _area.x + _area.width || y >= _area.y + _area.height)
        return 0;
    return _pixels[std::size_t(y - _area.y) * std::size_t(_area.width) + std::size_t(x - _area.x)];
}

std::optional<std::uint32_t> ScreenPicture::singleColour(const ScreenRect& part) const
{
    const ScreenRect inside = intersection(part, _area);
    if (inside.empty())
        return std::nullopt;
    const std::uint32_t first = at(inside.x, inside.y);
    for (int y = inside.y; y < inside.y + inside.height; ++y) {
        const std::uint32_t* row = _pixels.data() + std::size_t(y - _area.y) * std::size_t(_area.width) +
                                   std::size_t(inside.x - _area.x);
        for (int x = 0; x < inside.width; ++x)
            if (row[x] != first)
                return std::nullopt;
    }
    return first;
}

int ScreenPicture::colourCount(const ScreenRect& part, int enough) const
{
    const ScreenRect inside = intersection(part, _area);
    std::unordered_set<std::uint32_t> seen;
    for (int y = inside.y; y < inside.y + inside.height; ++y)
        for (int x = inside.x; x < inside.x + inside.width; ++x) {
            seen.insert(at(x, y));
            if (int(seen.size()) >= enough)
                return enough;
        }
    return int(seen.size());
}

bool ScreenPicture::save(const std::string& path) const
{
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        return false;
    std::fprintf(out, "P6\n%d %d\n255\n", _area.width, _area.height);
    for (std::uint32_t pixel : _pixels) {
        const unsigned char rgb[3] = {static_cast<unsigned char>(pixel >> 16),
                                      static_cast<unsigned char>(pixel >> 8),
                                      static_cast<unsigned char>(pixel)};
        std::fwrite(rgb, 1, 3, out);
    }
    return std::fclose(out) == 0;
}

std::optional<ScreenRect> windowAt(const std::string& display, int x, int y)
{
    Connection connection(display);
    if (!connection.handle)
        return std::nullopt;
    Window root = DefaultRootWindow(connection.handle);
    Window child = None;
    int atX = 0, atY = 0;
    if (!XTranslateCoordinates(connection.handle, root, root, x, y, &atX, &atY, &child) || child == None)
        return std::nullopt;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(connection.handle, child, &attributes) || attributes.map_state != IsViewable)
        return std::nullopt;
    return ScreenRect{attributes.x + attributes.border_width, attributes.y + attributes.border_width,
                      attributes.width, attributes.height};
}

std::string colourName(std::uint32_t colour)
{
    char name[16];
    std::snprintf(name, sizeof name, "0x%06x", colour & 0xffffff);
    return name;
}

} // namespace e2e
