#pragma once

#include "app/ui/foundation/ContainerPassingViewController.h"
#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/kit/Geometry.h"

#include <memory>
#include <string>

namespace basecore {
class Container;
}

namespace kit {
class Image;
class TextField;
} // namespace kit

namespace talvo {
template <typename T> class Property;
}

namespace app {

class ContentReceiveUIManagerProtocol;
class RDCControllerUIManagerProtocol;
class RoundedCornerButton;
class SimpleButton;

// The texts, images and actions of the strip in the title bar while this user controls another
// participant's desktop.
class RDCControllerControlsViewModel final {
public:
    // Resolves the controlling side and the received content's manager; both must be registered.
    explicit RDCControllerControlsViewModel(basecore::Container& container);

    // "You are controlling %@'s screen", with the controllee's current name or "someone".
    std::shared_ptr<const talvo::Property<std::string>> controllerStatusMessage() const { return _status; }
    // The arrow down while the call controls stay down, up while they are kept up.
    std::shared_ptr<const talvo::Property<std::string>> meetingControlsArrowName() const { return _arrow; }
    std::shared_ptr<const talvo::Property<std::string>> zoomButtonIconName() const { return _zoomIcon; }

    void setZoomed();
    void toggleMeetingControls();
    void stopRDC();

private:
    std::shared_ptr<RDCControllerUIManagerProtocol> _rdcControllerUIManager;
    std::shared_ptr<ContentReceiveUIManagerProtocol> _contentReceiveUIManager;
    std::shared_ptr<const talvo::Property<std::string>> _status;
    std::shared_ptr<const talvo::Property<std::string>> _arrow;
    std::shared_ptr<const talvo::Property<std::string>> _zoomIcon;
    talvo::TalvoUpdater _nameUpdater;
    talvo::TalvoUpdater _updater;
};

// The strip: the status text, "Meeting controls" with its arrow, the zoom of the received desktop and
// "Stop desktop control".
class RDCControllerControlsViewController final : public ContainerPassingViewController {
public:
    static constexpr kit::CGFloat kControlItemPadding = 16;

    void loadView() override;
    void containerSetAndViewDidLoad() override;

    const std::shared_ptr<RDCControllerControlsViewModel>& model() const { return _model; }
    const std::shared_ptr<kit::TextField>& descriptorLabel() const { return _descriptor; }
    const std::shared_ptr<SimpleButton>& meetingControlsButton() const { return _meetingControls; }
    const std::shared_ptr<SimpleButton>& zoomButton() const { return _zoom; }
    const std::shared_ptr<RoundedCornerButton>& stopButton() const { return _stop; }

private:
    std::shared_ptr<RDCControllerControlsViewModel> _model;
    std::shared_ptr<kit::TextField> _descriptor;
    std::shared_ptr<SimpleButton> _meetingControls;
    std::shared_ptr<SimpleButton> _zoom;
    std::shared_ptr<RoundedCornerButton> _stop;
    talvo::TalvoUpdater _updater;
};

} // namespace app
