#pragma once

#include <memory>
#include <optional>
#include <string>

namespace basecore {
class Analytics;
class Container;
} // namespace basecore
namespace clientcore {
class ContentShareManagerProtocol;
class RDCControlleeManagerProtocol;
} // namespace clientcore
namespace kit {
class Screen;
}
namespace talvo {
template <typename T> class Property;
}

namespace app {

class RDCControlleeUIManagerProtocol;

// The state of the sharing bar: its display, what it says is shared and which buttons it offers, and
// its three actions. Follows the core's sharing state and both remote-control managers of the
// controlled side; keeps no state of its own. Built from the meeting container, whose content-share
// manager, controlled-side managers and analytics must be registered (a miss stops the program).
// Main thread only.
class ScreenShareIndicatorViewModel final {
public:
    explicit ScreenShareIndicatorViewModel(basecore::Container& container);

    // The display the bar hangs from; none while a shared window's display is not known.
    std::shared_ptr<const talvo::Property<std::shared_ptr<kit::Screen>>> screen() const { return _screen; }
    std::shared_ptr<const talvo::Property<std::string>> statusMessage() const { return _statusMessage; }
    std::shared_ptr<const talvo::Property<bool>> annotateButtonVisible() const
    {
        return _annotateButtonVisible;
    }
    std::shared_ptr<const talvo::Property<bool>> stopSharingButtonVisible() const
    {
        return _stopSharingButtonVisible;
    }
    std::shared_ptr<const talvo::Property<bool>> stopRDCButtonVisible() const { return _isRDCControllee; }
    // While true the bar lets the pointer through.
    std::shared_ptr<const talvo::Property<bool>> ignoreMouseEvents() const { return _ignoreMouseEvents; }
    // Whether another participant controls this desktop.
    std::shared_ptr<const talvo::Property<bool>> isRDCControllee() const { return _isRDCControllee; }

    void annotateClicked();
    void stopShareClicked();
    void stopRDC();

private:
    std::shared_ptr<clientcore::ContentShareManagerProtocol> _contentShareManager;
    std::shared_ptr<clientcore::RDCControlleeManagerProtocol> _rdcControlleeManager;
    std::shared_ptr<RDCControlleeUIManagerProtocol> _rdcControlleeUIManager;
    std::shared_ptr<basecore::Analytics> _analytics;
    std::shared_ptr<const talvo::Property<std::shared_ptr<kit::Screen>>> _screen;
    std::shared_ptr<const talvo::Property<std::string>> _statusMessage;
    std::shared_ptr<const talvo::Property<bool>> _isRDCControllee;
    std::shared_ptr<const talvo::Property<bool>> _annotateButtonVisible;
    std::shared_ptr<const talvo::Property<bool>> _stopSharingButtonVisible;
    std::shared_ptr<const talvo::Property<bool>> _ignoreMouseEvents;
};

} // namespace app
