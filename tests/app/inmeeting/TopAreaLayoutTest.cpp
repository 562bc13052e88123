// Where the top area's controls and banners stand, and which of them takes a click: the band of the
// call controls takes none once they hide, the banners under it never move with it, and at the usual
// and the smallest window size the side bar's banners stay clear of the layout control and the band's
// controls clear of each other. The side panel's tab bar travels with the band unless the panel is
// open; who is talking and the recording dot follow the recording, the controls and a live stream.

#include "tests/app/support/InMeetingFixture.h"

#include "app/callcontrols/Meeting_Info/MeetingInfoViewController.h"
#include "app/callcontrols/Meeting_Info/RecordingViews.h"
#include "app/callcontrols/Toolbar/CallControlDropdown.h"
#include "app/callcontrols/Toolbar/CallControlViewController.h"
#include "app/callcontrols/Toolbar/IndicatingAudioCallControlButton.h"
#include "app/callcontrols/Toolbar/PrimaryControlGradientView.h"
#include "app/inmeeting/InMeeting_Root/InMeetingRootViewController.h"
#include "app/inmeeting/InMeeting_Top/InMeetingTopViewController.h"
#include "app/inmeeting/InMeeting_Top/InMeetingTopViewModel.h"
#include "app/notifications/NotificationsRegistrations.h"
#include "app/services/NotificationStackEmbedding.h"
#include "app/services/SidePanelUIManagerProtocol.h"
#include "app/shell/MainWindowController.h"
#include "app/ui/controls/CallControlButton.h"
#include "app/ui/controls/SimpleButton.h"
#include "app/video/Layout_Control/LayoutControlViewController.h"
#include "frameworks/clientcore/RecordingManager.h"
#include "frameworks/talvo/StoredProperty.h"
#include "platform/kit/Window.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/drawing/ImageRep.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/render/WindowRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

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
        // The program's stacks stand aside for this test only: the registry outlives it, and the tests
        // after it in the same process show the program's own.
        app::registerNotificationsInterfaceFiles();
        const std::string name(app::kNotificationStackStoryboard);
        oneBannerStacks.emplace(name,
                                kit::Storyboard::Definition{
                                    name, {{name, [](kit::Storyboard&) -> std::shared_ptr<kit::Responder> {
                                                return std::make_shared<OneBannerStack>();
                                            }}}});
    }
    ~TopAreaLayoutTest() override
    {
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
        auto content = root->view();
        for (const auto& child : root->children())
            if (auto found = std::dynamic_pointer_cast<app::InMeetingTopViewController>(child))
                top = found;
        ASSERT_TRUE(top);
        if (beforeShowing)
            beforeShowing();
        window = kit::Window::make({{0, 0}, size}, kit::WindowStyleMask::titled);
        window->setContentView(content);
        window->makeKeyAndOrderFront();
        ASSERT_EQ(top->notificationStacks().size(), 3U);
        for (const auto& stack : top->notificationStacks())
            ASSERT_TRUE(std::dynamic_pointer_cast<OneBannerStack>(stack)) << "a stack is not the test's";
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

    // Declared first: it ends only once this fixture has let go of the controllers and the window.
    std::optional<kit::Storyboard::Substitution> oneBannerStacks;
    std::shared_ptr<app::InMeetingRootViewController> root;
    std::shared_ptr<app::InMeetingTopViewController> top;
    std::shared_ptr<kit::Window> window;
    // Runs once the root's view is loaded, before it is shown.
    std::function<void()> beforeShowing;
};

TEST_F(TopAreaLayoutTest, TheBandTakesClicksUntilItHasSlidAwayAndTheBannersStayPut)
{
    show({1280, 720});
    ASSERT_FALSE(HasFatalFailure());
    auto leave = top->leaveButton();
    const auto leavePoint = centre(*leave);
    const auto centreBanner = banner(1);
    const auto bannerPlace = inWindow(*centreBanner);
    EXPECT_FALSE(bannerPlace.intersects(inWindow(*top->primaryControls())))
        << "the banners sit under the band";

    // While the band slides away, Leave still shows (where it is by then) and takes the click; once
    // the band is gone, its place takes none.
    struct Case {
        const char* when;
        bool shown;
        int afterMS; // into the slide
        bool leaveTakesIt;
    };
    for (const Case& step : {Case{"shown", true, 1000, true}, Case{"starting to hide", false, 0, true},
                             Case{"half way out", false, 250, true}, Case{"hidden", false, 1000, false},
                             Case{"back", true, 1000, true}}) {
        SCOPED_TRACE(step.when);
        primaryControls->setControlsShown(step.shown);
        clock.advance(step.afterMS);
        window->contentView()->layoutSubtreeIfNeeded();
        kit::View* atLeave = hit(step.leaveTakesIt ? centre(*leave) : leavePoint);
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

// A hovered call button grows by a tenth about its centre: painted in the band, it stands whole past its
// old edges, not cut flat at the call controls' bounds.
TEST_F(TopAreaLayoutTest, AHoveredCallButtonIsPaintedWholePastTheBarsEdges)
{
    show({1280, 720});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(top->primaryControls()->alphaValue(), 1);
    constexpr double scale = 2;
    render::WindowRenderer renderer(window, scale);
    const double height = window->frame().height();
    auto colourAt = [&](kit::Point point) {
        // Window points (y up) to the bitmap's pixels (rows from the top).
        return renderer.bitmap()->colorAt(int(std::lround(point.x * scale)),
                                          int(std::lround((height - point.y) * scale)));
    };
    auto apart = [](const kit::Color& a, const kit::Color& b) {
        return std::abs(a.redComponent() - b.redComponent()) +
               std::abs(a.greenComponent() - b.greenComponent()) +
               std::abs(a.blueComponent() - b.blueComponent());
    };
    const auto& controls = *top->callControls();
    const std::pair<const char*, std::shared_ptr<app::CallControlButton>> buttons[] = {
        {"share", controls.shareButton()},
        {"video", controls.videoButton()},
        {"leave", controls.leaveButton()}};
    for (const auto& [name, button] : buttons) {
        SCOPED_TRACE(name);
        const kit::Rect frame = inWindow(*button);
        // The band's own colour, above the button clear of its shadow; and just past its edges.
        const kit::Point bandAbove{frame.midX(), frame.maxY() + 9}, bandBelow{frame.midX(), frame.minY() - 9};
        const kit::Point overTop{frame.midX(), frame.maxY() + 1}, underBottom{frame.midX(), frame.minY() - 1};
        button->mouseEntered(
            kit::Event::mouseEvent(kit::EventType::mouseEntered, {frame.midX(), frame.midY()}, 0, window));
        ASSERT_TRUE(button->hover()->value());
        renderer.display();
        EXPECT_GT(apart(colourAt(overTop), colourAt(bandAbove)), 0.5) << "the grown button over its old top";
        EXPECT_GT(apart(colourAt(underBottom), colourAt(bandBelow)), 0.5) << "and under its old bottom";
        button->mouseExited(kit::Event::mouseEvent(kit::EventType::mouseExited, {2, 2}, 0, window));
    }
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

// With the side panel open the band's controls and the banners stand beside it, in the smallest and a
// large window: every call control inside the window, clear of the panel and taking its own click, and
// the band's other controls (the moderator's recording button among them) clear of the bar.
class BesideTheSidePanelTest : public TopAreaLayoutTest {
protected:
    void check()
    {
        struct Case {
            kit::Size size;
            bool open;
        };
        for (const Case& step : {Case{app::MainWindowController::kContentMinSize, true},
                                 Case{app::MainWindowController::kContentMinSize, false},
                                 Case{{1600, 1000}, true}, Case{{1600, 1000}, false}}) {
            SCOPED_TRACE(testing::Message() << step.size.width << "x" << step.size.height
                                            << (step.open ? ", panel open" : ", panel closed"));
            sidePanel->switchToTab(step.open ? app::SidePanelTab::people : app::SidePanelTab::closed);
            show(step.size);
            ASSERT_FALSE(HasFatalFailure());
            checkTheBand(step.size, step.open);
            window->close();
            window = nullptr;
        }
    }

    void checkTheBand(kit::Size size, bool open)
    {
        auto panelPlace = top->sidePanelContainer.lock();
        ASSERT_TRUE(panelPlace);
        ASSERT_EQ(panelPlace->isHidden(), !open);
        const kit::Rect panel = inWindow(*panelPlace);
        ASSERT_EQ(panel.minX(), open ? size.width - panel.width() : size.width);
        const kit::Rect inside{{0, 0}, size};

        auto& controls = *top->callControls();
        // The call controls' tooltips keep to the area beside the panel.
        EXPECT_EQ(controls.tooltipConstrainingView.lock(), top->resizingPanel());
        EXPECT_EQ(inWindow(*top->resizingPanel()), kit::Rect({0, 0}, {panel.minX(), size.height}));
        const std::pair<const char*, std::shared_ptr<kit::View>> buttons[] = {
            {"share", controls.shareButton()},
            {"microphone", controls.audioButton()},
            {"audio menu", controls.audioDropdownButton()},
            {"video", controls.videoButton()},
            {"leave", controls.leaveButton()}};
        for (const auto& [name, button] : buttons) {
            SCOPED_TRACE(name);
            // The audio menu shows only while there is more than one way to hear the meeting.
            if (button == controls.audioDropdownButton() && button->isHidden())
                continue;
            const kit::Rect frame = inWindow(*button);
            ASSERT_FALSE(frame.isEmpty());
            EXPECT_TRUE(inside.contains(frame));
            EXPECT_FALSE(frame.intersects(panel)) << "under the side panel";
            EXPECT_TRUE(within(hit(centre(*button)), *button)) << "drawn under another view";
        }
        // The band's other controls, and what the meeting information shows, stand whole beside the
        // panel and clear of the bar, however little room is left there.
        const kit::Rect bar = inWindow(*controls.view());
        std::vector<std::shared_ptr<kit::View>> others;
        for (const auto& view : top->primaryControls()->subviews())
            if (view.get() != controls.view()->superview())
                others.push_back(view);
        for (const auto& view : top->meetingInfo()->view()->subviews())
            others.push_back(view);
        for (const auto& view : others) {
            if (view->isHidden())
                continue;
            SCOPED_TRACE(view->accessibilityIdentifier());
            const kit::Rect frame = inWindow(*view);
            EXPECT_GE(frame.minX(), 0);
            EXPECT_LE(frame.maxX(), panel.minX());
            EXPECT_FALSE(frame.intersects(bar));
        }
        for (std::size_t stack = 0; stack < 3; ++stack) {
            const kit::Rect place = inWindow(*banner(stack));
            EXPECT_GE(place.minX(), 0) << stack;
            EXPECT_LE(place.maxX(), panel.minX()) << "banners of stack " << stack << " under the side panel";
        }
    }
};

TEST_F(BesideTheSidePanelTest, AGuestsCallControlsAndBanners)
{
    check();
}

TEST_F(BesideTheSidePanelTest, AModeratorsCallControlsRecordingButtonAndBanners)
{
    ASSERT_TRUE(joinAndWait(information("100200300", "5555"))); // the moderator passcode
    container = joinManager->currentMeetingContainer();
    ASSERT_TRUE(container);
    beforeShowing = [this] {
        top->meetingInfo()->view();
        ASSERT_FALSE(top->meetingInfo()->recordingButton()->isHidden()) << "the moderator may record";
    };
    check();
}

// Who is talking and the recording dot as the controls, the recording and a live stream change, for
// a participant who may or may not record.
class WhosTalkingAndDotTest : public TopAreaLayoutTest {
protected:
    static constexpr auto below = app::InMeetingTopViewModel::kWhosTalkingBelowBand;
    static constexpr auto up = app::InMeetingTopViewModel::kWhosTalkingAtTop;
    struct Case {
        const char* when;
        bool shown;
        bool recording;
        bool streaming;
        bool dotShown;
        kit::CGFloat whosTalkingTop;
    };

    void check(std::optional<std::string> passcode, bool canRecord, const std::vector<Case>& cases)
    {
        ASSERT_TRUE(joinAndWait(information("100200300", std::move(passcode))));
        container = joinManager->currentMeetingContainer();
        ASSERT_TRUE(container);
        auto recording = std::dynamic_pointer_cast<clientcore::RecordingManager>(
            container->resolveRequired<clientcore::RecordingManagerProtocol>());
        ASSERT_TRUE(recording);
        ASSERT_EQ(recording->canRecord()->value(), canRecord);
        show({1280, 720});
        ASSERT_FALSE(HasFatalFailure());
        for (const Case& step : cases) {
            SCOPED_TRACE(step.when);
            const auto before = top->whosTalkingViewTopConstraint()->constant();
            primaryControls->setControlsShown(step.shown);
            recording->serviceRecording(step.recording);
            broadcasting->destination->setValue(
                step.streaming ? std::optional(app::BroadcastDestination::workplace) : std::nullopt);
            if (before != step.whosTalkingTop) {
                // It moves over a quarter of a second.
                clock.advance(120);
                const auto moving = top->whosTalkingViewTopConstraint()->constant();
                EXPECT_GT(moving, std::min(before, step.whosTalkingTop));
                EXPECT_LT(moving, std::max(before, step.whosTalkingTop));
            }
            settle();
            EXPECT_EQ(top->whosTalkingViewTopConstraint()->constant(), step.whosTalkingTop);
            EXPECT_EQ(top->recordingDot()->isHidden(), !step.dotShown);
            // The dot stands on its own: the band going away does not take a running recording's dot.
            if (step.dotShown) {
                EXPECT_FALSE(top->recordingDot()->isHiddenOrHasHiddenAncestor());
                EXPECT_EQ(top->recordingDot()->alphaValue(), 1);
                EXPECT_FALSE(within(top->recordingDot().get(), *top->primaryControls()));
            }
        }
    }
};

TEST_F(WhosTalkingAndDotTest, WhoMayRecordSeesTheIdleDotWithTheControls)
{
    check("5555", true, // the moderator passcode
          {{"controls up", true, false, false, true, below},
           {"controls away", false, false, false, false, up},
           {"recording, controls away", false, true, false, true, below},
           {"recording, controls up", true, true, false, true, below},
           {"streaming, controls away", false, false, true, false, below},
           {"nothing, controls away again", false, false, false, false, up}});
}

TEST_F(WhosTalkingAndDotTest, WhoMayNotRecordSeesTheDotOnlyWhileARecordingRuns)
{
    check(std::nullopt, false,
          {{"controls up: below the band, not under it", true, false, false, false, below},
           {"streaming, controls up", true, false, true, false, below},
           {"recorded by another, controls away", false, true, false, true, below},
           {"nothing, controls away", false, false, false, false, up}});
}

TEST(WhosTalkingTop, TheBadgeGoesUpOnlyWhenNothingTakesTheTop)
{
    using Model = app::InMeetingTopViewModel;
    struct Case {
        bool shown, recording, animating, streaming;
        kit::CGFloat top;
    };
    for (const Case& c : {Case{false, false, true, false, Model::kWhosTalkingBelowBand},
                          Case{true, false, false, false, Model::kWhosTalkingBelowBand},
                          Case{false, true, false, false, Model::kWhosTalkingBelowBand},
                          Case{false, false, false, true, Model::kWhosTalkingBelowBand},
                          Case{false, false, false, false, Model::kWhosTalkingAtTop}}) {
        EXPECT_EQ(Model::whosTalkingTopFor(c.shown, c.recording, c.animating, c.streaming), c.top)
            << c.shown << c.recording << c.animating << c.streaming;
    }
}

// A tab bar handed to the top area as the root hands over the side panel's, with the panel's state
// as the test sets it.
class SidePanelTabsTest : public TopAreaLayoutTest {
protected:
    SidePanelTabsTest()
    {
        tabBar->setTranslatesAutoresizingMaskIntoConstraints(false);
        kit::LayoutConstraint::activate(
            {tabBar->widthAnchor().constraint(64), tabBar->heightAnchor().constraint(200)});
        tabBar->setHidden(true);
        beforeShowing = [this] { top->sidePanelControls = tabBar; };
    }
    std::shared_ptr<kit::View> tabBar = std::make_shared<kit::View>();
};

TEST_F(SidePanelTabsTest, TheTabBarTravelsWithTheControlsUnlessThePanelIsOpen)
{
    show({1280, 720});
    ASSERT_FALSE(HasFatalFailure());
    const auto& tabs = tabBar;
    auto panelPlace = top->sidePanelContainer.lock();
    ASSERT_TRUE(panelPlace);
    EXPECT_TRUE(within(tabs.get(), *top->sidePanelControlContainer()));
    EXPECT_FALSE(tabs->isHiddenOrHasHiddenAncestor());
    const auto place = inWindow(*tabs);
    const auto bandPlace = inWindow(*top->primaryControls());
    ASSERT_FALSE(place.isEmpty());

    struct Case {
        const char* when;
        bool open;
        bool shown;
        bool travelled; // up with the band
        kit::CGFloat alpha;
    };
    for (const Case& step : {Case{"closed, controls away", false, false, true, 0},
                             Case{"closed, controls back", false, true, false, 1},
                             Case{"open, controls away", true, false, false, 1},
                             Case{"open, controls back", true, true, false, 1},
                             Case{"open, controls away again", true, false, false, 1},
                             Case{"closing while the controls are away", false, false, true, 0}}) {
        SCOPED_TRACE(step.when);
        sidePanel->switchToTab(step.open ? app::SidePanelTab::people : app::SidePanelTab::closed);
        primaryControls->setControlsShown(step.shown);
        if (step.open) {
            EXPECT_EQ(tabs->alphaValue(), 1) << "no blink beside the open panel";
        }
        settle();
        const auto now = inWindow(*tabs);
        const auto bandMoved = inWindow(*top->primaryControls()).minY() - bandPlace.minY();
        EXPECT_EQ(now.minY() - place.minY(), step.travelled ? bandMoved : 0);
        if (step.travelled) {
            EXPECT_NE(bandMoved, 0);
        }
        EXPECT_EQ(top->sidePanelControlContainer()->alphaValue(), step.alpha);
        EXPECT_EQ(tabs->alphaValue(), step.alpha);
        // Right beside the side panel's place.
        EXPECT_EQ(now.maxX(), inWindow(*panelPlace).minX());
    }
}

} // namespace
