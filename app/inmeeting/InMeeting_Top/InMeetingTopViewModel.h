#pragma once

#include "frameworks/talvo/Property.h"

#include <memory>
#include <optional>
#include <string>

namespace basecore {
class Container;
}

namespace app {

// What the top bar shows: the meeting's title, whether it is recorded and the call controls'
// visibility. Main thread only.
class InMeetingTopViewModel final {
public:
    explicit InMeetingTopViewModel(const std::shared_ptr<basecore::Container>& container);
    ~InMeetingTopViewModel();

    std::string meetingTitle() const { return _meetingTitle; }
    std::shared_ptr<const talvo::Property<bool>> isRecording() const { return _isRecording; }
    std::shared_ptr<const talvo::Property<bool>> recordingDotHidden() const { return _recordingDotHidden; }
    // True while the call controls are to be shown.
    std::shared_ptr<const talvo::Property<bool>> primaryControlsShown() const
    {
        return _primaryControlsShown;
    }

private:
    std::string _meetingTitle;
    std::shared_ptr<const talvo::Property<bool>> _isRecording;
    std::shared_ptr<const talvo::Property<bool>> _recordingDotHidden;
    std::shared_ptr<const talvo::Property<bool>> _primaryControlsShown;
};

} // namespace app
