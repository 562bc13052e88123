#pragma once

#include "frameworks/clientcore/AVDeviceManager.h"

#include <functional>
#include <memory>
#include <optional>

namespace basecore {
class Analytics;
class UserSessionPersistenceProtocol;
} // namespace basecore
namespace simservice {
class SimService;
}

namespace clientcore {

class PermissionAuthority;

// What the app makes before the client object and hands to it. The first three are the app's
// initialiser arguments; the rest have defaults for the program and are set by tests.
struct ApplicationComponents {
    std::shared_ptr<basecore::Analytics> analytics;
    // The app's device policy; it exists before the client object.
    std::shared_ptr<DevicePreferenceDelegateProtocol> devicePreferenceDelegate;
    std::shared_ptr<basecore::UserSessionPersistenceProtocol> userSessionPersistence;

    // The simulated service; null: the process's shared one.
    std::shared_ptr<simservice::SimService> service;
    // Null: the desktop's (a request grants).
    std::shared_ptr<PermissionAuthority> permissionAuthority;
    // Null: the media layer's simulated camera, microphone and speaker.
    std::optional<AVDeviceList> devices;
    // Completes a termination that `ClientCore::terminateGracefully()` answered with `later`: true
    // terminates, false cancels.
    std::function<void(bool)> replyToTermination;
    // Runs work once the main window's first frame is on screen: the media layer starts then.
    // Null: `ClientCore::kMediaStartDelay` seconds after the client object is made.
    std::function<void(std::function<void()>)> afterFirstFrame;
};

} // namespace clientcore
