/*
 * Carries an app-side join request into the meeting core and does the follow-up work around it.
 * `joinMeeting` translates the request and remembers the mode originally asked for, so that a
 * changed audio preference can be applied while the join is still pending. On success the meeting
 * is added to the recent ones, crash reports are labelled, the window size is tracked and the
 * meeting's join delay is started or skipped. Observers cut the delay short when a moderator
 * arrives and tidy up when the meeting ends. Callbacks hold the manager weakly, so none of them
 * keeps it alive.
 */
#include "app/join/ZelkMeetingJoinManager.h"

#include "app/join/JoinDelayManagerProtocol.h"
#include "app/services/AppAnalyticsEvent.h"
#include "app/services/ApplicationStateProtocol.h"
#include "app/services/AudioSelectionPreferenceManagerProtocol.h"
#include "app/services/CrashReportFacadeProtocol.h"
#include "app/services/OutOfMeetingMuteManagerProtocol.h"
#include "app/services/UpdateManagerProtocol.h"
#include "app/services/UserDefaultsKeys.h"
#include "frameworks/api/ScheduledMeetingService.h"
#include "frameworks/basecore/Analytics.h"
#include "frameworks/basecore/AnalyticsProperty.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/clientcore/JoinInformation.h"
#include "frameworks/clientcore/MeetingJoinManagerProtocol.h"
#include "frameworks/clientcore/MeetingSessionProtocol.h"
#include "frameworks/common/RecentMeetingManager.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PropertyValue.h"

#include <fmt/format.h>

namespace app {

namespace {

// The default decimal text of a floating-point value, which always shows a fractional part.
std::string decimalText(double value)
{
    auto text = fmt::format("{}", value);
    // A whole value may be formatted without a point: "1280" becomes "1280.0", while "1280.5" and
    // "1e+20" stay as they are. The "n" in the set keeps "nan" and "inf" from getting a suffix.
    if (text.find_first_of(".eEn") == std::string::npos)
        text += ".0";
    return text;
}

} // namespace

std::shared_ptr<ZelkMeetingJoinManager> ZelkMeetingJoinManager::create(Services services)
{
    // The update manager is not checked, since `joinMeeting` tests it for null before use.
    if (!services.meetingJoinManager || !services.audioSelectionPreferenceManager ||
        !services.outOfMeetingMuteManager || !services.recentMeetingManager || !services.crashReportFacade ||
        !services.defaults || !services.applicationState || !services.analytics)
        foundation::fatalError("The join manager is missing one of its services");
    auto manager = std::shared_ptr<ZelkMeetingJoinManager>(new ZelkMeetingJoinManager(std::move(services)));
    // Has to follow construction: the observers take `weak_from_this()`, which is empty until the
    // `shared_ptr` above owns the object.
    manager->installObservers();
    return manager;
}

ZelkMeetingJoinManager::ZelkMeetingJoinManager(Services services)
    : _services(std::move(services))
{
    static const bool reflected = foundation::reflectClass(
        "ZelkMeetingJoinManager",
        foundation::StoredProperties<ZelkMeetingJoinManager>()
            .add("skipJoinDelay", &ZelkMeetingJoinManager::_skipJoinDelay)
            .add("queuedOriginalJoinMode", &ZelkMeetingJoinManager::_queuedOriginalJoinMode));
    (void)reflected;
}

void ZelkMeetingJoinManager::installObservers()
{
    std::weak_ptr<ZelkMeetingJoinManager> weakSelf = weak_from_this();
    auto meetingState = _services.meetingJoinManager->meetingState();
    meetingState->onChange(_lifetime, [weakSelf, meetingState] {
        auto self = weakSelf.lock();
        if (self && meetingState->value() == clientcore::MeetingState::idle)
            self->onMeetingEnd();
        // A join held after its success (by the first-run dialogs) keeps following the preference
        // until the meeting is entered.
        if (self && meetingState->value() == clientcore::MeetingState::inMeeting)
            self->_queuedOriginalJoinMode.reset();
    });
    // Lets an answer to the audio prompt reach a join that is already under way; once the queued
    // mode is cleared, a preference change has no effect here.
    _services.audioSelectionPreferenceManager->audioSelectionPreference()->onChange(_lifetime, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->rederiveQueuedJoinMode();
    });
    _updater.onTransition(_services.meetingJoinManager->moderatorPresent(),
                          [weakSelf](const std::optional<bool>& previous, bool current) {
                              auto self = weakSelf.lock();
                              // Only a change from a known false counts. A moderator who is
                              // already present at the first report has an empty `previous` and
                              // does not skip the delay here.
                              if (self && previous == false && current)
                                  self->skipJoinDelayOfCurrentMeeting();
                          });
}

// A forced update ends the call before any state is touched: neither callback nor core join runs,
// and the mode queued for an earlier join is kept.
void ZelkMeetingJoinManager::joinMeeting(ZelkJoinInformation information, std::function<void()> onSuccess)
{
    if (_services.updateManager) {
        auto forced = _services.updateManager->forcedUpdateAvailable();
        if (forced && forced->value()) {
            LOG_WARNING("Aborted joining meeting because a forced update is available.");
            _services.updateManager->checkForOrInstallUpdate();
            return;
        }
    }
    // Cleared at the start of each join and read in `onJoinSuccess`, so only a value set between
    // the two affects this join.
    _skipJoinDelay = false;
    // Keeps the requested mode rather than the derived one. With `useAudioPreference` and the
    // preference `ask`, the core first gets `undetermined`; if the user then picks phone, the mode
    // can be derived again as `phone`.
    _queuedOriginalJoinMode = information.joinMode;

    clientcore::JoinInformation coreInformation;
    coreInformation.meetingTitle = information.meetingTitle;
    coreInformation.meetingID = information.meetingID;
    coreInformation.passcode = information.passcode;
    // An absent name becomes an empty string, whereas an absent title, ID or passcode is passed on
    // as absent.
    coreInformation.name = information.name.value_or(std::string());
    coreInformation.cluster = information.cluster;
    coreInformation.clientJoinMode = determineInitialJoinMode(information.joinMode);
    coreInformation.source = information.source;
    coreInformation.maxBandwidth = std::nullopt;
    // The mute values are read once, at the moment of joining; later changes out of the meeting do
    // not alter this request.
    coreInformation.audioMuted = _services.outOfMeetingMuteManager->audioMuted()->value();
    coreInformation.videoMuted = _services.outOfMeetingMuteManager->videoMuted()->value();
    coreInformation.meetingEnterpriseID = information.meetingEnterpriseID;

    std::weak_ptr<ZelkMeetingJoinManager> weakSelf = weak_from_this();
    _services.meetingJoinManager->join(
        std::move(coreInformation),
        [weakSelf, information = std::move(information), onSuccess = std::move(onSuccess)] {
            if (auto self = weakSelf.lock())
                self->onJoinSuccess(information);
            // Runs after the manager's own success handling, and also when the manager no longer
            // exists.
            if (onSuccess)
                onSuccess();
        });
}

clientcore::ClientJoinMode ZelkMeetingJoinManager::determineInitialJoinMode(ZelkJoinMode mode) const
{
    using clientcore::ClientJoinMode;
    // An explicit mode wins over the saved preference; only `useAudioPreference` goes on to the
    // second switch. Neither switch has a default, so compilers that check enum switches can point
    // out a newly added case.
    switch (mode) {
    case ZelkJoinMode::undetermined:
        return ClientJoinMode::undetermined;
    case ZelkJoinMode::computer:
        return ClientJoinMode::computer;
    case ZelkJoinMode::phone:
        return ClientJoinMode::phone;
    case ZelkJoinMode::screenShareOnly:
        return ClientJoinMode::screenShareOnly;
    case ZelkJoinMode::roomSystem:
        return ClientJoinMode::roomSystem;
    case ZelkJoinMode::useAudioPreference:
        break;
    }
    switch (_services.audioSelectionPreferenceManager->audioSelectionPreference()->value()) {
    case AudioSelectionPreference::computer:
        return ClientJoinMode::computer;
    case AudioSelectionPreference::phone:
        return ClientJoinMode::phone;
    case AudioSelectionPreference::ask:
    case AudioSelectionPreference::unasked:
        break;
    }
    // Reached when the user has no fixed choice, leaving the question to the audio selection after
    // the join.
    return ClientJoinMode::undetermined;
}

void ZelkMeetingJoinManager::rederiveQueuedJoinMode()
{
    // Sending the mode again is harmless for an explicit request: `computer` derives to `computer`
    // whatever the preference now is.
    if (_queuedOriginalJoinMode)
        _services.meetingJoinManager->changeJoinMode(determineInitialJoinMode(*_queuedOriginalJoinMode));
}

// Each step copes on its own with what is absent. Without a session there is no scheduled title
// and no crash-report label, yet the recent meeting is still added; without a container everything
// but the join delay is done.
void ZelkMeetingJoinManager::onJoinSuccess(const ZelkJoinInformation& joinInfo)
{
    auto session = _services.meetingJoinManager->currentMeetingSession()->value();
    auto container = _services.meetingJoinManager->currentMeetingContainer();
    // The core may still hold the joined meeting back (the welcome dialog and the audio prompt are not
    // answered yet): the answer must still reach it, so the mode stays queued until it is entered.
    if (_services.meetingJoinManager->meetingState()->value() != clientcore::MeetingState::joining)
        _queuedOriginalJoinMode.reset();

    std::string title = joinInfo.meetingTitle.value_or(std::string());
    // The scheduled title is used only when the request has none at all. A title that is present
    // but empty is kept as it is.
    if (!joinInfo.meetingTitle && session) {
        if (auto scheduled = session->scheduledMeeting(); scheduled && scheduled->title)
            title = *scheduled->title;
    }
    _services.recentMeetingManager->addRecentMeeting(joinInfo.meetingID.value_or(std::string()),
                                                     joinInfo.passcode.value_or(std::string()),
                                                     joinInfo.cluster, title);

    if (session)
        _services.crashReportFacade->updateReportWithMeetingInformation(session->meetingGUID(),
                                                                        session->participantGUID());

    auto width = _services.applicationState->applicationWidth();
    auto height = _services.applicationState->applicationHeight();
    // Both dimensions are needed; with only one known, no event is sent.
    if (width && height) {
        _services.analytics->track(AppAnalyticsEvent::windowSizeOnMeetingJoin,
                                   {basecore::AnalyticsProperty("app_window_width", decimalText(*width)),
                                    basecore::AnalyticsProperty("app_window_height", decimalText(*height))});
    }

    // The core hands over a session's container filled by the meeting scope before it reports success.
    if (!container) {
        LOG_ERROR("The joined meeting has no container");
        return;
    }
    // Resolved from the meeting's own container, so the delay belongs to this meeting and not to
    // an earlier one.
    auto delayManager = container->resolveRequired<JoinDelayManagerProtocol>();
    if (_skipJoinDelay)
        delayManager->skipJoinDelay();
    else
        delayManager->startDelayTimer();
}

void ZelkMeetingJoinManager::onMeetingEnd()
{
    std::weak_ptr<ZelkMeetingJoinManager> weakSelf = weak_from_this();
    // The labels are kept for a while after the end, so a crash during teardown can still be tied
    // to the meeting. Dividing by 1000.0 makes it a floating-point division, which keeps a
    // fraction of a second.
    foundation::DispatchQueue::main().asyncAfter(
        crashReportMeetingInformationResetDelay / 1000.0, [weakSelf] {
            if (auto self = weakSelf.lock())
                self->_services.crashReportFacade->resetMeetingInformationInReport();
        });
    // Written at once, without waiting for the delayed reset, and written again with the same
    // value at every later end.
    _services.defaults->set(foundation::PropertyValue(true), UserDefaultsKeys::FirstTimeLeavingMeeting);
}

void ZelkMeetingJoinManager::skipJoinDelayOfCurrentMeeting()
{
    auto container = _services.meetingJoinManager->currentMeetingContainer();
    // A moderator change or an escalation can be reported when no meeting container exists; there
    // is then no delay to skip.
    if (!container)
        return;
    container->resolveRequired<JoinDelayManagerProtocol>()->skipJoinDelay();
}

// Wraps a success callback so that the delay is skipped before the caller hears of it. The
// caller's callback runs even if the manager is gone by then, and may itself be empty.
std::function<void()> ZelkMeetingJoinManager::endingJoinDelay(std::function<void()> onSucceed)
{
    std::weak_ptr<ZelkMeetingJoinManager> weakSelf = weak_from_this();
    return [weakSelf, onSucceed = std::move(onSucceed)] {
        if (auto self = weakSelf.lock())
            self->skipJoinDelayOfCurrentMeeting();
        if (onSucceed)
            onSucceed();
    };
}

void ZelkMeetingJoinManager::escalateToModerator(
    const std::string& passcode, std::function<void()> onSucceed,
    std::function<void(std::optional<clientcore::MeetingJoinFailureReason>)> onFail)
{
    // Only success is wrapped. A failed escalation goes straight to `onFail` and leaves the join
    // delay as it was.
    _services.meetingJoinManager->escalateToModerator(passcode, endingJoinDelay(std::move(onSucceed)),
                                                      std::move(onFail));
}

void ZelkMeetingJoinManager::escalateToModeratorWithUserToken(
    std::function<void()> onSucceed,
    std::function<void(std::optional<clientcore::MeetingJoinFailureReason>)> onFail)
{
    // Same handling as with a passcode, so both ways of becoming moderator end the delay.
    _services.meetingJoinManager->escalateToModeratorWithUserToken(endingJoinDelay(std::move(onSucceed)),
                                                                   std::move(onFail));
}

} // namespace app
