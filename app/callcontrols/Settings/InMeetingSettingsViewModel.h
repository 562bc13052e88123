#pragma once

#include "frameworks/talvo/Property.h"

#include <memory>

namespace basecore {
class Container;
}
namespace clientcore {
class CaptureActivationManagerProtocol;
class JoinModeManagerProtocol;
} // namespace clientcore

namespace app {

class SidePanelUIManagerProtocol;

// The settings tab's own decisions: whether the device section shows (not for a join mode that sends
// and previews nothing) and whether the camera must keep capturing for its self view (while the tab is
// current and the join mode sends or previews video). The capture contributor counts for exactly the
// model's life. Main thread only.
class InMeetingSettingsViewModel final {
public:
    explicit InMeetingSettingsViewModel(const std::shared_ptr<basecore::Container>& container);
    ~InMeetingSettingsViewModel();

    std::shared_ptr<const talvo::Property<bool>> selfViewContributor() const { return _selfViewContributor; }
    std::shared_ptr<const talvo::Property<bool>> hideDeviceSettings() const { return _hideDeviceSettings; }

private:
    std::shared_ptr<clientcore::CaptureActivationManagerProtocol> _captureActivationManager;
    std::shared_ptr<SidePanelUIManagerProtocol> _sidePanelUIManager;
    std::shared_ptr<clientcore::JoinModeManagerProtocol> _joinModeManager;
    std::shared_ptr<const talvo::Property<bool>> _selfViewContributor;
    std::shared_ptr<const talvo::Property<bool>> _hideDeviceSettings;
};

} // namespace app
