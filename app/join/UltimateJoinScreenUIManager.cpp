/*
 * Turns the source of a join into a decision to show the ultimate join screen and to hold the join
 * meanwhile. The core's `beforeJoining` event sets an optional flag; a derived condition combines
 * it with the user's join history and capabilities, and that condition serves both as the core's
 * hold and as the basis of the screen's visibility. Clearing the flag, by the button or by the
 * meeting's state, drops the condition and with it the hold.
 */
#include "app/join/UltimateJoinScreenUIManager.h"

#include "app/join/FirstTimeMeetingJoinManagerProtocol.h"
#include "app/join/MeetingStartSources.h"
#include "app/services/AppAnalyticsEvent.h"
#include "app/services/OutOfMeetingDialogUIManagerProtocol.h"
#include "frameworks/basecore/Analytics.h"
#include "frameworks/basecore/AnalyticsProperty.h"
#include "frameworks/clientcore/MeetingJoinManagerProtocol.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Fatal.h"

namespace app {

std::shared_ptr<UltimateJoinScreenUIManager> UltimateJoinScreenUIManager::create(
    std::shared_ptr<clientcore::MeetingJoinManagerProtocol> meetingJoinManager,
    std::shared_ptr<FirstTimeMeetingJoinManagerProtocol> firstTimeMeetingJoinManager,
    std::shared_ptr<basecore::Analytics> analytics,
    std::shared_ptr<OutOfMeetingDialogUIManagerProtocol> outOfMeetingDialogUIManager)
{
    // Two steps, because `start()` calls `weak_from_this()`, which yields an empty pointer until a
    // `shared_ptr` owns the object. The constructor is private, so `make_shared` cannot reach it.
    auto manager = std::shared_ptr<UltimateJoinScreenUIManager>(
        new UltimateJoinScreenUIManager(std::move(meetingJoinManager), std::move(firstTimeMeetingJoinManager),
                                        std::move(analytics), std::move(outOfMeetingDialogUIManager)));
    manager->start();
    return manager;
}

UltimateJoinScreenUIManager::UltimateJoinScreenUIManager(
    std::shared_ptr<clientcore::MeetingJoinManagerProtocol> meetingJoinManager,
    std::shared_ptr<FirstTimeMeetingJoinManagerProtocol> firstTimeMeetingJoinManager,
    std::shared_ptr<basecore::Analytics> analytics,
    std::shared_ptr<OutOfMeetingDialogUIManagerProtocol> outOfMeetingDialogUIManager)
    : _meetingJoinManager(std::move(meetingJoinManager))
    , _firstTimeMeetingJoinManager(std::move(firstTimeMeetingJoinManager))
    , _analytics(std::move(analytics))
    , _outOfMeetingDialogUIManager(std::move(outOfMeetingDialogUIManager))
    , _isCurrentlyJoiningFromDashboardSource(
          std::make_shared<talvo::StoredProperty<std::optional<bool>>>(std::nullopt))
{
    // The dialog manager is left out of the check because null is a valid value for it, handled in
    // `start()`.
    if (!_meetingJoinManager || !_firstTimeMeetingJoinManager || !_analytics)
        foundation::fatalError("The ultimate join screen manager is missing one of its services");
    // A function-local static, so the class is registered once per process however many managers
    // are made.
    static const bool reflected = foundation::reflectClass(
        "UltimateJoinScreenUIManager",
        foundation::StoredProperties<UltimateJoinScreenUIManager>()
            .add("isCurrentlyJoiningFromDashboardSource",
                 &UltimateJoinScreenUIManager::_isCurrentlyJoiningFromDashboardSource)
            .add("screenCondition", &UltimateJoinScreenUIManager::_screenCondition)
            .add("isShowingUltimateJoinScreen", &UltimateJoinScreenUIManager::_isShowingUltimateJoinScreen));
    (void)reflected;
}

UltimateJoinScreenUIManager::~UltimateJoinScreenUIManager()
{
    // Must name the very object that `start()` added, which is the screen condition and not the
    // visibility property, as the two differ when a blocking dialog property exists.
    _meetingJoinManager->removeJoinHoldCondition(_screenCondition);
}

void UltimateJoinScreenUIManager::start()
{
    _screenCondition = talvo::DerivedProperty<bool>::create(
        _isCurrentlyJoiningFromDashboardSource,
        _firstTimeMeetingJoinManager->hasUserEverJoinedAMeetingWithAudioVideoCapabilitiesBefore(),
        _firstTimeMeetingJoinManager->audioVideoCapabilitiesEnabled(),
        [](const std::optional<bool>& fromDashboard, bool joinedBefore, bool capabilities) {
            // An empty flag is not equal to false, so with no join pending the condition is off. A
            // join from "protocol_launch" by a user who never joined, with capabilities enabled,
            // gives true; the same join from "recent" gives false.
            return fromDashboard == false && !joinedBefore && capabilities;
        });
    // The hold uses the condition without the blocking dialogs. While such a dialog is up the
    // screen is hidden, but the join stays held until the user has been asked.
    _meetingJoinManager->addJoinHoldCondition(_screenCondition);

    auto blocking =
        _outOfMeetingDialogUIManager ? _outOfMeetingDialogUIManager->blockingFTUEInProgress() : nullptr;
    if (blocking) {
        _isShowingUltimateJoinScreen = talvo::DerivedProperty<bool>::create(
            _screenCondition, blocking, [](bool condition, bool blocked) { return condition && !blocked; });
    } else {
        _isShowingUltimateJoinScreen = _screenCondition;
    }

    std::weak_ptr<UltimateJoinScreenUIManager> weakSelf = weak_from_this();
    _meetingJoinManager->events().beforeJoining.subscribe(
        _lifetime, [weakSelf](const clientcore::JoinInformation& information) {
            auto self = weakSelf.lock();
            if (!self)
                return;
            // A join without a source counts as not from the dashboard, so the screen may appear
            // for it.
            self->_isCurrentlyJoiningFromDashboardSource->setValue(
                information.source ? MeetingStartSources::isDashboardSource(*information.source) : false);
        });

    auto meetingState = _meetingJoinManager->meetingState();
    // The `joining` state is deliberately not listed: the flag has to survive it, or the hold
    // would fall before the user answers. The block uses `this` bare, unlike the subscription
    // above, so it must not outlive `_updater`, a member of this object.
    _updater.keepUpToDate({meetingState}, [this, meetingState] {
        const auto state = meetingState->value();
        if (state == clientcore::MeetingState::preparingJoin || state == clientcore::MeetingState::inMeeting)
            _isCurrentlyJoiningFromDashboardSource->setValue(std::nullopt);
    });
    _updater.onTransition(_isShowingUltimateJoinScreen,
                          [this](const std::optional<bool>& previous, bool current) {
                              // An empty `previous` means there was no earlier value to change
                              // from, so nothing is recorded then.
                              if (previous && current)
                                  _analytics->track(AppAnalyticsEvent::ultimateJoinScreenShown);
                          });
}

void UltimateJoinScreenUIManager::ultimateJoinScreenDone()
{
    _firstTimeMeetingJoinManager->onJoinMeeting();
    // Emptying the flag turns the condition off whatever its other two inputs say, which hides the
    // screen and releases the hold on the join.
    _isCurrentlyJoiningFromDashboardSource->setValue(std::nullopt);
    _analytics->track(AppAnalyticsEvent::ultimateJoinButtonClicked);
}

} // namespace app
