#include "platform/foundation/TestClock.h"
#include "platform/kit/animation/AnimationContext.h"
#include "platform/kit/controls/TextField.h"

#include <gtest/gtest.h>

using namespace kit;

TEST(TextColorAnimator, BlendsOverTheGroupAndCompletesIt)
{
    foundation::TestClock clock;
    auto label = TextField::labelWithString("Hello");
    label->setTextColor(Color::black());
    int completions = 0;
    AnimationContext::runAnimationGroup(
        [&](AnimationContext& context) {
            context.setDuration(0.4);
            label->animator().setTextColor(Color::white());
        },
        [&] { ++completions; });
    clock.advance(200);
    EXPECT_GT(label->textColor().redComponent(), 0.3);
    EXPECT_LT(label->textColor().redComponent(), 0.7);
    clock.advance(250);
    EXPECT_EQ(label->textColor(), Color::white());
    EXPECT_EQ(completions, 1);

    // A zero-duration group sets it at once; so does a second change that takes over.
    AnimationContext::runAnimationGroup([&](AnimationContext& context) {
        context.setDuration(0);
        label->animator().setTextColor(Color::red());
    });
    EXPECT_EQ(label->textColor(), Color::red());
    label->animator().setTextColor(Color::blue()); // default duration
    clock.advance(100);
    label->animator().setTextColor(Color::green());
    clock.advance(400);
    EXPECT_EQ(label->textColor(), Color::green());
}
