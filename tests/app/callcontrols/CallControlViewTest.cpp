/*
 * Drives the toolbar as a user would, with mouse and key events sent to a window, and checks what
 * its buttons, audio menu and hint popover show. SetUp joins a meeting, gives the bar the
 * meeting's container and centres it in the window. Events then pass through the bar to its model
 * and end in the fixture's fakes or the real meeting managers, while changes made in those
 * managers come back as button states. Opening the audio menu keeps the calling line busy until
 * the menu closes, so the tests queue the steps that act on the menu beforehand. Some looks are
 * also written out as images, which no test compares.
 */
#include "app/callcontrols/Toolbar/CallControlDropdown.h"
#include "app/callcontrols/Toolbar/CallControlViewController.h"
#include "app/callcontrols/Toolbar/CallControlViewModel.h"
#include "app/callcontrols/Toolbar/IndicatingAudioCallControlButton.h"
#include "app/devices/AnimatedMic/AnimatedMicView.h"
#include "app/ui/controls/SimpleButton.h"
#include "app/ui/hints/FTUEDialogViewController.h"
#include "frameworks/clientcore/ContentReceiveManager.h"
#include "frameworks/clientcore/JoinModeManager.h"
#include "frameworks/clientcore/MuteManager.h"
#include "frameworks/talvo/TentativeProperty.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/kit/Window.h"
#include "platform/kit/app/Application.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/events/KeyCodes.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/menus/MenuItem.h"
#include "platform/kit/popovers/Popover.h"
#include "platform/render/WindowRenderer.h"
#include "tests/app/callcontrols/CallControlFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace {

using namespace callcontrolstest;

// The bar in a window of its own over a real meeting, on the test clock.
class CallControlViewTest : public CallControlFixture {
protected:
    void SetUp() override
    {
        kit::Application::shared().resetForTesting();
        // A fatal failure here makes GoogleTest skip the test body, so no test runs with a null
        // container or bar.
        ASSERT_TRUE(join());
        window = kit::Window::make(kit::Rect(0, 0, 400, 120));
        bar = std::make_shared<app::CallControlViewController>();
        bar->tooltipConstrainingView = window->contentView();
        // The container and the tooltip view are handed over before view() is first called, so
        // whatever is built there finds them in place.
        bar->setContainer(container);
        auto view = bar->view();
        // Without this the view's frame would be turned into constraints of its own, which can
        // conflict with the two below. Those fix just the centre, leaving the size to the bar.
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        window->contentView()->addSubview(view);
        kit::LayoutConstraint::activate({
            view->centerXAnchor().constraint(window->contentView()->centerXAnchor()),
            view->centerYAnchor().constraint(window->contentView()->centerYAnchor()),
        });
        window->orderFront();
        kit::Application::shared().makeKey(*window);
        // Lays out now, so that bounds and positions taken by the tests are final before the first
        // event.
        window->layoutIfNeeded();
    }
    void TearDown() override
    {
        window.reset();
        kit::Application::shared().resetForTesting();
    }
    // Draws at scale 2 into GoogleTest's temporary directory, replacing a file of the same name.
    // The ASSERT returns from this helper only: the test is marked failed, but the caller goes on.
    void writePNG(const std::shared_ptr<kit::Window>& target, const std::string& name)
    {
        render::WindowRenderer renderer(target, 2);
        renderer.display();
        const auto png = renderer.pngRepresentation();
        std::FILE* file = std::fopen((std::filesystem::path(::testing::TempDir()) / name).c_str(), "wb");
        ASSERT_TRUE(file);
        std::fwrite(png.data(), 1, png.size(), file);
        std::fclose(file);
    }
    kit::Point centre(const std::shared_ptr<kit::View>& view)
    {
        const kit::Rect bounds = view->bounds();
        // A null target means the window's coordinates, which is what the mouse events take as
        // their location.
        return view->convertPointTo({bounds.midX(), bounds.midY()}, nullptr);
    }
    // The key code is the same for every key sent, so only the characters tell "m" from "v".
    void pressKey(std::string characters)
    {
        window->sendEvent(
            kit::Event::keyEvent(kit::EventType::keyDown, kit::KeyCode::a, std::move(characters), 0));
    }

    std::shared_ptr<kit::Window> window;
    std::shared_ptr<app::CallControlViewController> bar;
};

TEST_F(CallControlViewTest, PointerWithin15PointsOfTheContentEdgesDoesNotCountAsHover)
{
    const auto& hover = bar->model()->hover();
    // The content is 120 points high, so the strip that counts runs from 15 to 105. The values 2
    // and 14 lie below it, 106 and 118 above it, and 60 in the next step is the middle.
    for (const kit::CGFloat y : {2.0, 14.0, 106.0, 118.0}) {
        bar->mouseEntered(kit::Event::mouseEvent(kit::EventType::mouseEntered, {200, y}, 0, window));
        EXPECT_FALSE(hover->value()) << y;
    }
    bar->mouseEntered(kit::Event::mouseEvent(kit::EventType::mouseEntered, {200, 60}, 0, window));
    EXPECT_TRUE(hover->value());
    // The exit happens at a height where an entry would be ignored. If the margin applied to exits
    // too, hover would stay on after the pointer had gone.
    bar->mouseExited(kit::Event::mouseEvent(kit::EventType::mouseExited, {200, 2}, 0, window));
    EXPECT_FALSE(hover->value()) << "leaving always counts";
}

TEST_F(CallControlViewTest, KeyEquivalentsActUnlessATextFieldHasTheFocus)
{
    pressKey("m");
    pressKey("v");
    EXPECT_EQ(muteControls->audioClicks, 1);
    EXPECT_EQ(muteControls->videoClicks, 1);

    auto field = std::make_shared<kit::TextField>();
    field->setFrame(kit::Rect(10, 10, 120, 24));
    field->setEditable(true);
    window->contentView()->addSubview(field);
    // The field has to hold the focus before the key is sent; otherwise the bar would take "m"
    // again and the count would reach 2.
    ASSERT_TRUE(window->makeFirstResponder(field.get()));
    pressKey("m");
    EXPECT_EQ(muteControls->audioClicks, 1) << "the field takes the key";
    EXPECT_EQ(field->stringValue(), "m");
}

TEST_F(CallControlViewTest, TheButtonsFollowTheMeetingAndTheAudioMenuSwitchesToThePhone)
{
    // The cast reaches the concrete manager for the moderator calls further down. It gives null
    // for any other type, which the ASSERT catches.
    auto mute = std::dynamic_pointer_cast<clientcore::MuteManager>(
        container->resolveRequired<clientcore::MuteManagerProtocol>());
    ASSERT_TRUE(mute);
    EXPECT_EQ(bar->leaveButton()->tag(), 4);
    EXPECT_EQ(bar->audioButton()->accessibilityValue(), 0);
    writePNG(window, "callcontrols-normal.png");

    mute->setLocalAudioMuted(true);
    mute->setLocalVideoMuted(true);
    clock.advance(100);
    EXPECT_TRUE(bar->audioButton()->inSecondaryState->value());
    EXPECT_EQ(bar->audioButton()->accessibilityValue(), 1);
    EXPECT_TRUE(bar->videoButton()->inSecondaryState->value());
    EXPECT_TRUE(bar->audioButton()->animatedMicView()->levelView()->isHidden()) << "no level while muted";
    writePNG(window, "callcontrols-muted.png");

    // The local mutes are taken back first, so the tertiary state can come only from the
    // moderator.
    mute->setLocalAudioMuted(false);
    mute->setLocalVideoMuted(false);
    clock.advance(100);
    mute->moderatorSetAudioMuted(true);
    mute->moderatorSetVideoMuted(true);
    EXPECT_TRUE(bar->audioButton()->inTertiaryState->value());
    EXPECT_TRUE(bar->videoButton()->inTertiaryState->value());
    writePNG(window, "callcontrols-moderator-muted.png");
    mute->moderatorSetAudioMuted(false);
    mute->moderatorSetVideoMuted(false);

    muteControls->audioPseudo->setValue(true);
    muteControls->videoPseudo->setValue(true);
    EXPECT_EQ(bar->audioButton()->alphaValue(), 0.8);
    writePNG(window, "callcontrols-pseudo-disabled.png");
    muteControls->audioPseudo->setValue(false);
    muteControls->videoPseudo->setValue(false);

    // The arrow opens the menu; choosing its only row asks for phone audio. The controls stay up
    // while it is open.
    std::shared_ptr<kit::Menu> openMenu;
    bool openWhileTracking = false;
    // Queued before the click, because sending the mouse-down returns only after the menu has
    // closed. The block runs in the meantime, and its ASSERTs leave the block, not the test.
    foundation::DispatchQueue::main().asyncAfter(0.01, [&] {
        openMenu = bar->audioDropdownButton()->menu();
        openWhileTracking = bar->model()->audioDropdownMenuOpen()->value();
        ASSERT_TRUE(openMenu->isTracking());
        ASSERT_EQ(openMenu->numberOfItems(), 1);
        writePNG(openMenu->window(), "callcontrols-audio-menu.png");
        const kit::Rect rect = openMenu->rectOfItem(*openMenu->item(0));
        for (auto type :
             {kit::EventType::mouseMoved, kit::EventType::leftMouseDown, kit::EventType::leftMouseUp})
            kit::Application::shared().sendEvent(
                kit::Event::mouseEvent(type, {rect.midX(), rect.midY()}, 0, openMenu->window()));
    });
    const kit::Point arrow = centre(bar->audioDropdownButton());
    // Posted to the queue ahead of the mouse-down for the same reason: once the menu is tracking,
    // no later line of the test could deliver the release.
    kit::Application::shared().postEvent(
        kit::Event::mouseEvent(kit::EventType::leftMouseUp, arrow, 0, window));
    window->sendEvent(kit::Event::mouseEvent(kit::EventType::leftMouseDown, arrow, 0, window));
    // The flag starts out false, so this also proves that the block ran while the menu was up.
    EXPECT_TRUE(openWhileTracking);
    EXPECT_FALSE(bar->model()->audioDropdownMenuOpen()->value());
    EXPECT_EQ(flows->calls, (std::vector<std::string>{"switchToPhoneAudio"}));
}

TEST_F(CallControlViewTest, TheModelCanOpenTheAudioMenu)
{
    bool opened = false;
    // Cancelling is what lets toggleAudioMuted() return below, as nothing else in the test closes
    // the menu. With no microphone that click opens the menu instead of muting.
    foundation::DispatchQueue::main().asyncAfter(0.01, [&] {
        auto menu = bar->audioDropdownButton()->menu();
        opened = menu->isTracking();
        menu->cancelTracking();
    });
    muteControls->noMicrophone->setValue(true);
    bar->model()->toggleAudioMuted();
    EXPECT_TRUE(opened);
    EXPECT_TRUE(flows->calls.empty()) << "dismissed without a choice";
}

} // namespace

namespace {

TEST_F(CallControlViewTest, TheCantHearHintShowsAtTheMicrophoneForReceivedContentInScreenShareOnlyOnce)
{
    auto joinMode = container->resolveRequired<clientcore::JoinModeManagerProtocol>();
    auto receive = std::dynamic_pointer_cast<clientcore::ContentReceiveManager>(
        container->resolveRequired<clientcore::ContentReceiveManagerProtocol>());
    ASSERT_TRUE(receive);
    auto presenter = std::make_shared<clientcore::Participant>(
        "presenter-guid", "Grace", clientcore::ParticipantEndpointType::browser, false);
    // The presenter comes first and the mode second here; the next test does it the other way
    // round. The hint needs both, whichever arrives last.
    receive->setPresenter(presenter);
    EXPECT_FALSE(bar->ftuePopover()) << "a full join needs no hint";

    joinMode->setJoinMode(clientcore::JoinMode::Case::screenShareOnly);
    auto popover = bar->ftuePopover();
    ASSERT_TRUE(popover && popover->isShown());
    auto content = std::dynamic_pointer_cast<app::FTUEDialogViewController>(popover->contentViewController());
    ASSERT_TRUE(content);
    EXPECT_EQ(content->titleLabel()->stringValue(), "Can’t hear?");
    EXPECT_EQ(content->messageLabel()->stringValue(), "Click the audio icon to enable audio.");
    // The popover has a window of its own, so the two can be compared only in screen coordinates.
    // The y axis points up: being below means the popover's top edge is no higher than the
    // button's bottom edge.
    const kit::Rect mic =
        window->convertRectToScreen(bar->audioButton()->convertRectTo(bar->audioButton()->bounds(), nullptr));
    EXPECT_LE(popover->window()->frame().maxY(), mic.minY()) << "below the microphone";

    // The share ends: the hint closes, and counts as seen.
    receive->setPresenter(nullptr);
    // Closing need not be immediate, so half a second passes on the test clock before the popover
    // is checked.
    clock.advance(500);
    EXPECT_FALSE(popover->isShown());
    EXPECT_FALSE(bar->ftuePopover());
    EXPECT_TRUE(hints->ftueShownProperty(app::FTUELocation::screenShareOnlyModeMute)->value());
    EXPECT_EQ(defaults->object("ftueShown_screenShareOnlyModeMute").has_value(), true);

    // The mode is still screen share only, so both conditions hold again and just the stored
    // "shown" mark keeps the hint away.
    receive->setPresenter(presenter);
    EXPECT_FALSE(bar->model()->shouldShowMuteFTUE->value());
    EXPECT_FALSE(bar->ftuePopover()) << "not again, in this meeting or a later one";
}

TEST_F(CallControlViewTest, GotItInTheCantHearHintMarksItAndTheBarClosesIt)
{
    container->resolveRequired<clientcore::JoinModeManagerProtocol>()->setJoinMode(
        clientcore::JoinMode::Case::screenShareOnly);
    std::dynamic_pointer_cast<clientcore::ContentReceiveManager>(
        container->resolveRequired<clientcore::ContentReceiveManagerProtocol>())
        ->setPresenter(std::make_shared<clientcore::Participant>(
            "p", "Grace", clientcore::ParticipantEndpointType::browser, false));
    // Kept in a local because the bar gives up its own pointer once the hint closes, and isShown()
    // is read after that.
    auto popover = bar->ftuePopover();
    ASSERT_TRUE(popover && popover->isShown());
    // Clicking the button has to do two things: close the popover and set the same mark as the end
    // of a share does.
    std::dynamic_pointer_cast<app::FTUEDialogViewController>(popover->contentViewController())
        ->gotItButton()
        ->performClick();
    clock.advance(500);
    EXPECT_FALSE(popover->isShown());
    EXPECT_TRUE(hints->ftueShownProperty(app::FTUELocation::screenShareOnlyModeMute)->value());
}

} // namespace
