#pragma once

#include "frameworks/talvo/Property.h"

#include <memory>
#include <optional>
#include <string>

namespace basecore {
class Container;
}
namespace clientcore {
class MeetingJoinManagerProtocol;
}
namespace common {
class BundleProtocol;
class WorkspaceProtocol;
} // namespace common

namespace app {

class CustomBrandingManagerProtocol;

// The main window's title and remote-control state. Main thread only.
//
// The title: during a meeting with a session, "<scheduled title> — ID: <meeting ID in display form>"
// (an empty title when the scheduled meeting has none); otherwise empty under a custom branding, and
// the application's name without one. The name is read from the bundle once, at creation.
//
// The remote-control strip shows while this user controls another participant's desktop: the
// controlling flag is followed inside the current session's meeting container and is absent without a
// session, or for a session whose container has no remote-control manager.
class MainWindowViewModel final {
public:
    static constexpr const char* kHelpPath = "/knowledge/corvana-app-overview";

    // All but the branding manager are required. Without a branding manager (its subsystem is not in
    // this build) no branding is ever in force.
    MainWindowViewModel(std::shared_ptr<common::WorkspaceProtocol> workspace,
                        std::shared_ptr<clientcore::MeetingJoinManagerProtocol> meetingJoinManager,
                        std::shared_ptr<common::BundleProtocol> bundle,
                        std::shared_ptr<CustomBrandingManagerProtocol> customBrandingManager);
    // Resolves its services from the app-scope container of the application's delegate; a missing
    // required one is a wiring fault.
    static std::shared_ptr<MainWindowViewModel> fromAppContainer();

    std::shared_ptr<const talvo::Property<std::string>> title() const { return _title; }
    std::shared_ptr<const talvo::Property<std::shared_ptr<basecore::Container>>> meetingContainer() const
    {
        return _meetingContainer;
    }
    std::shared_ptr<const talvo::Property<bool>> showRDCTitlebarAccessory() const
    {
        return _showRDCTitlebarAccessory;
    }

    // Closes the side panel of the current meeting; nothing without a meeting container or one whose
    // container has no side panel.
    void closeSidePanel();
    // Opens the support page about the application in the browser.
    void openHelp();

private:
    std::shared_ptr<common::WorkspaceProtocol> _workspace;
    std::shared_ptr<clientcore::MeetingJoinManagerProtocol> _meetingJoinManager;
    std::shared_ptr<common::BundleProtocol> _bundle;
    std::shared_ptr<CustomBrandingManagerProtocol> _customBrandingManager;
    std::shared_ptr<const talvo::Property<std::string>> _title;
    std::shared_ptr<const talvo::Property<std::shared_ptr<basecore::Container>>> _meetingContainer;
    std::shared_ptr<const talvo::Property<std::optional<bool>>> _isRDCController;
    std::shared_ptr<const talvo::Property<bool>> _showRDCTitlebarAccessory;
};

} // namespace app
