/*
 * Runs the main window's controller, loaded from its storyboard, against the fixture's fakes, and
 * checks frame, title, title bar, remote-control strip and closing. Tests change the fakes'
 * properties and read the result from the window; where work is queued, they run the test clock
 * until idle first. The remembered frame lives in the shared user defaults under one key, so a
 * screen arrangement or a stored text has to be in place before makeController builds the window.
 */
#include "MainWindowFakes.h"

#include "app/shell/HelpButton.h"
#include "app/shell/LeftTitlebarAccessoryViewController.h"
#include "app/shell/MainWindowController.h"
#include "app/shell/MainWindowStoryboard.h"
#include "app/shell/MainWindowViewModel.h"
#include "app/shell/RDCTitlebarAccessoryViewController.h"
#include "app/shell/RightTitlebarAccessoryViewController.h"
#include "app/shell/TitlebarAccessoryViewModel.h"
#include "platform/kit/Screen.h"
#include "platform/kit/View.h"
#include "platform/kit/Window.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/views/ImageView.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace mainwintest;

namespace {

using kit::Rect;
using kit::Size;

class MainWindowControllerTest : public MainWindowFixture {
protected:
    // The storyboard is looked up by name in makeController, so it has to be registered before a
    // test body runs.
    MainWindowControllerTest() { app::registerMainWindowStoryboard(); }

    // Passes no dependencies: the fixture has already put a container of fakes behind the
    // application's delegate.
    std::shared_ptr<app::MainWindowController> makeController()
    {
        return kit::Storyboard::named("MainWindowController")
            ->instantiateInitialControllerAs<app::MainWindowController>();
    }

    static Size contentSize(kit::Window& window)
    {
        return window.contentRectForFrameRect(window.frame()).size;
    }
};

struct FirstOpening {
    Rect screen;
    Size content;
};

class FirstOpeningTest : public MainWindowControllerTest, public testing::WithParamInterface<FirstOpening> {};

TEST_P(FirstOpeningTest, TakesAtMost1420OfTheScreenAndCentresTheWholeWindowOnIt)
{
    const auto& c = GetParam();
    // Installed before the controller is made, because the opening size comes from the screen
    // present at that moment.
    kit::Screen::Arrangement screens({std::make_shared<kit::Screen>(c.screen, c.screen)});
    auto controller = makeController();
    auto& window = controller->window();

    // The autosave keeps whole points, so the window comes back from it rounded.
    const Size content = contentSize(*window);
    // Half a point covers the rounding: a height of 798.75 kept as 799 is 0.25 off.
    EXPECT_NEAR(content.width, c.content.width, 0.5);
    EXPECT_NEAR(content.height, c.content.height, 0.5);
    // The whole frame, title bar included, is centred on the screen the window is on.
    const Rect frame = window->frame();
    EXPECT_NEAR(frame.midX(), c.screen.midX(), 0.5);
    EXPECT_NEAR(frame.midY(), c.screen.midY(), 0.5);
    EXPECT_TRUE(foundation::UserDefaults::standard()->string("NSWindow Frame Zelk").has_value());
    EXPECT_EQ(window->frameAutosaveName(), "Zelk");
}

// The width is the smaller of 1420 and the screen's, and the height follows at 16:9: 1420 x 9 / 16
// = 798.75, and 1280 x 9 / 16 = 720. In the last row the centre is at y = 300 + 540 = 840.
INSTANTIATE_TEST_SUITE_P(Screens, FirstOpeningTest,
                         testing::Values(FirstOpening{{{0, 0}, {1920, 1080}}, {1420, 798.75}},
                                         FirstOpening{{{0, 0}, {1440, 900}}, {1420, 798.75}},
                                         FirstOpening{{{0, 0}, {1280, 800}}, {1280, 720}},
                                         // A screen whose origin is not the desktop's.
                                         FirstOpening{{{0, 300}, {1920, 1080}}, {1420, 798.75}}));

TEST_F(MainWindowControllerTest, KeepsItsContentAt16To9AndAtLeast960By540)
{
    auto controller = makeController();
    auto& window = controller->window();
    EXPECT_EQ(window->contentAspectRatio(), (Size{16, 9}));
    EXPECT_EQ(window->contentMinSize(), (Size{960, 540}));
    // Breaks both rules at once: 700 is under the 960 minimum width, and a square is not 16:9.
    window->resizeByUser({700, 700});
    const Size size = contentSize(*window);
    EXPECT_GE(size.width, 960);
    EXPECT_GE(size.height, 540);
    EXPECT_NEAR(size.width / size.height, 16.0 / 9.0, 0.01);
}

TEST_F(MainWindowControllerTest, RestoresTheRememberedFrameWidenedToTheMinimumAtItsOrigin)
{
    // Read when the window is made, so it is stored first. The 800 x 400 frame at (100, 50) is too
    // small for 960 x 540 of content.
    foundation::UserDefaults::standard()->set(
        foundation::PropertyValue(std::string("100 50 800 400 0 0 1920 1080 ")), "NSWindow Frame Zelk");
    auto controller = makeController();
    auto& window = controller->window();
    EXPECT_EQ(contentSize(*window), (Size{960, 540}));
    EXPECT_EQ(window->frame().origin, (kit::Point{100, 50}));
}

TEST_F(MainWindowControllerTest, AFrameMovedByTheUserComesBackInTheNextWindow)
{
    {
        // The inner scope releases the first controller, so the second window gets its frame from
        // the stored text. The content of 1200 x 675 is exactly 16:9 and above the minimum, so
        // neither rule changes it on the way.
        auto controller = makeController();
        controller->window()->setFrame(Rect{{30, 40}, {1200, 675 + kit::Window::kTitlebarHeight}});
    }
    auto controller = makeController();
    EXPECT_EQ(controller->window()->frame(), (Rect{{30, 40}, {1200, 675 + kit::Window::kTitlebarHeight}}));
}

TEST_F(MainWindowControllerTest, ARememberedTextThatIsNoFrameIsTreatedAsNone)
{
    foundation::UserDefaults::standard()->set(foundation::PropertyValue(std::string("not a frame")),
                                              "NSWindow Frame Zelk");
    // This screen is 1280 wide, so falling back to the first opening gives 1280 x 720, which
    // differs from the 960 x 540 minimum.
    kit::Screen::Arrangement screens(
        {std::make_shared<kit::Screen>(Rect{{0, 0}, {1280, 800}}, Rect{{0, 0}, {1280, 800}})});
    auto controller = makeController();
    EXPECT_EQ(contentSize(*controller->window()), (Size{1280, 720}));
}

TEST_F(MainWindowControllerTest, TitleNamesTheMeetingDuringOneAndTheApplicationOtherwise)
{
    auto controller = makeController();
    auto& window = controller->window();
    EXPECT_EQ(window->title(), "Corvana");

    branding->active->setValue(true);
    EXPECT_EQ(window->title(), "");

    // During a meeting the meeting wins over the branding; a scheduled meeting without a title leaves
    // the blank before the dash.
    startMeeting("123456789");
    EXPECT_EQ(window->title(), " \u2014 ID: 123 456 789");
    endMeeting();
    EXPECT_EQ(window->title(), "");
    // Nine digits are grouped 3-3-3, ten digits 3-3-4.
    startMeeting("9876543210", "Weekly sync");
    EXPECT_EQ(window->title(), "Weekly sync \u2014 ID: 987 654 3210");

    endMeeting();
    branding->active->setValue(false);
    EXPECT_EQ(window->title(), "Corvana");
}

TEST_F(MainWindowControllerTest, RemoteControlAddsTheStripFillsTheScreenAndGivesTheDelegateBackWhenItEnds)
{
    // The visible area is 30 points shorter than the screen, so the size check below tells filling
    // it from covering the whole screen.
    const Rect visible{{0, 0}, {1920, 1050}};
    kit::Screen::Arrangement screens({std::make_shared<kit::Screen>(Rect{{0, 0}, {1920, 1080}}, visible)});
    auto controller = makeController();
    auto& window = controller->window();
    window->orderFront();
    ASSERT_EQ(window->delegate(), controller);
    auto session = startMeeting();
    // A meeting alone brings no strip; it takes isControlling as well.
    EXPECT_EQ(controller->rdcAccessory(), nullptr);

    rdcController->isControlling->setValue(true);
    auto strip = controller->rdcAccessory();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->container(), session->meetingContainer);
    EXPECT_EQ(strip->layoutAttribute(), kit::TitlebarAccessoryPosition::right);
    // Held by reference because the same list is searched again after the strip has gone.
    const auto& accessories = window->titlebarAccessoryViewControllers();
    EXPECT_NE(std::find(accessories.begin(), accessories.end(), strip), accessories.end());
    EXPECT_EQ(window->frame().size, visible.size);
    EXPECT_EQ(sidePanel->tabs, std::vector<app::SidePanelTab>{app::SidePanelTab::closed});

    // Laid out, the strip follows the window's resizes as its delegate.
    window->layoutIfNeeded();
    clock.runUntilIdle();
    EXPECT_EQ(window->delegate(), strip);

    // The local strip pointer keeps the accessory alive past its removal, so the delegate has to
    // be handed back explicitly and not through the strip's destruction.
    rdcController->isControlling->setValue(false);
    EXPECT_EQ(controller->rdcAccessory(), nullptr);
    EXPECT_EQ(std::find(accessories.begin(), accessories.end(), strip), accessories.end());
    EXPECT_EQ(window->delegate(), controller);

    // The controller hears the window again: entering full screen is recorded once.
    window->toggleFullScreen();
    clock.runUntilIdle();
    // A count of 0 would mean the controller no longer hears the window, 2 that the event was
    // recorded twice.
    EXPECT_EQ(std::count(analytics->events.begin(), analytics->events.end(), "appFullscreened"), 1);
}

TEST_F(MainWindowControllerTest, ClosingTheWindowQuitsTheApplication)
{
    auto controller = makeController();
    controller->showWindow();
    // Termination goes to the fixture's handler, which counts it, so the test process keeps
    // running.
    controller->window()->performClose();
    clock.runUntilIdle();
    EXPECT_EQ(terminations, 1);
}

TEST_F(MainWindowControllerTest, TitleBarShowsTheLogoAndTheHelpButtonOpensTheSupportPage)
{
    auto controller = makeController();
    auto& window = controller->window();
    std::shared_ptr<app::LeftTitlebarAccessoryViewController> left;
    std::shared_ptr<app::RightTitlebarAccessoryViewController> right;
    for (const auto& accessory : window->titlebarAccessoryViewControllers()) {
        if (auto l = std::dynamic_pointer_cast<app::LeftTitlebarAccessoryViewController>(accessory))
            left = l;
        if (auto r = std::dynamic_pointer_cast<app::RightTitlebarAccessoryViewController>(accessory))
            right = r;
    }
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->layoutAttribute(), kit::TitlebarAccessoryPosition::left);
    EXPECT_EQ(right->layoutAttribute(), kit::TitlebarAccessoryPosition::right);
    ASSERT_TRUE(left->logoView.lock());
    EXPECT_EQ(left->logoView.lock()->image(), branding->logo->value());

    // Locking gives the test its own share in the button, which keeps it alive once it leaves its
    // superview.
    auto help = right->helpButton.lock();
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->sendAction());
    EXPECT_EQ(workspace->opened,
              std::vector<std::string>{"https://support.corvana.example/knowledge/corvana-app-overview"});

    // Outside a main window the button does nothing.
    help->removeFromSuperview();
    auto other = kit::Window::make({{0, 0}, {200, 100}}, kit::WindowStyleMask::titled);
    other->contentView()->addSubview(help);
    help->sendAction();
    EXPECT_EQ(workspace->opened.size(), 1u);
}

// Needs neither the fixture nor a window: the model takes the branding directly.
TEST(TitlebarAccessoryViewModel, FollowsTheBrandingsTitleBarLogo)
{
    foundation::TestClock clock;
    auto branding = std::make_shared<mainwintest::FakeCustomBranding>();
    app::TitlebarAccessoryViewModel model(branding);
    EXPECT_EQ(model.logoImage()->value(), kit::Image::named("corvana_ombrel_logo"));
    EXPECT_TRUE(model.logo()->valueForKey("value").has_value());
    auto custom = std::make_shared<kit::Image>(kit::Size{40, 20});
    // Replaced after the model was built, so the model must follow the property and not copy its
    // first value.
    branding->logo->setValue(custom);
    EXPECT_EQ(model.logoImage()->value(), custom);
}

} // namespace
