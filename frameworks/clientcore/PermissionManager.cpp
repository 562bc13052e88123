/*
 * Keeps one observable access status per device and takes the answers behind it from a replaceable
 * authority. The manager fills its properties from the authority on construction. Afterwards they
 * change in three ways: a full refresh, the answer to a request, or a reread after a settings pane
 * that settled access at once. One authority serves the real desktop, one is fed from a world
 * file, and one wraps another and takes over automation alone. An authority changes its own record
 * first; the manager's properties follow when one of those three paths runs.
 */
#include "frameworks/clientcore/PermissionManager.h"

#include "frameworks/clientcore/DesktopInput.h"
#include "frameworks/simservice/SimulatedOutlook.h"
#include "frameworks/simservice/WorldDevices.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Log.h"

namespace clientcore {

namespace {

// Remote control of this desktop is permitted exactly where the desktop lets the program inject input.
PermissionsGrantStatus accessibilityStatus()
{
    // Asked anew on each call and never notDetermined. With the desktop and world authorities,
    // requestAccess therefore answers accessibility from the manager's stored status and does not
    // pass the request on.
    return desktopInput() ? PermissionsGrantStatus::granted : PermissionsGrantStatus::denied;
}

// The desktop's authority: devices are open to every program, so a request is granted; the decision
// is remembered for the process.
class DesktopPermissionAuthority final : public PermissionAuthority {
public:
    PermissionsGrantStatus currentStatus(PermissionsDevice device) const override
    {
        if (device == PermissionsDevice::accessibility)
            return accessibilityStatus();
        auto found = _decided.find(device);
        return found == _decided.end() ? PermissionsGrantStatus::notDetermined : found->second;
    }
    void request(PermissionsDevice device, std::function<void(PermissionsGrantStatus)> answer) override
    {
        _decided[device] = PermissionsGrantStatus::granted;
        // Queued rather than called directly, which keeps the rule of PermissionAuthority that the
        // answer runs on the main thread, whatever thread asked.
        foundation::DispatchQueue::main().async([answer] { answer(PermissionsGrantStatus::granted); });
    }
    bool openPrivacyPane(PermissionsDevice device) override
    {
        if (device == PermissionsDevice::accessibility) {
            LOG_INFO("Permissions: this desktop has no setting for controlling it; remote control {}",
                     desktopInput() ? "is allowed" : "needs an X11 session");
            return false;
        }
        LOG_INFO("Permissions: this desktop needs no privacy settings for device {}: every program may "
                 "use it; access is granted",
                 static_cast<int>(device));
        // Must be stored before returning true: the manager then calls currentStatus at once and
        // would still read notDetermined for an unasked device.
        _decided[device] = PermissionsGrantStatus::granted;
        return true;
    }
    // Controlling input is the display server's to allow, not the user's: no setting grants it.
    bool isGrantableInSettings(PermissionsDevice device) const override
    {
        return device != PermissionsDevice::accessibility;
    }

private:
    // A missing entry means undecided. Only granted is ever stored, so this authority reports
    // denied for accessibility alone.
    std::map<PermissionsDevice, PermissionsGrantStatus> _decided;
};

// The world file's desktop: fixed answers, a request settles only an undecided device (granting it,
// as this desktop has no prompt), and the privacy settings grant the device they were opened for.
class WorldPermissionAuthority final : public PermissionAuthority {
public:
    explicit WorldPermissionAuthority(const simservice::MediaPermissionSetup& setup)
        : _grantOnPrivacyPane(setup.grantOnPrivacyPane)
    {
        // Only the camera and the microphone start with an entry; automation has none and reads
        // notDetermined until a request or the privacy pane grants it.
        _statuses[PermissionsDevice::camera] = statusNamed(setup.camera);
        _statuses[PermissionsDevice::microphone] = statusNamed(setup.microphone);
    }
    PermissionsGrantStatus currentStatus(PermissionsDevice device) const override
    {
        if (device == PermissionsDevice::accessibility)
            return accessibilityStatus();
        auto found = _statuses.find(device);
        return found == _statuses.end() ? PermissionsGrantStatus::notDetermined : found->second;
    }
    void request(PermissionsDevice device, std::function<void(PermissionsGrantStatus)> answer) override
    {
        // A decided device keeps its status: a camera set to "denied" is answered denied, while
        // one set to "notDetermined" becomes granted here and is answered granted.
        if (currentStatus(device) == PermissionsGrantStatus::notDetermined)
            _statuses[device] = PermissionsGrantStatus::granted;
        auto status = currentStatus(device);
        foundation::DispatchQueue::main().async([answer, status] { answer(status); });
    }
    bool openPrivacyPane(PermissionsDevice device) override
    {
        LOG_INFO("Permissions: the simulated privacy settings opened for device {}{}",
                 static_cast<int>(device), _grantOnPrivacyPane ? "; access is granted" : "");
        // Grants even a device that was denied. An entry written for accessibility has no effect,
        // because currentStatus answers that device before it looks at the map.
        if (_grantOnPrivacyPane)
            _statuses[device] = PermissionsGrantStatus::granted;
        // False even after a grant: a denied camera now reads granted from this authority, but the
        // manager's property stays denied until refreshPermissionStatus runs.
        return false;
    }
    // Controlling input follows the real display server here too.
    bool isGrantableInSettings(PermissionsDevice device) const override
    {
        return device != PermissionsDevice::accessibility;
    }

private:
    static PermissionsGrantStatus statusNamed(const std::string& name)
    {
        if (name == "denied")
            return PermissionsGrantStatus::denied;
        if (name == "notDetermined")
            return PermissionsGrantStatus::notDetermined;
        // Any name other than the two above counts as granted; the comparison is exact, so
        // "Denied" would also end here.
        return PermissionsGrantStatus::granted;
    }

    bool _grantOnPrivacyPane;
    std::map<PermissionsDevice, PermissionsGrantStatus> _statuses;
};

// Controlling Outlook is the simulated Outlook program's to allow; the rest goes to the authority within.
class SimulatedOutlookAuthority final : public PermissionAuthority {
public:
    SimulatedOutlookAuthority(std::shared_ptr<PermissionAuthority> inner,
                              std::shared_ptr<simservice::SimulatedOutlook> outlook)
        : _inner(std::move(inner))
        , _outlook(std::move(outlook))
    {
    }
    PermissionsGrantStatus currentStatus(PermissionsDevice device) const override
    {
        if (device != PermissionsDevice::automation)
            return _inner->currentStatus(device);
        switch (_outlook->state().automation) {
        case simservice::SimulatedOutlook::Automation::granted:
            return PermissionsGrantStatus::granted;
        case simservice::SimulatedOutlook::Automation::denied:
            return PermissionsGrantStatus::denied;
        case simservice::SimulatedOutlook::Automation::notDetermined:
            break;
        }
        return PermissionsGrantStatus::notDetermined;
    }
    // Outlook asks on its first control, not the program: a request answers what the program says.
    void request(PermissionsDevice device, std::function<void(PermissionsGrantStatus)> answer) override
    {
        if (device != PermissionsDevice::automation) {
            _inner->request(device, std::move(answer));
            return;
        }
        // Changes nothing in the program, so the answer can itself be notDetermined; the manager
        // publishes that, and a later request comes here again.
        auto status = currentStatus(device);
        foundation::DispatchQueue::main().async([answer, status] { answer(status); });
    }
    bool openPrivacyPane(PermissionsDevice device) override
    {
        if (device != PermissionsDevice::automation)
            return _inner->openPrivacyPane(device);
        const bool granted = _outlook->openAutomationPane();
        LOG_INFO("Permissions: the simulated settings for controlling Outlook opened; control {}",
                 granted ? "is granted" : "is not granted");
        return false;
    }
    bool isGrantableInSettings(PermissionsDevice device) const override
    {
        return device == PermissionsDevice::automation || _inner->isGrantableInSettings(device);
    }

private:
    std::shared_ptr<PermissionAuthority> _inner;
    std::shared_ptr<simservice::SimulatedOutlook> _outlook;
};

} // namespace

std::shared_ptr<PermissionAuthority> makeDesktopPermissionAuthority()
{
    return std::make_shared<DesktopPermissionAuthority>();
}

std::shared_ptr<PermissionAuthority>
withSimulatedOutlook(std::shared_ptr<PermissionAuthority> inner,
                     std::shared_ptr<simservice::SimulatedOutlook> outlook)
{
    // Checked before the moves below empty both pointers; the wrapper calls through them without
    // testing for null.
    foundation::precondition(inner && outlook,
                             "withSimulatedOutlook: an authority and a program are required");
    return std::make_shared<SimulatedOutlookAuthority>(std::move(inner), std::move(outlook));
}

std::shared_ptr<PermissionAuthority>
makeWorldPermissionAuthority(const simservice::MediaPermissionSetup& setup)
{
    return std::make_shared<WorldPermissionAuthority>(setup);
}

// One gate, made on the first call, is shared by all implementations that do not override this
// method. PermissionManager does override it, with a gate of its own for each instance.
std::shared_ptr<const talvo::Property<bool>> PermissionManagerProtocol::permissionHintGate() const
{
    static const auto open = std::make_shared<talvo::StoredProperty<bool>>(true);
    return open;
}

// A null authority is replaced here, so the other methods call through _authority unchecked.
PermissionManager::PermissionManager(std::shared_ptr<PermissionAuthority> authority, bool permissionHints)
    : _authority(authority ? std::move(authority) : std::make_shared<DesktopPermissionAuthority>())
    , _hintGate(std::make_shared<talvo::StoredProperty<bool>>(permissionHints))
{
    // Each property is created once and never replaced, so pointers handed out by status() keep
    // following later changes. These four devices are the only keys: the lookups with at() throw
    // std::out_of_range for any other.
    for (auto device : {PermissionsDevice::microphone, PermissionsDevice::camera,
                        PermissionsDevice::accessibility, PermissionsDevice::automation})
        _statuses[device] = std::make_shared<talvo::StoredProperty<PermissionsGrantStatus>>(
            _authority->currentStatus(device));
    static const bool reflected = foundation::reflectClass(
        "PermissionManager",
        foundation::StoredProperties<PermissionManager>()
            .add("microphoneStatus", [](const PermissionManager& m) { return m.microphoneStatus(); })
            .add("cameraStatus", [](const PermissionManager& m) { return m.cameraStatus(); })
            .add("accessibilityStatus", [](const PermissionManager& m) { return m.accessibilityStatus(); })
            .add("automationStatus",
                 [](const PermissionManager& m) { return m.status(PermissionsDevice::automation); })
            .add("permissionHintGate", &PermissionManager::_hintGate));
    (void)reflected;
}

// Uses new because std::make_shared cannot reach the private constructor. Shared ownership is
// required: without it weak_from_this in requestAccess would be empty and the answer would not be
// published.
std::shared_ptr<PermissionManager> PermissionManager::create(std::shared_ptr<PermissionAuthority> authority,
                                                             bool permissionHints)
{
    return std::shared_ptr<PermissionManager>(new PermissionManager(std::move(authority), permissionHints));
}

std::shared_ptr<const talvo::Property<PermissionsGrantStatus>>
PermissionManager::status(PermissionsDevice device) const
{
    return _statuses.at(device);
}

void PermissionManager::refreshPermissionStatus()
{
    for (auto& [device, status] : _statuses)
        status->setValue(_authority->currentStatus(device));
}

void PermissionManager::requestAccess(PermissionsDevice device,
                                      std::function<void(PermissionsGrantStatus)> completion)
{
    // The stored status decides, not the authority's present one: a change made in the settings
    // counts only after a refresh.
    auto current = _statuses.at(device)->value();
    if (current != PermissionsGrantStatus::notDetermined) {
        foundation::DispatchQueue::main().async([completion, current] {
            if (completion)
                completion(current);
        });
        return;
    }
    // A pending request does not keep the manager alive. If the manager is gone when the answer
    // comes, no property is set, but the completion still runs.
    std::weak_ptr<PermissionManager> weakSelf = weak_from_this();
    _authority->request(device, [weakSelf, device, completion](PermissionsGrantStatus answer) {
        // Published before the completion runs, so a completion that reads the property already
        // finds the new status.
        if (auto self = weakSelf.lock())
            self->_statuses.at(device)->setValue(answer);
        if (completion)
            completion(answer);
    });
}

void PermissionManager::openPrivacyPane(PermissionsDevice device)
{
    // On true the authority has already recorded its decision, so the camera on the default
    // desktop reads granted right away. On false the property waits for the next refresh.
    if (_authority->openPrivacyPane(device))
        _statuses.at(device)->setValue(_authority->currentStatus(device));
}

// Works on the stored statuses. Denied counts as decided: microphone denied and camera
// notDetermined gives true, both denied gives false.
bool PermissionManager::mediaPermissionUndecided() const
{
    return _statuses.at(PermissionsDevice::microphone)->value() == PermissionsGrantStatus::notDetermined ||
           _statuses.at(PermissionsDevice::camera)->value() == PermissionsGrantStatus::notDetermined;
}

} // namespace clientcore
