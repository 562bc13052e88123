/*
 * Turns the state of the Outlook client into one error value and then hands over an empty list of
 * meetings. The error is set before the success handler is queued on the main queue, so the
 * handler can read how the load went. Trouble with Outlook is told through that error alone; the
 * failure handler is not called.
 */
#include "frameworks/common/OutlookMeetingManagerV2.h"

#include "frameworks/common/CalendarAuthManager.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Fatal.h"

namespace common {

OutlookMeetingManagerV2::OutlookMeetingManagerV2(
    std::shared_ptr<OutlookClientV2Protocol> outlookClient,
    std::shared_ptr<CalendarAuthManagerProtocol> calendarAuthManager)
    : _client(std::move(outlookClient))
    , _calendarAuthManager(calendarAuthManager)
    , _error(
          std::make_shared<talvo::StoredProperty<std::optional<OutlookMeetingManagerV2Error>>>(std::nullopt))
{
    foundation::precondition(_client != nullptr, "OutlookMeetingManagerV2: an Outlook client is required");
    static const bool reflected = foundation::reflectClass(
        "OutlookMeetingManagerV2", foundation::StoredProperties<OutlookMeetingManagerV2>().add(
                                       "error", &OutlookMeetingManagerV2::_error));
    (void)reflected;
}

void OutlookMeetingManagerV2::fetchUpcomingMeetings(
    std::function<void(std::vector<UpcomingMeeting>)> onSuccess, std::function<void()> /*onFailure*/)
{
    // Each load says how it went: the error of an earlier one does not outlive it.
    bool allowed = false;
    const auto permission = _client->checkAutomationPermission(false, allowed);
    // Whether Outlook runs is not part of the client protocol, so only the concrete class can be
    // asked. With another client the cast gives null and the not-running case is skipped.
    auto* desktop = dynamic_cast<const OutlookClientV2*>(_client.get());
    // The order matters: for a missing Outlook the concrete client's permission check fails too,
    // so testing permission first would report notAllowedToControlOutlook instead of
    // outlookNotInstalled.
    if (!_client->isOutlookInstalled())
        _error->setValue(OutlookMeetingManagerV2Error::outlookNotInstalled);
    else if (desktop && !desktop->isOutlookRunning())
        _error->setValue(OutlookMeetingManagerV2Error::outlookNotRunning);
    else if (permission || !allowed)
        _error->setValue(OutlookMeetingManagerV2Error::notAllowedToControlOutlook);
    else
        _error->setValue(std::nullopt);
    // The simulated Outlook holds no meetings of its own.
    foundation::DispatchQueue::main().async([onSuccess] { onSuccess({}); });
}

} // namespace common
