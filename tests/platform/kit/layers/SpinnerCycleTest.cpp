// The two-phase arc of the app's waiting spinner, built only from layer animations: a group that,
// when it stops, rewrites the arc's model values and adds itself again. It checks that held
// animations, replacement under a key and stop callbacks work together as the spinner needs.
#include "platform/foundation/TestClock.h"
#include "platform/kit/layers/AnimationGroup.h"
#include "platform/kit/layers/BasicAnimation.h"
#include "platform/kit/layers/ShapeLayer.h"

#include <gtest/gtest.h>

using namespace kit;

namespace {

struct Spinner final : AnimationDelegate {
    std::shared_ptr<Layer> container = Layer::make();
    std::shared_ptr<ShapeLayer> arc;
    std::shared_ptr<BasicAnimation> strokeStart = BasicAnimation::make("strokeStart");
    std::shared_ptr<BasicAnimation> strokeEnd = BasicAnimation::make("strokeEnd");
    std::shared_ptr<AnimationGroup> group = AnimationGroup::make();
    int cycles = 0;

    void beginCycle(const std::shared_ptr<AnimationDelegate>& self)
    {
        ++cycles;
        auto rotation = BasicAnimation::make("transform.rotation");
        rotation->fromValue = 0.0;
        rotation->toValue = -6.28319;
        rotation->duration = 2;
        rotation->timingFunction = TimingFunction::easeInEaseOut();
        rotation->isRemovedOnCompletion = false;
        rotation->fillMode = FillMode::forwards;
        strokeStart->toValue = 0.0;
        strokeEnd->toValue = 0.75;
        group->animations = {strokeStart, strokeEnd};
        group->duration = 1;
        group->isRemovedOnCompletion = false;
        group->fillMode = FillMode::forwards;
        group->delegate = self;
        group->timingFunction = TimingFunction::easeInEaseOut();
        arc = ShapeLayer::make();
        arc->setStrokeStart(1);
        arc->setStrokeEnd(1);
        container->addSublayer(arc);
        arc->add(group, "animateStroke");
        arc->add(rotation, "rotation");
    }

    void animationDidStop(Animation&, bool) override
    {
        if (!arc)
            return;
        if (std::get<double>(strokeEnd->toValue) == 0) {
            arc->removeAllAnimations();
            arc->removeFromSuperlayer();
            group->animations.clear();
            arc.reset();
            beginCycle(group->delegate);
            return;
        }
        arc->setStrokeStart(0);
        arc->setStrokeEnd(0.75);
        strokeEnd->toValue = 0.0;
        arc->removeAnimation("animateStroke");
        group->animations = {strokeEnd};
        arc->add(group, "animateStroke");
    }

    std::pair<double, double> stroke() const
    {
        auto presented = std::static_pointer_cast<ShapeLayer>(arc->presentation());
        return {presented->strokeStart(), presented->strokeEnd()};
    }
};

} // namespace

TEST(SpinnerCycle, GrowsToThreeQuartersRetractsAndStartsAgainEveryTwoSeconds)
{
    foundation::TestClock clock;
    clock.advance(1000);
    auto spinner = std::make_shared<Spinner>();
    spinner->beginCycle(spinner);
    auto firstArc = spinner->arc;

    clock.advance(500);
    auto [start, end] = spinner->stroke();
    EXPECT_NEAR(start, 0.5, 0.02) << "grows out of the end point";
    EXPECT_NEAR(end, 0.875, 0.01);

    clock.advance(500);
    clock.runUntilIdle();
    std::tie(start, end) = spinner->stroke();
    EXPECT_NEAR(start, 0, 1e-6);
    EXPECT_NEAR(end, 0.75, 1e-6);
    EXPECT_DOUBLE_EQ(spinner->arc->strokeEnd(), 0.75) << "the second phase starts from the model";

    clock.advance(500);
    std::tie(start, end) = spinner->stroke();
    EXPECT_NEAR(start, 0, 1e-6);
    EXPECT_NEAR(end, 0.375, 0.02) << "retracts into its start point";
    EXPECT_EQ(spinner->arc, firstArc);

    clock.advance(520);
    clock.runUntilIdle();
    EXPECT_EQ(spinner->cycles, 2);
    EXPECT_NE(spinner->arc, firstArc);
    EXPECT_EQ(firstArc->superlayer(), nullptr);
    EXPECT_EQ(spinner->container->sublayers().size(), 1u);

    clock.advance(4000);
    EXPECT_EQ(spinner->cycles, 4);
    // Stopping: the arc and its animations go, and with them the copies that hold the spinner.
    auto arc = std::move(spinner->arc);
    arc->removeAllAnimations();
    arc->removeFromSuperlayer();
    spinner->group->delegate.reset();
    clock.runUntilIdle();
    EXPECT_EQ(spinner->cycles, 4) << "a stop after removal starts nothing";
}
