#pragma once

#include "frameworks/clientcore/Enumerations.h"
#include "frameworks/talvo/Property.h"

#include <memory>
#include <string>

namespace basecore {
class Container;
}
namespace clientcore {
class PermissionManagerProtocol;
}

namespace app {

class OutOfMeetingMuteControlUIManagerProtocol;

// The camera and microphone access tooltip's model: which access is missing, and the two ways out
// ("Allow Access" and the close control), both remembered for the run by the mute control manager.
class AVAccessAlertViewModel final {
public:
    // Resolves the permission manager and the mute control manager; a missing one stops the program.
    static std::shared_ptr<AVAccessAlertViewModel> fromContainer(basecore::Container& container);
    AVAccessAlertViewModel(std::shared_ptr<clientcore::PermissionManagerProtocol> permissionManager,
                           std::shared_ptr<OutOfMeetingMuteControlUIManagerProtocol> muteControlUIManager);

    // "Camera and microphone not authorized", "Microphone not authorized" or "Camera not authorized".
    std::shared_ptr<const talvo::Property<std::string>> alertMessageText() const { return _alertMessageText; }

    // Marks the tooltip dismissed, then opens the permission coaching dialog.
    void allowAccess();
    void dismissAVAccessAlert();

    // The message for the two statuses (both granted reads as the microphone's).
    static std::string messageFor(clientcore::PermissionsGrantStatus camera,
                                  clientcore::PermissionsGrantStatus microphone);

private:
    std::shared_ptr<clientcore::PermissionManagerProtocol> _permissionManager;
    std::shared_ptr<OutOfMeetingMuteControlUIManagerProtocol> _muteControlUIManager;
    std::shared_ptr<const talvo::Property<std::string>> _alertMessageText;
};

} // namespace app
