#pragma once

#include "platform/foundation/Bundle.h"
#include "platform/kit/drawing/GraphicsContext.h"
#include "platform/kit/drawing/ImageRep.h"

#include "tests/support/TestFonts.h"

#include <filesystem>
#include <memory>

namespace kit::testing {

// A transparent bitmap of `width` × `height` points at `scale` pixels a point, with a graphics
// context for it current while the canvas lives.
class Canvas {
public:
    enum class Origin { bottomLeft, topLeft };

    Canvas(int width, int height, Origin origin = Origin::bottomLeft, int scale = 1)
        : _bitmap(std::make_shared<BitmapImageRep>(width * scale, height * scale))
    {
        _bitmap->setSize(Size{CGFloat(width), CGFloat(height)});
        _context = origin == Origin::topLeft ? _bitmap->makeFlippedGraphicsContext()
                                             : _bitmap->makeGraphicsContext();
        _scope = std::make_unique<GraphicsContext::CurrentScope>(*_context);
    }

    GraphicsContext& context() { return *_context; }
    const std::shared_ptr<BitmapImageRep>& bitmap() const { return _bitmap; }
    // The pixel at column x, row y from the top, in pixels.
    Color pixel(int x, int y) const { return _bitmap->colorAt(x, y); }

    // The smallest pixel rectangle (rows from the top) holding every pixel with alpha above `threshold`.
    Rect inkBounds(double threshold = 0.05) const
    {
        int x0 = _bitmap->pixelsWide(), y0 = _bitmap->pixelsHigh(), x1 = -1, y1 = -1;
        for (int y = 0; y < _bitmap->pixelsHigh(); ++y)
            for (int x = 0; x < _bitmap->pixelsWide(); ++x)
                if (_bitmap->colorAt(x, y).alphaComponent() > threshold)
                    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        if (x1 < 0)
            return Rect::zero();
        return {CGFloat(x0), CGFloat(y0), CGFloat(x1 - x0 + 1), CGFloat(y1 - y0 + 1)};
    }

private:
    std::shared_ptr<BitmapImageRep> _bitmap;
    std::unique_ptr<GraphicsContext> _context;
    std::unique_ptr<GraphicsContext::CurrentScope> _scope;
};

// Whether two colours agree within `tolerance` in every component.
inline bool near(const Color& a, const Color& b, double tolerance = 0.02)
{
    return std::abs(a.redComponent() - b.redComponent()) <= tolerance &&
           std::abs(a.greenComponent() - b.greenComponent()) <= tolerance &&
           std::abs(a.blueComponent() - b.blueComponent()) <= tolerance &&
           std::abs(a.alphaComponent() - b.alphaComponent()) <= tolerance;
}

// The fixtures beside these tests, found from the resources folder the tests run with.
inline std::filesystem::path fixturePath(const char* name)
{
    auto resources = foundation::Bundle::main()->resourcePath();
    return resources->parent_path() / "tests/platform/kit/drawing/fixtures" / name;
}

} // namespace kit::testing
