#pragma once

#include "app/services/AppAnalyticsEvent.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/PassThroughProperty.h"

#include <memory>
#include <string>

namespace basecore {
class Analytics;
}

namespace app {

class PasteboardProtocol;

// What the pasteboard check needs of the meeting-link parser: whether a text is a meeting link.
class MeetingLinkDetectorProtocol {
public:
    virtual ~MeetingLinkDetectorProtocol() = default;
    virtual bool isMeetingLink(const std::string& text) const = 0;
};

// Counts how often the application becomes active with a meeting link on the pasteboard: at every
// change of the active flag to true, the first pasteboard item's plain text is handed to the link
// parser, and a meeting link records the analytics event "appFocusedWithMeetingInClipboard". Becoming
// inactive, an empty pasteboard, a first item without text and text that is no meeting link record
// nothing; later items are never looked at. The same link is counted again at every activation.
//
// It publishes nothing else. The first check comes with the first change of the flag, not at creation.
// Main thread.
class PasteboardContentsManager final {
public:
    static inline const AppAnalyticsEvent& kEventName = AppAnalyticsEvent::appFocusedWithMeetingInClipboard;

    // `applicationActive` is the application state's active flag.
    PasteboardContentsManager(std::shared_ptr<MeetingLinkDetectorProtocol> meetingLinkParser,
                              std::shared_ptr<const talvo::Property<bool>> applicationActive,
                              std::shared_ptr<PasteboardProtocol> pasteboard,
                              std::shared_ptr<basecore::Analytics> analytics);
    PasteboardContentsManager(const PasteboardContentsManager&) = delete;
    PasteboardContentsManager& operator=(const PasteboardContentsManager&) = delete;

private:
    void updateAnalyticsForPasteboard();

    std::shared_ptr<MeetingLinkDetectorProtocol> _meetingLinkParser;
    std::shared_ptr<PasteboardProtocol> _pasteboard;
    std::shared_ptr<basecore::Analytics> _analytics;
    // Owned by this manager alone, so its subscription (which refers to the manager) ends with it.
    std::shared_ptr<talvo::PassThroughProperty<bool>> _applicationActive;
    talvo::Lifetime _lifetime;
};

} // namespace app
