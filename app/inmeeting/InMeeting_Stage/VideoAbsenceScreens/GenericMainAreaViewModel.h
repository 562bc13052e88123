#pragma once

#include "frameworks/talvo/StoredProperty.h"

#include <memory>
#include <string>

namespace basecore {
class Container;
}
namespace clientcore {
class MeetingSessionProtocol;
}

namespace app {

class PasteboardProtocol;

// What the stage screens that show the meeting's link share: the participant web-join address, read
// once, and copying it to the general pasteboard with two seconds of "copied" feedback. A failed write
// gives no feedback. The feedback ends two seconds after the last successful copy: a copy made while
// an earlier one's feedback shows gets its full two seconds. Main thread only.
class GenericMainAreaViewModel : public std::enable_shared_from_this<GenericMainAreaViewModel> {
public:
    static constexpr double kCopiedFeedbackSeconds = 2.0;

    // The meeting session must be registered; without a registered pasteboard the general one is used.
    explicit GenericMainAreaViewModel(basecore::Container& container);
    virtual ~GenericMainAreaViewModel();
    GenericMainAreaViewModel(const GenericMainAreaViewModel&) = delete;
    GenericMainAreaViewModel& operator=(const GenericMainAreaViewModel&) = delete;

    // Empty when the meeting's record has no web-join address.
    const std::string& meetingURL() const { return _meetingURL; }
    std::shared_ptr<const talvo::Property<bool>> meetingURLCopied() const { return _meetingURLCopied; }

    void copyLink();

private:
    std::shared_ptr<PasteboardProtocol> _pasteboard;
    std::shared_ptr<clientcore::MeetingSessionProtocol> _meetingSession;
    std::string _meetingURL;
    // Counts the successful copies; a reset applies only to the copy that scheduled it.
    unsigned _copyGeneration = 0;
    std::shared_ptr<talvo::StoredProperty<bool>> _meetingURLCopied =
        std::make_shared<talvo::StoredProperty<bool>>(false);
};

} // namespace app
