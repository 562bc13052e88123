#pragma once

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Data.h"
#include "platform/kit/drawing/ImageRep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace render::testing {

// Compares a rendered picture with tests/platform/render/golden/<name>.png. A pixel matches when no
// component differs by more than `tolerance`; the picture matches when at most `allowedMisses` of its
// pixels do not (anti-aliased edges may move by a fraction of a pixel between library versions).
//
// Goldens are regenerated only on purpose: run the test with CORVANA_UPDATE_GOLDENS=1 and look at the
// new pictures before committing them.
inline ::testing::AssertionResult matchesGolden(const std::string& name, const kit::BitmapImageRep& actual,
                                                double tolerance = 0.08, double allowedMisses = 0.005)
{
    auto resources = foundation::Bundle::main()->resourcePath();
    if (!resources)
        return ::testing::AssertionFailure() << "no resources folder to find the goldens from";
    auto path = resources->parent_path() / "tests/platform/render/golden" / (name + ".png");
    if (const char* update = std::getenv("CORVANA_UPDATE_GOLDENS"); update && std::string(update) == "1") {
        auto png = actual.pngRepresentation();
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
        return ::testing::AssertionSuccess();
    }
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return ::testing::AssertionFailure()
               << "no golden " << path << " (CORVANA_UPDATE_GOLDENS=1 makes it)";
    foundation::Data data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto expected = kit::BitmapImageRep::fromData(data);
    if (!expected)
        return ::testing::AssertionFailure() << "the golden " << path << " does not decode";
    if (expected->pixelsWide() != actual.pixelsWide() || expected->pixelsHigh() != actual.pixelsHigh())
        return ::testing::AssertionFailure()
               << "size " << actual.pixelsWide() << "×" << actual.pixelsHigh() << ", golden "
               << expected->pixelsWide() << "×" << expected->pixelsHigh();
    long misses = 0;
    int firstX = -1, firstY = -1;
    for (int y = 0; y < actual.pixelsHigh(); ++y) {
        for (int x = 0; x < actual.pixelsWide(); ++x) {
            kit::Color a = actual.colorAt(x, y), e = expected->colorAt(x, y);
            // Compare premultiplied, so that invisible colour differences do not count.
            auto differs = [&](double ca, double ce) {
                return std::abs(ca * a.alphaComponent() - ce * e.alphaComponent()) > tolerance;
            };
            if (differs(a.redComponent(), e.redComponent()) ||
                differs(a.greenComponent(), e.greenComponent()) ||
                differs(a.blueComponent(), e.blueComponent()) ||
                std::abs(a.alphaComponent() - e.alphaComponent()) > tolerance) {
                if (misses++ == 0)
                    firstX = x, firstY = y;
            }
        }
    }
    long total = long(actual.pixelsWide()) * actual.pixelsHigh();
    if (misses > allowedMisses * total)
        return ::testing::AssertionFailure() << misses << " of " << total << " pixels differ from " << path
                                             << ", the first at (" << firstX << ", " << firstY << ")";
    return ::testing::AssertionSuccess();
}

} // namespace render::testing
