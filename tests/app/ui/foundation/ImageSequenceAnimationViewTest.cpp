#include "app/ui/foundation/ImageSequenceAnimationView.h"

#include "platform/foundation/TestClock.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/layers/Layer.h"

#include <gtest/gtest.h>

using namespace app;

TEST(ImageSequenceAnimationView, FrameNamesHaveAtLeastFiveDigits)
{
    const std::tuple<const char*, int, const char*> cases[] = {
        {"wave", 7, "wave00007"}, {"x", 0, "x00000"}, {"x", 11, "x00011"}, {"x", 100000, "x100000"}};
    for (const auto& [base, frame, name] : cases)
        EXPECT_EQ(ImageSequenceAnimationView::imageName(base, frame), name);
}

TEST(ImageSequenceAnimationView, PlaysAtThirtyFramesPerSecondEndlessly)
{
    foundation::TestClock clock;
    clock.advance(1000);
    auto view = std::make_shared<ImageSequenceAnimationView>(kit::Rect{{0, 0}, {20, 20}});
    view->awakeFromNib(); // no frames: nothing to load, nothing shown
    EXPECT_TRUE(view->images().empty());

    std::vector<std::shared_ptr<kit::Image>> frames;
    for (int i = 0; i < 45; ++i)
        frames.push_back(std::make_shared<kit::Image>(kit::Size{20, 20}));
    view->playFrames(frames);
    const auto& layer = view->layer();
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->frame(), view->bounds());
    auto shown = [&layer] { return layer->presentation()->contents(); };
    clock.advance(1000 / 30 * 10 + 5);
    EXPECT_EQ(shown(), frames[10]);
    clock.advance(1500); // a whole pass later, the same frame
    EXPECT_EQ(shown(), frames[10]);
    clock.advance(1500 * 20);
    EXPECT_EQ(shown(), frames[10]) << "it starts again at once, endlessly";
}
