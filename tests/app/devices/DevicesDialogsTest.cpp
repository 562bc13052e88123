/*
 * Checks the dialogs and popups shown when a permission is denied, a device is missing or the
 * audio thread is stuck. A shared fixture registers managers and fakes in a container from which
 * the dialogs take their services. A typical test puts a manager into the state that raises a
 * dialog, presents the dialog in a window, clicks its buttons and then checks the manager's flag
 * and the calls the fakes recorded. The flags belong to the managers, so a test can see a dialog
 * closed without looking at the window. Some tests also compare the laid-out window with a named
 * screen.
 */
#include "app/devices/AudioDeviceDialogs.h"
#include "app/devices/AudioThreadDeadlockDialogUIManager.h"
#include "app/devices/DeviceSelectionUIManager.h"
#include "app/devices/InMeetingMediaPermissionDialogUIManager.h"
#include "app/devices/MediaPermissionDialogVariants.h"
#include "app/devices/MediaPermissionsDialogUIManager.h"
#include "app/devices/NoAvailableDevicesUIManager.h"
#include "app/devices/NoDevicesDetectedViewController.h"

#include "DevicesFakes.h"
#include "app/join/JoinFlowUIManagerProtocol.h"
#include "app/ui/controls/CloseButton.h"
#include "app/ui/controls/SubmitButtons.h"
#include "app/ui/foundation/DialogViewController.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/GracefulDegradationManager.h"
#include "platform/kit/Window.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/views/ScrollView.h"
#include "tests/app/support/JoinFlowFakes.h"
#include "tests/app/support/MeetingCoreFakes.h"
#include "tests/app/support/ScreenCheck.h"

#include <gtest/gtest.h>

namespace {

// The dialog's close button, wherever it sits in the dialog.
std::shared_ptr<app::DialogCloseButton> closeButtonOf(const kit::View& view)
{
    // Searches depth first and returns the first close button found, or null if there is none. The
    // view passed in is not tested itself, only what lies below it.
    for (const auto& subview : view.subviews()) {
        if (auto close = std::dynamic_pointer_cast<app::DialogCloseButton>(subview))
            return close;
        if (auto close = closeButtonOf(*subview))
            return close;
    }
    return nullptr;
}

using app::PermissionCoachingType;
using devicestest::Status;
using Place = app::MediaPermissionDialogPlace;

// Registers an object that already exists. The factory captures the shared pointer, so each
// resolve yields that same instance, and the container shares its ownership. Service names the
// interface to register under; it defaults to the concrete type.
template <typename T, typename Service = T>
void put(basecore::Container& container, std::shared_ptr<T> service)
{
    container.registerService<Service>(
        [service](basecore::Resolver&) -> std::shared_ptr<Service> { return service; });
}

// Members are initialised in the order they are declared, and later ones take earlier ones as
// arguments: coaching needs permissions, applicationState and analytics, while missing needs
// devices, joinManager, permissions and coaching. Moving one above what it uses would pass on a
// pointer not yet set.
struct DevicesDialogs : testing::Test {
    std::shared_ptr<basecore::Container> container = basecore::Container::create();
    std::shared_ptr<devicestest::FakePermissions> permissions =
        std::make_shared<devicestest::FakePermissions>();
    std::shared_ptr<apptest::FakeApplicationState> applicationState = apptest::activeApplicationState();
    std::shared_ptr<apptest::RecordingAnalytics> analytics = std::make_shared<apptest::RecordingAnalytics>();
    std::shared_ptr<app::MediaPermissionsDialogUIManager> coaching =
        std::make_shared<app::MediaPermissionsDialogUIManager>(permissions, applicationState, analytics);
    std::shared_ptr<devicestest::FakeDeviceManager> devices =
        std::make_shared<devicestest::FakeDeviceManager>();
    std::shared_ptr<apptest::FakeMeetingJoinManager> joinManager =
        std::make_shared<apptest::FakeMeetingJoinManager>();
    std::shared_ptr<app::NoAvailableDevicesUIManager> missing =
        std::make_shared<app::NoAvailableDevicesUIManager>(devices, joinManager, permissions, coaching);
    std::shared_ptr<apptest::FakeJoinFlow> joinFlow = std::make_shared<apptest::FakeJoinFlow>();
    std::shared_ptr<devicestest::FakeRestart> restart = std::make_shared<devicestest::FakeRestart>();

    DevicesDialogs()
    {
        // Runs before any test body, so the storyboard is registered by the time a dialog is
        // created.
        app::DialogViewController::registerStoryboardIfNeeded();
        put<apptest::FakeApplicationState, app::ApplicationStateProtocol>(*container, applicationState);
        put<app::MediaPermissionsDialogUIManager, app::MediaPermissionsDialogUIManagerProtocol>(*container,
                                                                                                coaching);
        put<devicestest::FakeDeviceManager, clientcore::AVDeviceManagerProtocol>(*container, devices);
        put<app::NoAvailableDevicesUIManager, app::NoAvailableDevicesUIManagerProtocol>(*container, missing);
        put<apptest::FakeJoinFlow, app::JoinFlowUIManagerProtocol>(*container, joinFlow);
        put<devicestest::FakeRestart, app::RestartMeetingLaunchManagerProtocol>(*container, restart);
        put<apptest::RecordingAnalytics, basecore::Analytics>(*container, analytics);
    }

    // A window the size of the meeting window with `content` presented over it; its frame is its content,
    // as tall as the application state reports.
    template <app::DialogContent Content>
    std::shared_ptr<kit::Window> present(const std::shared_ptr<Content>& content, kit::CGFloat height = 700)
    {
        auto root = std::make_shared<kit::ViewController>();
        root->setView(std::make_shared<kit::View>(kit::Rect{{0, 0}, {1024, height}}));
        auto window = kit::Window::make({{0, 0}, {1024, height}}, kit::WindowStyleMask::borderless);
        window->setContentView(root->view());
        window->makeKeyAndOrderFront();
        // Only the root's view is handed to the window here, so the fixture holds the controller
        // until the test ends. A caller may drop the returned window, as the stuck audio test
        // does.
        _hosts.push_back(root);
        app::presentDialog(*root, content);
        // Lays out at once, so that callers can read constraint constants and compare screens
        // straight after this returns.
        window->layoutIfNeeded();
        return window;
    }

    std::vector<std::shared_ptr<kit::ViewController>> _hosts;
};

TEST_F(DevicesDialogs, CombinedCoachingShowsItsFourStepsAndOnlyTheSettingsButton)
{
    applicationState->height = 700;
    permissions->set(Status::denied, Status::denied);
    coaching->showPermissionDialogWithCloseButton(PermissionCoachingType::audioAndVideo);
    // Stands for a trip to the system settings and back. The permissions are still denied on
    // return, so the dialog is built on a coaching that has already sent the user out once.
    coaching->openSystemPreference(clientcore::PermissionsDevice::microphone);
    applicationState->reactivate();
    auto dialog = std::make_shared<app::AudioPermissionDialogViewController>(Place::outOfMeeting);
    dialog->setContainer(container);
    auto window = present(dialog);
    EXPECT_EQ(dialog->coachingTitle->stringValue(),
              "How to allow Corvana to access your microphone and camera");
    EXPECT_FALSE(dialog->closeButton->isHidden());
    EXPECT_TRUE(dialog->optionsForMediaType->isHidden()) << "outside a meeting only the settings button";
    EXPECT_EQ(dialog->collectionViewHeight->constant(),
              app::MediaPermissionDialogViewModel::collectionViewMaxHeight);
    apptest::checkScreen(window, "coaching-combined");

    dialog->openPreferenceButton->performClick();
    dialog->closeButton->performClick();
    // The first pane was opened by the direct call above, the second by the dialog's button. For
    // the combined coaching the button goes to the microphone pane.
    EXPECT_EQ(permissions->panesOpened, (std::vector{clientcore::PermissionsDevice::microphone,
                                                     clientcore::PermissionsDevice::microphone}));
    EXPECT_FALSE(coaching->showAudioAndVideoCoachingDialog()->value());
}

// A container holding both coachings (a meeting's container falls back to the app's): the dialog follows
// the coaching of where it is shown, whatever else the container holds.
TEST_F(DevicesDialogs, EachVariantFollowsTheCoachingOfWhereItIsShown)
{
    auto joinMode = std::make_shared<clientcore::JoinModeManager>(
        clientcore::JoinMode(clientcore::JoinMode::Case::allCapabilities));
    // With the microphone denied and the camera granted, the audio coaching is the one that
    // applies, both to the dashboard and to the meeting.
    permissions->set(Status::denied, Status::granted);

    struct Row {
        Place place;
        bool closeButton;    // the out-of-meeting dialog always has one; the automatic one none
        bool meetingsClosed; // after a click on the close button
        bool dashboardsClosed;
        std::vector<std::string> joinFlowCalls; // after a click on "Change audio choice"
    };
    const Row rows[] = {
        {Place::outOfMeeting, true, false, true, {}},
        {Place::inMeeting, false, true, false, {"reselectAudioFromCoachingDialog"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.place == Place::inMeeting ? "in a meeting" : "outside a meeting");
        // Raised again for each row because the first row closes it. Both coachings must be up
        // before the clicks, or closing the wrong one would go unnoticed.
        coaching->showPermissionDialogWithCloseButton(PermissionCoachingType::audio);
        auto inMeeting = app::InMeetingMediaPermissionDialogUIManager::create(
            permissions, joinMode, applicationState, restart,
            std::make_shared<app::DeviceSelectionUIManager>(permissions), analytics);
        // Each row registers a new manager under the same interface, and the dialog has to resolve
        // the latest one. The container also keeps the manager alive.
        put<app::InMeetingMediaPermissionDialogUIManager,
            app::InMeetingMediaPermissionDialogUIManagerProtocol>(*container, inMeeting);
        ASSERT_TRUE(inMeeting->showAudioCoachingDialog()->value()) << "the meeting's automatic coaching";
        joinFlow->calls.clear();
        auto dialog = std::make_shared<app::AudioPermissionDialogViewController>(row.place);
        dialog->setContainer(container);
        auto window = present(dialog);
        EXPECT_EQ(!dialog->closeButton->isHidden(), row.closeButton);
        // Outside a meeting this button is hidden and its click reaches nothing, hence the empty
        // call list in that row.
        dialog->optionsForMediaType->performClick();
        EXPECT_EQ(joinFlow->calls, row.joinFlowCalls);
        dialog->closeButton->performClick();
        // Both flags are read after the two clicks, so a row states their combined effect. The
        // coaching of the other place must still be showing.
        EXPECT_EQ(!inMeeting->showAudioCoachingDialog()->value(), row.meetingsClosed);
        EXPECT_EQ(!coaching->showAudioCoachingDialog()->value(), row.dashboardsClosed);
    }
}

TEST_F(DevicesDialogs, CombinedStepsAreaFollowsTheWindowHeightWithinBounds)
{
    struct Row {
        std::optional<double> height;
        kit::CGFloat area;
        bool scroller;
    };
    // The area is the window height less 300, up to 370: 600 gives 300 and 500 gives 200, while
    // 700 would give 400 and is held at 370. A height of 250 leaves nothing and a missing height
    // gives nothing to subtract from; both fall back to 260. The scroller goes away only at the
    // full 370.
    const Row rows[] = {
        {700, 370, false}, {600, 300, true}, {500, 200, true}, {250, 260, true}, {std::nullopt, 260, true}};
    for (const auto& row : rows) {
        // Set before the model is built, so that the model starts from this row's height.
        applicationState->height = row.height;
        coaching->showPermissionDialogWithCloseButton(PermissionCoachingType::audioAndVideo);
        app::MediaPermissionDialogViewModel model(*container, Place::outOfMeeting);
        EXPECT_EQ(model.collectionViewHeight()->value(), row.area) << row.height.value_or(-1);
        EXPECT_EQ(model.showScrollViewBar()->value(), row.scroller);
        EXPECT_EQ(model.dialogsEntries().size(), 4u);
        EXPECT_EQ(model.dialogsEntries()[0]->detailedText(),
                  "System Preferences > Security & Privacy > Privacy > Microphone");
        EXPECT_EQ(model.dialogsEntries()[1]->detailedText(), std::nullopt);
        // Takes the coaching down, so that the next row raises it afresh.
        coaching->crossButtonClicked();
    }
    coaching->showPermissionDialogWithCloseButton(PermissionCoachingType::video);
    app::MediaPermissionDialogViewModel single(*container, Place::outOfMeeting);
    // Coaching for a single device has a fixed, lower area with no scroller, even though the last
    // row left the height unset.
    EXPECT_EQ(single.collectionViewHeight()->value(), 184);
    EXPECT_FALSE(single.showScrollViewBar()->value());
}

TEST_F(DevicesDialogs, CombinedStepsAreaFollowsAResizedWindowBetweenItsBounds)
{
    applicationState->height = 500;
    coaching->showPermissionDialogWithCloseButton(PermissionCoachingType::audioAndVideo);
    auto dialog = std::make_shared<app::AudioPermissionDialogViewController>(Place::outOfMeeting);
    dialog->setContainer(container);
    auto window = present(dialog, 500);
    EXPECT_EQ(dialog->collectionViewHeight->constant(), 200) << "the window's first height is taken as it is";
    // The resize goes through the window itself; the height in the application state stays at 500.
    // From here the lower bound applies too: 520 less 300 would be 220, which is raised to 260.
    window->setFrame({{0, 0}, {1024, 520}});
    window->layoutIfNeeded();
    EXPECT_EQ(dialog->collectionViewHeight->constant(), 260) << "held at the minimum";
    window->setFrame({{0, 0}, {1024, 700}});
    window->layoutIfNeeded();
    // 700 less 300 would be 400, which is cut to 370. That is the full height of the area, so the
    // scroller is gone as well.
    EXPECT_EQ(dialog->collectionViewHeight->constant(), 370) << "held at the maximum";
    EXPECT_FALSE(dialog->collectionScrollView->hasVerticalScroller());
}

TEST_F(DevicesDialogs, NoAudioDialogNamesWhatIsMissingAndOffersThePhone)
{
    struct Row {
        bool noMicrophone;
        bool noSpeaker;
        std::string title;
        std::string body;
    };
    const Row rows[] = {
        {true, false, "No microphone detected",
         "We can't detect a microphone on your computer. Please connect a headset or dial in with a phone."},
        {true, true, "No microphone or speakers detected",
         "We can't detect a microphone or speakers on your computer. Please connect a headset or dial in "
         "with a "
         "phone."},
        {false, true, "No speakers detected",
         "We can't detect speakers on your computer. Please connect a headset or dial in with a phone."},
        {false, false, "", ""},
    };
    joinManager->joinMode->setValue(clientcore::JoinMode(clientcore::JoinMode::Case::allCapabilities));
    devices->noMicrophone->setValue(true);
    devices->noSpeaker->setValue(true);
    auto dialog = std::make_shared<app::NoAvailableDevicesDialogViewController>();
    dialog->setContainer(container);
    auto window = present(dialog);
    // The same dialog stays up for all the rows, so its texts have to follow the two flags as they
    // change. With both devices present the texts become empty.
    for (const auto& row : rows) {
        devices->noMicrophone->setValue(row.noMicrophone);
        devices->noSpeaker->setValue(row.noSpeaker);
        EXPECT_EQ(dialog->actualMessageText.lock()->stringValue(), row.title);
        EXPECT_EQ(dialog->disclaimerMessageText.lock()->stringValue(), row.body);
    }
    // The last row left both devices present, so this makes the microphone go missing again and
    // gives the screen check and the click below a dialog to work on.
    devices->noMicrophone->setValue(true);
    window->layoutIfNeeded();
    apptest::checkScreen(window, "no-audio-devices");
    ASSERT_TRUE(missing->showNoAvailableDevicesDialog()->value());
    EXPECT_EQ(dialog->okayButton.lock()->text->value(), "USE PHONE AUDIO");
    // The button does two things: it lowers the manager's flag and asks the join flow to switch to
    // phone audio.
    dialog->okayButton.lock()->performClick();
    EXPECT_FALSE(missing->showNoAvailableDevicesDialog()->value());
    EXPECT_EQ(joinFlow->calls, std::vector<std::string>{"switchToPhoneAudio"});

    // Its close button closes it and leaves the audio as it is.
    devices->noMicrophone->setValue(false);
    // The phone button has already dismissed the dialog. Going from present back to missing is
    // what raises it again.
    devices->noMicrophone->setValue(true);
    ASSERT_TRUE(missing->showNoAvailableDevicesDialog()->value());
    // The dialog has no member for this button that the test uses, so it is looked up in the view
    // tree.
    auto close = closeButtonOf(*dialog->view());
    ASSERT_TRUE(close);
    close->performClick();
    EXPECT_FALSE(missing->showNoAvailableDevicesDialog()->value());
    // Still the one call from the phone button: closing adds no second switch.
    EXPECT_EQ(joinFlow->calls, std::vector<std::string>{"switchToPhoneAudio"});
}

TEST_F(DevicesDialogs, StuckAudioActionsCloseTheDialogFirstAndRecordTheirEvent)
{
    auto degradation = std::make_shared<clientcore::GracefulDegradationManager>();
    auto manager = app::AudioThreadDeadlockDialogUIManager::create(degradation, analytics);
    put<app::AudioThreadDeadlockDialogUIManager, app::AudioThreadDeadlockDialogUIManagerProtocol>(*container,
                                                                                                  manager);
    // Two reports before any answer still mean one dialog, but each report records its own prompt
    // event, which is why the expected list begins with two prompts.
    degradation->reportAudioThreadDeadlock();
    degradation->reportAudioThreadDeadlock();
    EXPECT_TRUE(manager->showAudioThreadDeadlockDialog()->value());

    auto dialog = std::make_shared<app::AudioThreadDeadlockDialogViewController>();
    dialog->setContainer(container);
    present(dialog);
    EXPECT_EQ(dialog->blueSubmitButton.lock()->text->value(), "RESTART TO FIX");
    EXPECT_EQ(dialog->graySubmitButton.lock()->text->value(), "USE PHONE AUDIO");
    dialog->graySubmitButton.lock()->performClick();
    EXPECT_FALSE(manager->showAudioThreadDeadlockDialog()->value());
    // Each action lowers the flag, so a new report has to raise it before the next action is
    // tried. The dialog object stays the same throughout.
    degradation->reportAudioThreadDeadlock();
    dialog->blueSubmitButton.lock()->performClick();
    degradation->reportAudioThreadDeadlock();
    // A click beside the dialog counts as going on without audio, just like the close button
    // further down.
    dialog->underlayClicked();
    EXPECT_FALSE(manager->showAudioThreadDeadlockDialog()->value());
    degradation->reportAudioThreadDeadlock();
    auto close = closeButtonOf(*dialog->view());
    ASSERT_TRUE(close);
    close->performClick();
    EXPECT_FALSE(manager->showAudioThreadDeadlockDialog()->value());
    // Five reports give five prompts. The four answers stand between and after them in click
    // order: phone, restart, then twice no audio.
    EXPECT_EQ(analytics->events,
              (std::vector<std::string>{"zelkMicBugPrompt", "zelkMicBugPrompt", "zelkMicBugContinueWithPhone",
                                        "zelkMicBugPrompt", "zelkMicBugRestart", "zelkMicBugPrompt",
                                        "zelkMicBugContinueWithNoAudio", "zelkMicBugPrompt",
                                        "zelkMicBugContinueWithNoAudio"}));
    // Neither of the two ways to dismiss the dialog changes the audio or restarts anything, so
    // each of these was reached exactly once, by its own button.
    EXPECT_EQ(joinFlow->calls, std::vector<std::string>{"switchToPhoneAudio"});
    EXPECT_EQ(restart->restarts, 1);
}

TEST_F(DevicesDialogs, NotDetectedPopupsTextsIconsAndClose)
{
    using Type = app::DeviceNotDetectedType;
    struct Row {
        Type type;
        std::string title;
        std::string icon;
        // Pointers to member functions let one loop drive three popups: toggle raises the popup
        // and flag returns the property that tells whether it is showing.
        void (app::NoAvailableDevicesUIManager::*toggle)();
        std::shared_ptr<const talvo::Property<bool>> (app::NoAvailableDevicesUIManager::*flag)() const;
    };
    using M = app::NoAvailableDevicesUIManager;
    const Row rows[] = {
        {Type::cameraNotDetected, "No camera detected", "no_mic_icon",
         &M::toggleNoAvailableCameraDevicesPopup, &M::showNoAvailableCameraDevicesPopup},
        {Type::microphoneNotDetected, "No microphone detected", "no_mic_icon",
         &M::toggleNoAvailableAudioDevicesPopup, &M::showNoAvailableAudioDevicesPopup},
        {Type::speakersNotDetected, "No speakers detected", "no_speaker_icon",
         &M::toggleNoAvailableSpeakerDevicesPopup, &M::showNoAvailableSpeakerDevicesPopup},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(app::NoDevicesDetectedViewModel::stateData(row.type).titleText, row.title);
        EXPECT_EQ(app::NoDevicesDetectedViewModel::stateData(row.type).iconName, row.icon);
        ((*missing).*row.toggle)();
        // The popup was closed, so one toggle opens it. This must hold before the close button is
        // tried, or the final check would pass without the click doing anything.
        ASSERT_TRUE(((*missing).*row.flag)()->value());
        auto popup = std::make_shared<app::NoDevicesDetectedViewController>();
        // The view model gets the type and the same manager whose flag is checked, so closing the
        // popup is visible through that flag.
        popup->setModel(std::make_shared<app::NoDevicesDetectedViewModel>(row.type, missing));
        auto window = kit::Window::make({{0, 0}, {280, 140}}, kit::WindowStyleMask::borderless);
        window->setContentView(popup->view());
        window->layoutIfNeeded();
        EXPECT_EQ(popup->arrow->arrowDirection(), app::ArrowDirection::down);
        if (row.type == Type::speakersNotDetected)
            apptest::checkScreen(window, "no-speakers-popup");
        // Closing has to lower the flag that belongs to this type. Leaving it raised would turn
        // the next toggle into a close.
        popup->closeButton->performClick();
        EXPECT_FALSE(((*missing).*row.flag)()->value());
    }
    EXPECT_EQ(app::NoDevicesDetectedViewModel::stateData(Type::cameraNotDetected).secondaryText,
              "We can't detect a camera on your computer. Please connect a camera.");
}

} // namespace
