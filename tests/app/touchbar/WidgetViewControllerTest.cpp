/*
 * Joins a fixture meeting, builds the widget panel from its storyboard and checks its geometry,
 * buttons, icons and painted pictures. The panel tests keep one order: join(), shareScreen(), then
 * showWidget(), which fills windowController; panel() reads the window from there and works only
 * afterwards. Animations and delayed updates run on the fixture's clock, so a test advances it,
 * and drains it with runUntilIdle(), before it reads a settled frame. Rectangles have their origin
 * at the bottom left, so maxY is a top edge and a panel that keeps its top changes height
 * downwards. WidgetLayoutsTest builds on the same setup to walk whole meetings through the video
 * layouts and the small, expanded and folded states.
 */
#include "tests/app/support/ApplicationStateFakes.h"
#include "tests/app/support/InMeetingFixture.h"
#include "tests/app/support/ScreenCheck.h"

#include "app/services/MuteControlUIManagerProtocol.h"
#include "app/touchbar/TouchBarRegistrations.h"
#include "app/touchbar/WidgetFrame.h"
#include "app/touchbar/WidgetViewController.h"
#include "app/touchbar/WidgetViewModel.h"
#include "app/touchbar/WidgetWindow.h"
#include "app/ui/controls/SimpleButton.h"
#include "app/video/InMeetingLayoutUIManagerProtocol.h"
#include "app/video/Self_View/UniversalSelfViewController.h"
#include "app/video/Video/VideoTileOverlays.h"
#include "app/video/Video/VideoView.h"
#include "frameworks/clientcore/ContentShareManager.h"
#include "frameworks/clientcore/MuteControlManager.h"
#include "frameworks/clientcore/MuteManager.h"
#include "platform/kit/Screen.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controllers/WindowController.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/drawing/ImageRep.h"
#include "platform/render/WindowRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace {

using app::WidgetViewController;
using app::WidgetViewModel;
using Flag = std::shared_ptr<talvo::StoredProperty<bool>>;
using ReadFlag = std::shared_ptr<const talvo::Property<bool>>;

Flag flag(bool value)
{
    return std::make_shared<talvo::StoredProperty<bool>>(value);
}

// The microphone and camera controls' states, set by the test.
class SettableMuteControls final : public app::MuteControlUIManagerProtocol {
public:
    // Handed out by the getters as the same shared objects, so a setValue() from a test reaches a
    // model that has already taken the property.
    Flag audioEnabled = flag(true), videoEnabled = flag(true), audioPseudo = flag(false),
         videoPseudo = flag(false), audioNotAuthorized = flag(false), videoNotAuthorized = flag(false),
         noMicrophone = flag(false);
    int audioClicks = 0, videoClicks = 0;
    ReadFlag audioControlEnabled() const override { return audioEnabled; }
    ReadFlag videoControlEnabled() const override { return videoEnabled; }
    ReadFlag audioControlPseudoDisabled() const override { return audioPseudo; }
    ReadFlag videoControlPseudoDisabled() const override { return videoPseudo; }
    // The properties no test varies share one flag that stays false.
    ReadFlag audioControlAlwaysShowsMuted() const override { return _off; }
    ReadFlag cameraControlAlwaysShowsMuted() const override { return _off; }
    ReadFlag audioControlNotAuthorized() const override { return audioNotAuthorized; }
    ReadFlag videoControlNotAuthorized() const override { return videoNotAuthorized; }
    ReadFlag hasNoAvailableAudioDevices() const override { return noMicrophone; }
    // A click is counted and changes no state, so a test that needs another mute state sets it
    // through the mute manager.
    void audioControlClicked() override { ++audioClicks; }
    void videoControlClicked() override { ++videoClicks; }
    // Follows the same flag as the control itself, so a row that disables the audio control turns
    // the microphone level off too.
    ReadFlag audioMicLevelEnabled() const override { return audioEnabled; }
    ReadFlag hasDisconnectedPairedAudio() const override { return _off; }

private:
    Flag _off = flag(false);
};

// A real meeting of the default world with the widget's manager in its container, and the widget
// built as the in-meeting root builds it: from its storyboard, given the meeting container, shown.
class WidgetViewControllerTest : public inmeetingtest::InMeetingFixture {
protected:
    WidgetViewControllerTest()
    {
        // Comes first because showWidget() later looks the storyboard up by name.
        app::registerTouchBarInterfaceFiles();
        // Keeps the fixture's own configuration, which the replacement below runs before it adds
        // the widget's services.
        auto configure = delegate->onConfigure;
        delegate->onConfigure = [this, configure](const std::shared_ptr<basecore::Container>& meeting) {
            configure(meeting);
            app::registerTouchBarMeetingServices(*meeting);
            app::registerVideoAppServices(*meeting);
            // The factory returns the fixture's own object, so the pushes counted in a test are
            // those made through the meeting's container.
            meeting->registerService<app::ApplicationStateProtocol>(
                [foreground = foreground](basecore::Resolver&) { return foreground; });
            // Looked at when the meeting is configured, not in the constructor, so a test can
            // still switch it on in its body as long as it does so before join().
            if (withSettableMuteControls)
                meeting->registerService<app::MuteControlUIManagerProtocol>(
                    [controls = muteControls](basecore::Resolver&) { return controls; });
        };
    }
    ~WidgetViewControllerTest() override
    {
        // There is no controller when a test never showed the widget, or closed it and let it go
        // itself.
        if (windowController)
            windowController->close();
    }

    // The user shares the screen: the widget is wanted.
    void shareScreen()
    {
        // Resolved from the meeting's container, so join() has to come first.
        container->resolveRequired<clientcore::ContentShareManagerProtocol>()->share(
            clientcore::ShareableScreen{0, "Screen 1"}, false);
        // A failed ASSERT leaves just this helper; the calling test carries on with its next line.
        ASSERT_TRUE(
            container->resolveRequired<app::WidgetSelfViewUIManagerProtocol>()->showWidget()->value());
    }
    // Loads the panel's window controller, hands its content the meeting and shows it, keeping the
    // controller in windowController. Returns null, with a failure already recorded, when the
    // storyboard's content is not a WidgetViewController, so callers assert on the result before
    // using it.
    std::shared_ptr<WidgetViewController> showWidget()
    {
        windowController = kit::Storyboard::named(std::string(WidgetViewController::WindowStoryboard))
                               ->instantiateInitialControllerAs<kit::WindowController>();
        auto content =
            std::dynamic_pointer_cast<WidgetViewController>(windowController->contentViewController());
        // EXPECT rather than ASSERT, since ASSERT can be used only in functions that return void;
        // the explicit return below takes its place.
        EXPECT_TRUE(content);
        if (!content)
            return nullptr;
        // Given before showWindow(), so that the controller knows its meeting by the time the
        // window comes up.
        content->setContainer(container);
        windowController->showWindow();
        // Queued work first and layout second, so that the frames a test reads next include what
        // that work changed.
        clock.runUntilIdle();
        content->view()->layoutSubtreeIfNeeded();
        return content;
    }
    // Needs a windowController with a window; a window of another type makes the reference cast
    // throw std::bad_cast, which fails the test.
    app::WidgetWindow& panel() { return dynamic_cast<app::WidgetWindow&>(*windowController->window()); }
    void click(app::SimpleButton& button) { button.performClick(); }

    // One screen 1440 wide and 900 high whose work area stops at 875, 25 points under the top. The
    // expected panel positions derive from it.
    kit::Screen::Arrangement screens{
        {std::make_shared<kit::Screen>(kit::Rect(0, 0, 1440, 900), kit::Rect(0, 0, 1440, 875))}};
    std::shared_ptr<apptest::FakeApplicationState> foreground =
        std::make_shared<apptest::FakeApplicationState>();
    // Owned by the fixture so that the panel outlives showWidget(); a second showWidget() replaces
    // it.
    std::shared_ptr<kit::WindowController> windowController;
    bool withSettableMuteControls = false;
    std::shared_ptr<SettableMuteControls> muteControls = std::make_shared<SettableMuteControls>();
};

TEST_F(WidgetViewControllerTest, hostsTheWidgetSelfViewPinnedInItsCornerOverTheMeetingVideo)
{
    ASSERT_TRUE(join());
    shareScreen();
    auto widget = showWidget();
    ASSERT_TRUE(widget);
    // The first widget: 240 × 167 in the top-right corner of the work area, left out of screen pictures.
    const auto frame = panel().frame();
    // The work area's right edge less the panel's width: 1440 - 240 = 1200.
    EXPECT_NEAR(frame.minX(), 1200, 0.01);
    EXPECT_NEAR(frame.maxY(), 875, 0.01);
    EXPECT_NEAR(frame.width(), 240, 0.01);
    // 240 / 1.778 is about 134.98 for the video, and the 32 of the control bar bring it to about
    // 166.98.
    EXPECT_NEAR(frame.height(), 240 / 1.778 + 32, 0.01) << "a 16:9 video area over the control bar";
    EXPECT_EQ(panel().sharingType(), kit::WindowSharingType::none);

    auto selfView = widget->universalSelfViewController();
    ASSERT_TRUE(selfView);
    ASSERT_TRUE(selfView->model());
    EXPECT_EQ(selfView->model()->inWidgetMinimizedAtSmallSize->value(), true) << "a small widget";
    // The self view has to be a direct child of the container, or comparing its frame size with
    // the container's bounds on the next line would mix coordinate spaces.
    EXPECT_EQ(selfView->view()->superview(), widget->presenterVideoContainer().get());
    EXPECT_EQ(selfView->view()->frame().size, widget->presenterVideoContainer()->bounds().size)
        << "pinned edge to edge";
    const auto small = widget->presenterVideoContainer()->frame();
    // 14% of 240 is 33.6, so the self view stands at its least width of 80, with a height of about
    // 45 to match.
    EXPECT_NEAR(small.width(), 80, 0.01);
    EXPECT_NEAR(small.height(), 80 / 1.778, 0.01);
    EXPECT_NEAR(small.maxX(),
                widget->receiverContainer()->bounds().maxX() - WidgetViewController::kSelfViewInset, 0.01);
}

TEST_F(WidgetViewControllerTest, expandingGrowsTheSelfViewIntoAnEightByNineVideoArea)
{
    ASSERT_TRUE(join());
    shareScreen();
    auto widget = showWidget();
    ASSERT_TRUE(widget);
    // Taken before the first click, as the corner that both the expanded and the shrunk panel are
    // measured against.
    const auto topLeft = kit::Point{panel().frame().minX(), panel().frame().maxY()};
    auto selfViewFrame = [&] {
        // Layout is forced before each read, so the frame reflects the animation's current step
        // and not the last pass.
        widget->view()->layoutSubtreeIfNeeded();
        return widget->presenterVideoContainer()->frame();
    };

    click(*widget->expandSelfViewButton());
    EXPECT_TRUE(widget->model()->selfVideoViewExpanded()->value());
    // Read before the clock has moved at all.
    EXPECT_EQ(widget->expandSelfViewButton()->icon->value().normal->name(),
              std::string("widget_selfview_expanded"))
        << "the image changes at the start";
    // The panel takes an 8:9 video area at once, under the same top-left corner.
    const auto expanded = panel().frame();
    EXPECT_NEAR(expanded.maxY(), topLeft.y, 0.01);
    // The control bar's 32 points are taken off the height first, since the ratio is that of the
    // video alone: a panel 240 wide would have 270 of video and be 302 high.
    EXPECT_NEAR(expanded.width() / (expanded.height() - 32), 0.888888888888889, 0.01);
    EXPECT_TRUE(panel().isAnimating());

    // The self view starts fast and settles softly: a fifth of the way into the half second it has
    // covered three quarters of its growth (an ease-out would be under a third).
    clock.advance(100);
    const auto early = selfViewFrame();
    // The panel took its final shape at the click, so the receiver's width is already the one the
    // self view is growing towards.
    const double full = widget->receiverContainer()->bounds().width();
    // The share of the growth covered so far, counted from the starting width of 80. With a full
    // width of 240, for example, the two limits are 192 and 216.
    EXPECT_GT((early.width() - 80) / (full - 80), 0.7);
    EXPECT_LT((early.width() - 80) / (full - 80), 0.85);
    // Half-way the self view is between its corner and the whole video area; a second click is ignored.
    clock.advance(150);
    // 100 and 150 make 250 of the 500 milliseconds.
    const auto midway = selfViewFrame();
    EXPECT_GT(midway.width(), 80);
    EXPECT_LT(midway.width(), widget->receiverContainer()->bounds().width());
    click(*widget->expandSelfViewButton());
    EXPECT_TRUE(widget->model()->selfVideoViewExpanded()->value()) << "ignored while it animates";

    // Takes the total to 550, just past the end of the animation, so that what it does on
    // finishing has happened too.
    clock.advance(300);
    clock.runUntilIdle();
    EXPECT_FALSE(panel().isAnimating());
    EXPECT_EQ(selfViewFrame(), widget->receiverContainer()->bounds());
    // The panel is still far narrower than 1100 points; it is the expansion that stops the self
    // view from being minimised.
    EXPECT_FALSE(widget->universalSelfViewController()->model()->inWidgetMinimizedAtSmallSize->value());

    // Shrinking: the self view moves back, then the panel takes a 16:9 video area.
    click(*widget->expandSelfViewButton());
    // The model changes at the click, while the panel waits for the animation: the two are out of
    // step until it ends.
    EXPECT_FALSE(widget->model()->selfVideoViewExpanded()->value());
    EXPECT_EQ(panel().frame(), expanded) << "reshaped only once the self view is back";
    clock.advance(600);
    clock.runUntilIdle();
    const auto small = selfViewFrame();
    EXPECT_NEAR(small.width(), 80, 0.01);
    EXPECT_NEAR(small.height(), 80 / 1.778, 0.01);
    const auto shrunk = panel().frame();
    EXPECT_NEAR(shrunk.width() / (shrunk.height() - 32), 1.778, 0.01);
    EXPECT_NEAR(shrunk.maxY(), topLeft.y, 0.01);
}

// Away from the display's right edge nothing bounds the panel's width: each expand and shrink comes
// back to the width it started at, however often the user does it.
TEST_F(WidgetViewControllerTest, expandingAndShrinkingKeepTheWidthWhereTheresRoomBeside)
{
    ASSERT_TRUE(join());
    shareScreen();
    auto widget = showWidget();
    ASSERT_TRUE(widget);
    // Leaves 900 points free to the right of a panel 240 wide. Its top is then near 667, so the
    // expanded panel, about 302 high, also fits above the bottom of the screen.
    panel().setFrameOrigin({300, 500});
    const auto start = panel().frame();
    // Several rounds, each compared with the very first frame, so that a small loss of width in
    // each cycle would add up and show.
    for (int round = 0; round < 3; ++round) {
        click(*widget->expandSelfViewButton());
        // Longer than the half second of the animation; a click made while it still runs would be
        // ignored and the rounds would fall out of step.
        clock.advance(600);
        clock.runUntilIdle();
        EXPECT_NEAR(panel().frame().width(), start.width(), 0.01) << "expanded, round " << round;
        click(*widget->expandSelfViewButton());
        clock.advance(600);
        clock.runUntilIdle();
        EXPECT_NEAR(panel().frame().width(), start.width(), 0.01) << "shrunk, round " << round;
        EXPECT_NEAR(panel().frame().height(), start.height(), 0.01) << "shrunk, round " << round;
        EXPECT_NEAR(panel().frame().maxY(), start.maxY(), 0.01);
    }
}

TEST_F(WidgetViewControllerTest, foldingLeavesTheControlBarAndTheOtherButtonsActOnTheMeeting)
{
    ASSERT_TRUE(join());
    shareScreen();
    auto widget = showWidget();
    ASSERT_TRUE(widget);
    const auto before = panel().frame();
    // The grip shows in the square where a press resizes the panel.
    const auto& dragger = widget->draggerImageView();
    ASSERT_TRUE(dragger);
    EXPECT_FALSE(dragger->isHiddenOrHasHiddenAncestor());
    EXPECT_TRUE(dragger->image());
    // Brings the grip into the coordinates of the widget's root view, since its own frame is
    // relative to its parent.
    const auto grip = widget->view()->convertRectFrom(dragger->bounds(), dragger.get());
    // The square is the bottom right 20 points of the panel: for a width of 240, x from 220 to 240
    // and y from 0 to 20.
    EXPECT_TRUE(kit::Rect(before.width() - 20, 0, 20, 20).contains(grip));

    click(*widget->collapseButton());
    EXPECT_TRUE(dragger->isHidden()) << "folded, the panel is not resized";
    // Just the control bar is left. Because the top stays, it is the bottom edge that moves up.
    EXPECT_NEAR(panel().frame().height(), 32, 0.01);
    EXPECT_NEAR(panel().frame().maxY(), before.maxY(), 0.01) << "folded up under its top edge";
    EXPECT_EQ(widget->collapseButton()->icon->value().normal->name(), std::string("widget_arrow_down"));
    EXPECT_FALSE(widget->expandSelfViewButton()->enabledProperty->value())
        << "nothing to expand while folded";
    click(*widget->collapseButton());
    // Compared exactly: unfolding gives back the frame from before the fold, not a newly worked
    // out one of about the same size.
    EXPECT_EQ(panel().frame(), before);
    EXPECT_FALSE(dragger->isHidden());
    EXPECT_EQ(widget->collapseButton()->icon->value().normal->name(), std::string("widget_arrow_up"));

    click(*widget->homeButton());
    EXPECT_EQ(foreground->foregroundPushes, 1) << "back to the meeting window";
}

TEST_F(WidgetViewControllerTest, theButtonsLookFollowsTheMicrophoneAndCameraControls)
{
    // Has to precede join(), which is when the container's services are registered.
    withSettableMuteControls = true;
    ASSERT_TRUE(join());
    // Built straight on the container: the look of the buttons comes from the model, so no window
    // or sharing is needed here.
    auto model = std::make_shared<WidgetViewModel>(*container);
    auto mute = container->resolveRequired<clientcore::MuteManagerProtocol>();
    // A precondition for the table, which expects the mute and unmute tooltips of connected audio;
    // without it the rows would fail for a reason unrelated to what they test.
    ASSERT_TRUE(
        container->resolveRequired<clientcore::MuteControlManagerProtocol>()->audioConnected()->value());

    struct Case {
        const char* name;
        bool muted;
        bool enabled;
        bool pseudoDisabled;
        bool notAuthorized;
        bool noDevices;
        std::optional<std::string> tooltip;
        const char* image;
        double alpha;
    };
    // Read together, the rows rank the states. There is no tooltip when the control is disabled or
    // not authorised; otherwise a missing microphone wins over the mute state. The muted image
    // appears when muted or pseudo-disabled. Disabled gives an alpha of 0.8 even when
    // pseudo-disabled as well, pseudo-disabled alone gives 0.6 and everything else 1.
    const Case cases[] = {
        {"muted", true, true, false, false, false, "Unmute Audio", "widget_mic_muted", 1.0},
        {"unmuted", false, true, false, false, false, "Mute Audio", "widget_mic_unmuted", 1.0},
        {"no microphone, muted", true, true, false, false, true, "Connect Audio", "widget_mic_muted", 1.0},
        {"no microphone, unmuted", false, true, false, false, true, "Connect Audio", "widget_mic_unmuted",
         1.0},
        {"disabled", false, false, false, false, false, std::nullopt, "widget_mic_unmuted", 0.8},
        {"disabled and pseudo-disabled", false, false, true, false, false, std::nullopt, "widget_mic_muted",
         0.8},
        {"pseudo-disabled", false, true, true, false, false, "Mute Audio", "widget_mic_muted", 0.6},
        {"not authorised", false, true, false, true, false, std::nullopt, "widget_mic_unmuted", 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setAudioMuted(c.muted);
        // Confirms that the meeting took the mute state, so a wrong icon below is down to the
        // model and not to the setup.
        ASSERT_EQ(audioMuted(), c.muted);
        // One model lives through all rows, so every row writes all four flags and clears what the
        // previous one set.
        muteControls->audioEnabled->setValue(c.enabled);
        muteControls->audioPseudo->setValue(c.pseudoDisabled);
        muteControls->audioNotAuthorized->setValue(c.notAuthorized);
        muteControls->noMicrophone->setValue(c.noDevices);
        EXPECT_EQ(model->audioTooltip()->value(), c.tooltip);
        EXPECT_EQ(model->micIcon()->value().normal->name(), std::string(c.image));
        EXPECT_DOUBLE_EQ(model->audioButtonAlpha()->value(), c.alpha);
    }

    // The camera likewise; not authorised, it has no tooltip whatever the mute state.
    for (const bool muted : {true, false}) {
        mute->setLocalVideoMuted(muted);
        // Gives the change of the camera's mute state time to take effect before the model is
        // read.
        clock.advance(100);
        // The previous turn of the loop left this true, which would suppress the tooltip expected
        // next.
        muteControls->videoNotAuthorized->setValue(false);
        EXPECT_EQ(model->videoTooltip()->value(),
                  std::optional<std::string>(muted ? "Unmute Video" : "Mute Video"));
        EXPECT_EQ(model->cameraIcon()->value().normal->name(),
                  std::string(muted ? "widget_cam_muted" : "widget_cam_unmuted"));
        muteControls->videoNotAuthorized->setValue(true);
        EXPECT_EQ(model->videoTooltip()->value(), std::nullopt);
    }
    model->toggleMicState();
    model->toggleCameraState();
    // Exactly one each: the model passes a click on to its own control, and nothing earlier in the
    // test clicked either of them.
    EXPECT_EQ(muteControls->audioClicks, 1);
    EXPECT_EQ(muteControls->videoClicks, 1);
}

TEST_F(WidgetViewControllerTest, closingThePanelKeepsItsFrameForTheNextWidget)
{
    ASSERT_TRUE(join());
    shareScreen();
    auto widget = showWidget();
    ASSERT_TRUE(widget);
    // Differs from the first widget's frame in position and size, so finding it again cannot be
    // chance.
    panel().setFrame(kit::Rect{100, 200, 300, 200});
    windowController->close();
    // Lets the old controller go before the saved frame is read, so the value comes from the
    // defaults and not from a living panel.
    windowController.reset();
    EXPECT_EQ(app::savedWidgetFrame(*defaults), kit::Rect(100, 200, 300, 200));

    // Sharing was not stopped in between, so the widget is still wanted and needs no new share.
    ASSERT_TRUE(showWidget());
    // Where the user left it, its video area 16:9 again under the same top-left corner.
    EXPECT_NEAR(panel().frame().minX(), 100, 0.01);
    // The saved top is 200 + 200 = 400. The height is left unchecked because it is worked out
    // again from the width: 300 / 1.778 + 32 is about 200.7, not the saved 200, so the bottom edge
    // may move slightly.
    EXPECT_NEAR(panel().frame().maxY(), 400, 0.01);
    EXPECT_NEAR(panel().frame().width(), 300, 0.01);
}

// The widget's self view shows a picture of the user (the camera, or the still image while the camera
// rests) only while the camera is on: muted it is black under the muted icon, and unmuted the picture
// is back.
TEST_F(WidgetViewControllerTest, aMutedCameraShowsNoPictureInTheSelfView)
{
    ASSERT_TRUE(join());
    auto mute = container->resolveRequired<clientcore::MuteManagerProtocol>();
    // Sets the camera on explicitly, so the test does not depend on the state the meeting starts
    // in.
    mute->setLocalVideoMuted(false);
    clock.advance(100);
    shareScreen();
    auto widget = showWidget();
    ASSERT_TRUE(widget);
    // Expanded, the self view fills the video area: room to look at away from the muted icon.
    click(*widget->expandSelfViewButton());
    clock.advance(600);
    clock.runUntilIdle();
    auto selfView = widget->universalSelfViewController()->view();
    // The brightest pixel of the self view's left third, where only the picture can be.
    auto brightest = [&] {
        // Lays out before painting, so that the picture matches the sizes in force now.
        widget->view()->layoutSubtreeIfNeeded();
        // At a scale of 1 a pixel is a point, which is enough to tell a picture from black and
        // keeps the scan short.
        render::WindowRenderer renderer(selfView, 1);
        renderer.display();
        const auto& bitmap = *renderer.bitmap();
        double most = 0;
        // Every second row and column, a quarter of the pixels: a picture covers far more than one
        // of them.
        for (int y = 0; y < bitmap.pixelsHigh(); y += 2)
            for (int x = 0; x < bitmap.pixelsWide() / 3; x += 2) {
                const auto c = bitmap.colorAt(x, y);
                // The highest of the three channels counts, so a picture in a single colour is not
                // taken for black.
                most = std::max({most, c.redComponent(), c.greenComponent(), c.blueComponent()});
            }
        return most;
    };
    // Makes sure that the expansion took place: a self view of 80 points would leave a third of
    // about 26, too near the icon in the middle.
    ASSERT_GT(selfView->bounds().width(), 150);
    EXPECT_GT(brightest(), 0.1) << "a picture while the camera is on";

    mute->setLocalVideoMuted(true);
    clock.advance(100);
    // The two limits, 0.02 for black and 0.1 for a picture, lie well apart, so slight differences
    // in rendering do not decide the result.
    EXPECT_LT(brightest(), 0.02) << "black while muted";
    EXPECT_FALSE(widget->universalSelfViewController()->videoMutedContainer()->isHidden())
        << "the muted icon shows";

    mute->setLocalVideoMuted(false);
    clock.advance(100);
    // Also runs whatever the unmuting queued, so that the picture has had its chance to return
    // before the scan.
    clock.runUntilIdle();
    EXPECT_GT(brightest(), 0.1) << "the picture is back";
}

// The video views shown under `view`.
void shownVideoViews(const std::shared_ptr<kit::View>& view,
                     std::vector<std::shared_ptr<app::VideoView>>& into)
{
    // Ends the walk for the whole branch: nothing under a hidden view can be on show.
    if (view->isHiddenOrHasHiddenAncestor())
        return;
    if (auto video = std::dynamic_pointer_cast<app::VideoView>(view))
        into.push_back(video);
    // Goes on below a video view as well, so one nested in another is listed too, after its
    // parent.
    for (const auto& subview : view->subviews())
        shownVideoViews(subview, into);
}

// The widget in each of its layouts, painted (the pictures are left in the test's temporary folder):
// the speaker alone or the gallery, each with the small self view, expanded and folded. Every text is
// drawn whole, a tile's name at a readable size; whatever it shows lies in the panel, the panel on the
// screen; a tile is big enough for its name band and icons, which stay inside it; the small self view covers
// no tile but the speaker's, under it by design; and a speaker without video is named.
class WidgetLayoutsTest : public WidgetViewControllerTest {
protected:
    // Joins the given meeting and takes one widget through both video layouts and, in each, the
    // three states, checking every combination. The states are reached by clicks on the toggle
    // buttons, so each step depends on where the previous one left the widget.
    void checkEachLayout(const std::string& meeting)
    {
        using Video = app::InMeetingVideoLayout;
        ASSERT_TRUE(join(meeting));
        auto layouts = container->resolveRequired<app::InMeetingLayoutUIManagerProtocol>();
        layouts->selectContentLayout(app::InMeetingContentLayout::contentOnly);
        shareScreen();
        auto widget = showWidget();
        ASSERT_TRUE(widget);
        // Time for the meeting's videos to arrive and be laid out before the first measurement;
        // each change of layout below gets two seconds for the same reason.
        clock.advance(3000);
        for (const auto& [layoutName, layout] : {std::pair{"speaker", Video::continuousPresence},
                                                 std::pair{"gallery", Video::constantPresence}}) {
            layouts->selectVideoLayout(layout);
            clock.advance(2000);
            for (const char* state : {"small", "expanded", "folded"}) {
                // Names both the failure trace and the picture, for example
                // widget-100200300-gallery-folded.
                const std::string name = "widget-" + meeting + "-" + layoutName + "-" + state;
                SCOPED_TRACE(name);
                const bool expanded = std::string(state) == "expanded";
                const bool folded = std::string(state) == "folded";
                // The button toggles, so it is clicked only when the state differs. This comes
                // before the folding because the button is disabled while folded: going from
                // expanded to folded, the self view shrinks first.
                if (widget->model()->selfVideoViewExpanded()->value() != expanded) {
                    click(*widget->expandSelfViewButton());
                    clock.advance(600);
                    clock.runUntilIdle();
                }
                // Equal values mean the wrong state: the video is shown and should be folded, or
                // is hidden and should be open. Either way one click puts it right.
                if (widget->model()->videoViewShown()->value() == folded)
                    click(*widget->collapseButton());
                clock.advance(100);
                widget->view()->layoutSubtreeIfNeeded();
                apptest::checkScreen(windowController->window(), name);
                checkPieces(*widget, folded, expanded);
            }
            // The last state leaves the widget folded with a small self view. It is unfolded
            // first, which enables the expand button, and then expanded, so the next layout begins
            // by shrinking back to small.
            click(*widget->collapseButton());
            click(*widget->expandSelfViewButton());
            clock.advance(600);
            clock.runUntilIdle();
        }
    }

    // Measures the pieces of the widget in its current state. Everything is brought into the root
    // view's coordinates first, so that rectangles from different branches of the view tree can be
    // compared.
    void checkPieces(WidgetViewController& widget, bool folded, bool expanded)
    {
        const auto root = widget.view();
        const auto inRoot = [&](const std::shared_ptr<kit::View>& view) {
            return root->convertRectFrom(view->bounds(), view.get());
        };
        // A negative inset makes a rectangle larger; here it allows half a point of rounding at
        // the edges.
        const auto screen = kit::Screen::main()->visibleFrame().insetBy(-0.5, -0.5);
        EXPECT_TRUE(screen.contains(panel().frame())) << "the panel leaves the screen";
        const auto videoArea = inRoot(widget.receiverContainer()).insetBy(-0.5, -0.5);
        // The video area has itself been enlarged by half a point, so enlarging the root by a
        // whole one leaves half a point of real tolerance.
        EXPECT_TRUE(root->bounds().insetBy(-1, -1).contains(videoArea)) << "within half a point";
        std::vector<std::shared_ptr<app::VideoView>> videos;
        shownVideoViews(widget.receiverContainer(), videos);
        // A folded widget has no video area left, so the checks on the self view and the tiles
        // would have nothing to measure.
        if (folded) {
            EXPECT_LT(widget.receiverContainer()->frame().height(), 0.5) << "folded away";
            return;
        }
        const auto self = inRoot(widget.presenterVideoContainer());
        EXPECT_TRUE(videoArea.contains(self)) << "the self view leaves the video area";
        for (const auto& video : videos) {
            // The user's own picture is also a video view under the receiver, but it is not a tile
            // and would always overlap the self view.
            if (video->isDescendant(*widget.presenterVideoContainer()))
                continue;
            const auto at = inRoot(video);
            // A video view without an identifier goes by its parent's, which is also how the
            // speaker's view may be recognised below.
            const auto& id = video->accessibilityIdentifier().empty() && video->superview()
                                 ? video->superview()->accessibilityIdentifier()
                                 : video->accessibilityIdentifier();
            EXPECT_TRUE(videoArea.contains(at)) << id << " leaves the video area";
            if (id == "activeSpeakerVideo")
                continue; // the speaker fills the area, under everything over it
            EXPECT_GE(at.width(), 64) << id << " is too small to show";
            for (const auto& overlay : video->subviews()) {
                auto labels = std::dynamic_pointer_cast<app::VideoViewLabels>(overlay);
                // Overlays of other types, and hidden labels, are passed over.
                if (!labels || labels->isHidden())
                    continue;
                if (!labels->nameField()->isHiddenOrHasHiddenAncestor()) {
                    EXPECT_GE(labels->nameField()->font().pointSize(), 8)
                        << "the name of " << id << " is too small to read";
                }
                for (const auto& part : overlay->subviews()) {
                    if (part->isHiddenOrHasHiddenAncestor())
                        continue;
                    // The tile is enlarged by half a point, so a name band that ends exactly on
                    // its edge passes.
                    EXPECT_TRUE(at.insetBy(-0.5, -0.5).contains(inRoot(part)))
                        << "an overlay of " << id << " reaches out of it";
                }
            }
            if (!expanded) {
                // Here the inset is positive and shrinks the tile, so edges that merely touch do
                // not count as an overlap. Expanded, the self view fills the area and covers every
                // tile, which is why the check is for the small one alone.
                EXPECT_FALSE(at.insetBy(0.5, 0.5).intersects(self)) << "the self view covers " << id;
            }
        }
    }

    // Paints the window at twice its size and writes it to the test's temporary folder, replacing
    // a file of the same name. A file that cannot be opened records a failure and ends the helper
    // before anything is written.
    void writePNG(const std::string& name)
    {
        render::WindowRenderer renderer(windowController->window(), 2);
        renderer.display();
        const auto png = renderer.pngRepresentation();
        std::FILE* file = std::fopen((std::filesystem::path(::testing::TempDir()) / name).c_str(), "wb");
        ASSERT_TRUE(file);
        std::fwrite(png.data(), 1, png.size(), file);
        std::fclose(file);
    }
};

TEST_F(WidgetLayoutsTest, theStandUpInEachLayout)
{
    checkEachLayout("100200300");
}

TEST_F(WidgetLayoutsTest, theLargeMeetingInEachLayout)
{
    checkEachLayout("400500600");
}

// Alone in the meeting there is no video: the widget says so rather than show an empty black area.
TEST_F(WidgetLayoutsTest, withNoVideoTheWidgetSaysSo)
{
    ASSERT_TRUE(join("222333444"));
    shareScreen();
    auto widget = showWidget();
    ASSERT_TRUE(widget);
    clock.advance(1000);
    // Asserted, as is the view's visibility on the next line, so that the text below is never read
    // from a screen the user would not see.
    ASSERT_TRUE(widget->model()->noVideoScreenShown()->value());
    ASSERT_FALSE(widget->noVideoScreen()->isHiddenOrHasHiddenAncestor());
    // Joins the visible text fields directly under the screen, so the comparison also fails when a
    // second one shows text beside the message.
    std::string shown;
    for (const auto& view : widget->noVideoScreen()->subviews())
        if (auto text = std::dynamic_pointer_cast<kit::TextField>(view); text && !text->isHidden())
            shown += text->stringValue();
    EXPECT_EQ(shown, "No one is sending video");
    writePNG("widget-no-video.png");
}

} // namespace
