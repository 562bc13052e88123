/*
 * Drives the spinner on a test clock and checks its layers at chosen moments. The first layer
 * update builds a rotated container with a faint track; a start then waits half a second and adds
 * one bright arc, which grows for a second, retracts for a second and is replaced by a new one. A
 * stop takes the arc away and leaves the track. The tests read the arc's shown values through its
 * presentation layer, count the container's sublayers to find leftovers, and render one frame to
 * look at actual pixels.
 */
#include "app/ui/foundation/SpinnerAnimation.h"

#include "app/ui/foundation/SpinnerShapeLayer.h"
#include "platform/foundation/TestClock.h"
#include "platform/kit/drawing/ImageRep.h"
#include "platform/kit/layers/Layer.h"
#include "platform/render/WindowRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

using namespace app;

namespace {

struct SpinnerFixture : ::testing::Test {
    // Declared first, so the test clock is in place before the views are made and outlives them.
    foundation::TestClock clock;
    std::shared_ptr<kit::View> host = std::make_shared<kit::View>(kit::Rect{{0, 0}, {75, 75}});
    std::shared_ptr<SpinnerAnimation> spinner =
        std::make_shared<SpinnerAnimation>(kit::Rect{{0, 0}, {75, 75}});

    SpinnerFixture()
    {
        clock.advance(1000);
        host->addSubview(spinner);
        // Builds the track here, with the default tracer colour, before a test can change
        // anything.
        spinner->updateLayer();
        clock.advance(300); // the container's fixed turn
    }

    // Reads the presentation layer, which holds the values at the clock's current moment; the
    // layer itself holds the values that were set on it, whatever the animation shows.
    std::pair<double, double> shownStroke() const
    {
        auto shown = std::static_pointer_cast<kit::ShapeLayer>(spinner->animatingStroke()->presentation());
        return {shown->strokeStart(), shown->strokeEnd()};
    }
};

} // namespace

TEST_F(SpinnerFixture, BuildsTheFaintTrackOnceAndTurnsTheContainer)
{
    // Set after the fixture's first update, so red must not turn up in the track.
    spinner->tracerColor = kit::Color(1, 0, 0, 1);
    spinner->updateLayer(); // a second update builds nothing
    const auto& sublayers = spinner->rotatedContainer()->layer()->sublayers();
    ASSERT_EQ(sublayers.size(), 1u);
    auto track = std::dynamic_pointer_cast<SpinnerShapeLayer>(sublayers[0]);
    ASSERT_TRUE(track);
    EXPECT_EQ(track->strokeColor(), kit::Color(1, 1, 1, 0.3))
        << "the tracer colour at 30 %, built at first update";
    // The frame is inset by half the line width of 4 on each side: 75 - 2 * 2 = 71. The stroke
    // then stays within the view.
    EXPECT_EQ(track->frame(), (kit::Rect{{2, 2}, {71, 71}}));
    EXPECT_DOUBLE_EQ(track->lineWidth(), 4);
    // In a plain rotation m12 is the sine of the angle, here sin 135° = 0.7071. The fixture's 300
    // ms let the turn finish first.
    EXPECT_NEAR(spinner->rotatedContainer()->layer()->transform().m12, std::sin(3 * M_PI / 4), 1e-9);
}

TEST_F(SpinnerFixture, StartsHalfASecondLaterAndCyclesEveryTwoSeconds)
{
    spinner->start();
    // 490 ms and then 510 ms: the checks sit 10 ms on either side of the half-second delay.
    clock.advance(490);
    EXPECT_FALSE(spinner->isAnimating());
    clock.advance(20);
    ASSERT_TRUE(spinner->isAnimating());
    const auto firstArc = spinner->animatingStroke();

    // About 510 ms into the arc. The drawn part is 0.875 - 0.5 = 0.375 of the circle, half of its
    // full three quarters; a second later the same length is left as the end runs back towards 0.
    clock.advance(500);
    auto [start, end] = shownStroke();
    EXPECT_NEAR(start, 0.5, 0.02);
    EXPECT_NEAR(end, 0.875, 0.01);
    clock.advance(1000);
    std::tie(start, end) = shownStroke();
    EXPECT_NEAR(start, 0, 1e-6);
    EXPECT_NEAR(end, 0.375, 0.02) << "retracting in the second phase";

    // Now 2110 ms into the arc, past its two-second cycle. Running until idle lets the end of the
    // old arc be handled and the next one begin.
    clock.advance(600);
    clock.runUntilIdle();
    EXPECT_NE(spinner->animatingStroke(), firstArc) << "a new cycle with a new arc";
    EXPECT_EQ(firstArc->superlayer(), nullptr);
    EXPECT_EQ(spinner->rotatedContainer()->layer()->sublayers().size(), 2u) << "track and one arc";

    spinner->start();
    // Longer than the start delay, so a second pending start would have shown itself by now.
    clock.advance(600);
    EXPECT_EQ(spinner->rotatedContainer()->layer()->sublayers().size(), 2u)
        << "start while running adds nothing";
}

// Does without the fixture, whose constructor already runs a layer update; here the start has to
// build the container itself.
TEST(SpinnerAnimationTest, StartedBeforeItsFirstPaintItsArcJoinsTheTrack)
{
    foundation::TestClock clock;
    auto host = std::make_shared<kit::View>(kit::Rect{{0, 0}, {75, 75}});
    auto spinner = std::make_shared<SpinnerAnimation>(kit::Rect{{0, 0}, {75, 75}});
    host->addSubview(spinner);
    spinner->start();
    clock.advance(510);
    ASSERT_TRUE(spinner->isAnimating());
    const auto& container = spinner->rotatedContainer()->layer();
    ASSERT_NE(container, nullptr) << "the container is built by the start";
    EXPECT_EQ(spinner->animatingStroke()->superlayer(), container);
    EXPECT_EQ(container->sublayers().size(), 2u) << "track and arc";
}

TEST_F(SpinnerFixture, StopWithinTheDelayStartsNothingAndRestartLeavesOneArc)
{
    spinner->start();
    clock.advance(200);
    spinner->stop();
    clock.advance(1000);
    EXPECT_FALSE(spinner->isAnimating()) << "a stop during the delay cancels the pending start";
    EXPECT_EQ(spinner->rotatedContainer()->layer()->sublayers().size(), 1u);

    spinner->start();
    clock.advance(200);
    spinner->stop();
    clock.advance(100);
    spinner->start();
    // 550 ms after the first start but 250 ms after the second. A timer left over from the first
    // would have fired by now; the next 250 ms complete the second one's 500.
    clock.advance(250); // the first start's delay has passed: it must not fire
    EXPECT_FALSE(spinner->isAnimating());
    clock.advance(250);
    EXPECT_TRUE(spinner->isAnimating());
    EXPECT_EQ(spinner->rotatedContainer()->layer()->sublayers().size(), 2u);

    spinner->stop();
    EXPECT_FALSE(spinner->isAnimating());
    EXPECT_EQ(spinner->rotatedContainer()->layer()->sublayers().size(), 1u) << "the track stays";
    // Longer than a whole cycle, so the end of the removed arc's animation falls within it.
    clock.advance(3000);
    EXPECT_FALSE(spinner->isAnimating()) << "the removed arc's late stop starts no cycle";
}

TEST_F(SpinnerFixture, OutOfTheHierarchyItStopsCyclingAndChangesReachTheNextArc)
{
    spinner->start();
    clock.advance(500);
    // The first arc exists by now, so the new colour and width can show only on the arc made after
    // its two seconds are over.
    spinner->strokeColor = kit::Color(0, 1, 0, 1);
    spinner->strokeWidth = 2;
    clock.advance(2100);
    EXPECT_EQ(spinner->animatingStroke()->strokeColor(), kit::Color(0, 1, 0, 1));
    EXPECT_DOUBLE_EQ(spinner->animatingStroke()->lineWidth(), 2);

    spinner->removeFromSuperview();
    const auto arc = spinner->animatingStroke();
    // Time for two cycles: an arc that still advanced would have been replaced.
    clock.advance(4000);
    EXPECT_EQ(spinner->animatingStroke(), arc) << "the phase under way ends and nothing advances";
    host->addSubview(spinner);
    spinner->start();
    clock.advance(4000);
    EXPECT_EQ(spinner->animatingStroke(), arc) << "start does nothing while the stalled arc is there";
}

TEST_F(SpinnerFixture, ReleasedWhileRunningLeavesNothingBehind)
{
    std::weak_ptr<SpinnerAnimation> weak = spinner;
    spinner->start();
    clock.advance(700);
    spinner->removeFromSuperview();
    // Gives up the last strong reference, since the superview has let go of the view too. The
    // animation is then about 200 ms into its first phase.
    spinner.reset();
    EXPECT_TRUE(weak.expired()) << "the stroke group holds the view only weakly";
    // Runs through the times at which the arc would have gone on, now with the view gone; it must
    // simply do no harm.
    clock.advance(3000);
}

TEST_F(SpinnerFixture, SnapshotMidAnimationShowsTrackAndArc)
{
    spinner->strokeColor = kit::Color(1, 1, 1, 1);
    auto backdrop = std::make_shared<kit::View>(kit::Rect{{0, 0}, {75, 75}});
    host->removeFromSuperview();
    spinner->removeFromSuperview();
    backdrop->setWantsLayer(true);
    backdrop->layer()->setBackgroundColor(kit::Color(0.1, 0.2, 0.4, 1));
    backdrop->addSubview(spinner);
    spinner->start();
    clock.advance(500 + 800); // late in the first phase: most of three quarters drawn

    // Two pixels to a point, so the 75-point view becomes 150 pixels wide and its centre is pixel
    // 75.
    render::WindowRenderer renderer(backdrop, 2);
    renderer.display();
    const auto& bitmap = *renderer.bitmap();
    const auto dir = std::filesystem::path(::testing::TempDir());
    const auto png = renderer.pngRepresentation();
    // The picture is written before the pixel checks, so it is there to look at when one of them
    // fails.
    std::FILE* file = std::fopen((dir / "spinner-mid-animation.png").c_str(), "wb");
    ASSERT_TRUE(file);
    std::fwrite(png.data(), 1, png.size(), file);
    std::fclose(file);

    // Every point of the ring is at least the faint track; part of it carries the bright arc, and the
    // centre shows the backdrop.
    int bright = 0;
    int faint = 0;
    const int samples = 72;
    for (int i = 0; i < samples; ++i) {
        const double angle = 2 * M_PI * i / samples;
        // The middle of the stroke: (75 - 4) / 2 = 35.5. At angle 0 this samples x = (37.5 + 35.5)
        // * 2 = 146, y = 75.
        const double radius = (75.0 - 4) / 2;
        const int x = static_cast<int>(std::lround((37.5 + radius * std::cos(angle)) * 2));
        const int y = static_cast<int>(std::lround((37.5 + radius * std::sin(angle)) * 2));
        const kit::Color color = bitmap.colorAt(x, y);
        // The backdrop's red is 0.1. White at 30 % over it gives 0.3 + 0.7 * 0.1 = 0.37, which
        // counts as faint, and the full white arc is near 1. A sample on the bare backdrop counts
        // as neither and breaks the sum below.
        if (color.redComponent() > 0.9)
            ++bright;
        else if (color.redComponent() > 0.25)
            ++faint;
    }
    EXPECT_GT(bright, samples / 2);
    EXPECT_GT(faint, 3);
    EXPECT_EQ(bright + faint, samples);
    EXPECT_LT(bitmap.colorAt(75, 75).redComponent(), 0.2);
}
