#include "platform/foundation/TestClock.h"
#include "platform/kit/Image.h"
#include "platform/kit/layers/AnimationGroup.h"
#include "platform/kit/layers/BasicAnimation.h"
#include "platform/kit/layers/KeyframeAnimation.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layers/SpringAnimation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace kit;

namespace {

// Records the callbacks with the media time they arrived at.
struct RecordingDelegate final : AnimationDelegate {
    std::vector<std::string> events;
    void animationDidStart(Animation&) override { events.push_back("start@" + now()); }
    void animationDidStop(Animation&, bool finished) override
    {
        events.push_back(std::string(finished ? "stop@" : "cancel@") + now());
    }
    static std::string now()
    {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", foundation::currentMediaTime() - origin);
        return text;
    }
    static inline double origin = 0;
};

struct AnimationTest : ::testing::Test {
    foundation::TestClock clock;
    std::shared_ptr<Layer> layer = Layer::make();
    double start = 0;

    void SetUp() override
    {
        clock.advance(1000); // away from zero, which a begin time reads as "now"
        start = foundation::currentMediaTime();
        RecordingDelegate::origin = start;
        layer->setOpacity(0.3);
    }
    // Moves the clock to `t` seconds after the start of the test.
    void at(double t)
    {
        auto target = foundation::toDuration(start + t);
        auto now = clock.now();
        if (target > now)
            clock.advance(target - now);
        clock.runUntilIdle();
    }
    double presentedOpacity() { return layer->presentation()->opacity(); }
};

std::shared_ptr<BasicAnimation> fade(double from, double to, double duration)
{
    auto animation = BasicAnimation::make("opacity");
    animation->fromValue = from;
    animation->toValue = to;
    animation->duration = duration;
    return animation;
}

} // namespace

TEST_F(AnimationTest, BeginTimeAndFillModesDecideWhatShowsOutsideTheActiveTime)
{
    struct Case {
        FillMode fill;
        bool removedOnCompletion;
        double before, during, after;
    };
    // From 0 to 1 over 1 s, beginning 0.5 s from now; the model opacity is 0.3.
    const Case cases[] = {
        {FillMode::removed, true, 0.3, 0.5, 0.3},   {FillMode::backwards, true, 0.0, 0.5, 0.3},
        {FillMode::forwards, true, 0.3, 0.5, 0.3}, // removed at its end: forwards holds nothing
        {FillMode::forwards, false, 0.3, 0.5, 1.0}, {FillMode::both, false, 0.0, 0.5, 1.0},
        {FillMode::removed, false, 0.3, 0.5, 0.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.fill) * 10 + c.removedOnCompletion);
        auto base = foundation::currentMediaTime();
        auto animation = fade(0, 1, 1);
        animation->beginTime = base + 0.5;
        animation->fillMode = c.fill;
        animation->isRemovedOnCompletion = c.removedOnCompletion;
        layer->add(animation, "fade");
        EXPECT_NEAR(layer->presentation(base + 0.25)->opacity(), c.before, 1e-9);
        EXPECT_NEAR(layer->presentation(base + 1.0)->opacity(), c.during, 1e-9);
        EXPECT_NEAR(layer->presentation(base + 2.0)->opacity(), c.after, 1e-9);
        EXPECT_DOUBLE_EQ(layer->opacity(), 0.3) << "the model never changes by itself";
        layer->removeAllAnimations();
    }
}

TEST_F(AnimationTest, RepeatAndAutoreverseTable)
{
    struct Case {
        float repeatCount;
        bool autoreverses;
        double speed;
        std::vector<std::pair<double, double>> samples; // time, opacity
        double repeatDuration = 0;
    };
    const Case cases[] = {
        {0, false, 1, {{0.5, 0.5}, {0.99, 0.99}, {1.01, 0.3}}},
        {2, false, 1, {{0.5, 0.5}, {1.25, 0.25}, {1.99, 0.99}, {2.01, 0.3}}},
        {1.5, false, 1, {{1.25, 0.25}, {1.49, 0.49}, {1.51, 0.3}}},
        {0, true, 1, {{0.5, 0.5}, {1.0, 1.0}, {1.5, 0.5}, {1.99, 0.01}, {2.01, 0.3}}},
        {2, true, 1, {{1.5, 0.5}, {2.5, 0.5}, {3.75, 0.25}, {4.01, 0.3}}},
        {Animation::kRepeatForever, false, 1, {{0.5, 0.5}, {100.25, 0.25}}},
        {0, false, 2, {{0.25, 0.5}, {0.51, 0.3}}},
        {0, false, 1, {{1.25, 0.25}, {1.49, 0.49}, {1.51, 0.3}}, 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.repeatCount) + (c.autoreverses ? " reversing" : "") + " speed " +
                     std::to_string(c.speed));
        auto base = foundation::currentMediaTime();
        auto animation = fade(0, 1, 1);
        animation->repeatCount = c.repeatCount;
        animation->autoreverses = c.autoreverses;
        animation->speed = c.speed;
        animation->repeatDuration = c.repeatDuration;
        layer->add(animation, "fade");
        for (auto [t, expected] : c.samples)
            EXPECT_NEAR(layer->presentation(base + t)->opacity(), expected, 1e-6) << "at " << t;
        layer->removeAllAnimations();
    }
}

TEST_F(AnimationTest, DelegateHearsStartAndStopOnTheClockAndCancellationOnRemoval)
{
    auto delegate = std::make_shared<RecordingDelegate>();
    auto delayed = fade(0, 1, 1);
    delayed->beginTime = start + 0.5;
    delayed->delegate = delegate;
    layer->add(delayed, "a");
    at(0.4);
    EXPECT_TRUE(delegate->events.empty());
    at(3);
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"start@0.50", "stop@1.50"}));
    EXPECT_EQ(layer->animation("a"), nullptr) << "removed on completion";

    // Removed while it runs: stopped unfinished, once, on a later turn.
    delegate->events.clear();
    auto running = fade(0, 1, 1);
    running->delegate = delegate;
    layer->add(running, "b");
    at(3.5);
    layer->removeAnimation("b");
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"start@3.00"})) << "not inside removeAnimation";
    at(5);
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"start@3.00", "cancel@3.50"}));

    // Replaced under its key: the old one is cancelled.
    delegate->events.clear();
    auto first = fade(0, 1, 1);
    first->delegate = delegate;
    layer->add(first, "c");
    layer->add(fade(1, 0, 1), "c");
    at(5.1);
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"cancel@5.00"}));

    // Held after its end: removing it later tells nothing more.
    delegate->events.clear();
    auto held = fade(0, 1, 1);
    held->fillMode = FillMode::forwards;
    held->isRemovedOnCompletion = false;
    held->delegate = delegate;
    layer->add(held, "d");
    at(7);
    EXPECT_NEAR(presentedOpacity(), 1, 1e-9);
    layer->removeAnimation("d");
    EXPECT_NEAR(presentedOpacity(), 0.3, 1e-9) << "a removed animation stops showing at once";
    at(8);
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"start@5.10", "stop@6.10"}));
}

TEST_F(AnimationTest, AddTakesACopyAndMissingFromValueStartsAtTheCurrentValue)
{
    auto animation = BasicAnimation::make("opacity");
    animation->toValue = 1.0;
    animation->duration = 1;
    layer->add(animation, "fade");
    animation->toValue = 0.0; // changes nothing that runs
    animation->duration = 10;
    EXPECT_NEAR(layer->presentation(start + 0.5)->opacity(), 0.65, 1e-9);
    EXPECT_EQ(std::get<double>(std::static_pointer_cast<BasicAnimation>(layer->animation("fade"))->toValue),
              1.0);
    EXPECT_EQ(layer->animationKeys(), std::vector<std::string>{"fade"});
    layer->add(fade(0, 1, 1)); // no key: listed under none
    EXPECT_EQ(layer->animationKeys(), std::vector<std::string>{"fade"});
}

TEST_F(AnimationTest, ScaleAnimatesFromAndToSizesAndTranslationY)
{
    auto both = BasicAnimation::make("transform.scale");
    both->fromValue = Size{0.25, 0.5};
    both->toValue = Size{1, 1};
    both->duration = 1;
    auto horizontal = BasicAnimation::make("transform.scale.x"); // a size given for one axis: its width
    horizontal->fromValue = Size{1, 1};
    horizontal->toValue = Size{2, 2};
    horizontal->duration = 1;
    horizontal->beginTime = start + 2;
    auto bob = BasicAnimation::make("transform.translation.y");
    bob->fromValue = 0.0;
    bob->toValue = 5.0;
    bob->duration = 1;
    layer->add(both, "scale");
    layer->add(horizontal, "scaleX");
    layer->add(bob, "bob");
    auto half = layer->presentation(start + 0.5);
    EXPECT_NEAR(std::get<double>(*half->valueForKeyPath("transform.scale.x")), 0.625, 1e-9);
    EXPECT_NEAR(std::get<double>(*half->valueForKeyPath("transform.scale.y")), 0.75, 1e-9);
    EXPECT_NEAR(half->transform().tY, 2.5, 1e-9);
    auto later = layer->presentation(start + 2.5);
    EXPECT_NEAR(std::get<double>(*later->valueForKeyPath("transform.scale.x")), 1.5, 1e-9);
    EXPECT_NEAR(std::get<double>(*later->valueForKeyPath("transform.scale.y")), 1, 1e-9);
    EXPECT_TRUE(layer->transform().isIdentity());
}

TEST_F(AnimationTest, KeyframeDiscreteFramesAtThirtyAFrameForever)
{
    auto frames = KeyframeAnimation::make("zPosition");
    for (int i = 0; i < 45; ++i)
        frames->values.push_back(static_cast<double>(i));
    frames->calculationMode = KeyframeAnimation::CalculationMode::discrete;
    frames->duration = 45.0 / 30.0;
    frames->repeatCount = Animation::kRepeatForever;
    frames->isRemovedOnCompletion = false;
    layer->add(frames);
    auto frameAt = [&](double t) { return layer->presentation(start + t)->zPosition(); };
    EXPECT_EQ(frameAt(0), 0);
    EXPECT_EQ(frameAt(1.0 / 30 - 0.001), 0);
    EXPECT_EQ(frameAt(1.0 / 30 + 0.001), 1);
    EXPECT_EQ(frameAt(1.49), 44);
    EXPECT_EQ(frameAt(1.501), 0) << "starts again at once";
    EXPECT_EQ(frameAt(3.0 + 10.0 / 30 + 0.001), 10);
}

TEST_F(AnimationTest, KeyframeLinearWithKeyTimesAndSegmentTiming)
{
    auto animation = KeyframeAnimation::make("opacity");
    animation->values = {0.0, 1.0, 0.5};
    animation->keyTimes = {0, 0.25, 1};
    animation->timingFunctions = {TimingFunction::linear(), TimingFunction::easeIn()};
    EXPECT_NEAR(std::get<double>(animation->valueAt(0.125)), 0.5, 1e-9);
    EXPECT_NEAR(std::get<double>(animation->valueAt(0.25)), 1.0, 1e-9);
    double eased = TimingFunction::easeIn().value(0.5);
    EXPECT_NEAR(std::get<double>(animation->valueAt(0.625)), 1.0 - 0.5 * eased, 1e-9);
    EXPECT_NEAR(std::get<double>(animation->valueAt(1)), 0.5, 1e-9);
}

TEST_F(AnimationTest, SpringOvershootsAndSettles)
{
    auto spring = SpringAnimation::make("transform.scale");
    spring->fromValue = 0.25;
    spring->toValue = 1.0;
    spring->damping = 8;
    double settle = spring->settlingDuration();
    EXPECT_GT(settle, 0.5);
    EXPECT_LT(settle, 3);
    layer->add(spring, "scale");
    ASSERT_NEAR(layer->animation("scale")->duration, settle, 1e-12) << "runs until it settles";
    double peak = 0;
    for (double t = 0; t < settle; t += 0.01)
        peak = std::max(
            peak, std::get<double>(*layer->presentation(start + t)->valueForKeyPath("transform.scale")));
    EXPECT_GT(peak, 1.05) << "an underdamped spring overshoots";
    EXPECT_NEAR(spring->position(settle), 1, 0.0011);

    auto stiff = SpringAnimation::make();
    stiff->damping = 40; // overdamped: no overshoot
    for (double t = 0; t < 3; t += 0.05)
        EXPECT_LE(stiff->position(t), 1 + 1e-9);
    auto flung = SpringAnimation::make();
    flung->damping = 20;
    flung->initialVelocity = 10;
    EXPECT_GT(flung->position(0.05), stiff->position(0.05));
}

TEST_F(AnimationTest, GroupChildrenRunInTheGroupsTimeAndHoldItsLastFrame)
{
    auto start = BasicAnimation::make("zPosition");
    start->toValue = 0.0;
    auto end = BasicAnimation::make("cornerRadius");
    end->toValue = 10.0;
    end->beginTime = 0.5;
    end->duration = 0.25;
    auto group = AnimationGroup::make();
    group->animations = {start, end};
    group->duration = 1;
    group->fillMode = FillMode::forwards;
    group->isRemovedOnCompletion = false;
    auto delegate = std::make_shared<RecordingDelegate>();
    group->delegate = delegate;
    layer->setZPosition(1);
    layer->add(group, "group");
    auto t0 = this->start;
    EXPECT_NEAR(layer->presentation(t0 + 0.5)->zPosition(), 0.5, 1e-9)
        << "a child without duration lasts the group's";
    EXPECT_NEAR(layer->presentation(t0 + 0.5)->cornerRadius(), 0, 1e-9);
    EXPECT_NEAR(layer->presentation(t0 + 0.625)->cornerRadius(), 5, 1e-9);
    EXPECT_NEAR(layer->presentation(t0 + 0.9)->cornerRadius(), 0, 1e-9) << "a child ends inside the group";
    EXPECT_NEAR(layer->presentation(t0 + 5)->zPosition(), 0, 1e-9) << "the group holds its last frame";
    at(2);
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"start@0.00", "stop@1.00"}));

    // A group with nothing in it is a clock.
    delegate->events.clear();
    auto clockGroup = AnimationGroup::make();
    clockGroup->duration = 1;
    clockGroup->delegate = delegate;
    layer->add(clockGroup, "clock");
    at(3.5);
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"start@2.00", "stop@3.00"}));
}

TEST_F(AnimationTest, TimingFunctionsFollowTheirCurves)
{
    EXPECT_DOUBLE_EQ(TimingFunction::linear().value(0.3), 0.3);
    for (auto f : {TimingFunction::easeIn(), TimingFunction::easeOut(), TimingFunction::easeInEaseOut(),
                   TimingFunction::defaultCurve(), TimingFunction(0.19, 1, 0.22, 1)}) {
        EXPECT_NEAR(f.value(0), 0, 1e-9);
        EXPECT_NEAR(f.value(1), 1, 1e-9);
        double previous = 0;
        for (double t = 0.05; t <= 1; t += 0.05) {
            EXPECT_GE(f.value(t) + 1e-9, previous);
            previous = f.value(t);
        }
    }
    EXPECT_LT(TimingFunction::easeIn().value(0.3), 0.3);
    EXPECT_GT(TimingFunction::easeOut().value(0.3), 0.3);
    EXPECT_NEAR(TimingFunction::easeInEaseOut().value(0.5), 0.5, 1e-6);
    EXPECT_GT(TimingFunction(0.19, 1, 0.22, 1).value(0.2), 0.7);
    EXPECT_EQ(TimingFunction::named("easeOut"), TimingFunction::easeOut());
    EXPECT_FALSE(TimingFunction::named("bouncy").has_value());
}

TEST_F(AnimationTest, ContentsCrossFadeInABasicAnimationAndSwitchInDiscreteKeyframes)
{
    auto a = std::make_shared<Image>(Size{10, 10});
    auto b = std::make_shared<Image>(Size{10, 10});
    layer->setContents(a);
    auto fadeTo = BasicAnimation::make("contents");
    fadeTo->toValue = LayerContents(b);
    fadeTo->duration = 1;
    layer->add(fadeTo, "contents");
    auto half = layer->presentation(start + 0.5);
    EXPECT_EQ(half->contents(), b);
    EXPECT_EQ(half->contentsCrossfadeFrom(), a);
    EXPECT_NEAR(half->contentsCrossfadeProgress(), 0.5, 1e-9);
    EXPECT_EQ(layer->contents(), a) << "the model keeps its contents";
    EXPECT_EQ(layer->contentsCrossfadeProgress(), 1);
    layer->removeAllAnimations();

    auto frames = KeyframeAnimation::make("contents");
    frames->values = {LayerContents(a), LayerContents(b)};
    frames->calculationMode = KeyframeAnimation::CalculationMode::discrete;
    frames->duration = 2.0 / 30;
    layer->add(frames);
    auto second = layer->presentation(start + 1.5 / 30);
    EXPECT_EQ(second->contents(), b);
    EXPECT_EQ(second->contentsCrossfadeFrom(), nullptr);
}
