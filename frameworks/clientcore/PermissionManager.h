#pragma once

#include "frameworks/clientcore/Enumerations.h"
#include "frameworks/talvo/StoredProperty.h"

#include <functional>
#include <map>
#include <memory>

namespace simservice {
struct MediaPermissionSetup;
class SimulatedOutlook;
} // namespace simservice

namespace clientcore {

// The system's answer for access to a device, as the platform layer gives it. The desktop has no
// consent prompt for these devices and no privacy settings for them: every program may open them. The
// default answer leaves unasked devices undecided and grants a request, and its privacy settings grant
// at once; tests or a platform layer with a real prompt put their own in.
class PermissionAuthority {
public:
    virtual ~PermissionAuthority() = default;
    virtual PermissionsGrantStatus currentStatus(PermissionsDevice device) const = 0;
    // Asks the user; `answer` runs once on the main thread.
    virtual void request(PermissionsDevice device, std::function<void(PermissionsGrantStatus)> answer) = 0;
    // Opens where the user allows the device. Returns true when nothing was there to open and access
    // was settled at once (the manager then reads the status again); false when the user decides in
    // the settings opened, which the next refresh reads.
    virtual bool openPrivacyPane(PermissionsDevice device) = 0;
    // Whether the user can grant the device in the privacy settings. False where the status is a fact of
    // the desktop rather than a choice of the user's: then nothing opened could change it.
    virtual bool isGrantableInSettings(PermissionsDevice /*device*/) const { return true; }
};

// The simulated desktop's answers from the world file: the camera's and the microphone's statuses, and
// whether opening the privacy settings for a device grants it (read at the next refresh).
std::shared_ptr<PermissionAuthority>
makeWorldPermissionAuthority(const simservice::MediaPermissionSetup& setup);

// The desktop's default authority: devices are open to every program, and a request grants.
std::shared_ptr<PermissionAuthority> makeDesktopPermissionAuthority();

// The permission to control Outlook (`PermissionsDevice::automation`) as the simulated desktop's Outlook
// program has it: its status is the program's, and opening its settings pane grants it where the world
// says so (read at the next refresh, as the user decides in the pane). Every other device is `inner`'s.
std::shared_ptr<PermissionAuthority>
withSimulatedOutlook(std::shared_ptr<PermissionAuthority> inner,
                     std::shared_ptr<simservice::SimulatedOutlook> outlook);

class PermissionManagerProtocol {
public:
    virtual ~PermissionManagerProtocol() = default;
    virtual std::shared_ptr<const talvo::Property<PermissionsGrantStatus>> microphoneStatus() const = 0;
    virtual std::shared_ptr<const talvo::Property<PermissionsGrantStatus>> cameraStatus() const = 0;
    virtual std::shared_ptr<const talvo::Property<PermissionsGrantStatus>> accessibilityStatus() const = 0;
    virtual std::shared_ptr<const talvo::Property<PermissionsGrantStatus>>
    status(PermissionsDevice device) const = 0;
    // Reads every status again and publishes the changes.
    virtual void refreshPermissionStatus() = 0;
    // Asks for access; `completion` runs once, on the main thread, with the new status (at once when
    // the answer is already known).
    virtual void requestAccess(PermissionsDevice device,
                               std::function<void(PermissionsGrantStatus)> completion) = 0;
    virtual void openPrivacyPane(PermissionsDevice device) = 0;
    // Whether a status other than granted can be changed by the user in the privacy settings.
    virtual bool isGrantableInSettings(PermissionsDevice /*device*/) const { return true; }
    // True while the microphone or the camera is still undecided (the app then explains the prompt).
    virtual bool mediaPermissionUndecided() const = 0;
    // Whether the app may lead the user to the access requests with its own hints; a desktop without
    // such requests, or a test, turns it off. Always true unless an implementation says otherwise.
    virtual std::shared_ptr<const talvo::Property<bool>> permissionHintGate() const;
};

class PermissionManager final : public PermissionManagerProtocol,
                                public std::enable_shared_from_this<PermissionManager> {
public:
    // Null: the desktop's default authority (a request grants). `permissionHints` is the hint gate.
    static std::shared_ptr<PermissionManager> create(std::shared_ptr<PermissionAuthority> authority = nullptr,
                                                     bool permissionHints = true);

    std::shared_ptr<const talvo::Property<PermissionsGrantStatus>> microphoneStatus() const override
    {
        return status(PermissionsDevice::microphone);
    }
    std::shared_ptr<const talvo::Property<PermissionsGrantStatus>> cameraStatus() const override
    {
        return status(PermissionsDevice::camera);
    }
    std::shared_ptr<const talvo::Property<PermissionsGrantStatus>> accessibilityStatus() const override
    {
        return status(PermissionsDevice::accessibility);
    }
    std::shared_ptr<const talvo::Property<PermissionsGrantStatus>>
    status(PermissionsDevice device) const override;
    void refreshPermissionStatus() override;
    void requestAccess(PermissionsDevice device,
                       std::function<void(PermissionsGrantStatus)> completion) override;
    void openPrivacyPane(PermissionsDevice device) override;
    bool isGrantableInSettings(PermissionsDevice device) const override
    {
        return _authority->isGrantableInSettings(device);
    }
    bool mediaPermissionUndecided() const override;
    std::shared_ptr<const talvo::Property<bool>> permissionHintGate() const override { return _hintGate; }

private:
    PermissionManager(std::shared_ptr<PermissionAuthority> authority, bool permissionHints);

    std::shared_ptr<PermissionAuthority> _authority;
    std::map<PermissionsDevice, std::shared_ptr<talvo::StoredProperty<PermissionsGrantStatus>>> _statuses;
    std::shared_ptr<talvo::StoredProperty<bool>> _hintGate;
};

} // namespace clientcore
