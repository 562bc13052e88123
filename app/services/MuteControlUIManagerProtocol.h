#pragma once

#include <memory>

namespace talvo {
template <typename T> class Property;
}

namespace app {

// The states of the in-meeting microphone and camera controls, and their clicks: every screen that
// shows an in-meeting microphone or camera button reads these. Meeting scope; main thread only.
class MuteControlUIManagerProtocol {
public:
    virtual ~MuteControlUIManagerProtocol() = default;
    virtual std::shared_ptr<const talvo::Property<bool>> audioControlEnabled() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> videoControlEnabled() const = 0;
    // Looks disabled but still takes clicks, so that the click can repair the cause.
    virtual std::shared_ptr<const talvo::Property<bool>> audioControlPseudoDisabled() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> videoControlPseudoDisabled() const = 0;
    // The muted look whatever the mute state is.
    virtual std::shared_ptr<const talvo::Property<bool>> audioControlAlwaysShowsMuted() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> cameraControlAlwaysShowsMuted() const = 0;
    // The meeting needs the device and the user has not granted access to it.
    virtual std::shared_ptr<const talvo::Property<bool>> audioControlNotAuthorized() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> videoControlNotAuthorized() const = 0;
    // The meeting needs the microphone and there is none.
    virtual std::shared_ptr<const talvo::Property<bool>> hasNoAvailableAudioDevices() const = 0;
    // Mutes or unmutes, or opens what repairs the cause: reconnecting audio, the screen-share-only
    // audio dialog, the permission request.
    virtual void audioControlClicked() = 0;
    virtual void videoControlClicked() = 0;
    // The microphone control shows the live input level.
    virtual std::shared_ptr<const talvo::Property<bool>> audioMicLevelEnabled() const = 0;
    // The meeting's audio went through a paired phone or room system that has disconnected.
    virtual std::shared_ptr<const talvo::Property<bool>> hasDisconnectedPairedAudio() const = 0;
};

} // namespace app
