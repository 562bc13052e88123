#include "platform/kit/layers/MotionAnimator.h"
#include "platform/foundation/TestClock.h"
#include "platform/kit/View.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kit;

namespace {

struct MotionTest : ::testing::Test {
    foundation::TestClock clock;
    std::shared_ptr<Layer> layer = Layer::make();
    MotionAnimator& animator = MotionAnimator::shared();
    std::vector<bool> completions;

    double origin = 0;
    void SetUp() override
    {
        clock.advance(1000);
        origin = foundation::currentMediaTime();
    }
    double start() const { return origin; }
    std::function<void(bool)> record()
    {
        return [this](bool finished) { completions.push_back(finished); };
    }
    double scaleX() { return std::get<double>(*layer->valueForKeyPath("transform.scale.x")); }
};

} // namespace

TEST_F(MotionTest, BasicWritesTheModelFromItsBeginTimeAndTheValueStaysAfterRemoval)
{
    layer->setOpacity(0.6);
    auto fade = MotionBasicAnimation::make(MotionProperty::layerOpacity());
    fade->setFromValue(0.0);
    fade->setToValue(1.0);
    fade->duration = 0.2;
    fade->timingFunction = TimingFunction::linear();
    fade->beginTime = foundation::currentMediaTime() + 1;
    fade->completionBlock = record();
    animator.add(layer, fade, "opacity");
    clock.advance(990);
    EXPECT_DOUBLE_EQ(layer->opacity(), 0.6) << "until it begins the layer keeps its opacity";
    clock.advance(110);
    EXPECT_NEAR(layer->opacity(), 0.5, 0.09);
    EXPECT_TRUE(layer->animationKeys().empty()) << "no layer animation: the model itself moves";
    clock.advance(200);
    EXPECT_DOUBLE_EQ(layer->opacity(), 1);
    EXPECT_EQ(completions, std::vector<bool>{true});
    EXPECT_EQ(animator.animation(layer.get(), "opacity"), nullptr);

    // Removed halfway: the value stays where it stood, and the completion hears it was not finished.
    fade->beginTime = 0;
    animator.add(layer, fade, "opacity");
    clock.advance(100);
    double reached = layer->opacity();
    animator.removeAllAnimations(layer.get());
    clock.advance(500);
    EXPECT_DOUBLE_EQ(layer->opacity(), reached);
    EXPECT_GT(reached, 0.2);
    EXPECT_LT(reached, 0.8);
    EXPECT_EQ(completions, (std::vector<bool>{true, false}));
}

TEST_F(MotionTest, AnEndlessAutoreversingPulseRunsUntilRemoved)
{
    auto pulse = MotionBasicAnimation::make(MotionProperty::layerOpacity());
    pulse->setFromValue(1.0);
    pulse->setToValue(0.2);
    pulse->duration = 0.5;
    pulse->timingFunction = TimingFunction::linear();
    pulse->autoreverses = true;
    pulse->repeatForever = true;
    pulse->completionBlock = record();
    animator.add(layer, pulse, "pulse");
    struct Sample {
        int ms;
        double opacity;
    };
    // Forward in 0.5 s, back in the next 0.5 s, again and again.
    for (Sample s :
         {Sample{250, 0.6}, Sample{500, 0.2}, Sample{750, 0.6}, Sample{1000, 1.0}, Sample{10250, 0.6}}) {
        clock.advance(foundation::toDuration(start() + s.ms / 1000.0) - clock.now());
        EXPECT_NEAR(layer->opacity(), s.opacity, 0.03) << "at " << s.ms << " ms";
    }
    EXPECT_TRUE(completions.empty());
    animator.removeAnimation(layer.get(), "pulse");
    clock.runUntilIdle();
    EXPECT_EQ(completions, std::vector<bool>{false});

    // A fixed number of cycles ends on the from value when it runs back.
    auto twice = MotionBasicAnimation::make(MotionProperty::layerOpacity());
    twice->setFromValue(1.0);
    twice->setToValue(0.0);
    twice->duration = 0.1;
    twice->autoreverses = true;
    twice->repeatCount = 2;
    animator.add(layer, twice, "twice");
    clock.advance(390);
    EXPECT_FALSE(animator.animationKeys(layer.get()).empty());
    clock.advance(30);
    EXPECT_TRUE(animator.animationKeys(layer.get()).empty());
    EXPECT_DOUBLE_EQ(layer->opacity(), 1);
}

TEST_F(MotionTest, ReplacingUnderAKeyCancelsTheRunningOne)
{
    auto first = MotionBasicAnimation::make(MotionProperty::layerCornerRadius());
    first->setToValue(10.0);
    first->completionBlock = record();
    animator.add(layer, first, "radius");
    auto second = MotionBasicAnimation::make(MotionProperty::layerCornerRadius());
    second->setToValue(4.0);
    second->completionBlock = record();
    animator.add(layer, second, "radius");
    EXPECT_EQ(animator.animationKeys(layer.get()), std::vector<std::string>{"radius"});
    clock.advance(1000);
    EXPECT_DOUBLE_EQ(layer->cornerRadius(), 4);
    EXPECT_EQ(completions, (std::vector<bool>{false, true}));
}

TEST_F(MotionTest, SpringsOvershootAndSettleExactlyOnTheirTarget)
{
    struct Case {
        double bounciness, speed;
    };
    for (Case c : {Case{16, 12}, Case{20, 20}, Case{8, 1}, Case{12, 12}, Case{20, 22}}) {
        SCOPED_TRACE(std::to_string(c.bounciness) + "/" + std::to_string(c.speed));
        completions.clear();
        auto spring = MotionSpringAnimation::make(MotionProperty::layerScaleXY());
        spring->setFromValue(Size{0.25, 0.25});
        spring->setToValue(Size{1, 1});
        spring->springBounciness = c.bounciness;
        spring->springSpeed = c.speed;
        spring->completionBlock = record();
        animator.add(layer, spring, "scale");
        double peak = 0;
        for (int frame = 0; frame < 300 && completions.empty(); ++frame) {
            clock.advance(16);
            peak = std::max(peak, scaleX());
        }
        ASSERT_EQ(completions, std::vector<bool>{true}) << "settles within five seconds";
        EXPECT_GT(peak, 1.01);
        EXPECT_DOUBLE_EQ(scaleX(), 1);
        EXPECT_DOUBLE_EQ(std::get<double>(*layer->valueForKeyPath("transform.scale.y")), 1);
    }
}

TEST_F(MotionTest, AShakeWithVelocityAndNoTargetSpringsBackToWhereItWas)
{
    layer->setPosition({100, 50});
    auto shake = MotionSpringAnimation::make(MotionProperty::layerPositionX());
    shake->setVelocity(1000.0);
    shake->springSpeed = 20;
    shake->springBounciness = 20;
    shake->completionBlock = record();
    animator.add(layer, shake, "shake");
    double furthest = 100;
    for (int frame = 0; frame < 300 && completions.empty(); ++frame) {
        clock.advance(16);
        furthest = std::max(furthest, layer->position().x);
    }
    EXPECT_GT(furthest, 120);
    EXPECT_EQ(completions, std::vector<bool>{true});
    EXPECT_DOUBLE_EQ(layer->position().x, 100);
}

TEST_F(MotionTest, ColoursViewsAndConstraints)
{
    layer->setBackgroundColor(Color{1, 0, 0, 1});
    auto tint = MotionBasicAnimation::make(MotionProperty::layerBackgroundColor());
    tint->setToValue(Color{0, 0, 1, 1});
    tint->timingFunction = TimingFunction::linear();
    tint->duration = 1;
    animator.add(layer, tint, "backgroundColor");
    clock.advance(500);
    EXPECT_NEAR(layer->backgroundColor()->redComponent(), 0.5, 0.05);
    EXPECT_NEAR(layer->backgroundColor()->blueComponent(), 0.5, 0.05);

    auto view = std::make_shared<View>(Rect(0, 0, 100, 20));
    auto height = MotionBasicAnimation::make(MotionProperty::viewFrame());
    height->setToValue(Rect(0, 0, 100, 80));
    height->duration = 0.1;
    height->timingFunction = TimingFunction::easeOut();
    animator.add(view, height, "height");
    auto alpha = MotionBasicAnimation::make(MotionProperty::viewAlpha());
    alpha->setToValue(0.0);
    animator.add(view, alpha, "alpha");
    clock.advance(1000);
    EXPECT_EQ(view->frame(), Rect(0, 0, 100, 80));
    EXPECT_DOUBLE_EQ(view->alphaValue(), 0);

    auto constraint = LayoutConstraint::make(view, LayoutAttribute::width, LayoutRelation::equal, nullptr,
                                             LayoutAttribute::notAnAttribute, 1, 10);
    auto constant = MotionBasicAnimation::make(MotionProperty::constraintConstant());
    constant->setToValue(50.0);
    constant->duration = 0.5;
    constant->timingFunction = TimingFunction(0.19, 1, 0.22, 1);
    animator.add(constraint, constant, "width");
    clock.advance(100);
    EXPECT_GT(constraint->constant(), 30) << "the curve rushes out";
    clock.advance(1000);
    EXPECT_DOUBLE_EQ(constraint->constant(), 50);

    EXPECT_DEATH(animator.add(layer, alpha, "wrong"), "not one of this kind");
}

TEST_F(MotionTest, AnObjectThatIsGoneEndsItsAnimationsQuietly)
{
    auto doomed = Layer::make();
    auto fade = MotionBasicAnimation::make(MotionProperty::layerOpacity());
    fade->setToValue(0.0);
    fade->completionBlock = record();
    animator.add(doomed, fade, "fade");
    const void* identity = doomed.get();
    doomed.reset();
    clock.advance(1000);
    EXPECT_TRUE(completions.empty());
    EXPECT_TRUE(animator.animationKeys(identity).empty());
    EXPECT_FALSE(AnimationTicker::shared().isTicking());
}
