#pragma once

#include "app/devices/CameraPreviewManager.h"
#include "app/devices/DeviceSelectionDropdown.h"
#include "app/devices/MicrophonePreviewManager.h"
#include "frameworks/basecore/EventWithMetadata.h"
#include "frameworks/clientcore/Enumerations.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/StoredProperty.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace basecore {
class Analytics;
class Resolver;
} // namespace basecore
namespace clientcore {
class AVDeviceManagerProtocol;
class JoinModeManagerProtocol;
class MeetingJoinManagerProtocol;
} // namespace clientcore

namespace app {

class DeviceNotificationActionsManagerProtocol;
class DeviceSelectionUIManagerProtocol;
class NoAvailableDevicesUIManagerProtocol;
class DeviceSelectionViewModel;
class LinkMicrophoneAndSpeakerDeviceManagerProtocol;
class SpeakerPreviewManagerProtocol;

enum class DeviceSelectionSource { dashboard, in_meeting_settings };
std::string_view rawValue(DeviceSelectionSource source);
std::optional<DeviceSelectionSource> deviceSelectionSourceFromRawValue(std::string_view raw);

class DeviceSelectionEvents final {
public:
    // From a device banner while no meeting is going on: open the dropdown of that type.
    basecore::EventWithMetadata<clientcore::DeviceType> reviewBlackListedDeviceDashboard;
    basecore::EventWithMetadata<clientcore::DeviceType> reviewBlackListedDeviceSettings;
};

// A camera with its live picture in the camera menu. Does not keep its model alive.
class CameraDropdownEntry final {
public:
    CameraDropdownEntry(const std::shared_ptr<DeviceSelectionViewModel>& parent, std::string name,
                        std::shared_ptr<kit::View> preview, std::shared_ptr<clientcore::AVDevice> avDevice,
                        bool showExclamationIndicator,
                        std::optional<std::string> exclamationIndicatorTooltip);

    const std::weak_ptr<DeviceSelectionViewModel> parent;
    // True while this camera is the selected one.
    const std::shared_ptr<const talvo::Property<bool>>& isSelected() const { return _isSelected; }
    const std::string name;
    const std::shared_ptr<kit::View> preview;
    const std::shared_ptr<clientcore::AVDevice> avDevice;
    const bool showExclamationIndicator;
    const std::optional<std::string> exclamationIndicatorTooltip;

    // Asks the model to select this camera (nothing once the model is gone).
    void select() const;

private:
    std::shared_ptr<const talvo::Property<bool>> _isSelected;
};

using DeviceEntryList = std::vector<std::shared_ptr<SimpleDropdownEntry>>;
using CameraEntryList = std::vector<std::shared_ptr<CameraDropdownEntry>>;

// Non-blacklisted devices first, each group by name (case-insensitive).
std::vector<std::shared_ptr<clientcore::AVDevice>>
sortedForDisplay(std::vector<std::shared_ptr<clientcore::AVDevice>> devices);
// The image name of a device's kind, or of `fallback` when it has none.
std::string typeImageName(const clientcore::AVDevice& device, clientcore::AVDeviceKind fallback);
// "Corvana recommends using a different device".
std::string problemDeviceTooltip();

// The model behind the dashboard's device panel and the in-meeting settings' device section: the
// three dropdowns' entries and selections, the camera menu's live entries, selection through the core
// (with the headset's other half and one "deviceSelected" analytics event), previews while a
// dropdown is open (behind the permission gates in a meeting) and the banners' review requests.
// Main thread only; made with `create`, released with its screen.
class DeviceSelectionViewModel final : public std::enable_shared_from_this<DeviceSelectionViewModel> {
public:
    struct Services {
        std::shared_ptr<clientcore::AVDeviceManagerProtocol> deviceManager;
        std::shared_ptr<SpeakerPreviewManagerProtocol> speakerPreviewManager;
        std::shared_ptr<MicrophonePreviewManagerProtocol> microphonePreviewManager;
        std::shared_ptr<CameraPreviewManagerProtocol> cameraPreviewManager;
        std::shared_ptr<clientcore::JoinModeManagerProtocol> joinModeManager; // in a meeting only
        std::shared_ptr<DeviceSelectionUIManagerProtocol> deviceSelectionUIManager;
        std::shared_ptr<clientcore::MeetingJoinManagerProtocol> meetingJoinManager;
        // The device banners' review requests; must be set.
        std::shared_ptr<DeviceNotificationActionsManagerProtocol> deviceNotificationManager;
        std::shared_ptr<LinkMicrophoneAndSpeakerDeviceManagerProtocol> linkMicrophoneAndSpeakerDeviceManager;
        std::shared_ptr<basecore::Analytics> analytics;
        std::shared_ptr<NoAvailableDevicesUIManagerProtocol> noAvailableDevicesUIManager;
    };
    // Every service is registered; the join mode only for the in-meeting settings.
    static Services servicesFrom(basecore::Resolver& resolver, DeviceSelectionSource source);

    static std::shared_ptr<DeviceSelectionViewModel> create(Services services, DeviceSelectionSource source);
    ~DeviceSelectionViewModel();

    DeviceSelectionSource source() const { return _source; }
    const DeviceSelectionEvents& events() const { return _events; }

    std::shared_ptr<const talvo::Property<DeviceEntryList>> videoDeviceEntries() const
    {
        return _videoDeviceEntries;
    }
    std::shared_ptr<const talvo::Property<DeviceEntryList>> audioDeviceEntries() const
    {
        return _audioDeviceEntries;
    }
    std::shared_ptr<const talvo::Property<DeviceEntryList>> speakerDeviceEntries() const
    {
        return _speakerDeviceEntries;
    }
    std::shared_ptr<const talvo::Property<CameraEntryList>> videoDeviceEntriesWithPreview() const
    {
        return _videoDeviceEntriesWithPreview;
    }
    // The selected devices' identifiers, the dropdowns' selected values.
    std::shared_ptr<const talvo::Property<std::optional<SimpleDropdownValue>>> selectedVideoDevice() const
    {
        return _selectedVideoDevice;
    }
    std::shared_ptr<const talvo::Property<std::optional<SimpleDropdownValue>>> selectedAudioDevice() const
    {
        return _selectedAudioDevice;
    }
    std::shared_ptr<const talvo::Property<std::optional<SimpleDropdownValue>>> selectedSpeakerDevice() const
    {
        return _selectedSpeakerDevice;
    }
    std::shared_ptr<const talvo::Property<bool>> noAvailableCameraDevices() const;
    std::shared_ptr<const talvo::Property<bool>> noAvailableAudioDevices() const;
    std::shared_ptr<const talvo::Property<bool>> noAvailableSpeakerDevices() const;
    std::shared_ptr<const talvo::Property<bool>> deviceSelectionParentContainerOpen() const;
    // Whether each not-detected popup is shown.
    std::shared_ptr<const talvo::Property<bool>> noCameraDevicesPopupVisible() const;
    std::shared_ptr<const talvo::Property<bool>> noAudioDevicesPopupVisible() const;
    std::shared_ptr<const talvo::Property<bool>> noSpeakerDevicesPopupVisible() const;
    std::shared_ptr<const talvo::Property<bool>> cameraPreviewsActive() const
    {
        return _cameraPreviewsActive;
    }
    std::shared_ptr<const talvo::Property<bool>> microphonePreviewsActive() const
    {
        return _microphonePreviewsActive;
    }
    std::shared_ptr<const talvo::Property<bool>> showCameraDropDown() const { return _showCameraDropDown; }
    std::shared_ptr<const talvo::Property<bool>> audioSelectionContainerHidden() const
    {
        return _audioSelectionContainerHidden;
    }
    std::shared_ptr<const talvo::Property<bool>> speakerSelectionContainerHidden() const
    {
        return _speakerSelectionContainerHidden;
    }
    const std::shared_ptr<clientcore::AVDeviceManagerProtocol>& deviceManager() const
    {
        return _services.deviceManager;
    }

    void selectVideoDevice(const std::shared_ptr<clientcore::AVDevice>& device);
    // A microphone entry's device: its microphone preview.
    void selectAudioDevice(const std::shared_ptr<clientcore::AVDevice>& device);
    void selectSpeakerDevice(const std::shared_ptr<clientcore::AVDevice>& device);

    void cameraSelectionDropdownOpen();
    void cameraSelectionDropdownClose();
    void microphoneSelectionDropdownOpen();
    void microphoneSelectionDropdownClose();
    void playTestSound(const std::shared_ptr<clientcore::AVDevice>& speaker);

    // The missing-device marks: each toggles its popup (or asks for the permission instead).
    void noCameraIndicatorClicked();
    void noMicrophoneIndicatorClicked();
    void noSpeakerIndicatorClicked();
    void viewDidDisappear() { closeAllPopupWindows(); }
    void closeAllPopupWindows();

private:
    // The device banners' review requests, passed on to the screen's own events.
    void reviewBlackListedDevice(clientcore::DeviceType type);
    void reviewBlackListedDeviceSettings(clientcore::DeviceType type);
    DeviceSelectionViewModel(Services services, DeviceSelectionSource source);
    void setUp();
    void trackDeviceSelectedEvent(const clientcore::AVDevice& device);

    Services _services;
    DeviceSelectionSource _source;
    DeviceSelectionEvents _events;
    std::shared_ptr<talvo::StoredProperty<bool>> _cameraPreviewsActive =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<talvo::StoredProperty<bool>> _microphonePreviewsActive =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<const talvo::Property<DeviceEntryList>> _videoDeviceEntries;
    std::shared_ptr<const talvo::Property<DeviceEntryList>> _audioDeviceEntries;
    std::shared_ptr<const talvo::Property<DeviceEntryList>> _speakerDeviceEntries;
    std::shared_ptr<const talvo::Property<CameraEntryList>> _videoDeviceEntriesWithPreview;
    std::shared_ptr<const talvo::Property<std::optional<SimpleDropdownValue>>> _selectedVideoDevice;
    std::shared_ptr<const talvo::Property<std::optional<SimpleDropdownValue>>> _selectedAudioDevice;
    std::shared_ptr<const talvo::Property<std::optional<SimpleDropdownValue>>> _selectedSpeakerDevice;
    std::shared_ptr<const talvo::Property<bool>> _showCameraDropDown;
    std::shared_ptr<const talvo::Property<bool>> _audioSelectionContainerHidden;
    std::shared_ptr<const talvo::Property<bool>> _speakerSelectionContainerHidden;
    talvo::Lifetime _lifetime;
};

} // namespace app
