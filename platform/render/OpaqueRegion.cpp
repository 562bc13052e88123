#include "platform/render/OpaqueRegion.h"

#include "platform/kit/drawing/ImageRep.h"

#include <cstdint>
#include <utility>

namespace render {

std::vector<kit::Rect> opaqueRegion(const kit::BitmapImageRep& bitmap, double scale)
{
    const int width = bitmap.pixelsWide();
    const int height = bitmap.pixelsHigh();
    const std::uint8_t* data = bitmap.bitmapData();
    const int stride = bitmap.bytesPerRow();
    std::vector<kit::Rect> rects;
    if (!data || width <= 0 || height <= 0 || scale <= 0)
        return rects;
    // Runs of full alpha on the band being grown, with the row the band started on.
    using Runs = std::vector<std::pair<int, int>>;
    Runs band;
    int bandTop = 0;
    auto close = [&](int bottom) {
        for (const auto& [from, to] : band)
            rects.push_back({from / scale, bandTop / scale, (to - from) / scale, (bottom - bandTop) / scale});
    };
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = data + std::ptrdiff_t(y) * stride;
        Runs runs;
        for (int x = 0; x < width;) {
            // Premultiplied BGRA: alpha is the fourth byte.
            while (x < width && row[x * 4 + 3] != 0xff)
                ++x;
            int from = x;
            while (x < width && row[x * 4 + 3] == 0xff)
                ++x;
            if (x > from)
                runs.emplace_back(from, x);
        }
        if (runs != band) {
            close(y);
            band = std::move(runs);
            bandTop = y;
        }
    }
    close(height);
    return rects;
}

} // namespace render
