#pragma once

#include <memory>

namespace talvo {
template <typename T> class Property;
}

namespace app {

// How a microphone and a camera control behave, shared by the in-meeting and the pre-meeting controls.
// Main thread only.
class GenericMuteControlUIManagerProtocol {
public:
    virtual ~GenericMuteControlUIManagerProtocol() = default;
    virtual std::shared_ptr<const talvo::Property<bool>> audioControlEnabled() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> videoControlEnabled() const = 0;
    // Looks disabled but still takes clicks, so that the click can repair the cause.
    virtual std::shared_ptr<const talvo::Property<bool>> audioControlPseudoDisabled() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> videoControlPseudoDisabled() const = 0;
    // The muted look whatever the mute state is.
    virtual std::shared_ptr<const talvo::Property<bool>> audioControlAlwaysShowsMuted() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> cameraControlAlwaysShowsMuted() const = 0;
    // The device is needed and the user has not granted access to it.
    virtual std::shared_ptr<const talvo::Property<bool>> audioControlNotAuthorized() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> videoControlNotAuthorized() const = 0;
    // The microphone is needed and there is none.
    virtual std::shared_ptr<const talvo::Property<bool>> hasNoAvailableAudioDevices() const = 0;
    virtual void audioControlClicked() = 0;
    virtual void videoControlClicked() = 0;
};

} // namespace app
