#pragma once

#include <memory>

namespace talvo {
template <typename T> class Property;
}

namespace app {

// What the self views use of the in-meeting audio control: its look and its click. The call controls
// implement it and add the rest of their surface here.
class MuteControlUIManagerProtocol {
public:
    virtual ~MuteControlUIManagerProtocol() = default;
    virtual std::shared_ptr<const talvo::Property<bool>> audioControlAlwaysShowsMuted() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> audioControlEnabled() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> audioMicLevelEnabled() const = 0;
    // Looks disabled but still takes clicks.
    virtual std::shared_ptr<const talvo::Property<bool>> audioControlPseudoDisabled() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> hasDisconnectedPairedAudio() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> hasNoAvailableAudioDevices() const = 0;
    virtual void audioControlClicked() = 0;

    // The camera control's counterparts, and whether each control lacks the device permission (the
    // roster's own row then shows its buttons faded).
    virtual std::shared_ptr<const talvo::Property<bool>> cameraControlAlwaysShowsMuted() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> videoControlEnabled() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> audioControlNotAuthorized() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> videoControlNotAuthorized() const = 0;
    virtual void videoControlClicked() = 0;
};

} // namespace app
