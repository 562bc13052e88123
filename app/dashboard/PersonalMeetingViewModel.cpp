/*
 * Turns the room and meeting state into what the personal-meeting card displays, and carries out
 * its copy and start actions. The constructor checks the services, makes the optional hint models
 * and derives the meeting ID, its formatted text and the start button's enabled state from live
 * sources. Starting goes through the two join managers, and copying goes from the room manager's
 * link to the pasteboard. The copied flag is the one property the model sets itself; a delayed
 * main-queue step clears it.
 */
#include "app/dashboard/PersonalMeetingViewModel.h"

#include "app/services/AppAnalyticsEvent.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Localization.h"

#include "app/join/MeetingStartSources.h"
#include "app/join/ZelkMeetingJoinManagerProtocol.h"
#include "app/join/ZelkRoomJoinManagerProtocol.h"
#include "app/services/PasteboardProtocol.h"
#include "frameworks/basecore/Analytics.h"
#include "frameworks/basecore/AnalyticsProperty.h"
#include "frameworks/basecore/AppOwnerFeatureManager.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/basecore/RoomManager.h"
#include "frameworks/basecore/TextHelpers.h"
#include "frameworks/clientcore/MeetingJoinManagerProtocol.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Log.h"

namespace app {

namespace {

constexpr foundation::TimeInterval kCopiedLookDuration = 2.0;

} // namespace

// The hint services are gathered by the hint model's own helper, so the card need not know what
// they consist of.
PersonalMeetingViewModel::Services PersonalMeetingViewModel::servicesFrom(basecore::Container& container)
{
    Services services;
    services.zelkRoomJoinManager = container.resolveRequired<ZelkRoomJoinManagerProtocol>();
    services.roomManager = container.resolveRequired<basecore::RoomManagerProtocol>();
    services.meetingJoinManager = container.resolveRequired<clientcore::MeetingJoinManagerProtocol>();
    services.zelkMeetingJoinManager = container.resolveRequired<ZelkMeetingJoinManagerProtocol>();
    services.pasteboard = container.resolveRequired<PasteboardProtocol>();
    services.featureManager = container.resolveRequired<basecore::AppOwnerFeatureManagerProtocol>();
    services.analytics = container.resolveRequired<basecore::Analytics>();
    services.hints = FTUEButtonViewModel::servicesFrom(container);
    return services;
}

std::shared_ptr<PersonalMeetingViewModel> PersonalMeetingViewModel::create(Services services)
{
    return std::make_shared<PersonalMeetingViewModel>(std::move(services));
}

// The hints are left out of this check because the card works without them; the other services are
// used unconditionally later.
PersonalMeetingViewModel::PersonalMeetingViewModel(Services services)
    : _services(std::move(services))
{
    foundation::precondition(_services.zelkRoomJoinManager && _services.roomManager &&
                                 _services.meetingJoinManager && _services.zelkMeetingJoinManager &&
                                 _services.pasteboard && _services.featureManager && _services.analytics,
                             "the personal-meeting card needs all of its services");
    // Both hint services are needed. If either is missing, both hint models stay null, and callers
    // of ftueModel() and joinButtonFTUEModel() must expect that.
    if (_services.hints.ftueManager && _services.hints.applicationState) {
        _ftueModel = std::make_shared<FTUEButtonViewModel>(
            _services.hints, FTUELocation::personalMeeting, FTUEPersistence::persistent,
            foundation::localized("Need to start a meeting instantly?"),
            foundation::localized("Your personal ID never changes. Copy and share to invite others."));
        _joinButtonFTUEModel = std::make_shared<FTUEButtonViewModel>(
            _services.hints, FTUELocation::personalMeetingSecondaryJoinModes, FTUEPersistence::hideOnceShown,
            foundation::localized("Already connected to this meeting?"),
            foundation::localized(
                "Join using Screen Share Only to share or view a presentation without audio or video."));
    }
    // The optional ID is kept as a separate source because two different views of it are needed:
    // text for display, and whether it exists at all for the start button.
    const auto roomID = _services.roomManager->meetingID();
    _meetingID = talvo::derive(roomID, [](const std::optional<std::string>& id) { return id.value_or(""); });
    // Derived from the unwrapped ID, not from the room again, so the formatted text follows the
    // same value that meetingID() reports.
    _formattedMeetingID =
        talvo::derive(_meetingID, [](const std::string& id) { return basecore::meetingIDFormat(id); });
    // Tests the optional itself, not the unwrapped text, so a missing ID is not confused with an
    // empty one. A room with an ID in the idle state gives true; the same room in another meeting
    // state gives false, and so does no ID in the idle state.
    _startButtonEnabled =
        talvo::derive(roomID, _services.meetingJoinManager->meetingState(),
                      [](const std::optional<std::string>& id, clientcore::MeetingState state) {
                          return id.has_value() && state == clientcore::MeetingState::idle;
                      });
    // The static makes this registration run once, with the first model.
    static const bool reflected = foundation::reflectClass(
        "PersonalMeetingViewModel",
        foundation::StoredProperties<PersonalMeetingViewModel>()
            .add("meetingID", &PersonalMeetingViewModel::_meetingID)
            .add("formattedMeetingID", &PersonalMeetingViewModel::_formattedMeetingID)
            .add("startButtonEnabled", &PersonalMeetingViewModel::_startButtonEnabled)
            .add("linkCopied", &PersonalMeetingViewModel::_linkCopied));
    (void)reflected;
}

// Passes on the feature manager's own event by reference instead of a snapshot, so subscribers see
// later changes of the flag.
const basecore::EventWithHistoryAndMetadata<bool>& PersonalMeetingViewModel::mergeJoinButtons() const
{
    return _services.featureManager->featureEnabled(basecore::AppOwnerFeature::mergeJoinButtons);
}

// The join is requested first, and the skip then follows for an explicit mode. With
// useAudioPreference, just joinRoom() is called and the usual delay applies.
void PersonalMeetingViewModel::startPersonalMeeting(ZelkJoinMode joinMode)
{
    _services.zelkRoomJoinManager->joinRoom(joinMode, MeetingStartSources::personalMeeting());
    if (joinMode != ZelkJoinMode::useAudioPreference)
        _services.zelkMeetingJoinManager->skipJoinDelay();
}

// The event is tracked ahead of the link check, so it counts clicks on the copy button, including
// those that end without a link or with a failed write.
void PersonalMeetingViewModel::copyLink()
{
    _services.analytics->track(AppAnalyticsEvent::personalMeetingInfoCopied);
    const auto url = _services.roomManager->personalMeetingURL()->value();
    // Without a link there is nothing to copy: what the user had on the clipboard stays.
    if (!url) {
        LOG_INFO("The personal room has no link yet; nothing was copied");
        return;
    }
    // Clearing removes the user's earlier clipboard contents, so it must stay below the link
    // check.
    _services.pasteboard->clearContents();
    if (!_services.pasteboard->writeObjects({foundation::PasteboardObject(*url)})) {
        LOG_WARNING("The personal room's link could not be put on the clipboard");
        return;
    }
    // Reached after a successful write alone, so the card does not claim a copy that failed.
    _linkCopied->setValue(true);
    // The delayed step must not prolong the model's life: if the card goes away within the 2
    // seconds, the lock fails and nothing is done.
    std::weak_ptr<PersonalMeetingViewModel> weakSelf = weak_from_this();
    foundation::DispatchQueue::main().asyncAfter(kCopiedLookDuration, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->_linkCopied->setValue(false);
    });
}

} // namespace app
