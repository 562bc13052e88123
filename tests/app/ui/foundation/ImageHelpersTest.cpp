#include "app/ui/foundation/ImageHelpers.h"

#include "platform/kit/View.h"
#include "platform/kit/drawing/GraphicsContext.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/drawing/ImageRep.h"
#include "platform/kit/layers/Layer.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace app;

namespace {

// 4 × 2 points: the left half opaque red, the right top pixel half-transparent blue, the rest clear.
std::shared_ptr<kit::Image> sample()
{
    auto image = std::make_shared<kit::Image>(kit::Size{4, 2});
    image->lockFocus();
    kit::Color(1, 0, 0, 1).setFill();
    kit::rectFill({{0, 0}, {2, 2}});
    kit::Color(0, 0, 1, 0.5).setFill();
    kit::rectFill({{3, 1}, {1, 1}});
    image->unlockFocus();
    return image;
}

bool near(kit::Color a, kit::Color b)
{
    return std::abs(a.redComponent() - b.redComponent()) < 0.03 &&
           std::abs(a.greenComponent() - b.greenComponent()) < 0.03 &&
           std::abs(a.blueComponent() - b.blueComponent()) < 0.03 &&
           std::abs(a.alphaComponent() - b.alphaComponent()) < 0.03;
}

} // namespace

TEST(ImageHelpers, TintKeepsEachPixelsOpacityAndLeavesTheSourceAlone)
{
    const auto source = sample();
    const auto tinted = imageWithTintColor(*source, kit::Color(0, 1, 0, 1));
    const auto pixels = tinted->bitmap(1);
    EXPECT_TRUE(near(pixels->colorAt(0, 0), kit::Color(0, 1, 0, 1)));
    EXPECT_TRUE(near(pixels->colorAt(3, 0), kit::Color(0, 1, 0, 0.5))) << "row 0 is the top";
    EXPECT_TRUE(near(pixels->colorAt(2, 1), kit::Color(0, 0, 0, 0))) << "clear stays clear";
    EXPECT_TRUE(near(source->bitmap(1)->colorAt(0, 0), kit::Color(1, 0, 0, 1)));

    const auto halfTint = imageWithTintColor(*source, kit::Color(0, 0, 1, 0.5))->bitmap(1);
    EXPECT_TRUE(near(halfTint->colorAt(0, 1), kit::Color(0.5, 0, 0.5, 1)))
        << "a translucent tint blends over";
}

TEST(ImageHelpers, FlipsMirrorAndTwiceGiveTheFirstPictureBack)
{
    const auto source = sample();
    const auto horizontal = flippedImage(*source, ImageFlipDirection::horizontal);
    EXPECT_EQ(horizontal->size(), source->size());
    EXPECT_TRUE(near(horizontal->bitmap(1)->colorAt(0, 0), kit::Color(0, 0, 1, 0.5)));
    EXPECT_TRUE(near(horizontal->bitmap(1)->colorAt(3, 1), kit::Color(1, 0, 0, 1)));
    const auto vertical = flippedImage(*source, ImageFlipDirection::vertical)->bitmap(1);
    EXPECT_TRUE(near(vertical->colorAt(3, 1), kit::Color(0, 0, 1, 0.5)));
    EXPECT_TRUE(near(vertical->colorAt(3, 0), kit::Color(0, 0, 0, 0)));

    const auto back = flippedImage(*horizontal, ImageFlipDirection::horizontal)->bitmap(1);
    const auto original = source->bitmap(1);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_TRUE(near(back->colorAt(x, y), original->colorAt(x, y))) << x << "," << y;
}

TEST(ImageHelpers, AddShadowReplacesTheViewsShadow)
{
    kit::View view({{0, 0}, {10, 10}});
    addShadow(view, kit::Color(0, 0, 0, 0.5), 4, {0, -2});
    addShadow(view, kit::Color(1, 0, 0, 0.25), 6, {1, 1});
    EXPECT_EQ(view.shadow(), kit::Shadow(kit::Color(1, 0, 0, 0.25), 6, {1, 1}));
    EXPECT_FALSE(view.layer()) << "the view's own shadow, not a layer's";
}
