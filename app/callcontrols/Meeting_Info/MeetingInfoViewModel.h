#pragma once

#include "frameworks/talvo/Property.h"
#include "frameworks/talvo/StoredProperty.h"

#include <memory>
#include <optional>
#include <string>

namespace basecore {
class Container;
}
namespace clientcore {
class RecordingManagerProtocol;
class SmartMeetingManagerProtocol;
} // namespace clientcore

namespace app {

class PrimaryControlUIManagerProtocol;
class SmartMeetingUIManagerProtocol;
class StreamBroadcastingUIManagerProtocol;

// The top bar's recording control: the button's title and the click's route (the smart-meeting flow
// where the meeting has smart meetings, else the recording itself), the announcement of a recording
// change and the room the live-stream button takes on its left. The pointer over the control keeps the
// call controls shown. Main thread only.
class MeetingInfoViewModel final {
public:
    explicit MeetingInfoViewModel(const std::shared_ptr<basecore::Container>& container);
    ~MeetingInfoViewModel();

    std::shared_ptr<const talvo::Property<bool>> recordingOn() const { return _recordingOn; }
    std::shared_ptr<const talvo::Property<bool>> canRecord() const { return _canRecord; }
    // None while there is no button to show.
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> recordingButtonLabel() const
    {
        return _recordingButtonLabel;
    }
    // Whether the button shows at all: only while the user may record.
    std::shared_ptr<const talvo::Property<bool>> recordingButtonVisible() const { return _canRecord; }
    // "Recording is on" or "Recording stopped".
    std::shared_ptr<const talvo::Property<std::string>> recordingLabel() const { return _recordingLabel; }
    std::shared_ptr<const talvo::Property<double>> recordingButtonLeftOffset() const
    {
        return _recordingButtonLeftOffset;
    }

    void onRecordingButtonClick();
    void mouseEntered() { _hover->setValue(true); }
    void mouseExited() { _hover->setValue(false); }

private:
    std::shared_ptr<clientcore::RecordingManagerProtocol> _recordingManager;
    std::shared_ptr<PrimaryControlUIManagerProtocol> _primaryControlUIManager;
    std::shared_ptr<StreamBroadcastingUIManagerProtocol> _streamBroadcastingUIManager;
    std::shared_ptr<clientcore::SmartMeetingManagerProtocol> _smartMeetingManager;
    std::shared_ptr<SmartMeetingUIManagerProtocol> _smartMeetingUIManager;
    std::shared_ptr<const talvo::Property<bool>> _recordingOn;
    std::shared_ptr<const talvo::Property<bool>> _canRecord;
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> _recordingButtonLabel;
    std::shared_ptr<const talvo::Property<std::string>> _recordingLabel;
    std::shared_ptr<const talvo::Property<double>> _recordingButtonLeftOffset;
    std::shared_ptr<talvo::StoredProperty<bool>> _hover =
        std::make_shared<talvo::StoredProperty<bool>>(false);
};

} // namespace app
