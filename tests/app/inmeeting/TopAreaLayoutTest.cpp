// Where the top area's controls and banners stand, and which of them takes a click: the band of the
// call controls takes none once they hide, the banners under it never move with it, and at the usual
// and the smallest window size the side bar's banners stay clear of the layout control and the band's
// controls clear of each other.

#include "tests/app/support/InMeetingFixture.h"

#include "app/callcontrols/Toolbar/CallControlViewController.h"
#include "app/callcontrols/Toolbar/PrimaryControlGradientView.h"
#include "app/inmeeting/InMeeting_Root/InMeetingRootViewController.h"
#include "app/inmeeting/InMeeting_Top/InMeetingTopViewController.h"
#include "app/services/NotificationStackEmbedding.h"
#include "app/shell/MainWindowController.h"
#include "app/ui/controls/SimpleButton.h"
#include "app/video/Layout_Control/LayoutControlViewController.h"
#include "platform/kit/Window.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/layout/LayoutConstraint.h"

#include <gtest/gtest.h>

namespace {

// A stack holding one banner of a banner's height.
class OneBannerStack final : public kit::ViewController {
public:
    void loadView() override
    {
        auto stack = std::make_shared<kit::View>();
        banner = std::make_shared<kit::View>();
        banner->setTranslatesAutoresizingMaskIntoConstraints(false);
        stack->addSubview(banner);
        kit::LayoutConstraint::activate({
            banner->topAnchor().constraint(stack->topAnchor()),
            banner->bottomAnchor().constraint(stack->bottomAnchor()),
            banner->leadingAnchor().constraint(stack->leadingAnchor()),
            banner->trailingAnchor().constraint(stack->trailingAnchor()),
            banner->heightAnchor().constraint(56),
        });
        setView(stack);
    }
    std::shared_ptr<kit::View> banner;
};

bool within(const kit::View* view, const kit::View& ancestor)
{
    for (; view; view = view->superview())
        if (view == &ancestor)
            return true;
    return false;
}

class TopAreaLayoutTest : public inmeetingtest::InMeetingFixture {
protected:
    TopAreaLayoutTest()
    {
        app::registerInMeetingInterfaceFiles();
        const std::string name(app::kNotificationStackStoryboard);
        if (!kit::Storyboard::isRegistered(name))
            kit::Storyboard::registerStoryboard(
                name, {name, {{name, [](kit::Storyboard&) -> std::shared_ptr<kit::Responder> {
                                   return std::make_shared<OneBannerStack>();
                               }}}});
        app::setNotificationStackCheck([](basecore::Container&) { return true; });
    }
    ~TopAreaLayoutTest() override
    {
        app::setNotificationStackCheck({});
        if (window)
            window->close();
    }

    void show(kit::Size size)
    {
        if (!container) {
            ASSERT_TRUE(join());
        }
        root = kit::Storyboard::named(std::string(app::InMeetingRootViewController::StoryboardName))
                   ->instantiateInitialControllerAs<app::InMeetingRootViewController>();
        root->setContainer(container);
        window = kit::Window::make({{0, 0}, size}, kit::WindowStyleMask::titled);
        window->setContentView(root->view());
        window->makeKeyAndOrderFront();
        for (const auto& child : root->children())
            if (auto found = std::dynamic_pointer_cast<app::InMeetingTopViewController>(child))
                top = found;
        ASSERT_TRUE(top);
        ASSERT_EQ(top->notificationStacks().size(), 3U);
        settle();
    }
    void settle()
    {
        clock.advance(1000);
        window->contentView()->layoutSubtreeIfNeeded();
    }
    kit::Rect inWindow(const kit::View& view) const { return view.convertRectTo(view.bounds(), nullptr); }
    kit::Point centre(const kit::View& view) const
    {
        const auto rect = inWindow(view);
        return {rect.midX(), rect.midY()};
    }
    std::shared_ptr<kit::View> banner(std::size_t stack) const
    {
        return std::static_pointer_cast<OneBannerStack>(top->notificationStacks()[stack])->banner;
    }
    kit::View* hit(kit::Point point) const { return window->contentView()->hitTest(point); }

    std::shared_ptr<app::InMeetingRootViewController> root;
    std::shared_ptr<app::InMeetingTopViewController> top;
    std::shared_ptr<kit::Window> window;
};

TEST_F(TopAreaLayoutTest, TheHiddenBandTakesNoClickAndTheBannersStayPut)
{
    show({1280, 720});
    ASSERT_FALSE(HasFatalFailure());
    auto leave = top->leaveButton();
    const auto leavePoint = centre(*leave);
    const auto centreBanner = banner(1);
    const auto bannerPlace = inWindow(*centreBanner);
    EXPECT_FALSE(bannerPlace.intersects(inWindow(*top->primaryControls())))
        << "the banners sit under the band";

    struct Case {
        const char* when;
        bool shown;
        int afterMS; // into the slide
        bool leaveTakesIt;
    };
    for (const Case& step : {Case{"shown", true, 1000, true}, Case{"starting to hide", false, 0, false},
                             Case{"half way out", false, 250, false}, Case{"hidden", false, 1000, false},
                             Case{"back", true, 1000, true}}) {
        SCOPED_TRACE(step.when);
        primaryControls->setControlsShown(step.shown);
        clock.advance(step.afterMS);
        window->contentView()->layoutSubtreeIfNeeded();
        kit::View* atLeave = hit(leavePoint);
        EXPECT_EQ(within(atLeave, *leave), step.leaveTakesIt);
        EXPECT_EQ(within(atLeave, *top->primaryControls()), step.leaveTakesIt);
        EXPECT_EQ(inWindow(*centreBanner), bannerPlace) << "the banner did not move with the band";
        EXPECT_TRUE(within(hit(centre(*centreBanner)), *centreBanner));
    }
}

TEST_F(TopAreaLayoutTest, TheGradientFadesWithTheControls)
{
    show({1280, 720});
    ASSERT_FALSE(HasFatalFailure());
    const auto& gradient = top->primaryControlsGradient();
    ASSERT_TRUE(gradient);
    EXPECT_TRUE(within(gradient.get(), *top->view()));
    EXPECT_EQ(gradient->alphaValue(), 1);
    // Behind the band, over its whole width and a little below it.
    const auto shade = inWindow(*gradient);
    const auto band = inWindow(*top->primaryControls());
    EXPECT_TRUE(shade.contains(band));
    EXPECT_GT(shade.height(), band.height());
    const auto& siblings = top->view()->subviews();
    EXPECT_LT(std::find(siblings.begin(), siblings.end(), gradient),
              std::find(siblings.begin(), siblings.end(), top->primaryControls()));

    primaryControls->setControlsShown(false);
    clock.advance(100);
    const auto fading = gradient->alphaValue();
    EXPECT_GT(fading, 0);
    EXPECT_LT(fading, 1);
    clock.advance(500);
    EXPECT_EQ(gradient->alphaValue(), 0);
    EXPECT_EQ(top->primaryControls()->alphaValue(), 0);

    // Back: transparent at once, and the fade in waits for the slide to be under way.
    primaryControls->setControlsShown(true);
    EXPECT_EQ(gradient->alphaValue(), 0);
    clock.advance(150);
    EXPECT_EQ(gradient->alphaValue(), 0);
    clock.advance(500);
    EXPECT_EQ(gradient->alphaValue(), 1);
    EXPECT_EQ(top->primaryControls()->alphaValue(), 1);
}

TEST_F(TopAreaLayoutTest, NothingOverlapsAtTheUsualAndTheSmallestWindowSize)
{
    for (const kit::Size size : {kit::Size{1280, 720}, app::MainWindowController::kContentMinSize}) {
        SCOPED_TRACE(size.width);
        show(size);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(root->layoutControlViewController());
        const auto layoutControl = inWindow(*root->layoutControlViewController()->view());
        const auto sideBanner = inWindow(*banner(2));
        ASSERT_FALSE(layoutControl.isEmpty());
        EXPECT_FALSE(sideBanner.intersects(layoutControl));
        // Both at the right edge, the banner under the control.

        EXPECT_GT(std::min(sideBanner.maxX(), layoutControl.maxX()) -
                      std::max(sideBanner.minX(), layoutControl.minX()),
                  0);

        // The three stacks' banners side by side.
        for (std::size_t i = 0; i < 3; ++i)
            for (std::size_t j = i + 1; j < 3; ++j)
                EXPECT_FALSE(inWindow(*banner(i)).intersects(inWindow(*banner(j)))) << i << " and " << j;

        // The band's title, recording dot, meeting information, highlight control and call-control bar
        // stand side by side inside the window.
        std::vector<kit::Rect> band;
        for (const auto& view : top->primaryControls()->subviews())
            band.push_back(inWindow(*view));
        for (std::size_t i = 0; i < band.size(); ++i) {
            EXPECT_GE(band[i].minX(), 0) << i;
            EXPECT_LE(band[i].maxX(), size.width) << i;
            for (std::size_t j = i + 1; j < band.size(); ++j)
                EXPECT_FALSE(band[i].intersects(band[j])) << i << " and " << j;
        }
        window->close();
        window = nullptr;
    }
}

} // namespace
