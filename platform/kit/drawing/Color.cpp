#include "platform/kit/drawing/Color.h"

#include "platform/kit/drawing/GraphicsContext.h"

#include <fmt/format.h>

#include <algorithm>

namespace kit {

namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::optional<Color> Color::fromHex(std::string_view hex)
{
    if (!hex.empty() && hex.front() == '#')
        hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8)
        return std::nullopt;
    CGFloat components[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        int high = hexDigit(hex[i]), low = hexDigit(hex[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        components[i / 2] = high * 16 + low;
    }
    return Color::fromBytes(components[0], components[1], components[2], components[3] / 255);
}

Color Color::blended(CGFloat fraction, const Color& other) const
{
    auto mix = [fraction](CGFloat a, CGFloat b) { return a + (b - a) * fraction; };
    return {mix(_red, other._red), mix(_green, other._green), mix(_blue, other._blue),
            mix(_alpha, other._alpha)};
}

Color Color::clamped() const
{
    auto clamp = [](CGFloat v) { return std::clamp<CGFloat>(v, 0, 1); };
    return {clamp(_red), clamp(_green), clamp(_blue), clamp(_alpha)};
}

void Color::setFill() const
{
    if (auto* context = GraphicsContext::current())
        context->setFillColor(*this);
}

void Color::setStroke() const
{
    if (auto* context = GraphicsContext::current())
        context->setStrokeColor(*this);
}

void Color::set() const
{
    setFill();
    setStroke();
}

std::string Color::description() const
{
    return fmt::format("rgba({:.4g}, {:.4g}, {:.4g}, {:.4g})", _red, _green, _blue, _alpha);
}

} // namespace kit
