// The layout control: when it shows, what its buttons and knob look like, and where a click or a drag
// on its slider puts the knob and which content layout that asks for.

#include "tests/app/support/JoinFlowFakes.h"
#include "tests/app/support/RDCFakes.h"

#include "app/services/InMeetingUIServices.h"
#include "app/ui/foundation/BackgroundFillView.h"
#include "app/video/Layout_Control/LayoutControlButton.h"
#include "app/video/Layout_Control/LayoutControlViewController.h"
#include "app/video/Layout_Control/LayoutControlViewModel.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/ContentShareManager.h"
#include "frameworks/clientcore/JoinModeManager.h"
#include "frameworks/clientcore/Participant.h"
#include "frameworks/clientcore/RosterManager.h"
#include "frameworks/clientcore/VideoAbsenceManager.h"
#include "platform/foundation/TestClock.h"
#include "platform/kit/Window.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/views/ImageView.h"

#include <gtest/gtest.h>

namespace {

using app::InMeetingContentLayout;
using app::InMeetingVideoLayout;
using app::JoinFlowUIState;
using Mode = clientcore::JoinMode::Case;

// T is deduced from the argument, so a property of an optional needs the optional spelled out at
// the call. Passing a bare InMeetingContentLayout would give a property of the plain enum, which
// does not convert to the one RecordingLayouts::content holds.
template <typename T> std::shared_ptr<talvo::StoredProperty<T>> stored(T value)
{
    return std::make_shared<talvo::StoredProperty<T>>(std::move(value));
}

// All the flags hand out the same property, so setting `no` to true would turn on no moderator, no
// video, one participant and no sharing together. A test that needs just one of them has to give
// that flag its own property first.
class FakeVideoAbsence final : public clientcore::VideoAbsenceManagerProtocol {
public:
    std::shared_ptr<talvo::StoredProperty<bool>> no = stored(false);
    // Five agrees with oneParticipant() being false. A count of 1 would mean being alone, which
    // hides the control when there is no content.
    std::shared_ptr<talvo::StoredProperty<int>> count = stored(5);
    std::shared_ptr<const talvo::Property<bool>> noModerator() const override { return no; }
    std::shared_ptr<const talvo::Property<bool>> noModeratorInScreenShareOnly() const override { return no; }
    std::shared_ptr<const talvo::Property<bool>> noVideo() const override { return no; }
    std::shared_ptr<const talvo::Property<bool>> oneParticipant() const override { return no; }
    std::shared_ptr<const talvo::Property<bool>> noSharing() const override { return no; }
    std::shared_ptr<const talvo::Property<int>> participantCount() const override { return count; }
};

// Records what the control asks for; the current layouts change only when the test says.
class RecordingLayouts final : public app::InMeetingLayoutUIManagerProtocol {
public:
    // Requests are kept in call order and pile up until the test clears them, so comparing with a
    // one-element vector also proves that nothing was asked for twice.
    std::vector<InMeetingContentLayout> contentRequests;
    std::vector<InMeetingVideoLayout> videoRequests;
    // The starting layout makes the current speaker button the selected one before a test changes
    // anything.
    std::shared_ptr<talvo::StoredProperty<InMeetingVideoLayout>> video =
        stored(InMeetingVideoLayout::currentSpeaker);
    // Optional because the protocol allows for no content layout at all. The starting value puts
    // the knob on "Content and People", the third of the four slider positions.
    std::shared_ptr<talvo::StoredProperty<std::optional<InMeetingContentLayout>>> content =
        stored(std::optional<InMeetingContentLayout>(InMeetingContentLayout::contentAndPeople));
    std::shared_ptr<const talvo::Property<InMeetingVideoLayout>> currentVideoLayout() const override
    {
        return video;
    }
    std::shared_ptr<const talvo::Property<std::optional<InMeetingContentLayout>>>
    currentContentLayout() const override
    {
        return content;
    }
    std::shared_ptr<const talvo::Property<bool>> fitVideoToView() const override { return _fit; }
    std::shared_ptr<const talvo::Property<app::LayoutControlsYOffset>> layoutControlsYOffset() const override
    {
        return _offset;
    }
    // The request is noted but `content` stays as it was. A knob that moves after a click
    // therefore moved by the control's own doing, not because the current layout changed.
    void selectContentLayout(InMeetingContentLayout layout) override { contentRequests.push_back(layout); }
    void selectVideoLayout(InMeetingVideoLayout layout) override { videoRequests.push_back(layout); }
    void setFitVideoToView(bool) override {}
    void setLayoutControlsYOffSet(double) override {}

private:
    std::shared_ptr<talvo::StoredProperty<bool>> _fit = stored(false);
    std::shared_ptr<talvo::StoredProperty<app::LayoutControlsYOffset>> _offset =
        stored(app::LayoutControlsYOffset{});
};

// The call controls' visibility as the test sets it; the contributors that keep them shown.
class FakePrimaryControls final : public app::PrimaryControlUIManagerProtocol {
public:
    using ReadFlag = std::shared_ptr<const talvo::Property<bool>>;
    // Tests write this property directly; showControls() does nothing here, so a call to it cannot
    // turn a false back into true.
    std::shared_ptr<talvo::StoredProperty<bool>> shown = stored(true);
    std::vector<ReadFlag> contributors;

    ReadFlag controlsShown() const override { return shown; }
    void showControls() override {}
    void resetIdleTimerAfterMouseExit() override {}
    void addForceControlsShownContributor(ReadFlag contributor) override
    {
        // The property itself is kept, not its value at this moment, so a test can read later
        // changes through it.
        contributors.push_back(std::move(contributor));
    }
    void removeForceControlsShownContributor(const ReadFlag& contributor) override
    {
        // Shared pointers compare by address, so an entry goes away only if the caller passes the
        // very property it added. An equal value in another property removes nothing.
        std::erase(contributors, contributor);
    }
    ReadFlag alwaysShowVideoAndLayoutControls() const override { return _no; }
    void addForceControlsHiddenContributor(ReadFlag) override {}
    void removeForceControlsHiddenContributor(const ReadFlag&) override {}
    void setAlwaysShowVideoAndLayoutControls(bool) override {}

private:
    std::shared_ptr<talvo::StoredProperty<bool>> _no = stored(false);
};

// Joins fakes for the layouts, video absence, join flow, remote control and call controls with
// real join mode, roster and content share managers in one container. Model tests build a
// LayoutControlViewModel from that container directly. Slider tests call showControl() first,
// because onTrack() and mouse() depend on the window and the layout it sets up.
class LayoutControlTest : public ::testing::Test {
protected:
    // The member initialisers run before this body, so the objects exist although they are
    // declared further down. Each factory captures a copy of the shared pointer and returns it on
    // every call, so what the control resolves is the same object the test changes and inspects.
    LayoutControlTest()
    {
        container->registerService<app::JoinFlowUIManagerProtocol>([f = joinFlow](auto&) { return f; });
        container->registerService<app::RDCControllerUIManagerProtocol>([r = rdc](auto&) { return r; });
        container->registerService<app::PrimaryControlUIManagerProtocol>(
            [p = primaryControls](auto&) { return p; });
        container->registerService<app::InMeetingLayoutUIManagerProtocol>([l = layouts](auto&) { return l; });
        container->registerService<clientcore::VideoAbsenceManagerProtocol>(
            [a = absence](auto&) { return a; });
        container->registerService<clientcore::JoinModeManagerProtocol>([j = joinMode](auto&) { return j; });
        container->registerService<clientcore::RosterManagerProtocol>([r = roster](auto&) { return r; });
        container->registerService<clientcore::ContentShareManagerProtocol>([s = share](auto&) { return s; });
    }

    std::shared_ptr<app::LayoutControlViewController> showControl()
    {
        auto control = std::make_shared<app::LayoutControlViewController>();
        // The container goes in before the first view() call below, so the services are at hand by
        // the time the view is asked for.
        control->setContainer(container);
        // Kept in the fixture's member, since mouse() sends its events through this window. Before
        // showControl() has run the pointer is null and mouse() must not be called.
        window = kit::Window::make({{0, 0}, {400, 100}}, kit::WindowStyleMask::titled);
        auto content = std::make_shared<kit::View>(kit::Rect{{0, 0}, {400, 100}});
        window->setContentView(content);
        content->addSubview(control->view());
        control->view()->setFrame({{20, 30}, {252, 40}});
        window->makeKeyAndOrderFront();
        // The track and knob get their sizes from layout, and both onTrack() and the tests read
        // those bounds, so layout has to be finished before the control is returned.
        content->layoutSubtreeIfNeeded();
        // Runs what showing the control left pending on the test clock, so that a test starts from
        // a settled state.
        clock.runUntilIdle();
        return control;
    }

    // A point on the slider track, `fraction` of the way along, in window coordinates.
    kit::Point onTrack(app::LayoutControlViewController& control, double fraction)
    {
        const auto& bar = *control.sliderBar();
        // Converting to a null view gives window coordinates, which is what a mouse event carries.
        // The conversion also takes in the control's own offset of (20, 30) in the content view.
        const auto origin = bar.convertPointTo(bar.bounds().origin, nullptr);
        // The fraction is not clamped: 0 is the left end, 0.5 the middle and 1 the right end, and
        // anything outside that range misses the track. Half the height keeps the point on the bar
        // vertically.
        return {origin.x + fraction * bar.bounds().width(), origin.y + bar.bounds().height() / 2};
    }

    // Goes through the window rather than calling the control, so hit testing decides which view
    // gets the event. A press must be followed by a release at some point, or the control stays in
    // its drag.
    void mouse(kit::EventType type, kit::Point point)
    {
        window->sendEvent(kit::Event::mouseEvent(type, point, 0, window));
    }

    // Declared first, so it is built before the objects below and destroyed after them.
    foundation::TestClock clock;
    std::shared_ptr<basecore::Container> container = basecore::Container::create();
    std::shared_ptr<RecordingLayouts> layouts = std::make_shared<RecordingLayouts>();
    std::shared_ptr<FakeVideoAbsence> absence = std::make_shared<FakeVideoAbsence>();
    std::shared_ptr<clientcore::JoinModeManager> joinMode =
        std::make_shared<clientcore::JoinModeManager>(clientcore::JoinMode(Mode::allCapabilities));
    // The same participant is handed to the roster as the local one, so changing it here is what
    // the model sees through the roster manager.
    std::shared_ptr<clientcore::Participant> self = std::make_shared<clientcore::Participant>(
        "self", "Me", clientcore::ParticipantEndpointType::currentApp, true);
    std::shared_ptr<clientcore::RosterManager> roster = std::make_shared<clientcore::RosterManager>(self);
    std::shared_ptr<clientcore::ContentShareManager> share =
        std::make_shared<clientcore::ContentShareManager>(true, [] { return true; });
    std::shared_ptr<apptest::FakeJoinFlow> joinFlow = std::make_shared<apptest::FakeJoinFlow>();
    std::shared_ptr<apptest::FakeRDCControllerUIManager> rdc =
        std::make_shared<apptest::FakeRDCControllerUIManager>();
    std::shared_ptr<FakePrimaryControls> primaryControls = std::make_shared<FakePrimaryControls>();
    std::shared_ptr<kit::Window> window;
};

// The rows that set conflicting inputs fix the order of the steps: join delay, then whether video
// is received, then remote control, then content, and last the reasons to hide. Those last reasons
// are tested one at a time, so their order among themselves is not fixed here.
TEST(LayoutControlVisibility, TheFirstDecidingStepWins)
{
    using In = app::LayoutControlVisibilityInputs;
    struct Case {
        const char* name;
        In in;
        bool shown;
    };
    // With nothing changed the control is shown, so a row that expects false owes it to the fields
    // it sets. Three participants keep the base clear of the alone case.
    const In base{JoinFlowUIState::done, Mode::allCapabilities, false, false, false, 3, false, false, false};
    // Works on a copy of the base, so one row's changes never reach another.
    auto with = [&](auto change) {
        In in = base;
        change(in);
        return in;
    };
    const Case cases[] = {
        {"a meeting with video layouts", base, true},
        {"join delay, even with content", with([](In& in) {
             in.joinFlowState = JoinFlowUIState::waitingForDelay;
             in.contentReceived = true;
         }),
         false},
        {"no video received", with([](In& in) {
             in.joinMode = Mode::screenShareOnly;
             in.contentReceived = true;
         }),
         false},
        {"controlling, controls shown", with([](In& in) {
             // One participant would hide the control on its own, as the "alone" row shows.
             // Getting true here proves that remote control is decided before the participant
             // count.
             in.controlling = true;
             in.showControlsWhileControlling = true;
             in.participantCount = 1;
         }),
         true},
        {"controlling, controls hidden, content", with([](In& in) {
             // Content would show the control if it were looked at first, so the expected false
             // places this step ahead of it.
             in.controlling = true;
             in.contentReceived = true;
         }),
         false},
        {"content while alone", with([](In& in) {
             in.participantCount = 1;
             in.contentReceived = true;
         }),
         true},
        {"content without a moderator", with([](In& in) {
             in.noModerator = true;
             in.contentReceived = true;
         }),
         true},
        {"alone", with([](In& in) { in.participantCount = 1; }), false},
        {"no video", with([](In& in) { in.noVideo = true; }), false},
        {"no moderator", with([](In& in) { in.noModerator = true; }), false},
        {"sharing a screen", with([](In& in) { in.sharingButNotWhiteboarding = true; }), false},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a failure, and the row's name
    // says which one failed.
    for (const auto& c : cases)
        EXPECT_EQ(app::layoutControlsCanBeVisible(c.in), c.shown) << c.name;
}

TEST_F(LayoutControlTest, TheModelFollowsTheLayoutsAndTheMixer)
{
    // The model reads its services from the container and no view is needed. Its properties are
    // asked for again after each change below, so the test shows that they follow the sources and
    // are not fixed at construction.
    app::LayoutControlViewModel model(*container);
    EXPECT_TRUE(model.layoutControlsCanBeVisible()->value());
    EXPECT_TRUE(model.currentSpeakerButtonSelected()->value());
    layouts->video->setValue(InMeetingVideoLayout::filmstrip);
    EXPECT_TRUE(model.continuousPresenceButtonSelected()->value()) << "the filmstrip counts as people view";
    EXPECT_EQ(model.sliderKnobToolTip()->value(), "Content and People");
    // The knob already sits at this position, so its indicator offers no tool tip; the next line
    // shows another position that does have one.
    EXPECT_FALSE(model.sliderBarIndicatorToolTip(InMeetingContentLayout::contentAndPeople)->value());
    EXPECT_EQ(model.sliderBarIndicatorToolTip(InMeetingContentLayout::fiftyFifty)->value(), "50 | 50");

    EXPECT_TRUE(model.videoButtonsEnabled()->value());
    // Set on the participant the roster holds. The buttons go disabled and the tool tip changes to
    // the reason, with no layout having changed.
    self->setConnectedToSlaveMixer(true);
    EXPECT_FALSE(model.videoButtonsEnabled()->value());
    EXPECT_EQ(model.constantPresenceButtonToolTip()->value(), "Layout controls are currently not available");

    // The knob's look: pressed first, then hovered.
    model.isSliderKnobHovered()->setValue(true);
    EXPECT_EQ(model.sliderKnobIcon()->value(), "slider_button_hover");
    // Hovered is still true at this point, so the pressed icon proves that pressed takes
    // precedence.
    model.isSliderKnobPressed()->setValue(true);
    EXPECT_EQ(model.sliderKnobIcon()->value(), "slider_button_pressed");
    EXPECT_DOUBLE_EQ(model.sliderKnobImageScale()->value(), 0.9);
}

TEST_F(LayoutControlTest, TheModelFollowsTheJoinFlowRemoteControlAndTheCallControls)
{
    // Held by a unique_ptr so that the test can destroy the model midway and see what its
    // destruction undoes.
    auto model = std::make_unique<app::LayoutControlViewModel>(*container);
    EXPECT_TRUE(model->layoutControlsCanBeVisible()->value());
    joinFlow->flowState->setValue(JoinFlowUIState::waitingForDelay);
    EXPECT_FALSE(model->layoutControlsCanBeVisible()->value()) << "hidden during the join delay";
    // Put back to done before remote control starts. The join delay is decided first and would
    // otherwise hide the control in all the checks that follow.
    joinFlow->flowState->setValue(JoinFlowUIState::done);
    rdc->isControlling->setValue(true);
    EXPECT_FALSE(model->layoutControlsCanBeVisible()->value()) << "hidden while controlling";
    rdc->controlsWhileControlling->setValue(true);
    EXPECT_TRUE(model->layoutControlsCanBeVisible()->value()) << "unless the controls are asked for";

    EXPECT_TRUE(model->layoutControlsShouldFadeIn()->value());
    primaryControls->shown->setValue(false);
    EXPECT_FALSE(model->layoutControlsShouldFadeIn()->value()) << "it fades with the call controls";
    // ASSERT, because front() on an empty vector below would be undefined. The one entry was added
    // by the model without the test asking for it.
    ASSERT_EQ(primaryControls->contributors.size(), 1u);
    model->setLayoutControlsHovered(true);
    EXPECT_TRUE(primaryControls->contributors.front()->value()) << "hovering keeps the controls shown";
    // Destroying the model has to remove the contributor. One left behind with hovered still true
    // would go on asking for the controls to be shown.
    model.reset();
    EXPECT_TRUE(primaryControls->contributors.empty()) << "the released model lets go of them";
}

TEST_F(LayoutControlTest, AClickOnTheTrackSnapsToTheNearestPositionAndAsksForIt)
{
    auto control = showControl();
    const double W = control->sliderBar()->bounds().width();
    const double K = control->sliderKnob()->bounds().width();
    // A track of zero width would put every fraction on the same point and make the rows below
    // meaningless.
    ASSERT_GT(W, 0);
    struct Case {
        double fraction;
        InMeetingContentLayout position;
    };
    // A boundary belongs to the position on its left.
    const Case cases[] = {
        {1.0 / 6, InMeetingContentLayout::peopleOnly},
        {0.5, InMeetingContentLayout::fiftyFifty},
        {5.0 / 6, InMeetingContentLayout::contentAndPeople},
        {5.0 / 6 + 0.02, InMeetingContentLayout::contentOnly},
    };
    for (const auto& c : cases) {
        layouts->contentRequests.clear();
        const auto at = onTrack(*control, c.fraction);
        mouse(kit::EventType::leftMouseDown, at);
        mouse(kit::EventType::leftMouseUp, at);
        // A press and release together make exactly one request. The third row asks for content
        // and people although that is still the current layout, so the control does not drop a
        // request for the layout already in use.
        EXPECT_EQ(layouts->contentRequests, std::vector<InMeetingContentLayout>{c.position}) << c.fraction;
        EXPECT_FALSE(control->mouseDraggedEventsValid());
    }
    // The last click chose content only. The offset is that of the knob's left edge, so its
    // largest value is the track's width less the knob's.
    EXPECT_DOUBLE_EQ(control->sliderKnobOffset(), W - K);

    // A click on a button changes the video layout and leaves the knob alone.
    layouts->contentRequests.clear();
    control->constantPresenceButton()->performClick();
    EXPECT_EQ(layouts->videoRequests,
              std::vector<InMeetingVideoLayout>{InMeetingVideoLayout::constantPresence});
    EXPECT_TRUE(layouts->contentRequests.empty());
}

TEST_F(LayoutControlTest, DraggingTheKnobFollowsThePointerAndTheReleaseSnaps)
{
    // Set before the control is built, so the knob starts at the left end and the offsets below
    // equal the distance dragged.
    layouts->content->setValue(InMeetingContentLayout::peopleOnly);
    auto control = showControl();
    ASSERT_DOUBLE_EQ(control->sliderKnobOffset(), 0);
    const auto& knob = *control->sliderKnob();
    // Taken once, before the knob moves. The later points are all measured from this starting
    // place, not from where the knob has got to.
    const auto knobCentre = knob.convertPointTo({knob.bounds().midX(), knob.bounds().midY()}, nullptr);
    mouse(kit::EventType::leftMouseDown, knobCentre);
    EXPECT_TRUE(control->mouseDraggedEventsValid());
    // The knob moves by as much as the pointer has moved since the press, with no snapping yet: 30
    // to the right of the start gives an offset of 30.
    mouse(kit::EventType::leftMouseDragged, {knobCentre.x + 30, knobCentre.y});
    EXPECT_DOUBLE_EQ(control->sliderKnobOffset(), 30);
    EXPECT_TRUE(layouts->contentRequests.empty()) << "nothing is asked for while dragging";
    // Released far past the right end: content only, the knob at the end.
    const double W = control->sliderBar()->bounds().width();
    // Twice the track's width is well beyond the end, so the offset has to be limited to W less
    // the knob's width; unlimited it would be 2 * W.
    mouse(kit::EventType::leftMouseDragged, {knobCentre.x + 2 * W, knobCentre.y});
    mouse(kit::EventType::leftMouseUp, {knobCentre.x + 2 * W, knobCentre.y});
    EXPECT_EQ(layouts->contentRequests,
              std::vector<InMeetingContentLayout>{InMeetingContentLayout::contentOnly});
    EXPECT_DOUBLE_EQ(control->sliderKnobOffset(), W - knob.bounds().width());
}

TEST(LayoutControlButtonLook, TheSelectedButtonShowsItsActiveImageAndADisabledOneIsDimmed)
{
    auto button = app::LayoutControlButton::create({{0, 0}, {32, 28}});
    using Sets = app::LayoutControlButton::ImageSets;
    using Colours = app::LayoutControlButton::BackgroundSets;
    button->configureImages(Sets::ConstantPresencePrimary(), Sets::ConstantPresenceSecondary());
    button->configureBackgroundColors(Colours::Primary(), Colours::Secondary());
    EXPECT_EQ(button->icon->value().normal, Sets::ConstantPresencePrimary().normal);
    // Connecting a constant is enough to switch the look; the icon and the background both follow
    // without the images or colours being configured again.
    button->inSecondaryState->connect(true);
    EXPECT_EQ(button->icon->value().normal, Sets::ConstantPresenceSecondary().normal);
    EXPECT_EQ(button->backgroundColor->value().normal, Colours::Secondary().normal);
    // The button is still in its secondary state here, yet its background is now white, so being
    // disabled has its own background besides the halved alpha.
    button->enabledProperty->connect(false);
    EXPECT_DOUBLE_EQ(button->alphaValue(), 0.5);
    EXPECT_EQ(button->backgroundColor->value().normal, std::optional<kit::Color>(kit::Color::white()));
}

} // namespace
