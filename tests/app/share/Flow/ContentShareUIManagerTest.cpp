/*
 * Runs the ContentShareUIManager on the fixture's sharing core and fakes, and checks both what it
 * publishes (selection state, dialogs, the sound box) and what reaches the core, the analytics,
 * the driver installer, the audio restart helper and the stored defaults. A test sets the
 * conditions on the fixture's members, gets a manager from make() and then acts on it as the user
 * interface would. Delays pass by the test clock, so a wait is checked just before and exactly at
 * its end. The first tests cover choosing what to share, the later ones the computer's sound,
 * where box, driver, restart and capture depend on one another.
 */
#include "tests/app/share/Flow/ShareFlowFixture.h"

#include "tests/support/foundation/LogCapture.h"

#include <algorithm>
#include <functional>

using app::ContentSelectionState;
using app::ContentSharingType;

namespace shareflowtest {
namespace {

// The default process id 77 differs from the 4242 that the fixture gives this process, so the
// program counts as a foreign one. It sits on screen 0 and gets no windows.
std::shared_ptr<clientcore::ShareableApp> program(const std::string& name, int pid = 77)
{
    return std::make_shared<clientcore::ShareableApp>(name, pid,
                                                      clientcore::ShareableAppScreen{0, {0, "One"}}, false);
}

using Flow = ShareFlowFixture;

// Covers the direct result of a single call, without letting time pass; how long the confirming
// state lasts is checked in the next test.
TEST_F(Flow, EachTriggerLeadsToItsSelectionState)
{
    struct Case {
        const char* what;
        // Takes the manager as an argument because the table is built before the managers are: the
        // loop makes a new one for each case.
        std::function<void(app::ContentShareUIManager&)> trigger;
        ContentSelectionState state;
        bool selecting;
    };
    const std::vector<Case> cases = {
        {"content flow", [](auto& m) { m.startContentSelectionFlow(); },
         ContentSelectionState::selectingContent, true},
        {"screen flow", [](auto& m) { m.startScreenSelectionFlow(); },
         ContentSelectionState::selectingScreenOnly, true},
        {"a screen chosen",
         [](auto& m) {
             m.screenSelected({1, "Two"});
         },
         ContentSelectionState::confirming, false},
        {"an app chosen", [](auto& m) { m.appSelected(program("Editor")); },
         ContentSelectionState::confirming, false},
        {"cancelled", [](auto& m) { m.cancelSelection(); }, ContentSelectionState::notSelecting, false},
    };
    for (const auto& c : cases) {
        // The manager is new for each case but the core is not, so the screen shared by the third
        // case is still shared when the fourth chooses an app.
        auto manager = make();
        // A selection is already open when the trigger runs. The screen flow therefore also shows
        // that a running content selection can turn into a screen-only one.
        manager->startContentSelectionFlow();
        c.trigger(*manager);
        EXPECT_EQ(manager->selectingState()->value(), c.state) << c.what;
        // The flag is narrower than "not idle": it is true in the two states where the user still
        // picks, and already false while confirming.
        EXPECT_EQ(manager->selecting()->value(), c.selecting) << c.what;
    }
}

TEST_F(Flow, AChoiceConfirmsForOneSecondAndIsHandedToTheCore)
{
    auto manager = make();
    manager->startContentSelectionFlow();
    EXPECT_EQ(refreshes, 2) << "one refresh at creation of the list, one when the selection starts";
    // The window is made on its own, not as part of a program, and the event below names its app
    // as Unknown.
    manager->windowSelected(std::make_shared<clientcore::ShareableWindow>(9, "", std::nullopt, 0));
    // Sharing begins with the choice itself; the confirming state that follows is display only and
    // does not delay it.
    EXPECT_TRUE(core->isSharingWindow()->value());
    // 999 ms is still confirming and one more millisecond ends it, which pins the delay to exactly
    // 1000 ms.
    clock.advance(999);
    EXPECT_EQ(manager->selectingState()->value(), ContentSelectionState::confirming);
    clock.advance(1);
    EXPECT_EQ(manager->selectingState()->value(), ContentSelectionState::notSelecting);
    // Compares the last event, since the list also holds earlier ones, such as the sound report
    // made at creation.
    EXPECT_EQ(analytics->events.back(),
              "screenShareFlowCompleted screenshare_confirmed=true shared_content_type=window "
              "shared_app_name=Unknown");
}

TEST_F(Flow, FullScreenIsLeftFirstAndThePickerFollowsATenthOfASecondLater)
{
    appState->fullscreen = true;
    auto manager = make();
    manager->startScreenSelectionFlow();
    EXPECT_TRUE(appState->fullscreenRequests.empty()) << "a screen-only flow stays in full screen";
    EXPECT_EQ(refreshes, 1) << "and does not refresh the window list";
    // Brings the manager back to rest, so that the content flow below does not start from an open
    // screen selection.
    manager->cancelSelection();

    manager->startContentSelectionFlow();
    // One request with the value false, a wish to leave full screen. The state stays notSelecting
    // in the meantime, so a picker bound to it does not open yet.
    EXPECT_EQ(appState->fullscreenRequests, std::vector<bool>{false});
    EXPECT_EQ(manager->selectingState()->value(), ContentSelectionState::notSelecting);
    clock.advance(100);
    EXPECT_EQ(manager->selectingState()->value(), ContentSelectionState::selectingContent);
    // One refresh from the creation of the list plus one from the content flow; the screen-only
    // flow and its cancelling added none.
    EXPECT_EQ(refreshes, 2);
}

TEST_F(Flow, CancelRecordsAndAnnouncesButTheCallEndingOnlyResets)
{
    auto manager = make();
    int cancels = 0;
    // Declared after the counter and so destroyed before it, as the handler holds the counter by
    // reference.
    talvo::Lifetime lifetime;
    manager->events().cancelEvents.subscribe(lifetime, [&] { ++cancels; });
    manager->startContentSelectionFlow();
    manager->cancelSelection();
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(analytics->events.back(), "screenShareFlowCompleted screenshare_confirmed=false");

    // Emptied so that the last check sees the second flow alone. It then also proves that starting
    // a content flow records nothing.
    analytics->events.clear();
    manager->startContentSelectionFlow();
    // The call going idle closes the selection by another path than cancelSelection(): same final
    // state, but no cancel event and no analytics.
    call->setCallState(clientcore::CallStates::idle);
    EXPECT_EQ(manager->selectingState()->value(), ContentSelectionState::notSelecting);
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(analytics->events.empty());
}

TEST_F(Flow, ABlockedMeetingIgnoresTheRequest)
{
    // Set before the manager exists. The request is dropped with the state unchanged.
    session->meetingFeatures.contentSharing = false;
    auto manager = make();
    manager->startContentSelectionFlow();
    EXPECT_EQ(manager->selectingState()->value(), ContentSelectionState::notSelecting);
}

TEST_F(Flow, WhileContentIsReceivedRequestsWaitForTheTakeOver)
{
    // Content is already being received when the manager is made, so it has to take in the current
    // value and not just later changes.
    receive->receiving->setValue(true);
    auto manager = make();
    manager->startScreenSelectionFlow();
    // The request is kept as the pending action and the dialog asks about it; no selection opens
    // until continueSharingScreen() is called.
    EXPECT_EQ(manager->pendingContentShareActionsType()->value(), ContentSharingType::selectScreenShareOnly);
    EXPECT_TRUE(manager->showContentShareHijackDialog()->value());
    EXPECT_EQ(manager->selectingState()->value(), ContentSelectionState::notSelecting);

    manager->startOrStopWhiteBoarding();
    EXPECT_EQ(manager->pendingContentShareActionsType()->value(), ContentSharingType::startedWhiteBoarding)
        << "a second request replaces the first";
    // Runs the pending action, which is now the whiteboard; the screen selection it replaced is
    // gone for good.
    manager->continueSharingScreen();
    EXPECT_TRUE(core->isWhiteboarding()->value());
    EXPECT_FALSE(manager->showContentShareHijackDialog()->value());

    // The fake still reports content being received, so a new request leads to the dialog again.
    manager->startContentSelectionFlow();
    EXPECT_TRUE(manager->showContentShareHijackDialog()->value());
    receive->receiving->setValue(false);
    EXPECT_FALSE(manager->showContentShareHijackDialog()->value()) << "the other share ended first";
    // The end of the other share dropped the pending action along with the dialog, so continuing
    // has nothing left to run.
    manager->continueSharingScreen();
    EXPECT_EQ(manager->selectingState()->value(), ContentSelectionState::notSelecting) << "nothing ran";
}

TEST_F(Flow, AnAnnotationFlowAnnotatesTheScreenItChoseOnly)
{
    auto manager = make();
    // With nothing shared there is nothing to annotate, so the call opens a screen selection and
    // remembers the wish. The event is recorded here, at the request, before a screen is chosen.
    manager->startOrStopAnnotating();
    EXPECT_EQ(manager->selectingState()->value(), ContentSelectionState::selectingScreenOnly);
    EXPECT_EQ(analytics->events.back(), "annotationStarted annotation_started_source=side_bar_app_panel");
    // Choosing the screen uses up the remembered wish: it shares and annotates in one step.
    manager->screenSelected({0, "One"});
    EXPECT_TRUE(core->isAnnotating()->value());

    // Ends the annotation in the core and leaves the share, so the next choice starts without
    // annotation.
    core->stopAnnotating();
    manager->screenSelected({1, "Two"});
    EXPECT_FALSE(core->isAnnotating()->value()) << "a later direct choice of a screen does not annotate";

    manager->startOrStopAnnotating(); // a screen is shared: annotate at once
    EXPECT_TRUE(core->isAnnotating()->value());
    // The same call works as a switch: with an annotation running it stops it.
    manager->startOrStopAnnotating();
    EXPECT_FALSE(core->isAnnotating()->value());
}

TEST_F(Flow, ChoosingStopsTheWhiteboardAndRecordsTheApp)
{
    auto manager = make();
    // Started in the core behind the manager's back and without a selection flow, so appSelected()
    // has to go by the core's state and not by its own record.
    core->startWhiteboard();
    manager->appSelected(program("Editor"));
    EXPECT_FALSE(core->isWhiteboarding()->value());
    EXPECT_TRUE(core->isSharingApp()->value());
    EXPECT_EQ(
        analytics->events.back(),
        "screenShareFlowCompleted screenshare_confirmed=true shared_content_type=app shared_app_name=Editor");
}

// Computer sound.

TEST_F(Flow, ANewShareClearsTheSoundBoxARunningOneKeepsIt)
{
    capturer->installed->setValue(true);
    auto manager = make();
    // Ticked while nothing is shared. The flow that starts next is for a new share and clears the
    // box again.
    manager->shareComputerAudioClicked(true);
    manager->startContentSelectionFlow();
    EXPECT_FALSE(manager->shareComputerAudioChecked()->value());
    // Ticked during the selection, this time it survives until the choice, and the share starts
    // with sound.
    manager->shareComputerAudioClicked(true);
    manager->screenSelected({0, "One"});
    EXPECT_TRUE(core->isCapturingComputerSound()->value());
    // A screen is being shared now, so this flow is a change of content and the box keeps showing
    // the sound that is running.
    manager->startContentSelectionFlow();
    EXPECT_TRUE(manager->shareComputerAudioChecked()->value());
}

TEST_F(Flow, TheBoxInAMeetingWithoutSoundSharingOnlyRemembers)
{
    // Without sound sharing the box keeps its value, but neither an installation nor an update is
    // asked for and the capturer counts as not in use.
    session->meetingFeatures.audioSharing = false;
    auto manager = make();
    manager->shareComputerAudioClicked(true);
    EXPECT_TRUE(manager->shareComputerAudioChecked()->value());
    EXPECT_TRUE(capturer->calls.empty());
    EXPECT_FALSE(manager->useAudioCapturer()->value());
}

TEST_F(Flow, InstallationOutcomesSetTheirDialogAndTheBox)
{
    struct Case {
        app::AudioDriverInstallationStatus status;
        // The expected visibility of the three dialogs, then the box, then the restart flag, which
        // is checked both on the manager and in the defaults.
        bool canceled, error, success, checked, restartRequired;
    };
    using S = app::AudioDriverInstallationStatus;
    using E = app::AudioDriverInstallationError;
    // Cancelling has a dialog of its own, while the other failures share the error dialog. A
    // failure clears the box; a success keeps it and asks for a restart of the audio service.
    const std::vector<Case> cases = {
        {S::failure(E::userCanceled), true, false, false, false, false},
        {S::failure(E::bless), false, true, false, false, false},
        {S::failure(E::noAudioDriverInMainBundle), false, true, false, false, false},
        {S::success(), false, false, true, true, true},
    };
    for (const auto& c : cases) {
        // Called again by hand to get an empty defaults suite, so a stored restart flag cannot
        // pass from one case to the next. The other members stay as they are, which is why the
        // recorded calls are emptied too.
        SetUp();
        capturer->calls.clear();
        auto manager = make();
        manager->shareComputerAudioClicked(true);
        // The driver is not installed here, so ticking asks for an installation and not for an
        // update.
        ASSERT_EQ(capturer->calls, std::vector<std::string>{"install"});
        capturer->answer(c.status);
        clock.runUntilIdle();
        EXPECT_EQ(manager->audioCapturerInstallationCanceledDialogIsVisible()->value(), c.canceled);
        EXPECT_EQ(manager->audioCapturerInstallationErrorDialogIsVisible()->value(), c.error);
        EXPECT_EQ(manager->audioCapturerInstallationSuccessDialogIsVisible()->value(), c.success);
        EXPECT_EQ(manager->shareComputerAudioChecked()->value(), c.checked);
        EXPECT_EQ(manager->coreAudioRestartRequired()->value(), c.restartRequired);
        // The flag is also stored, so a manager made later on the same defaults finds the restart
        // still due.
        EXPECT_EQ(defaults->boolForKey("coreAudioRestartRequired"), c.restartRequired);
        EXPECT_FALSE(manager->audioCapturerUpdatedOrUpdateRequired()->value()) << "installation wording";
        // The success dialog closes by itself within two seconds. In the failure cases it was not
        // open, and it must not appear late.
        clock.advance(2000);
        EXPECT_FALSE(manager->audioCapturerInstallationSuccessDialogIsVisible()->value());
        // answer() serves the oldest reply first, so one left over here would be answered in place
        // of the next case's.
        capturer->pending.clear();
    }
}

TEST_F(Flow, AnUpdateStartedByUncheckingLeavesTheBoxClear)
{
    capturer->installed->setValue(true);
    auto manager = make();
    // With the driver installed, unticking leads to an update check and not to an installation.
    manager->shareComputerAudioClicked(false);
    ASSERT_EQ(capturer->calls, std::vector<std::string>{"update"});
    capturer->answer(app::AudioDriverInstallationStatus::success());
    clock.runUntilIdle();
    // The box follows what the user clicked: a successful update does not tick it, whereas a
    // successful installation started by ticking leaves it ticked.
    EXPECT_FALSE(manager->shareComputerAudioChecked()->value());
    EXPECT_TRUE(manager->audioCapturerInstallationSuccessDialogIsVisible()->value());
    EXPECT_TRUE(manager->audioCapturerUpdatedOrUpdateRequired()->value()) << "update wording";
}

TEST_F(Flow, WithARestartPendingAShareStartsSilentAndCapturesThreeSecondsAfterTheRestart)
{
    // Stored before make(), as an earlier installation would have left it.
    defaults->set(foundation::PropertyValue(true), "coreAudioRestartRequired");
    capturer->installed->setValue(true);
    auto manager = make();
    manager->shareComputerAudioClicked(true);
    // Drops any driver reply still waiting, so what follows comes from the restart alone.
    capturer->pending.clear();
    manager->screenSelected({0, "One"});
    // The restart is requested as soon as the screen is chosen, and the share itself runs without
    // sound until the service is back.
    EXPECT_EQ(helper->restarts, 1);
    EXPECT_FALSE(core->isCapturingComputerSound()->value());
    clock.runUntilIdle();
    EXPECT_FALSE(manager->coreAudioRestartRequired()->value());
    // The wait counts from the restart: silent at 2999 ms, capturing at 3000 ms.
    clock.advance(2999);
    EXPECT_FALSE(core->isCapturingComputerSound()->value());
    clock.advance(1);
    EXPECT_TRUE(core->isCapturingComputerSound()->value());
}

TEST_F(Flow, TheFourthDetectionFailureGivesUpOnce)
{
    // Made before the manager, so the count of warnings at the end covers the whole test.
    testsupport::LogCapture log;
    // The core asks for this value through a callback, so with false its search for the audio
    // device fails.
    audioDeviceFound = false;
    capturer->installed->setValue(true);
    auto manager = make();
    manager->shareComputerAudioClicked(true);
    capturer->pending.clear();
    manager->screenSelected({0, "One"});
    // One round is a failure, a restart and a wait of 3000 ms that ends in a new attempt. After
    // three rounds there have been three failures and three restarts, and a fourth attempt is
    // under way.
    for (int failure = 1; failure <= 3; ++failure) {
        clock.runUntilIdle(); // the failure reaches the manager, which restarts the audio service
        EXPECT_EQ(manager->audioDriverDetectionErrorCount(), failure);
        EXPECT_EQ(helper->restarts, failure);
        clock.advance(3000); // and tries again
    }
    // Delivers the fourth failure, which is counted but not followed by a restart: the manager
    // clears the box and logs the warning.
    clock.runUntilIdle();
    EXPECT_EQ(manager->audioDriverDetectionErrorCount(), 4);
    EXPECT_EQ(helper->restarts, 3) << "no fourth restart";
    EXPECT_FALSE(manager->shareComputerAudioChecked()->value());
    EXPECT_TRUE(log.contains("Attempted to restart coreaudio 4 times now"));
    // The box cleared with the driver installed asks for an update check; its answer stops the capture
    // without restarting or giving up again.
    ASSERT_EQ(capturer->calls.back(), "update");
    capturer->answer(app::AudioDriverInstallationStatus::noInstallRequired());
    // Longer than the 3000 ms before a retry, so an attempt still scheduled would show up in the
    // restart count.
    clock.advance(5000);
    EXPECT_EQ(helper->restarts, 3);
    auto warnings = log.messages(foundation::LogLevel::warning);
    // Matches the beginning of the message, whatever number it goes on with, so a second warning
    // with a higher count would be found as well.
    EXPECT_EQ(
        std::count_if(warnings.begin(), warnings.end(),
                      [](const std::string& m) { return m.find("Attempted to restart coreaudio") == 0; }),
        1);
}

TEST_F(Flow, AFailedRestartRetriesNothing)
{
    defaults->set(foundation::PropertyValue(true), "coreAudioRestartRequired");
    helper->restartSucceeds = false;
    capturer->installed->setValue(true);
    auto manager = make();
    manager->shareComputerAudioClicked(true);
    capturer->pending.clear();
    manager->screenSelected({0, "One"});
    // More than three times the retry delay, so a second restart or a late capture would have
    // happened by now.
    clock.advance(10000);
    EXPECT_EQ(helper->restarts, 1);
    // Only a successful restart clears the flag, so it stays set.
    EXPECT_TRUE(manager->coreAudioRestartRequired()->value());
    EXPECT_FALSE(core->isCapturingComputerSound()->value());
}

TEST_F(Flow, SoundAnalyticsSkipTheFirstReportOnlyWhileTheBoxIsChecked)
{
    auto manager = make();
    // The box starts clear, and that state is reported at creation as the first event.
    EXPECT_EQ(analytics->events, std::vector<std::string>{"shareComputerSoundStopped"});
    capturer->installed->setValue(true);
    manager->shareComputerAudioClicked(true);
    manager->screenSelected({0, "One"});
    // Index 1 is the entry directly after the report from creation; events recorded later are not
    // looked at.
    EXPECT_EQ(analytics->events[1], "shareComputerSoundStarted");
}

} // namespace
} // namespace shareflowtest
