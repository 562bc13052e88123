/*
 * Checks the border window drawn around a shared display: where it sits, what its message says and
 * how that message fades. Content goes in through the core and the selection state through the
 * flow, and the tests read the results from the window and the controller's views. Most steps
 * depend on order, since a border opened after a share starts from that content while an open one
 * has to follow later changes. The fade is followed by moving the test clock.
 */
#include "app/share/Border/ScreenShareBorderController.h"
#include "app/share/Border/ScreenShareBorderViewModel.h"
#include "platform/kit/Window.h"
#include "platform/kit/controllers/WindowController.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/layers/Layer.h"
#include "tests/app/share/SharingSurfacesFixture.h"

namespace sharingsurfacestest {
namespace {

class ShareBorder : public SharingSurfacesFixture {
protected:
    // Closes the window while the fixture's other parts still exist. The pointer stays null in a
    // test that did not call open().
    ~ShareBorder() override
    {
        if (windowController)
            windowController->close();
    }
    // Keeps the window controller in the fixture for the frame checks and for closing, and hands
    // the border to the caller. The clock runs until idle so that the window has settled before
    // the first check.
    std::shared_ptr<app::ScreenShareBorderController> open()
    {
        auto border = std::make_shared<app::ScreenShareBorderController>(container);
        windowController = border->createWindowWithController();
        clock.runUntilIdle();
        return border;
    }
    // An index without a screen throws, so the tests here need a desktop of at least two displays.
    kit::Rect frameOf(std::size_t display) const { return kit::Screen::screens().at(display)->frame(); }
    kit::Rect borderFrame() const { return windowController->window()->frame(); }
    // Reads the presentation layer, which shows the opacity of the moment during a fade rather
    // than its target.
    double messageOpacity(const app::ScreenShareBorderController& border) const
    {
        return border.blurView()->layer()->presentation()->opacity();
    }

    std::shared_ptr<kit::WindowController> windowController;
};

TEST_F(ShareBorder, FramesTheWholeDisplayOfTheSharedContentAndStaysOutOfTheWay)
{
    core->share(clientcore::ShareableScreen{1, "Display 2"}, false);
    auto border = open();
    auto window = windowController->window();
    EXPECT_EQ(borderFrame(), frameOf(1));
    EXPECT_EQ(window->sharingType(), kit::WindowSharingType::none);
    EXPECT_TRUE(window->ignoresMouseEvents()) << "clicks go through";
    EXPECT_FALSE(window->canBecomeKeyWindow());
    EXPECT_TRUE(border->backgroundView()->greenBorder);

    // A shared window moved to the other display takes the border along.
    core->share(appWindow("Budget 2027", 1), false);
    // The border was on display 1 already, so this shows it stays put for a window there. The move
    // itself is seen in the next two shares, to 0 and back to 1.
    EXPECT_EQ(borderFrame(), frameOf(1));
    core->share(appWindow("Budget 2027", 0), false);
    EXPECT_EQ(borderFrame(), frameOf(0));
    core->share(program("Notes", 1), false);
    EXPECT_EQ(borderFrame(), frameOf(1));
    // A display index the desktop does not have counts as unknown: the border stays.
    core->share(appWindow("Budget 2027", 5), false);
    EXPECT_FALSE(border->model()->screen()->value());
    // The share before had the border on display 1. The change of content passes through a moment
    // without any, which sends it to display 0, and the unknown index 5 then gives it no reason to
    // move again.
    EXPECT_EQ(borderFrame(), frameOf(0)) << "where the moment of nothing shared put it";
}

TEST_F(ShareBorder, WithoutAKnownDisplayItStartsOnTheMainOne)
{
    core->share(appWindow("Untitled", std::nullopt), false);
    auto border = open();
    EXPECT_FALSE(border->model()->screen()->value());
    EXPECT_EQ(borderFrame(), kit::Screen::main()->frame());
}

TEST_F(ShareBorder, SaysWhatKindOfContentIsShared)
{
    struct Case {
        const char* what;
        std::function<void(clientcore::ContentShareManager&)> share;
        std::string text;
    };
    const std::vector<Case> cases{
        {"an application", [](auto& core) { core.share(program("Notes", 0), false); },
         "You are sharing your app now"},
        {"a window", [](auto& core) { core.share(appWindow("Budget 2027", 0), false); },
         "You are sharing your window now"},
        {"a display",
         [](auto& core) {
             core.share(clientcore::ShareableScreen{0, "Display 1"}, false);
         },
         "You are sharing your screen now"},
        {"nothing yet", [](auto& core) { core.stopSharing(); }, "You are sharing your screen now"},
    };
    for (const auto& c : cases) {
        // The content is set before the controller is made, so each pass checks the text a new
        // border starts with. The core is shared, and the last case therefore has to stop the
        // display share of the pass before.
        c.share(*core);
        auto border = std::make_shared<app::ScreenShareBorderController>(container);
        // Called for its effect alone, so that the view is there before its label is read. No
        // window is needed for that.
        border->view();
        EXPECT_EQ(border->blurViewTextLabel()->stringValue(), c.text) << c.what;
    }
}

TEST_F(ShareBorder, TheMessageFadesOverASecondWhenConfirmingEnds)
{
    flow->state->setValue(app::ContentSelectionState::confirming);
    core->share(clientcore::ShareableScreen{0, "Display 1"}, false);
    auto border = open();
    EXPECT_EQ(messageOpacity(*border), 1);
    EXPECT_TRUE(border->backgroundView()->hasBackground) << "the faint dim while confirming";
    EXPECT_TRUE(border->screenShareMessageArea()->isHidden());

    flow->state->setValue(app::ContentSelectionState::notSelecting);
    EXPECT_FALSE(border->backgroundView()->hasBackground) << "the dim goes at once";
    EXPECT_TRUE(border->backgroundView()->greenBorder);
    clock.advance(500);
    const double half = messageOpacity(*border);
    // The wide bounds accept different fade curves and rule out a message that jumps to either
    // end.
    EXPECT_GT(half, 0.05);
    EXPECT_LT(half, 0.95);
    // Together with the 500 before, this makes 1100, just past the one-second fade.
    clock.advance(600);
    EXPECT_EQ(messageOpacity(*border), 0) << "and stays faded";
    clock.advance(5000);
    EXPECT_EQ(messageOpacity(*border), 0);

    // Confirming again while a fade runs brings the message straight back.
    flow->state->setValue(app::ContentSelectionState::confirming);
    flow->state->setValue(app::ContentSelectionState::notSelecting);
    clock.advance(300);
    // Only 300 of the fade has run, so the message is partly faded when confirming returns. It has
    // to be at full opacity at once, without a fade in.
    flow->state->setValue(app::ContentSelectionState::confirming);
    EXPECT_EQ(messageOpacity(*border), 1);
    // Goes well past the end of the interrupted fade, which would hide the message again if it
    // were still running.
    clock.advance(2000);
    EXPECT_EQ(messageOpacity(*border), 1);
}

} // namespace
} // namespace sharingsurfacestest
