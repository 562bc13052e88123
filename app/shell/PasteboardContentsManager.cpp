#include "app/shell/PasteboardContentsManager.h"

#include "app/services/PasteboardProtocol.h"
#include "frameworks/basecore/Analytics.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Fatal.h"

namespace app {

PasteboardContentsManager::PasteboardContentsManager(
    std::shared_ptr<MeetingLinkDetectorProtocol> meetingLinkParser,
    std::shared_ptr<const talvo::Property<bool>> applicationActive,
    std::shared_ptr<PasteboardProtocol> pasteboard, std::shared_ptr<basecore::Analytics> analytics)
    : _meetingLinkParser(std::move(meetingLinkParser))
    , _pasteboard(std::move(pasteboard))
    , _analytics(std::move(analytics))
{
    foundation::precondition(_meetingLinkParser && applicationActive && _pasteboard && _analytics,
                             "PasteboardContentsManager needs all four collaborators");
    _applicationActive = talvo::PassThroughProperty<bool>::create(std::move(applicationActive));
    _applicationActive->onChange(_lifetime, [this] { updateAnalyticsForPasteboard(); });
    static const bool reflected =
        foundation::reflectClass("PasteboardContentsManager",
                                 foundation::StoredProperties<PasteboardContentsManager>().add(
                                     "applicationActive", &PasteboardContentsManager::_applicationActive));
    (void)reflected;
}

void PasteboardContentsManager::updateAnalyticsForPasteboard()
{
    if (!_applicationActive->value())
        return;
    const auto items = _pasteboard->pasteboardItems();
    if (!items || items->empty() || !items->front())
        return;
    const auto text = items->front()->string(foundation::PasteboardType::string());
    if (!text)
        return;
    if (_meetingLinkParser->isMeetingLink(*text))
        _analytics->track(kEventName);
}

} // namespace app
