// The call-control bar under the pointer holds its place when what pushed it aside shrinks, and slides
// to its new place once the pointer leaves; away from the pointer it slides rather than jumps; a band
// that resizes takes it along at once.

#include "app/inmeeting/InMeeting_Top/StillCallControls.h"
#include "platform/foundation/TestClock.h"
#include "platform/kit/View.h"
#include "platform/kit/Window.h"
#include "platform/kit/layout/LayoutConstraint.h"

#include <gtest/gtest.h>

namespace {

// A band 1000 wide; in it, a 300-wide bar centred (at priority 500) unless the text before it, 20 from
// the band's leading edge, pushes it right, 12 after its end; the text's width is its wish (750).
class StillCallControlsTest : public ::testing::Test {
protected:
    StillCallControlsTest()
    {
        for (const auto& view : {band, text, bar}) {
            view->setTranslatesAutoresizingMaskIntoConstraints(false);
            if (view != band)
                band->addSubview(view);
        }
        window->contentView()->addSubview(band);
        const auto& content = window->contentView();
        auto centred = bar->centerXAnchor().constraint(band->centerXAnchor());
        centred->setPriority(kit::LayoutPriority(500));
        textWidth->setPriority(kit::LayoutPriority(750));
        kit::LayoutConstraint::activate({
            band->leadingAnchor().constraint(content->leadingAnchor()),
            band->trailingAnchor().constraint(content->trailingAnchor()),
            band->topAnchor().constraint(content->topAnchor()),
            band->heightAnchor().constraint(64),
            text->leadingAnchor().constraint(band->leadingAnchor(), 20),
            text->topAnchor().constraint(band->topAnchor()),
            text->heightAnchor().constraint(20),
            textWidth,
            bar->leadingAnchor().constraintGreaterThanOrEqual(text->trailingAnchor(), 12),
            bar->widthAnchor().constraint(300),
            bar->heightAnchor().constraint(44),
            bar->topAnchor().constraint(band->topAnchor(), 10),
            centred,
        });
        window->orderFront();
        layOut();
    }
    ~StillCallControlsTest() override { window->close(); }

    // A layout pass, the turn of the run loop after it (where the bar's move is looked at) and the
    // pass that follows.
    void layOut()
    {
        window->contentView()->layoutSubtreeIfNeeded();
        clock.advance(0);
        window->contentView()->layoutSubtreeIfNeeded();
    }
    void settle()
    {
        clock.advance(1000);
        layOut();
    }
    kit::CGFloat barX() const { return bar->frame().minX(); }
    void pointerAt(kit::Point point) { window->updatePointer(point, true, false); }
    kit::Point onTheBar() const
    {
        const auto frame = bar->convertRectTo(bar->bounds(), nullptr);
        return {frame.midX(), frame.midY()};
    }

    foundation::TestClock clock;
    std::shared_ptr<kit::Window> window = kit::Window::make({{0, 0}, {1000, 200}}, 0);
    std::shared_ptr<kit::View> band = std::make_shared<kit::View>();
    std::shared_ptr<kit::View> text = std::make_shared<kit::View>();
    std::shared_ptr<kit::View> bar = std::make_shared<kit::View>();
    std::shared_ptr<kit::LayoutConstraint> textWidth = text->widthAnchor().constraint(100);
    std::shared_ptr<app::StillCallControls> still = app::StillCallControls::create(bar, band);
};

TEST_F(StillCallControlsTest, underThePointerTheBarStaysAndItSlidesOnceThePointerLeaves)
{
    ASSERT_EQ(barX(), 350) << "centred";
    textWidth->setConstant(500);
    layOut();
    settle();
    ASSERT_EQ(barX(), 532) << "pushed right by the text";

    pointerAt(onTheBar());
    EXPECT_TRUE(still->pointerOver());
    textWidth->setConstant(100); // the announcement goes
    layOut();
    settle();
    EXPECT_EQ(barX(), 532) << "still under the pointer";

    pointerAt({5, 5});
    layOut();
    clock.advance(120);
    window->contentView()->layoutSubtreeIfNeeded();
    EXPECT_LT(barX(), 532) << "sliding";
    EXPECT_GT(barX(), 350) << "not there yet";
    settle();
    EXPECT_EQ(barX(), 350);
    EXPECT_FALSE(still->holds());
}

TEST_F(StillCallControlsTest, awayFromThePointerTheBarSlidesBothWays)
{
    for (const auto& [width, to] : {std::pair{500.0, 532.0}, std::pair{100.0, 350.0}}) {
        SCOPED_TRACE(width);
        const auto from = barX();
        textWidth->setConstant(width);
        layOut();
        EXPECT_EQ(barX(), from) << "it starts from where it was";
        clock.advance(120);
        window->contentView()->layoutSubtreeIfNeeded();
        EXPECT_GT(barX(), std::min(from, to));
        EXPECT_LT(barX(), std::max(from, to));
        settle();
        EXPECT_EQ(barX(), to);
        EXPECT_FALSE(still->holds());
    }
}

TEST_F(StillCallControlsTest, aResizedBandTakesTheBarAlongAtOnce)
{
    window->setFrame({{0, 0}, {1200, 200}}, true);
    layOut();
    EXPECT_EQ(barX(), 450) << "centred in the wider band, without a slide";
    EXPECT_FALSE(still->holds());
}

} // namespace
