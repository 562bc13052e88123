/*
 * Registers what the side panel needs before it can appear, in two independent steps. The first
 * adds factories for the panel's managers to a meeting's container; nothing is built there until a
 * service is resolved. The second registers the storyboards and the confirmation dialogs, and
 * needs no container. Screens and view models later reach the managers by protocol and the screens
 * by storyboard name.
 */
#include "app/sidepanel/Panel/SidePanelRegistrations.h"

#include "app/callcontrols/Settings/InMeetingSettingsViewController.h"
#include "app/callcontrols/Stream_Broadcasting/StopBroadcastingStreamViewController.h"
#include "app/inmeeting/InMeeting_Root/InMeetingDialogPresenters.h"
#include "app/services/DeviceNotificationActionsManagerProtocol.h"
#include "app/services/InMeetingUIServices.h"
#include "app/sidepanel/AppPanel/AppPanelUIManager.h"
#include "app/sidepanel/AppPanel/AppPanelViewControllers.h"
#include "app/sidepanel/AppPanel/SmartMeetingUIManager.h"
#include "app/sidepanel/Breakout_Sessions/BreakoutSessionModerationUIManager.h"
#include "app/sidepanel/Panel/SidePanelControlViewController.h"
#include "app/sidepanel/Panel/SidePanelUIManager.h"
#include "app/sidepanel/Panel/SidePanelViewController.h"
#include "app/sidepanel/People/RosterPanelViewController.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/basecore/Resolver.h"
#include "frameworks/clientcore/BreakoutSessionModerationManager.h"
#include "frameworks/clientcore/ChatManager.h"
#include "frameworks/clientcore/HighlightManager.h"
#include "frameworks/clientcore/MeetingSessionProtocol.h"
#include "frameworks/clientcore/SmartMeetingManager.h"

namespace app {

// The factories resolve their dependencies when they run, so the order of these registrations does
// not matter. The client core managers, the chat and call-control UI managers and the device
// notification manager are not registered here, and must be resolvable by the time a service that
// needs them is first asked for.
void registerSidePanelMeetingServices(basecore::Container& meetingContainer)
{
    // Container scope gives every resolver in the meeting the same instance. SidePanelUIManager
    // reads its unread total from this object and tells it when the apps tab is shown, so a second
    // instance would miss that signal.
    meetingContainer
        .registerWithReflection<AppPanelUIManagerProtocol>([](basecore::Resolver& r) {
            return AppPanelUIManager::create(r.resolveRequired<clientcore::HighlightManagerProtocol>());
        })
        .inObjectScope(basecore::ObjectScope::container);
    meetingContainer
        .registerWithReflection<SmartMeetingUIManagerProtocol>([](basecore::Resolver& r) {
            return std::make_shared<SmartMeetingUIManager>(
                r.resolveRequired<clientcore::SmartMeetingManagerProtocol>());
        })
        .inObjectScope(basecore::ObjectScope::container);
    // Resolves the same highlight manager protocol as the apps panel's manager above.
    meetingContainer
        .registerWithReflection<HighlightUIManagerProtocol>([](basecore::Resolver& r) {
            return HighlightUIManager::create(r.resolveRequired<clientcore::HighlightManagerProtocol>());
        })
        .inObjectScope(basecore::ObjectScope::container);
    // Takes the meeting session as well as the breakout manager, so both must be resolvable.
    meetingContainer
        .registerWithReflection<BreakoutSessionModerationUIManagerProtocol>([](basecore::Resolver& r) {
            return std::make_shared<BreakoutSessionModerationUIManager>(
                r.resolveRequired<clientcore::BreakoutSessionModerationManagerProtocol>(),
                r.resolveRequired<clientcore::MeetingSessionProtocol>());
        })
        .inObjectScope(basecore::ObjectScope::container);
    // Must stay a single instance: the tab bar's view model resolves this protocol to read and
    // switch the current tab, and with separate instances a click would change a tab that nobody
    // else follows. The factory calls create rather than the constructor, because create also
    // wires up the event subscriptions.
    meetingContainer
        .registerWithReflection<SidePanelUIManagerProtocol>([](basecore::Resolver& r) {
            return SidePanelUIManager::create(r.resolveRequired<PrimaryControlUIManagerProtocol>(),
                                              r.resolveRequired<ChatUIManagerProtocol>(),
                                              r.resolveRequired<clientcore::ChatManagerProtocol>(),
                                              r.resolveRequired<DeviceNotificationActionsManagerProtocol>(),
                                              r.resolveRequired<AppPanelUIManagerProtocol>());
        })
        .inObjectScope(basecore::ObjectScope::container);
}

// Call this before any side panel screen is instantiated, since SidePanelViewController finds its
// tabs' screens by storyboard name when a tab is made.
void registerSidePanelInterfaceFiles()
{
    SidePanelViewController::registerStoryboard();
    SidePanelControlViewController::registerStoryboard();
    RosterPanelViewController::registerStoryboard();
    InMeetingSettingsViewController::registerStoryboard();
    AppPanelContainerViewController::registerStoryboard();
    HighlightsViewController::registerStoryboard();
    BreakoutSessionDebugViewController::registerStoryboard();
    // The live stream's stop confirmation, asked for by the apps tab's tile and the top bar.
    InMeetingDialogPresenters::registerDialog(
        InMeetingDialog::stopBroadcastingStreamConfirmation,
        InMeetingDialogPresenters::presenting<StopBroadcastingStreamViewController>(
            [] { return std::make_shared<StopBroadcastingStreamViewController>(); }));
    // The factory captures nothing and makes a new controller on each call, so no state carries
    // over from one showing of the dialog to the next.
    InMeetingDialogPresenters::registerDialog(
        InMeetingDialog::stopSmartMeetingConfirmation,
        InMeetingDialogPresenters::presenting<StopSmartMeetingDialogViewController>(
            [] { return std::make_shared<StopSmartMeetingDialogViewController>(); }));
    InMeetingDialogPresenters::registerDialog(
        InMeetingDialog::deleteHighlightConfirmation,
        InMeetingDialogPresenters::presenting<DeleteHighlightDialogViewController>(
            [] { return std::make_shared<DeleteHighlightDialogViewController>(); }));
}

} // namespace app
