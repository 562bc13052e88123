/*
 * Sharing the screen makes the in-meeting root open a widget window, and these tests follow that
 * window through start, stop, restart and the end of the root. The fixture adds the extra services
 * to the meeting container while it is being configured, so the share manager and the root work on
 * the same container.
 */
#include "tests/app/support/InMeetingFixture.h"

#include "app/inmeeting/InMeeting_Root/InMeetingRootViewController.h"
#include "app/touchbar/TouchBarRegistrations.h"
#include "app/touchbar/WidgetViewController.h"
#include "app/video/VideoRegistrations.h"
#include "frameworks/clientcore/ContentShareManager.h"
#include "platform/kit/Window.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controllers/WindowController.h"

#include <gtest/gtest.h>

namespace {

// The in-meeting root of a real meeting whose container has the widget's manager: sharing the screen
// wants the widget.
class InMeetingRootWidgetTest : public inmeetingtest::InMeetingFixture {
protected:
    InMeetingRootWidgetTest()
    {
        app::registerInMeetingInterfaceFiles();
        app::registerTouchBarInterfaceFiles();
        // The fixture's own configuration is copied first and run before the additions. Calling
        // delegate->onConfigure inside the new function would call itself. All this has to be in
        // place before join, when the meeting's container is set up.
        auto configure = delegate->onConfigure;
        delegate->onConfigure = [configure](const std::shared_ptr<basecore::Container>& meeting) {
            configure(meeting);
            app::registerTouchBarMeetingServices(*meeting);
            app::registerVideoAppServices(*meeting);
        };
    }

    std::shared_ptr<clientcore::ContentShareManagerProtocol> share()
    {
        return container->resolveRequired<clientcore::ContentShareManagerProtocol>();
    }
};

TEST_F(InMeetingRootWidgetTest, theWidgetOpensWhileSharingAndClosesWhenItStops)
{
    ASSERT_TRUE(join());
    auto root = showRoot();
    EXPECT_FALSE(root->widgetWindowController());

    share()->share(clientcore::ShareableScreen{0, "Screen 1"}, false);
    auto first = root->widgetWindowController();
    ASSERT_TRUE(first);
    ASSERT_TRUE(first->window());
    EXPECT_TRUE(first->window()->isVisible());
    auto content = std::dynamic_pointer_cast<app::WidgetViewController>(first->contentViewController());
    ASSERT_TRUE(content);
    EXPECT_EQ(content->container(), container) << "the widget gets the meeting container";
    ASSERT_TRUE(content->model());

    share()->stopSharing();
    EXPECT_FALSE(root->widgetWindowController());
    // Holding first keeps the closed controller alive, so its window can still be asked, and the
    // later comparison cannot be fooled by a reused address.
    EXPECT_FALSE(first->window()->isVisible());

    // Each show builds a new widget.
    share()->share(clientcore::ShareableScreen{0, "Screen 1"}, false);
    ASSERT_TRUE(root->widgetWindowController());
    EXPECT_NE(root->widgetWindowController(), first);
}

TEST_F(InMeetingRootWidgetTest, theWidgetClosesWithTheRoot)
{
    ASSERT_TRUE(join());
    auto root = showRoot();
    share()->share(clientcore::ShareableScreen{0, "Screen 1"}, false);
    ASSERT_TRUE(root->widgetWindowController());
    // Held weakly so that the test does not prolong the window's life. Both outcomes pass:
    // destroyed, or still existing but no longer visible.
    std::weak_ptr<kit::Window> widget = root->widgetWindowController()->window();
    window->setContentView(nullptr);
    root.reset();
    auto open = widget.lock();
    EXPECT_TRUE(!open || !open->isVisible()) << "closed with the meeting";
}

} // namespace
