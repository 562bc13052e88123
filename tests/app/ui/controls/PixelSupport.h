#pragma once

#include "platform/kit/drawing/Color.h"
#include "platform/kit/drawing/ImageRep.h"

#include <cmath>

// Whether two colours agree within `tolerance` in every component (renderings round to 8 bits).
inline bool colorsClose(kit::Color a, kit::Color b, double tolerance = 0.02)
{
    return std::abs(a.redComponent() - b.redComponent()) <= tolerance &&
           std::abs(a.greenComponent() - b.greenComponent()) <= tolerance &&
           std::abs(a.blueComponent() - b.blueComponent()) <= tolerance &&
           std::abs(a.alphaComponent() - b.alphaComponent()) <= tolerance;
}

// The pixels of a rendering that differ from `background`.
inline int pixelsOtherThan(const kit::BitmapImageRep& bitmap, kit::Color background)
{
    int count = 0;
    for (int y = 0; y < bitmap.pixelsHigh(); ++y)
        for (int x = 0; x < bitmap.pixelsWide(); ++x)
            if (!colorsClose(bitmap.colorAt(x, y), background))
                ++count;
    return count;
}
