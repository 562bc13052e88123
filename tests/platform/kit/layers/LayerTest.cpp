#include "platform/kit/layers/Layer.h"
#include "platform/foundation/TestClock.h"
#include "platform/kit/layers/BasicAnimation.h"
#include "platform/kit/layers/Transaction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace kit;

namespace {

struct LayerTest : ::testing::Test {
    foundation::TestClock clock;
    void SetUp() override { clock.advance(1000); }
};

void expectRect(const Rect& actual, const Rect& expected)
{
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-9);
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-9);
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-9);
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-9);
}

} // namespace

TEST_F(LayerTest, FrameFollowsPositionAnchorAndTransform)
{
    auto layer = Layer::make();
    layer->setFrame({10, 20, 100, 50});
    EXPECT_EQ(layer->position(), (Point{60, 45}));
    EXPECT_EQ(layer->bounds(), (Rect{0, 0, 100, 50}));
    // Moving the anchor to the middle of the right edge, keeping the position, moves the frame left.
    layer->setAnchorPoint({1, 0.5});
    expectRect(layer->frame(), {-40, 20, 100, 50});
    layer->setAnchorPoint({0.5, 0.5});
    layer->setTransform(AffineTransform::scale(2, 2));
    expectRect(layer->frame(), {-40, -5, 200, 100});
    layer->setTransform(AffineTransform::rotation(std::numbers::pi / 2));
    expectRect(layer->frame(), {35, -5, 50, 100});

    auto backing = Layer::makeBackingLayer();
    EXPECT_EQ(backing->anchorPoint(), (Point{0, 0}));
    backing->setFrame({10, 20, 100, 50});
    EXPECT_EQ(backing->position(), (Point{10, 20}));
}

TEST_F(LayerTest, TransformKeyPathsReadAndWriteTheirParts)
{
    auto layer = Layer::make();
    layer->setValueForKeyPath(3 * std::numbers::pi / 4, "transform.rotation.z");
    EXPECT_NEAR(std::get<double>(*layer->valueForKeyPath("transform.rotation")), 3 * std::numbers::pi / 4,
                1e-12);
    layer->setValueForKeyPath(Size{2, 3}, "transform.scale"); // scale given as a size
    EXPECT_NEAR(std::get<double>(*layer->valueForKeyPath("transform.scale.x")), 2, 1e-12);
    EXPECT_NEAR(std::get<double>(*layer->valueForKeyPath("transform.scale.y")), 3, 1e-12);
    EXPECT_NEAR(std::get<double>(*layer->valueForKeyPath("transform.rotation.z")), 3 * std::numbers::pi / 4,
                1e-12)
        << "the rotation survives a scale";
    layer->setValueForKeyPath(-5.0, "transform.translation.y");
    EXPECT_NEAR(layer->transform().tY, -5, 1e-12);
    layer->setValueForKeyPath(1.0, "transform.scale");
    layer->setValueForKeyPath(0.0, "transform.rotation");
    layer->setValueForKeyPath(0.0, "transform.translation.y");
    EXPECT_TRUE(layer->transform().isIdentity());

    layer->setTransform(AffineTransform::scale(-1, 1)); // mirrored
    EXPECT_EQ(layer->transform().transform(Point{1, 0}), (Point{-1, 0}));
    EXPECT_FALSE(layer->setValueForKeyPath(1.0, "transform.skew"));
    EXPECT_FALSE(layer->valueForKeyPath("wobble").has_value());
}

TEST_F(LayerTest, RotationAnimationTurnsThePresentationBeyondAWholeTurn)
{
    auto layer = Layer::make();
    auto rotation = BasicAnimation::make("transform.rotation");
    rotation->fromValue = 0.0;
    rotation->toValue = -6.28319;
    rotation->duration = 2;
    layer->add(rotation, "rotation");
    double t0 = foundation::currentMediaTime();
    auto half = layer->presentation(t0 + 1)->transform();
    EXPECT_NEAR(half.m11, std::cos(-6.28319 / 2), 1e-9);
    EXPECT_NEAR(half.m12, std::sin(-6.28319 / 2), 1e-9);
    EXPECT_TRUE(layer->transform().isIdentity());
}

TEST_F(LayerTest, SublayersKeepOrderAndMoveBetweenParents)
{
    auto root = Layer::make(), other = Layer::make();
    auto a = Layer::make(), b = Layer::make(), c = Layer::make();
    root->addSublayer(a);
    root->addSublayer(c);
    root->insertSublayerBelow(b, c);
    EXPECT_EQ(root->sublayers(), (std::vector<std::shared_ptr<Layer>>{a, b, c}));
    root->addSublayer(a); // re-adding moves it to the top
    EXPECT_EQ(root->sublayers(), (std::vector<std::shared_ptr<Layer>>{b, c, a}));
    other->addSublayer(b);
    EXPECT_EQ(root->sublayers(), (std::vector<std::shared_ptr<Layer>>{c, a}));
    EXPECT_EQ(b->superlayer(), other);
    c->setZPosition(1);
    EXPECT_EQ(root->sublayersInDrawingOrder(), (std::vector<std::shared_ptr<Layer>>{a, c}));
    a->removeFromSuperlayer();
    EXPECT_EQ(a->superlayer(), nullptr);
    EXPECT_EQ(root->sublayers(), (std::vector<std::shared_ptr<Layer>>{c}));
    EXPECT_DEATH(c->addSublayer(root), "inside itself");
}

TEST_F(LayerTest, ChangesReachTheHandlersOfTheLayerAndItsAncestors)
{
    auto root = Layer::make(), child = Layer::make();
    root->addSublayer(child);
    std::vector<Layer*> changed;
    root->setChangeHandler([&](Layer& layer) { changed.push_back(&layer); });
    Transaction::setDisableActions(true);
    child->setOpacity(0.5);
    child->setOpacity(0.5); // no change, no report
    child->setNeedsDisplay();
    EXPECT_EQ(changed, (std::vector<Layer*>{child.get(), child.get()}));
    EXPECT_TRUE(child->needsDisplay());

    // An animation reports its layer every frame while it runs, and not once it has ended.
    clock.runUntilIdle();
    changed.clear();
    child->add(BasicAnimation::make("opacity"));
    clock.advance(100);
    auto during = changed.size();
    EXPECT_GE(during, 5u);
    clock.advance(1000);
    auto after = changed.size();
    clock.advance(1000);
    EXPECT_EQ(changed.size(), after);
}

TEST_F(LayerTest, StandAloneLayersAnimateChangesImplicitlyBackingLayersDoNot)
{
    auto root = Layer::make();
    auto loose = Layer::make();
    loose->setOpacity(0.2); // not in a tree yet: set up without animation
    EXPECT_TRUE(loose->animationKeys().empty());
    root->addSublayer(loose);
    clock.runUntilIdle();

    double t0 = foundation::currentMediaTime();
    loose->setOpacity(1);
    ASSERT_EQ(loose->animationKeys(), std::vector<std::string>{"opacity"});
    EXPECT_DOUBLE_EQ(loose->opacity(), 1);
    EXPECT_NEAR(loose->presentation(t0)->opacity(), 0.2, 1e-9);
    EXPECT_NEAR(loose->presentation(t0 + 0.25)->opacity(), 1, 1e-9) << "0.25 s by default";

    auto backing = Layer::makeBackingLayer();
    root->addSublayer(backing);
    backing->setOpacity(0.5);
    EXPECT_TRUE(backing->animationKeys().empty()) << "the change is not animated";

    Transaction::begin();
    Transaction::setDisableActions(true);
    loose->setCornerRadius(4);
    Transaction::commit();
    EXPECT_EQ(loose->animation("cornerRadius"), nullptr);

    Transaction::begin();
    Transaction::setAnimationDuration(1);
    Transaction::setAnimationTimingFunction(TimingFunction::linear());
    loose->setPosition({100, 0});
    Transaction::commit();
    EXPECT_NEAR(loose->presentation(t0 + 0.5)->position().x, 50, 1e-9);
}

TEST_F(LayerTest, TransactionCompletionWaitsForItsAnimations)
{
    auto layer = Layer::make();
    int completions = 0;
    Transaction::begin();
    Transaction::setCompletionBlock([&] { ++completions; });
    auto animation = BasicAnimation::make("opacity");
    animation->duration = 1;
    layer->add(animation, "fade");
    Transaction::commit();
    clock.advance(900);
    EXPECT_EQ(completions, 0);
    clock.advance(200);
    EXPECT_EQ(completions, 1);

    // Nothing animated: it completes on the next turn.
    Transaction::begin();
    Transaction::setCompletionBlock([&] { ++completions; });
    Transaction::commit();
    EXPECT_EQ(completions, 1);
    clock.runUntilIdle();
    EXPECT_EQ(completions, 2);

    // A removed animation counts as ended.
    Transaction::begin();
    Transaction::setCompletionBlock([&] { ++completions; });
    layer->add(animation, "fade");
    Transaction::commit();
    layer->removeAllAnimations();
    clock.runUntilIdle();
    EXPECT_EQ(completions, 3);
}

TEST_F(LayerTest, ALayerDestroyedWhileAnimatingEndsItsAnimationsUnfinished)
{
    struct Delegate final : AnimationDelegate {
        std::vector<bool> stops;
        void animationDidStop(Animation&, bool finished) override { stops.push_back(finished); }
    };
    auto delegate = std::make_shared<Delegate>();
    int completions = 0;
    {
        auto layer = Layer::make();
        Transaction::begin();
        Transaction::setCompletionBlock([&] { ++completions; });
        auto animation = BasicAnimation::make("opacity");
        animation->duration = 10;
        animation->delegate = delegate;
        layer->add(animation, "fade");
        Transaction::commit();
    }
    clock.runUntilIdle();
    EXPECT_EQ(delegate->stops, std::vector<bool>{false});
    EXPECT_EQ(completions, 1) << "the transaction does not wait for an animation that is gone";
}

TEST_F(LayerTest, ImplicitTransactionSettingsLastOneTurn)
{
    Transaction::setDisableActions(true);
    EXPECT_TRUE(Transaction::disableActions());
    clock.runUntilIdle();
    EXPECT_FALSE(Transaction::disableActions());
    EXPECT_DOUBLE_EQ(Transaction::animationDuration(), 0.25);
}
