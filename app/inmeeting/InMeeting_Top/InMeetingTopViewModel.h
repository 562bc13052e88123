#pragma once

#include "frameworks/talvo/Property.h"

#include <memory>
#include <optional>
#include <string>

namespace basecore {
class Container;
}
namespace clientcore {
class MuteManagerProtocol;
}

namespace app {

class LeaveMeetingUIManagerProtocol;

// What the top bar shows: the meeting's title, whether it is recorded, who is talking, the call
// controls' visibility and the state of the microphone its own controls show when the build has no
// call-control bar. Main thread only.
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
    // "Talking: name" while someone else holds the floor; absent otherwise.
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> whosTalking() const
    {
        return _whosTalking;
    }
    std::shared_ptr<const talvo::Property<bool>> audioMuted() const { return _audioMuted; }

    void toggleAudioMuted();
    // The call-control bar's Leave.
    void endMeeting();

private:
    std::shared_ptr<LeaveMeetingUIManagerProtocol> _leaveMeetingUIManager;
    std::shared_ptr<clientcore::MuteManagerProtocol> _muteManager;
    std::string _meetingTitle;
    std::shared_ptr<const talvo::Property<bool>> _isRecording;
    std::shared_ptr<const talvo::Property<bool>> _recordingDotHidden;
    std::shared_ptr<const talvo::Property<bool>> _primaryControlsShown;
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> _whosTalking;
    std::shared_ptr<const talvo::Property<bool>> _audioMuted;
};

} // namespace app
