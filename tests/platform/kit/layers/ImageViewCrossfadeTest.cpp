#include "platform/foundation/TestClock.h"
#include "platform/kit/Image.h"
#include "platform/kit/animation/AnimationContext.h"
#include "platform/kit/views/ImageView.h"

#include <gtest/gtest.h>

using namespace kit;

TEST(ImageViewCrossfade, TheAnimatorFadesTheNewImageOverTheOldInTheGroupsTime)
{
    foundation::TestClock clock;
    auto view = std::make_shared<ImageView>(Rect(0, 0, 20, 20));
    auto first = std::make_shared<Image>(Size{20, 20});
    auto second = std::make_shared<Image>(Size{20, 20});
    view->setImage(first);
    EXPECT_EQ(view->crossfadeProgress(), 1);

    int completions = 0;
    AnimationContext::runAnimationGroup(
        [&](AnimationContext& context) {
            context.setDuration(0.2);
            view->animator().setImage(second);
        },
        [&] { ++completions; });
    EXPECT_EQ(view->image(), second) << "the image is the new one at once";
    EXPECT_EQ(view->crossfadeFromImage(), first);
    clock.advance(100);
    EXPECT_GT(view->crossfadeProgress(), 0.3);
    EXPECT_LT(view->crossfadeProgress(), 0.7);
    EXPECT_EQ(completions, 0);
    clock.advance(150);
    EXPECT_EQ(view->crossfadeProgress(), 1);
    EXPECT_EQ(view->crossfadeFromImage(), nullptr);
    clock.runUntilIdle();
    EXPECT_EQ(completions, 1);

    // A plain set ends a running fade; a zero-duration group sets at once.
    view->animator().setImage(first); // outside a group: the default duration
    EXPECT_EQ(view->crossfadeProgress(), 0);
    view->setImage(second);
    EXPECT_EQ(view->crossfadeProgress(), 1);
    EXPECT_EQ(view->crossfadeFromImage(), nullptr);
    AnimationContext::runAnimationGroup([&](AnimationContext& context) {
        context.setDuration(0);
        view->animator().setImage(nullptr);
    });
    EXPECT_EQ(view->image(), nullptr);
    EXPECT_EQ(view->crossfadeProgress(), 1);
}
