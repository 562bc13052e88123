// The "You're all set" hint beside the join button: the popover's content is as tall as its texts, so
// neither the title nor the message is cut, left as a PNG to be looked at.

#include "app/joinui/UltimateJoinPopover.h"
#include "tests/app/support/ScreenCheck.h"

#include "platform/foundation/TestClock.h"
#include "platform/kit/Window.h"

#include <gtest/gtest.h>

TEST(UltimateJoinPopoverViewController, TheHintIsAsTallAsItsTexts)
{
    foundation::TestClock clock;
    auto controller = std::make_shared<app::UltimateJoinPopoverViewController>();
    auto view = controller->view();
    const auto size = view->frame().size;
    EXPECT_EQ(size.width, 240);
    auto window = kit::Window::make({{0, 0}, size}, kit::WindowStyleMask::borderless);
    window->setContentView(view);
    window->layoutIfNeeded();
    EXPECT_EQ(view->frame().size, size) << "the frame the popover takes is the laid-out one";
    apptest::checkScreen(window, "ultimate-join-popover");
}
