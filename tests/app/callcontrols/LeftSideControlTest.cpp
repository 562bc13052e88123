/*
 * Checks a call control's highlight button, its fades and the way hovering holds the controls on
 * screen. load() has to come first in a test, as area and controller are empty until it builds
 * them and puts the view in a window. The tests then drive the area's services and clock, and read
 * the results from the view or from the primary controls.
 */
#include "tests/app/callcontrols/TopAreaFixture.h"

#include "app/callcontrols/Toolbar/LeftSideControlViewController.h"
#include "app/callcontrols/Toolbar/LeftSideControlViewModel.h"
#include "app/ui/controls/CallControlButton.h"
#include "platform/foundation/Time.h"
#include "platform/kit/Window.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/layers/Layer.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using topareatest::TopArea;

class LeftSideControl : public ::testing::Test {
protected:
    void load(TopArea::Options options = {true, true, false})
    {
        area.emplace(options);
        controller = std::make_shared<app::LeftSideControlViewController>();
        controller->setContainer(area->container);
        window->contentView()->addSubview(controller->view());
        window->makeKeyAndOrderFront();
        area->clock.runUntilIdle();
    }
    // Reads the opacity as displayed at the current media time, so a fade can be checked part way
    // through.
    double shownOpacity() const
    {
        return controller->view()->layer()->presentation(foundation::currentMediaTime())->opacity();
    }

    // Declared before the controller and so destroyed after it, which keeps the container's owner
    // alive while the controller goes.
    std::optional<TopArea> area;
    std::shared_ptr<kit::Window> window =
        kit::Window::make({{0, 0}, {400, 200}}, kit::WindowStyleMask::titled);
    std::shared_ptr<app::LeftSideControlViewController> controller;
};

TEST_F(LeftSideControl, HighlightButtonOnlyDuringASmartMeeting)
{
    load({.smartMeetingFeature = true});
    EXPECT_TRUE(controller->highlightButton()->isHidden());
    area->smartMeeting->start();
    EXPECT_FALSE(controller->highlightButton()->isHidden());
    controller->highlightButton()->performClick();
    // Asserted, because the next line indexes the first element.
    ASSERT_EQ(area->highlights->allHighlights()->value().size(), 1u);
    EXPECT_EQ(area->highlights->allHighlights()->value()[0].participantGUID, "self-guid");
    EXPECT_EQ(controller->highlightButton()->keyEquivalent(), "h");
}

TEST_F(LeftSideControl, FadesOutAtOnceAndBackInAfterAFifthOfASecond)
{
    load();
    area->clock.advance(3150); // the controls hide after their idle time
    ASSERT_FALSE(area->primaryControls->controlsShown()->value());
    area->clock.advance(50);
    EXPECT_LT(shownOpacity(), 1) << "the fade out starts at once";
    area->clock.advance(1000);
    EXPECT_EQ(shownOpacity(), 0);
    area->primaryControls->showControls();
    // 150 ms lies inside the 200 ms delay, so nothing has moved yet. The next step brings the
    // total to 1150 ms, past both the delay and the fade.
    area->clock.advance(150);
    EXPECT_EQ(shownOpacity(), 0) << "still waiting out the 0.2 s";
    area->clock.advance(1000);
    EXPECT_EQ(shownOpacity(), 1);
}

TEST_F(LeftSideControl, HoverHoldsTheControlsUntilTheControlGoes)
{
    load();
    controller->mouseEntered(
        kit::Event::enterExitEvent(kit::EventType::mouseEntered, {10, 10}, nullptr, window));
    area->clock.advance(10000);
    EXPECT_TRUE(area->primaryControls->controlsShown()->value());
    // The window holds the view and the fixture holds the controller, so both must let go. No
    // mouseExited is sent: the hold has to end with the control itself.
    window->contentView()->setSubviews({});
    controller.reset();
    area->primaryControls->showControls();
    area->clock.advance(3200);
    EXPECT_FALSE(area->primaryControls->controlsShown()->value())
        << "the released hover no longer holds them";
}

} // namespace
