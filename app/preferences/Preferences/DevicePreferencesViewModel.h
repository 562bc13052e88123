#pragma once

#include "frameworks/clientcore/AVDeviceManager.h"
#include "frameworks/talvo/StoredProperty.h"
#include "platform/foundation/IndexSet.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace basecore {
class Container;
}
namespace kit {
class Font;
}

namespace app {

class DevicePreferenceManagerProtocol;
class LinkMicrophoneAndSpeakerDeviceManagerProtocol;

// One row of the Devices tab: a device of a priority list, whether a connected device matches it and
// whether it is the device in use.
struct AVDeviceConnectedWrapper {
    std::shared_ptr<clientcore::AVDevice> avDevice;
    bool isConnected = false;
    bool isCurrentSelectedDevice = false;

    bool operator==(const AVDeviceConnectedWrapper& other) const;

    // The name, with its built-in type in brackets where it has one, and "(In use)" for the device in use.
    std::string displayName() const;
    // Bold for a connected device.
    kit::Font displayNameFont() const;
    std::string displayNameTooltip() const;
};

using AVDeviceConnectedWrapperList = std::vector<AVDeviceConnectedWrapper>;

// The first of `devices` with the identifier of `device`, else the first with its name, else none.
std::shared_ptr<clientcore::AVDevice> bestMatch(const clientcore::AVDevice& device,
                                                const clientcore::AVDeviceList& devices);
// Whether `other` is `device` or has its name; false for none.
bool isEqualDevice(const clientcore::AVDevice& device, const std::shared_ptr<clientcore::AVDevice>& other);

// The Devices tab's model: per kind, the device policy's priority list marked with what is connected
// and in use; the page shown; the row the user clicked; and the link between microphone and speaker.
// Every change goes to the device preference manager or the link manager. Main thread only.
class DevicePreferencesViewModel final {
public:
    DevicePreferencesViewModel();
    explicit DevicePreferencesViewModel(const std::shared_ptr<basecore::Container>& container);

    using Rows = std::shared_ptr<const talvo::Property<AVDeviceConnectedWrapperList>>;
    const Rows& prioritizedCameras() const { return _prioritizedCameras; }
    const Rows& prioritizedMicrophones() const { return _prioritizedMicrophones; }
    const Rows& prioritizedSpeakers() const { return _prioritizedSpeakers; }
    const Rows& currentDevices() const { return _currentDevices; }
    const std::shared_ptr<talvo::StoredProperty<clientcore::DeviceType>>& currentDeviceType() const
    {
        return _currentDeviceType;
    }
    const std::shared_ptr<talvo::StoredProperty<std::shared_ptr<clientcore::AVDevice>>>&
    selectedDevice() const
    {
        return _selectedDevice;
    }
    const std::shared_ptr<const talvo::Property<bool>>& showMicAndSpeakerLinkButton() const
    {
        return _showMicAndSpeakerLinkButton;
    }
    const std::shared_ptr<const talvo::Property<bool>>& linkSpeakerAndMicButtonStateIsOn() const
    {
        return _linkSpeakerAndMicButtonStateIsOn;
    }

    void selectCurrentDeviceType(clientcore::DeviceType type);
    // None clears the selected device; a row selects its device.
    void selectRow(std::optional<int> row);
    void removeSelectedDevice();
    // Moves the one row named last in `rows` to `destination` (a drop between rows) and stores the order.
    void reorderDeviceLists(const foundation::IndexSet& rows, int destination);
    void linkMicrophoneAndSpeaker();

private:
    std::shared_ptr<DevicePreferenceManagerProtocol> _devicePreferenceManager;
    std::shared_ptr<LinkMicrophoneAndSpeakerDeviceManagerProtocol> _linkMicrophoneAndSpeakerDeviceManager;
    std::shared_ptr<clientcore::AVDeviceManagerProtocol> _avDeviceManager;
    Rows _prioritizedCameras;
    Rows _prioritizedMicrophones;
    Rows _prioritizedSpeakers;
    std::shared_ptr<const talvo::Property<bool>> _speakerAndMicLinked;
    std::shared_ptr<const talvo::Property<bool>> _showMicAndSpeakerLinkButton;
    std::shared_ptr<const talvo::Property<bool>> _linkSpeakerAndMicButtonStateIsOn;
    Rows _currentDevices;
    std::shared_ptr<talvo::StoredProperty<clientcore::DeviceType>> _currentDeviceType;
    std::shared_ptr<talvo::StoredProperty<std::shared_ptr<clientcore::AVDevice>>> _selectedDevice;
};

} // namespace app
