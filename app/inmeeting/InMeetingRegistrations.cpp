/*
 * Wires up the in-meeting window in two independent halves. One puts the leave manager's factory
 * into a meeting container, while the other fills tables shared by the whole program with
 * storyboards, nibs and dialog presenters. The presenters are closures that the in-meeting root
 * runs when a dialog is due, so registering them creates no dialog controller. They have to be in
 * place before the root looks one up: for a case without a presenter it logs a warning and shows
 * nothing.
 */
#include "app/inmeeting/InMeetingRegistrations.h"

#include "app/devices/AudioDeviceDialogs.h"
#include "app/devices/MediaPermissionDialogVariants.h"
#include "app/escalation/ModEscalationDialogs.h"
#include "app/inmeeting/InMeeting_Root/InMeetingDialogPresenters.h"
#include "app/inmeeting/InMeeting_Root/InMeetingRootViewController.h"
#include "app/inmeeting/InMeeting_Stage/ContinueWithNoAudioDialog.h"
#include "app/inmeeting/InMeeting_Stage/InMeetingAudioSelectionDialog.h"
#include "app/inmeeting/InMeeting_Stage/LeaveMeetingUIManager.h"
#include "app/inmeeting/InMeeting_Stage/MainInmeetingAreaViewController.h"
#include "app/inmeeting/InMeeting_Stage/ReconnectingView.h"
#include "app/inmeeting/InMeeting_Stage/VideoAndContent/InMeetingFiftyFiftyViewController.h"
#include "app/services/InMeetingUIServices.h"
#include "app/video/VideoRegistrations.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/MeetingJoinManagerProtocol.h"
#include "frameworks/clientcore/MeetingSessionProtocol.h"
#include "platform/kit/controllers/Storyboard.h"

namespace app {

void registerInMeetingServices(basecore::Container& container)
{
    // Container scope matters here: the leave manager holds meeting objects, and those who resolve
    // it from this container have to see the same instance.
    container
        .registerWithReflection<LeaveMeetingUIManagerProtocol>([](basecore::Resolver& r) {
            return std::make_shared<LeaveMeetingUIManager>(
                r.resolveRequired<clientcore::MeetingSessionProtocol>(),
                r.resolveRequired<clientcore::MeetingJoinManagerProtocol>(),
                r.resolveRequired<PrimaryControlUIManagerProtocol>());
        })
        .inObjectScope(basecore::ObjectScope::container);
}

void registerInMeetingInterfaceFiles()
{
    // Returns early when the root's storyboard is known already, and the presenter registrations
    // below overwrite their own entries, so repeating these steps leaves one entry for each dialog
    // case.
    InMeetingRootViewController::registerStoryboard();
    // The stage embeds the self view and the filmstrip from the video subsystem's storyboards.
    registerVideoInterfaceFiles();
    InMeetingFiftyFiftyViewController::registerStoryboard();
    ReconnectingView::registerNib();
    MainInmeetingAreaViewController::registerScreenStoryboards();
    // The factory closure runs on each presentation. A dialog that was dismissed and is due again
    // therefore starts with a fresh controller and keeps nothing from its last showing.
    InMeetingDialogPresenters::registerDialog(
        InMeetingDialog::audioSelection,
        InMeetingDialogPresenters::presenting<InMeetingAudioSelectionViewController>(
            [] { return std::make_shared<InMeetingAudioSelectionViewController>(); }));
    InMeetingDialogPresenters::registerDialog(
        InMeetingDialog::continueWithNoAudio,
        InMeetingDialogPresenters::presenting<ContinueWithNoAudioDialogViewController>(
            [] { return std::make_shared<ContinueWithNoAudioDialogViewController>(); }));
    // The device dialogs: media permission coaching, no audio devices, the stuck audio thread.
    InMeetingDialogPresenters::registerDialog(
        InMeetingDialog::audioPermissionCoaching,
        InMeetingDialogPresenters::presenting<AudioPermissionDialogViewController>([] {
            // The place is fixed in the closure because a presenter receives only views and the
            // container, neither of which tells the dialog where it is being used.
            return std::make_shared<AudioPermissionDialogViewController>(
                MediaPermissionDialogPlace::inMeeting);
        }));
    InMeetingDialogPresenters::registerDialog(
        InMeetingDialog::videoPermissionCoaching,
        InMeetingDialogPresenters::presenting<VideoPermissionDialogViewController>([] {
            return std::make_shared<VideoPermissionDialogViewController>(
                MediaPermissionDialogPlace::inMeeting);
        }));
    InMeetingDialogPresenters::registerDialog(
        InMeetingDialog::noAvailableDevices,
        InMeetingDialogPresenters::presenting<NoAvailableDevicesDialogViewController>(
            [] { return std::make_shared<NoAvailableDevicesDialogViewController>(); }));
    InMeetingDialogPresenters::registerDialog(
        InMeetingDialog::audioThreadDeadlock,
        InMeetingDialogPresenters::presenting<AudioThreadDeadlockDialogViewController>(
            [] { return std::make_shared<AudioThreadDeadlockDialogViewController>(); }));
    DialogViewController::registerStoryboardIfNeeded();
    // The moderator prompts come from their storyboards, named after their nibs.
    registerModeratorEscalationStoryboards();
    // Prompts are keyed by escalation state, apart from the dialog cases, so that a prompt and a
    // dialog can exist side by side. `notStarted` gets no entry, since the root does not look it
    // up.
    InMeetingDialogPresenters::registerModEscalationDialog(
        ModEscalationUIState::passcodeOnlyPrompt,
        InMeetingDialogPresenters::presenting<SignedInModEscalationDialog>([] {
            // The storyboard is looked up by name when the prompt opens, so its registration must
            // have happened by then.
            return kit::Storyboard::named(std::string(SignedInModEscalationDialog::NibName))
                ->instantiateInitialControllerAs<SignedInModEscalationDialog>();
        }));
    InMeetingDialogPresenters::registerModEscalationDialog(
        ModEscalationUIState::signInOrPasscodePrompt,
        InMeetingDialogPresenters::presenting<SignedOutModEscalationDialog>([] {
            return kit::Storyboard::named(std::string(SignedOutModEscalationDialog::NibName))
                ->instantiateInitialControllerAs<SignedOutModEscalationDialog>();
        }));
}

} // namespace app
