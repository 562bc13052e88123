#pragma once

#include "platform/kit/controllers/ViewController.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace kit {
class Image;
class ImageView;
class TextField;
} // namespace kit

namespace app {

class ContextualPointer;
class NoAvailableDevicesUIManagerProtocol;
class SimpleButton;

enum class DeviceNotDetectedType { cameraNotDetected, microphoneNotDetected, speakersNotDetected };

// The texts and icon of one not-detected popup; its close button lowers the popup's flag.
class NoDevicesDetectedViewModel final {
public:
    struct StateData {
        std::string titleText;
        std::string secondaryText;
        std::string iconName;
    };

    // From the application's container.
    explicit NoDevicesDetectedViewModel(DeviceNotDetectedType type);
    NoDevicesDetectedViewModel(DeviceNotDetectedType type,
                               std::shared_ptr<NoAvailableDevicesUIManagerProtocol> manager);

    static const StateData& stateData(DeviceNotDetectedType type);
    const std::string& titleText() const { return stateData(_type).titleText; }
    const std::string& secondaryText() const { return stateData(_type).secondaryText; }
    std::shared_ptr<kit::Image> iconImage() const;
    DeviceNotDetectedType type() const { return _type; }
    void closeButtonClicked();

private:
    std::shared_ptr<NoAvailableDevicesUIManagerProtocol> _manager;
    DeviceNotDetectedType _type;
};

// A small card with an arrow pointing down at the device panel's indicator: icon, title, body and a
// close button. `setDeviceType` comes before the view loads.
class NoDevicesDetectedViewController final : public kit::ViewController {
public:
    static constexpr std::string_view StoryboardName = "NoDevicesDetectedViewController";
    static void registerStoryboard();

    void setDeviceType(DeviceNotDetectedType type);
    void setModel(std::shared_ptr<NoDevicesDetectedViewModel> model) { _model = std::move(model); }
    void loadView() override;
    void viewDidLoad() override;

    std::shared_ptr<kit::TextField> titleText;
    std::shared_ptr<kit::TextField> secondaryText;
    std::shared_ptr<kit::ImageView> iconImage;
    std::shared_ptr<ContextualPointer> arrow;
    std::shared_ptr<SimpleButton> closeButton;

private:
    std::shared_ptr<NoDevicesDetectedViewModel> _model;
};

} // namespace app
