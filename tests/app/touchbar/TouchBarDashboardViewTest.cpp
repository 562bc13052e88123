/*
 * Checks the dashboards' Touch Bar from the items it offers to what its buttons do. The fixture
 * puts settable services in a container and hangs it on the shared application's delegate, so a
 * test changes a service's property and then reads the bar. Time moves just when a test advances
 * the clock, in milliseconds, which lets the greeting's steps be checked at exact moments. Some
 * tests also draw the bar to a picture and check how many views it held.
 */
#include "app/touchbar/TouchBarDashboardView.h"

#include "app/dashboard/SignedInDashboardViewController.h"
#include "app/dashboard/SignedOutDashboardViewController.h"
#include "app/join/ZelkJoinMode.h"
#include "app/services/ContainerProvider.h"
#include "app/session/UserSessionFirstName.h"
#include "app/touchbar/TouchBarConfettiView.h"
#include "app/touchbar/TouchBarRegistrations.h"
#include "frameworks/basecore/Container.h"
#include "platform/foundation/TestClock.h"
#include "platform/kit/app/Application.h"
#include "platform/kit/app/ApplicationDelegate.h"
#include "platform/kit/controls/Button.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/layers/EmitterLayer.h"
#include "tests/app/support/JoinFlowFakes.h"
#include "tests/app/support/RoomFakes.h"
#include "tests/app/support/SessionFakes.h"
#include "tests/app/support/TouchBarStrip.h"
#include "tests/app/touchbar/TouchBarFakes.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

using app::TouchBarDashboardView;
using Identifiers = std::vector<kit::TouchBarItemIdentifier>;

// Written out in full rather than taken from the view, so a changed identifier shows up as a
// failed expectation.
const std::string kGroup = "com.corvananet.Zelk.InMeeting.PrimaryControlGroup";
const std::string kConfetti = "com.corvananet.Zelk.InMeeting.Confetti";
const std::string kPersonal = "com.corvananet.Zelk.SignedInDashboard.PersonalMeeting";
const std::string& kFlexible = kit::touchBarItemIdentifiers::flexibleSpace;

// One object under two interfaces: the application holds it as its delegate, and code that asks
// that delegate for a ContainerProvider gets the fixture's container.
class ProvidingDelegate final : public kit::ApplicationDelegate, public app::ContainerProvider {
public:
    explicit ProvidingDelegate(std::shared_ptr<basecore::Container> container)
        : _container(std::move(container))
    {
    }
    std::shared_ptr<basecore::Container> container() const override { return _container; }

private:
    std::shared_ptr<basecore::Container> _container;
};

// A button without an image gives an empty name, so a missing image fails a comparison instead of
// dereferencing null.
std::string imageName(const kit::Button& button)
{
    return button.image() ? button.image()->name() : std::string();
}

// Keeps the order of the items, so comparing the result checks their left-to-right order as well
// as their presence.
Identifiers identifiersOf(const std::vector<std::shared_ptr<kit::TouchBarItem>>& items)
{
    Identifiers identifiers;
    for (const auto& item : items)
        identifiers.push_back(item->identifier());
    return identifiers;
}

// The app-scope services the dashboards' bar uses, settable, reached as the program reaches them:
// through the application's delegate.
class TouchBarDashboardViewTest : public ::testing::Test {
protected:
    TouchBarDashboardViewTest()
    {
        // Comes before a test can make a bar or load the confetti view, which is instantiated from
        // its interface file.
        app::registerTouchBarInterfaceFiles();
        auto& c = *container;
        // Each factory returns the fixture's own object, so what a test sets on `room`, `mute` or
        // `session` is what the bar sees. The factories capture `this`, so none may run after the
        // fixture is gone.
        c.registerService<app::ZelkRoomJoinManagerProtocol>([this](auto&) { return roomJoins; });
        c.registerService<basecore::RoomManagerProtocol>([this](auto&) { return room; });
        c.registerService<app::OutOfMeetingMuteManagerProtocol>([this](auto&) { return mute; });
        c.registerService<app::OutOfMeetingMuteControlUIManagerProtocol>([this](auto&) { return controls; });
        c.registerService<app::AnalyticsUtilProtocol>([this](auto&) { return analyticsUtil; });
        c.registerService<basecore::UserSessionProtocol>([this](auto&) { return session; });
        kit::Application::shared().setDelegate(delegate);
    }
    // The application is shared by the whole process while the delegate belongs to one test, so
    // the application is reset before the next fixture sets its own.
    ~TouchBarDashboardViewTest() override { kit::Application::shared().resetForTesting(); }

    // Gives an empty list when the bar has no group item, so a comparison with the expected
    // identifiers fails with a readable message.
    static std::vector<std::shared_ptr<kit::TouchBarItem>> groupItems(kit::TouchBar& bar)
    {
        auto group = std::dynamic_pointer_cast<kit::GroupTouchBarItem>(bar.item(kGroup));
        return group ? group->groupTouchBar()->items() : std::vector<std::shared_ptr<kit::TouchBarItem>>{};
    }
    // The "(no label)" text keeps a missing label apart from a label whose text is empty.
    static std::string welcomeText(app::TouchBarConfettiView& view)
    {
        auto* label =
            dynamic_cast<kit::TextField*>(view.viewWithTag(app::TouchBarConfettiView::kWelcomeLabelTag));
        return label ? label->stringValue() : "(no label)";
    }

    // Declared first, so it is in place before the other members are made and outlives them at the
    // end.
    foundation::TestClock clock;
    std::shared_ptr<apptest::RecordingRoomJoinManager> roomJoins =
        std::make_shared<apptest::RecordingRoomJoinManager>();
    std::shared_ptr<apptest::FakeRoomManager> room = std::make_shared<apptest::FakeRoomManager>();
    std::shared_ptr<touchbartest::SettableOutOfMeetingMute> mute =
        std::make_shared<touchbartest::SettableOutOfMeetingMute>();
    std::shared_ptr<touchbartest::SettableOutOfMeetingControls> controls =
        std::make_shared<touchbartest::SettableOutOfMeetingControls>();
    std::shared_ptr<apptest::RecordingAnalyticsUtil> analyticsUtil =
        std::make_shared<apptest::RecordingAnalyticsUtil>();
    std::shared_ptr<apptest::FakeUserSession> session = std::make_shared<apptest::FakeUserSession>();
    std::shared_ptr<basecore::Container> container = basecore::Container::create();
    // Must stay below `container`: members are initialized in the order they are declared, and
    // above it this would copy a pointer not yet initialized.
    std::shared_ptr<ProvidingDelegate> delegate = std::make_shared<ProvidingDelegate>(container);
};

TEST_F(TouchBarDashboardViewTest, signedOutTheBarIsTheCentredCameraAndMicrophoneAlone)
{
    auto bar = TouchBarDashboardView::create(TouchBarDashboardView::Dashboard::signedOut);
    EXPECT_EQ(bar->defaultItemIdentifiers(), Identifiers{kGroup});
    EXPECT_EQ(bar->principalItemIdentifier(), kGroup);
    EXPECT_EQ(identifiersOf(bar->items()), Identifiers{kGroup});
    EXPECT_EQ(identifiersOf(groupItems(*bar)),
              (Identifiers{"com.corvananet.Zelk.SignedInDashboard.VideoMute",
                           "com.corvananet.Zelk.SignedInDashboard.AudioMute"}));
    // The camera comes first in the group, so its view must be the very button that the accessor
    // returns.
    EXPECT_EQ(groupItems(*bar)[0]->view(), bar->cameraButton());
    EXPECT_FALSE(bar->personalMeetingButton());
    EXPECT_FALSE(bar->confettiView());
    // Three seconds is longer than the whole two-second greeting, so one started by mistake would
    // have shown itself by now.
    clock.advance(3000);
    EXPECT_EQ(bar->defaultItemIdentifiers(), Identifiers{kGroup}) << "no greeting when signed out";
    // The strip opens groups up, so the single group counts as two views: camera and microphone.
    EXPECT_EQ(touchbartest::renderStrip(*bar, "touchbar-dashboard-signed-out"), 2);
}

// Follows one greeting along its timeline, counted from the first request for the items: hidden
// until 200 ms, confetti falling at 1000 ms, births stopped and normal items in place at 2000 ms.
// The steps depend on each other, so changing one `advance` shifts all the later moments.
TEST_F(TouchBarDashboardViewTest, signedInTheConfettiGreetsForTwoSecondsThenThePersonalMeetingAndTheGroup)
{
    session->name->setValue("Ada Lovelace");
    auto bar = TouchBarDashboardView::create(TouchBarDashboardView::Dashboard::signedIn);
    EXPECT_EQ(bar->defaultItemIdentifiers(), Identifiers{kConfetti});
    EXPECT_EQ(bar->principalItemIdentifier(), std::nullopt);
    // Time passes before the items are asked for, which shows that creating the bar does not start
    // the greeting. A call to items() above this line would start it early and break the check.
    clock.advance(3000);
    EXPECT_FALSE(bar->confettiView()) << "the greeting waits until the bar is first shown";

    // Asking for the items counts as showing the bar: the confetti view exists from here on, and
    // the 200 ms wait begins.
    EXPECT_EQ(identifiersOf(bar->items()), Identifiers{kConfetti});
    auto confetti = bar->confettiView();
    ASSERT_TRUE(confetti);
    EXPECT_TRUE(confetti->isHidden());
    // Stopping at 199 ms and then adding 1 pins the start to exactly 200 ms; a single advance of
    // 200 would also pass if the confetti came too early.
    clock.advance(199);
    EXPECT_FALSE(confetti->currentEmitter());

    clock.advance(1);
    EXPECT_FALSE(confetti->isHidden());
    EXPECT_EQ(welcomeText(*confetti), "Welcome to Corvana, Ada! 🎉");
    auto emitter = confetti->currentEmitter();
    ASSERT_TRUE(emitter);
    const auto size = confetti->frame().size;
    // The emitter is a line as wide as the view, centred, 20 points beyond its height: a view 300
    // wide and 30 high would have it at (150, 50).
    EXPECT_EQ(emitter->emitterPosition(), (kit::Point{size.width * 0.5, size.height + 20}));
    EXPECT_EQ(emitter->emitterSize(), (kit::Size{size.width, 1}));
    EXPECT_EQ(emitter->emitterShape(), kit::EmitterLayer::Shape::line);
    EXPECT_EQ(emitter->superlayer(), confetti->layer());
    const std::vector<kit::Color> colours{
        kit::Color::deviceRGB(0.95, 0.40, 0.27), kit::Color::deviceRGB(1.00, 0.78, 0.36),
        kit::Color::deviceRGB(0.48, 0.78, 0.64), kit::Color::deviceRGB(0.30, 0.76, 0.85),
        kit::Color::deviceRGB(0.58, 0.39, 0.55)};
    // Asserted rather than expected, because the loop below indexes the cells by the colours'
    // count and would run past the end of a shorter list.
    ASSERT_EQ(emitter->emitterCells().size(), colours.size());
    for (std::size_t index = 0; index < colours.size(); ++index) {
        SCOPED_TRACE(index);
        const auto& cell = *emitter->emitterCells()[index];
        EXPECT_EQ(cell.color, colours[index]);
        // The rate is per cell, so the five colours together come to 187.5 births a second.
        EXPECT_DOUBLE_EQ(cell.birthRate, 37.5);
        EXPECT_DOUBLE_EQ(cell.lifetime, 7.0);
        EXPECT_DOUBLE_EQ(cell.lifetimeRange, 0);
        EXPECT_DOUBLE_EQ(cell.velocity, -200);
        EXPECT_DOUBLE_EQ(cell.velocityRange, 20);
        EXPECT_DOUBLE_EQ(cell.yAcceleration, -300);
        EXPECT_DOUBLE_EQ(cell.emissionLongitude, std::numbers::pi);
        EXPECT_DOUBLE_EQ(cell.emissionRange, std::numbers::pi / 4);
        EXPECT_DOUBLE_EQ(cell.spin, 1.75);
        EXPECT_DOUBLE_EQ(cell.spinRange, 2.0);
        EXPECT_DOUBLE_EQ(cell.scaleRange, 1.0);
        EXPECT_DOUBLE_EQ(cell.scaleSpeed, -0.15);
        // The cells share the image held by the view, compared here as the same image and below by
        // its name.
        EXPECT_EQ(cell.contents, confetti->image());
        EXPECT_EQ(cell.contents->name(), std::string("confetti-touchbar"));
    }
    // 200 + 800 puts the clock at 1000 ms, halfway through the greeting, when particles must be in
    // flight.
    clock.advance(800);
    EXPECT_FALSE(emitter->particles().empty()) << "confetti falls through the bar";
    // During the greeting the confetti view is the bar's one item.
    EXPECT_EQ(touchbartest::renderStrip(*bar, "touchbar-dashboard-greeting"), 1);

    // At 2 s the births stop, the particles in flight finish, and the bar takes its normal items.
    clock.advance(1000);
    // The births are stopped on the layer, which stays in place, so particles already born can
    // still finish their fall.
    EXPECT_DOUBLE_EQ(emitter->birthRate(), 0);
    EXPECT_EQ(bar->defaultItemIdentifiers(), (Identifiers{kPersonal, kFlexible, kGroup, kFlexible}));
    EXPECT_EQ(bar->principalItemIdentifier(), kGroup);
    // The two flexible spaces are listed as identifiers but yield no item, so two of the four
    // entries come back.
    EXPECT_EQ(identifiersOf(bar->items()), (Identifiers{kPersonal, kGroup}));
    EXPECT_FALSE(emitter->particles().empty());
    // Cells live 7.0 s with no spread, so a particle born at the last moment before the stop is
    // gone 7.5 s later; anything still there would have been born after it.
    EXPECT_TRUE(emitter->particles(foundation::currentMediaTime() + 7.5).empty())
        << "none born after the stop";
    // The personal meeting button plus the group's camera and microphone make three views.
    EXPECT_EQ(touchbartest::renderStrip(*bar, "touchbar-dashboard-signed-in"), 3);
}

// The rows cover a first and last name, a single name, an empty name and one that begins with a
// space. The last gives a first name that is present but empty, unlike the empty full name, which
// gives none; both must lead to the greeting without a name or a stray comma.
TEST_F(TouchBarDashboardViewTest, theGreetingNamesTheUserByFirstNameOrNoName)
{
    struct Row {
        const char* fullName;
        std::optional<std::string> first;
        const char* greeting;
    };
    for (const Row& row :
         {Row{"Ada Lovelace", "Ada", "Welcome to Corvana, Ada! 🎉"},
          Row{"Grace", "Grace", "Welcome to Corvana, Grace! 🎉"},
          Row{"", std::nullopt, "Welcome to Corvana! 🎉"}, Row{" Ada", "", "Welcome to Corvana! 🎉"}}) {
        SCOPED_TRACE(row.fullName);
        session->name->setValue(row.fullName);
        EXPECT_EQ(app::firstName(*session), row.first);
        // The view is loaded by itself, without a bar, and started directly, so its text can be
        // read at once without moving the clock. A new view for each row keeps the previous
        // greeting out of the result.
        auto view = app::instantiateFromNib<app::TouchBarConfettiView>();
        view->startConfetti();
        EXPECT_EQ(welcomeText(*view), row.greeting);
    }
}

TEST_F(TouchBarDashboardViewTest, thePersonalMeetingButtonJoinsTheRoomWithTheAudioPreference)
{
    auto bar = TouchBarDashboardView::create(TouchBarDashboardView::Dashboard::signedIn);
    // The greeting has not run, so the default identifiers would still list the confetti alone,
    // yet the button can be had by asking for its identifier.
    auto button = std::dynamic_pointer_cast<kit::Button>(bar->item(kPersonal)->view());
    ASSERT_TRUE(button);
    EXPECT_EQ(button, bar->personalMeetingButton());
    EXPECT_EQ(button->title(), "Personal Meeting");
    EXPECT_EQ(imageName(*button), "lightning");
    EXPECT_EQ(button->imagePosition(), kit::ImagePosition::imageLeft);

    button->performClick(); // the room is not loaded yet
    room->load("5551234567");
    button->performClick();
    // Both clicks are recorded: the one before the room loads with an empty meeting number, the
    // later one with the loaded number.
    EXPECT_EQ(analyticsUtil->records,
              (std::vector<std::pair<std::string, std::string>>{
                  {"", "touchbar_personal_meeting"}, {"5551234567", "touchbar_personal_meeting"}}));
    // A room that is not loaded does not hold the join back, so the first click counts here too.
    ASSERT_EQ(roomJoins->joins.size(), 2u);
    for (const auto& [mode, source] : roomJoins->joins) {
        EXPECT_EQ(mode, app::ZelkJoinMode::useAudioPreference);
        ASSERT_TRUE(source);
        EXPECT_EQ(source->rawValue(), "touchbar_personal_meeting");
    }
}

// The image shows whether a device is muted, while opacity and clicks show whether its control can
// be used. The two are driven by separate properties, and the test sets them one at a time.
TEST_F(TouchBarDashboardViewTest, cameraAndMicrophoneFollowThePreMeetingControls)
{
    auto bar = TouchBarDashboardView::create(TouchBarDashboardView::Dashboard::signedOut);
    // Asks for the items first, since the two buttons are dereferenced right after and nothing
    // before this has requested the bar's views.
    bar->items();
    auto& mic = *bar->micButton();
    auto& camera = *bar->cameraButton();
    EXPECT_EQ(imageName(mic), "mic_white");
    EXPECT_EQ(imageName(camera), "camera_white");
    mute->audio->setValue(true);
    EXPECT_EQ(imageName(mic), "mic_off");
    // Clearing the ordinary mute first means the next "mic_off" can come from the always-muted
    // setting alone; the camera is checked the same way below.
    mute->audio->setValue(false);
    controls->audioAlwaysMuted->setValue(true);
    EXPECT_EQ(imageName(mic), "mic_off");
    mute->video->setValue(true);
    EXPECT_EQ(imageName(camera), "camera_off");
    mute->video->setValue(false);
    controls->cameraAlwaysMuted->setValue(true);
    EXPECT_EQ(imageName(camera), "camera_off");

    // Puts the two controls in different states: the microphone is truly disabled, at opacity 0.8,
    // and the camera pseudo-disabled, at 0.6. One click on each then leaves the audio count at 0
    // and brings the video count to 1.
    controls->audioEnabled->setValue(false);
    controls->videoPseudo->setValue(true);
    EXPECT_DOUBLE_EQ(mic.alphaValue(), 0.8);
    EXPECT_FALSE(mic.isEnabled());
    EXPECT_DOUBLE_EQ(camera.alphaValue(), 0.6);
    EXPECT_TRUE(camera.isEnabled()) << "a pseudo-disabled control still takes the click";
    mic.performClick();
    camera.performClick();
    EXPECT_EQ(controls->audioClicks, 0);
    EXPECT_EQ(controls->videoClicks, 1);
    // The always-muted setting is still on here, so full opacity and a counted click show that
    // being muted does not disable the button.
    controls->audioEnabled->setValue(true);
    mic.performClick();
    EXPECT_EQ(controls->audioClicks, 1);
    EXPECT_DOUBLE_EQ(mic.alphaValue(), 1.0);
}

// Gets the bars by walking the responder chain from each controller, as opposed to creating them
// directly, so it covers the link between a dashboard and its bar. The first identifiers tell the
// kinds apart: the signed-in bar opens with the confetti, the signed-out one with the group.
TEST_F(TouchBarDashboardViewTest, eachDashboardOffersTheBarOfItsKind)
{
    auto signedIn = std::make_shared<app::SignedInDashboardViewController>();
    auto signedOut = std::make_shared<app::SignedOutDashboardViewController>();
    auto inBar =
        std::dynamic_pointer_cast<TouchBarDashboardView>(kit::TouchBar::forResponderChain(signedIn.get()));
    auto outBar =
        std::dynamic_pointer_cast<TouchBarDashboardView>(kit::TouchBar::forResponderChain(signedOut.get()));
    // Fails as well when the chain offers a bar of another type, since the cast then gives null,
    // and it stops the test before the pointers are used.
    ASSERT_TRUE(inBar);
    ASSERT_TRUE(outBar);
    EXPECT_EQ(inBar->defaultItemIdentifiers(), Identifiers{kConfetti});
    EXPECT_EQ(outBar->defaultItemIdentifiers(), Identifiers{kGroup});
}

} // namespace
