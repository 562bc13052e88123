#pragma once

#include <memory>

namespace talvo {
template <typename T> class Property;
}

namespace app {

// The saved default mute states for joining, and the current out-of-meeting ones. The call controls
// implement it over their own manager.
class OutOfMeetingMuteManagerProtocol {
public:
    virtual ~OutOfMeetingMuteManagerProtocol() = default;
    // Whether the microphone and the camera are to be muted when the next meeting is joined.
    virtual std::shared_ptr<const talvo::Property<bool>> audioMuted() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> videoMuted() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> defaultAudioMuted() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> defaultVideoMuted() const = 0;
    virtual void updateAudioMuteState(bool muted) = 0;
    virtual void updateVideoMuteState(bool muted) = 0;
};

} // namespace app
