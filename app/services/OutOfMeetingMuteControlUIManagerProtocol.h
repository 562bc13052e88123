#pragma once

#include <memory>

namespace talvo {
template <typename T> class Property;
}

namespace app {

// How a microphone and a camera control behave, shared by the in-meeting and the pre-meeting controls.
class GenericMuteControlUIManagerProtocol {
public:
    virtual ~GenericMuteControlUIManagerProtocol() = default;
    virtual std::shared_ptr<const talvo::Property<bool>> audioControlEnabled() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> videoControlEnabled() const = 0;
    // Looks disabled and muted, stays clickable: access to the device is missing.
    virtual std::shared_ptr<const talvo::Property<bool>> audioControlPseudoDisabled() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> videoControlPseudoDisabled() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> audioControlAlwaysShowsMuted() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> cameraControlAlwaysShowsMuted() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> audioControlNotAuthorized() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> videoControlNotAuthorized() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> hasNoAvailableAudioDevices() const = 0;
    virtual void audioControlClicked() = 0;
    virtual void videoControlClicked() = 0;
};

// The pre-meeting controls' rules, and whether the access tooltip was closed in this run.
class OutOfMeetingMuteControlUIManagerProtocol : public GenericMuteControlUIManagerProtocol {
public:
    virtual std::shared_ptr<const talvo::Property<bool>> dismissedAVAccessAlert() const = 0;
    // Opens the permission coaching dialog that fits both permissions; nothing when both are granted.
    virtual void allowAccessUsingPermissionDialog() = 0;
    virtual void dismissAVAccessAlert() = 0;
};

} // namespace app
