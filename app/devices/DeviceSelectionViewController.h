#pragma once

#include "app/devices/DeviceSelectionViewModel.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/kit/controllers/ViewController.h"

#include <memory>

namespace basecore {
class Container;
}
namespace foundation {
class NotificationObserver;
}
namespace kit {
class Button;
class TextField;
} // namespace kit

namespace app {

class CameraFakeDropdown;
class NoDevicesDetectedViewController;
class PopupWindow;
enum class DeviceNotDetectedType;
class MicrophoneSelectionDropdown;
class SpeakerSelectionDropdown;

// The dashboard's device panel: titled camera (live pictures), microphone (level meters) and speaker
// (test sound) dropdowns over one model with the source "dashboard", each with a mark beside it that
// shows while no device of its kind is present. A banner's request to review a device opens that
// device's dropdown (the camera's preview menu for a camera). Main thread only.
class DeviceSelectionViewController final : public kit::ViewController {
public:
    static constexpr kit::CGFloat kWidth = 280;

    explicit DeviceSelectionViewController(std::shared_ptr<basecore::Container> container);
    ~DeviceSelectionViewController() override;

    void loadView() override;
    void viewDidLoad() override;
    void viewDidDisappear() override;

    const std::shared_ptr<DeviceSelectionViewModel>& model() const { return _model; }

    // ---- Outlets ----
    std::shared_ptr<kit::TextField> cameraTitleText;
    std::shared_ptr<kit::TextField> microphoneTitleText;
    std::shared_ptr<kit::TextField> speakerTitleText;
    std::shared_ptr<CameraFakeDropdown> cameraDropdown;
    std::shared_ptr<MicrophoneSelectionDropdown> microphoneDropdown;
    std::shared_ptr<SpeakerSelectionDropdown> speakerDropdown;
    std::shared_ptr<kit::Button> noCameraIndicator;
    std::shared_ptr<kit::Button> noMicrophoneIndicator;
    std::shared_ptr<kit::Button> noSpeakerIndicator;
    // The not-detected popups, one per mark, shown above it while the model says so.
    std::shared_ptr<PopupWindow> noCameraWindow;
    std::shared_ptr<PopupWindow> noMicrophoneWindow;
    std::shared_ptr<PopupWindow> noSpeakerWindow;

    // Keeps every shown popup centred above its mark.
    void windowResized();

private:
    struct Popup {
        std::shared_ptr<PopupWindow> window;
        std::shared_ptr<kit::Button> indicator;
        DeviceNotDetectedType type;
        std::shared_ptr<const talvo::Property<bool>> visible;
        std::shared_ptr<NoDevicesDetectedViewController> controller;
    };
    void setupNoDeviceWindows();
    void redrawPopup(Popup& popup);
    void updatePopupLocation(const Popup& popup);
    std::vector<Popup> _popups;
    std::shared_ptr<foundation::NotificationObserver> _resizeObservation;

    void openDropdownToReview(clientcore::DeviceType type);

    std::shared_ptr<basecore::Container> _container;
    std::shared_ptr<DeviceSelectionViewModel> _model;
    talvo::TalvoUpdater _updater;
    talvo::Lifetime _lifetime;
};

} // namespace app
