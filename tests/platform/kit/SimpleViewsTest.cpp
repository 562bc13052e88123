#include "KitPrinters.h"
#include "platform/kit/Image.h"
#include "platform/kit/Layer.h"
#include "platform/kit/views/Box.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/VisualEffectView.h"

#include <gtest/gtest.h>

using namespace kit;

namespace {

TEST(ImageView, ScalingAndAlignmentPlaceTheImage)
{
    struct Case {
        ImageScaling scaling;
        ImageAlignment alignment;
        Size image;
        Rect expected;
    };
    // The view is 100 × 50, unflipped: y counts from the bottom.
    for (const Case& c : {
             Case{ImageScaling::scaleNone, ImageAlignment::center, {20, 10}, {40, 20, 20, 10}},
             Case{ImageScaling::scaleNone, ImageAlignment::topLeft, {20, 10}, {0, 40, 20, 10}},
             Case{ImageScaling::scaleNone, ImageAlignment::bottomRight, {20, 10}, {80, 0, 20, 10}},
             Case{ImageScaling::scaleProportionallyDown, ImageAlignment::center, {20, 10}, {40, 20, 20, 10}},
             Case{ImageScaling::scaleProportionallyDown,
                  ImageAlignment::center,
                  {200, 50},
                  {0, 12.5, 100, 25}},
             Case{ImageScaling::scaleProportionallyUpOrDown, ImageAlignment::left, {20, 20}, {0, 0, 50, 50}},
             Case{ImageScaling::scaleAxesIndependently, ImageAlignment::top, {20, 20}, {0, 0, 100, 50}},
         }) {
        auto view = std::make_shared<ImageView>(Rect(0, 0, 100, 50));
        view->setImage(std::make_shared<Image>(c.image));
        view->setImageScaling(c.scaling);
        view->setImageAlignment(c.alignment);
        EXPECT_EQ(view->imageRect(), c.expected)
            << static_cast<int>(c.scaling) << "/" << static_cast<int>(c.alignment);
    }
    auto empty = std::make_shared<ImageView>();
    EXPECT_EQ(empty->intrinsicContentSize().width, kNoIntrinsicMetric);
    EXPECT_EQ(empty->imageRect(), Rect::zero());
    EXPECT_EQ(ImageView::imageView(std::make_shared<Image>(Size{0, 0}))->imageRect(), Rect::zero())
        << "a zero-frame image draws nothing";
    EXPECT_EQ(ImageView::imageView(std::make_shared<Image>(Size{16, 12}))->intrinsicContentSize(),
              (Size{16, 12}));
}

TEST(Box, ContentViewFillsTheMarginsAndFollowsResizing)
{
    auto box = std::make_shared<Box>(Rect(0, 0, 100, 60));
    EXPECT_EQ(box->contentView()->frame(), Rect(5, 5, 90, 50));
    box->setContentViewMargins({0, 0});
    auto content = std::make_shared<View>();
    box->setContentView(content);
    EXPECT_EQ(content->frame(), Rect(0, 0, 100, 60));
    box->setFrameSize({200, 80});
    EXPECT_EQ(content->frame(), Rect(0, 0, 200, 80));
    box->setBoxType(BoxType::separator);
    EXPECT_EQ(box->contentRect(), Rect::zero());
    EXPECT_EQ(box->className(), "NSBox");
}

TEST(VisualEffectView, IsLayerBackedAndKeepsItsSettings)
{
    auto effect = std::make_shared<VisualEffectView>(Rect(0, 0, 40, 40));
    EXPECT_NE(effect->layer(), nullptr);
    EXPECT_EQ(effect->layer()->frame(), Rect(0, 0, 40, 40));
    effect->setBlendingMode(VisualEffectBlendingMode::withinWindow);
    effect->setState(VisualEffectState::active);
    effect->setAppearanceName(VisualEffectView::appearanceVibrantDark);
    EXPECT_EQ(static_cast<int>(effect->blendingMode()), 1);
    EXPECT_EQ(static_cast<int>(effect->state()), 1);
    EXPECT_EQ(effect->material(), VisualEffectMaterial::appearanceBased);
    EXPECT_EQ(effect->appearanceName(), "NSAppearanceNameVibrantDark");
    effect->setFrame({0, 0, 80, 20});
    EXPECT_EQ(effect->layer()->frame(), Rect(0, 0, 80, 20)) << "the layer keeps the view's frame";
}

} // namespace
