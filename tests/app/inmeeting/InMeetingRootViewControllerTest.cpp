#include "tests/app/support/InMeetingFixture.h"

#include "app/escalation/ModEscalationUIManagerProtocol.h"
#include "app/inmeeting/InMeeting_Root/InMeetingDialogPresenters.h"
#include "app/inmeeting/InMeeting_Root/InMeetingRootViewController.h"
#include "app/inmeeting/InMeeting_Root/InMeetingRootViewModel.h"
#include "app/inmeeting/InMeeting_Root/RDCKeyboardEventListener.h"
#include "app/inmeeting/InMeeting_Stage/ReconnectingView.h"
#include "app/inmeeting/InMeeting_Top/InMeetingTopViewController.h"
#include "app/ui/controls/SimpleButton.h"
#include "app/ui/foundation/ContainerPassingViewController.h"
#include "frameworks/clientcore/RDCControllerManager.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Reflection.h"
#include "platform/kit/Window.h"
#include "platform/kit/app/Application.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/events/TrackingArea.h"

#include <gtest/gtest.h>

using inmeetingtest::stored;

namespace {

// A dialog content that counts how many were made.
class CountedDialog final : public app::ContainerPassingViewController, public app::DialogContentController {
public:
    // The count is shared by the whole process and is not reset between tests, so a test has to
    // compare it with a value read beforehand instead of expecting an absolute number.
    static inline int made = 0;
    CountedDialog() { ++made; }
    void loadView() override { setView(std::make_shared<kit::View>(kit::Rect{{0, 0}, {200, 100}})); }
    void underlayClicked() override {}
};

// The controlling side of remote control, controlling from the start; records what it sends.
class ControllingManager final : public clientcore::RDCControllerManagerProtocol {
public:
    std::vector<clientcore::RDCKeyEvent> sent;
    const clientcore::RDCControllerManagerEvents& events() const override { return _events; }
    std::shared_ptr<const talvo::Property<bool>> controlling() const override { return _controlling; }
    std::shared_ptr<const talvo::Property<std::shared_ptr<clientcore::Participant>>>
    requestedControllee() const override
    {
        return _nobody;
    }
    std::shared_ptr<const talvo::Property<std::shared_ptr<clientcore::Participant>>>
    currentControllee() const override
    {
        return _nobody;
    }
    void requestControl(const std::shared_ptr<clientcore::Participant>&) override {}
    void cancelRequest() override {}
    std::shared_ptr<const talvo::Property<bool>>
    controllability(const std::shared_ptr<clientcore::Participant>&) const override
    {
        // The answer ignores the participant and hands out the same property as controlling(), so
        // everyone counts as controllable.
        return _controlling;
    }
    void relinquish() override {}
    void send(const clientcore::RDCControlEvent& event) override
    {
        // The event is a variant. Only its key alternative is kept, so the size of sent counts key
        // events and is not disturbed by other control events.
        if (const auto* key = std::get_if<clientcore::RDCKeyEvent>(&event))
            sent.push_back(*key);
    }

private:
    clientcore::RDCControllerManagerEvents _events;
    std::shared_ptr<talvo::StoredProperty<bool>> _controlling = stored(true);
    // The property itself exists and holds a null participant. Callers can observe it safely and
    // read that nobody is requested or controlled.
    std::shared_ptr<talvo::StoredProperty<std::shared_ptr<clientcore::Participant>>> _nobody =
        stored(std::shared_ptr<clientcore::Participant>());
};

class InMeetingRootViewControllerTest : public inmeetingtest::InMeetingFixture {
protected:
    // Registration has to come before showRoot, which needs the interface files. One presenter
    // serves both slot dialogs and the passcode prompt; its factory runs for each presentation, so
    // they are separate CountedDialog objects although the presenter is shared.
    InMeetingRootViewControllerTest()
    {
        app::registerInMeetingInterfaceFiles();
        app::DialogViewController::registerStoryboardIfNeeded();
        auto presenter = app::InMeetingDialogPresenters::presenting<CountedDialog>(
            [] { return std::make_shared<CountedDialog>(); });
        app::InMeetingDialogPresenters::registerDialog(app::InMeetingDialog::audioSelection, presenter);
        app::InMeetingDialogPresenters::registerDialog(app::InMeetingDialog::deleteHighlightConfirmation,
                                                       presenter);
        app::InMeetingDialogPresenters::registerModEscalationDialog(
            app::ModEscalationUIState::passcodeOnlyPrompt, presenter);
    }

    // Sends a space key through the application, as a real key press would go, so the window's
    // first responder and any event listener get their turn. The clock then moves by 100 so that
    // work the key has queued is done before the test looks.
    void key(kit::EventType type)
    {
        kit::Application::shared().sendEvent(kit::Event::keyEvent(type, 49, " ", 0, window));
        clock.advance(100);
    }
};

} // namespace

TEST_F(InMeetingRootViewControllerTest, TheSlotShowsOneDialogAndMakesANewOneOnEachChange)
{
    ASSERT_TRUE(join());
    auto root = showRoot();
    EXPECT_FALSE(root->dialogViewController());
    // Read after the root is shown, so only dialogs made by the changes below are counted.
    const int before = CountedDialog::made;
    managers->deleteHighlight->setValue(true);
    auto first = root->dialogViewController();
    ASSERT_TRUE(first);
    // deleteHighlight stays true here, so both states ask for the slot and the join flow wins. The
    // count goes from before + 1 for the highlight dialog to before + 2 for the audio one.
    managers->joinFlowState->setValue(app::JoinFlowUIState::audioSelection);
    ASSERT_TRUE(root->dialogViewController());
    EXPECT_NE(root->dialogViewController(), first);
    EXPECT_FALSE(first->view()->superview()); // the old host is gone before the new one shows
    EXPECT_EQ(CountedDialog::made, before + 2);
    // The join delay shows nothing and lets no other dialog up.
    managers->joinFlowState->setValue(app::JoinFlowUIState::waitingForDelay);
    // The highlight confirmation is still wanted at this point, so an empty slot shows that the
    // delay holds it back and not merely that nothing asked for a dialog.
    EXPECT_FALSE(root->dialogViewController());
}

TEST_F(InMeetingRootViewControllerTest, TheModeratorPromptAndASlotDialogAreNeverStacked)
{
    ASSERT_TRUE(join());
    auto root = showRoot();
    managers->deleteHighlight->setValue(true);
    ASSERT_TRUE(root->dialogViewController());
    EXPECT_FALSE(root->dialogViewController()->view()->isHidden());

    // The prompt has its own place beside the slot. The slot's dialog is kept and only hidden,
    // which is why it can still be reached and return later.
    escalation->prompt->setValue(app::ModEscalationUIState::passcodeOnlyPrompt);
    ASSERT_TRUE(root->modEscalationDialogViewController());
    EXPECT_FALSE(root->modEscalationDialogViewController()->view()->isHidden());
    EXPECT_TRUE(root->dialogViewController()->view()->isHidden());
    // A slot change while the prompt is up stays hidden under it too.
    managers->joinFlowState->setValue(app::JoinFlowUIState::audioSelection);
    // The controller is fetched again because the join flow change has replaced the dialog. The
    // new one must start hidden, not just inherit a hidden state from the old one.
    EXPECT_TRUE(root->dialogViewController()->view()->isHidden());

    escalation->cancel();
    EXPECT_FALSE(root->modEscalationDialogViewController());
    // What comes back is the audio selection dialog that was put in the slot while the prompt
    // covered it.
    EXPECT_FALSE(root->dialogViewController()->view()->isHidden());
}

TEST_F(InMeetingRootViewControllerTest, HoldingSpaceTalksWhileMuted)
{
    ASSERT_TRUE(join());
    setAudioMuted(true);
    auto root = showRoot();
    // Push-to-talk depends on this: with the root as first responder, space reaches it without the
    // user clicking anything first.
    EXPECT_EQ(window->firstResponder(), root.get());
    key(kit::EventType::keyDown);
    EXPECT_FALSE(audioMuted());
    key(kit::EventType::keyUp);
    EXPECT_TRUE(audioMuted());
}

TEST_F(InMeetingRootViewControllerTest, SpaceInATextFieldIsTyped)
{
    ASSERT_TRUE(join());
    setAudioMuted(true);
    auto root = showRoot();
    auto field = std::make_shared<kit::TextField>();
    field->setEditable(true);
    field->setFrame({{10, 10}, {200, 24}});
    root->view()->addSubview(field);
    ASSERT_TRUE(window->makeFirstResponder(field.get()));
    key(kit::EventType::keyDown);
    key(kit::EventType::keyUp);
    EXPECT_TRUE(audioMuted());
    EXPECT_EQ(field->stringValue(), " ");
}

TEST_F(InMeetingRootViewControllerTest, TheReconnectingOverlayComesAndGoes)
{
    ASSERT_TRUE(join("900100200"));
    auto root = showRoot();
    ASSERT_TRUE(root->reconnectingView());
    EXPECT_TRUE(root->reconnectingView()->isHidden());
    // The overlay exists from the start and is only shown or hidden. It is up once the clock has
    // moved 21'000 after the root is shown, and gone again by 51'000 in total.
    clock.advance(21'000);
    EXPECT_FALSE(root->reconnectingView()->isHidden());
    clock.advance(30'000);
    EXPECT_TRUE(root->reconnectingView()->isHidden());
}

TEST_F(InMeetingRootViewControllerTest, TheLeaveButtonLeavesAtOnceForAParticipant)
{
    ASSERT_TRUE(join());
    auto root = showRoot();
    // The guest of the default world is no moderator: Leave leaves, with no popover.
    root->topViewController()->leaveButton()->performClick();
    // Leaving is given clock time to finish before the meeting state is read.
    clock.advance(1000);
    EXPECT_EQ(joinManager->meetingState()->value(), clientcore::MeetingState::idle);
}

TEST_F(InMeetingRootViewControllerTest, WhileControllingKeysGoToTheOtherDesktopExceptIntoTextFields)
{
    ASSERT_TRUE(join());
    setAudioMuted(true);
    auto root = showRoot();
    auto controller = std::make_shared<ControllingManager>();
    // The listener sees keys ahead of the root's own handling. It is declared after the controller
    // and the root it was given, so it is destroyed before those locals.
    app::RDCKeyboardEventListener listener(root->view(), controller);
    key(kit::EventType::keyDown);
    key(kit::EventType::keyUp);
    ASSERT_EQ(controller->sent.size(), 2u);
    EXPECT_EQ(controller->sent[0].keyCode, 49);
    EXPECT_EQ(controller->sent[1].kind, clientcore::RDCKeyEvent::Kind::keyUp);
    EXPECT_TRUE(audioMuted()); // the space went away, not to push-to-talk

    auto field = std::make_shared<kit::TextField>();
    field->setEditable(true);
    field->setFrame({{10, 10}, {200, 24}});
    root->view()->addSubview(field);
    ASSERT_TRUE(window->makeFirstResponder(field.get()));
    key(kit::EventType::keyDown);
    key(kit::EventType::keyUp);
    // The count stays at the 2 events from the first press, and the field has the space. The
    // listener therefore decides by the current first responder, not once when it is made.
    EXPECT_EQ(controller->sent.size(), 2u);
    EXPECT_EQ(field->stringValue(), " ");
}

// The meeting's services keep its session, which keeps their container: once the meeting is left and
// its window closed, nothing of it may stay, with the real screens shown and the side panel opened.
TEST_F(InMeetingRootViewControllerTest, ALeftMeetingLeavesNoObjectOfItBehind)
{
    // Weak pointers record the objects without keeping them alive; strong ones would make the
    // check at the end fail by themselves.
    std::vector<std::weak_ptr<void>> meetingObjects;
    for (const char* meetingID : {"100200300", "400500600"}) {
        ASSERT_TRUE(join(meetingID)) << meetingID;
        auto root = showRoot();
        // Each tab is opened and given time, so that whatever its panel creates and subscribes to
        // also has to be released.
        for (auto tab : {app::SidePanelTab::people, app::SidePanelTab::chat, app::SidePanelTab::settings}) {
            sidePanel->switchToTab(tab);
            clock.advance(500);
        }
        clock.advance(3000); // the meeting runs: video, the roster, who talks
        auto session = joinManager->currentMeetingSession()->value();
        ASSERT_TRUE(session) << meetingID;
        // Four objects are added per meeting, in this order: session, container, root, mute
        // manager. The failure message relies on that: index 6 is reported as object 2, the root,
        // of meeting 1. Adding an entry means changing both 4s there.
        meetingObjects.insert(meetingObjects.end(), {session, container, root,
                                                     container->resolve<clientcore::MuteManagerProtocol>()});
        // The test's own strong references go one by one: the session after leave has taken it,
        // then the window, the root and the container. Any one kept here would hold its object,
        // and possibly the rest of the meeting, alive.
        joinManager->leave(session, std::nullopt);
        session.reset();
        clock.runUntilIdle();
        window->close();
        window.reset();
        root.reset();
        container.reset();
        clock.advance(1000);
        // Queued tasks can own meeting objects too, so the queue is drained before the next join
        // and before the final check.
        clock.runUntilIdle();
        ASSERT_EQ(joinManager->meetingState()->value(), clientcore::MeetingState::idle) << meetingID;
    }
    for (std::size_t index = 0; index < meetingObjects.size(); ++index)
        EXPECT_TRUE(meetingObjects[index].expired()) << "object " << index % 4 << " of meeting " << index / 4;
}

// The call controls' shorter countdown starts when the pointer leaves the meeting, not when it leaves a
// view inside it whose exit comes up the responder chain (a tile that moved from under a still pointer).
TEST_F(InMeetingRootViewControllerTest, OnlyThePointerLeavingTheMeetingShortensTheControlsCountdown)
{
    ASSERT_TRUE(join());
    auto root = showRoot();
    auto inner = std::make_shared<kit::View>(kit::Rect{{100, 100}, {200, 200}});
    root->view()->addSubview(inner);
    // The inner view covers 100 to 300 on both axes. The pointer enters it at 150, 150 and leaves
    // it at 600, 400, which is still inside the window.
    inner->addTrackingArea(kit::TrackingArea::make(
        inner->bounds(), kit::trackingMouseEnteredAndExited | kit::trackingActiveAlways, inner));
    window->updatePointer({150, 150}, true, false);
    window->updatePointer({600, 400}, true, false); // out of the inner view, still in the meeting
    // Draining the clock first makes the zero meaningful, since an exit that was still queued
    // would otherwise be missed.
    clock.runUntilIdle();
    EXPECT_EQ(primaryControls->exits, 0);
    window->updatePointer({600, 400}, false, false); // out of the window
    EXPECT_EQ(primaryControls->exits, 1);
}

// The state dump reads the meeting's screens through their view models: the root, the stage and the top
// bar each hand out their model, and the model writes what it shows.
TEST_F(InMeetingRootViewControllerTest, TheMeetingsScreensShowTheirModelsToTheStateDump)
{
    ASSERT_TRUE(join());
    auto root = showRoot();
    std::vector<std::shared_ptr<kit::ViewController>> screens{root};
    // The list grows while it is walked, which visits the whole controller tree level by level. An
    // index with a fresh size check is needed, because push_back may invalidate iterators into
    // screens.
    for (std::size_t at = 0; at < screens.size(); ++at)
        for (const auto& child : screens[at]->children())
            screens.push_back(child);
    std::map<std::string, std::vector<std::string>> written;
    for (const auto& screen : screens) {
        // The model is looked up by property name. Screens that have none, or whose value is not
        // an object, are passed over.
        auto model = foundation::Reflection::getPropertyValue("model", foundation::AnyObject::of(screen));
        if (!model || !model->object)
            continue;
        // Lists are keyed by the model's dynamic type name, so several screens with the same model
        // type add to one list.
        auto& names = written[foundation::demangledTypeName(model->object->dynamicType())];
        for (const auto& [name, value] : foundation::Reflection::storedProperties(*model->object))
            if (value.text)
                names.push_back(name + "=" + *value.text);
    }
    // Matches the start of a "name=value" entry. Including the equals sign keeps a property from
    // matching a longer name that begins with it. An unknown model gets an empty list, and so the
    // answer is false.
    auto has = [&](const std::string& model, const std::string& property) {
        const auto& names = written[model];
        return std::any_of(names.begin(), names.end(),
                           [&](const std::string& name) { return name.rfind(property + "=", 0) == 0; });
    };
    EXPECT_TRUE(has("InMeetingRootViewModel", "isSidePanelOpen"));
    EXPECT_TRUE(has("InMeetingViewModel", "selfViewShown"));
    EXPECT_TRUE(has("InMeetingTopViewModel", "meetingTitle"));
    EXPECT_TRUE(has("CallControlViewModel", "hover")) << "the call controls, as before";
}
