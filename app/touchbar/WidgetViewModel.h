#pragma once

#include "app/ui/controls/ButtonStateSet.h"
#include "frameworks/talvo/StoredProperty.h"
#include "platform/kit/Geometry.h"

#include <memory>
#include <optional>
#include <string>

namespace basecore {
class Container;
class UserDefaultsProtocol;
} // namespace basecore
namespace clientcore {
class MuteControlManagerProtocol;
} // namespace clientcore
namespace kit {
class Image;
}

namespace app {

class ApplicationStateProtocol;
class MuteControlUIManagerProtocol;
class WidgetSelfViewUIManagerProtocol;

// What the floating widget shows and what its buttons do: the camera and microphone buttons' images,
// enabled states, dimming and tooltips, the fold button's image and whether the video area shows, the
// self-view state of the widget manager, and the hand-overs from the widget's window (its width while
// dragged, its frame when closing). Made by the widget's view controller once it has the meeting
// container; every service named must be registered there. Main thread only.
class WidgetViewModel final {
public:
    using Icon = ButtonStateSet<std::shared_ptr<kit::Image>>;

    explicit WidgetViewModel(basecore::Container& container);
    ~WidgetViewModel();

    // While true the whole widget lets the pointer through (the desktop is remote-controlled).
    std::shared_ptr<const talvo::Property<bool>> ignoreMouseEvents() const { return _ignoreMouseEvents; }
    std::shared_ptr<const talvo::Property<Icon>> cameraIcon() const { return _cameraIcon; }
    std::shared_ptr<const talvo::Property<Icon>> micIcon() const { return _micIcon; }
    // Up while the video area shows (the button folds it away), down while it is folded.
    std::shared_ptr<const talvo::Property<Icon>> collapseIcon() const { return _collapseIcon; }
    // Starts true in every new widget; not saved.
    std::shared_ptr<const talvo::Property<bool>> videoViewShown() const { return _videoViewShown; }
    std::shared_ptr<const talvo::Property<bool>> noVideoScreenShown() const { return _noVideoScreenShown; }
    std::shared_ptr<const talvo::Property<bool>> selfVideoViewExpanded() const;
    std::shared_ptr<const talvo::Property<bool>> showWidget() const;
    std::shared_ptr<const talvo::Property<double>> aspectRatio() const;
    std::shared_ptr<const talvo::Property<double>> presenterVideoContainerWidth() const;
    // The Touch Bars' rule: 1 enabled, 0.6 pseudo-disabled, 0.8 disabled.
    std::shared_ptr<const talvo::Property<double>> audioButtonAlpha() const { return _audioButtonAlpha; }
    std::shared_ptr<const talvo::Property<double>> videoButtonAlpha() const { return _videoButtonAlpha; }
    std::shared_ptr<const talvo::Property<bool>> audioButtonEnabled() const { return _audioButtonEnabled; }
    std::shared_ptr<const talvo::Property<bool>> videoButtonEnabled() const { return _videoButtonEnabled; }
    // None while the control cannot be used.
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> audioTooltip() const
    {
        return _audioTooltip;
    }
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> videoTooltip() const
    {
        return _videoTooltip;
    }

    // Brings the meeting window to the front; the widget stays.
    void bringUpMainApplication();
    void toggleCameraState();
    void toggleMicState();
    void toggleVideoViewVisibility();
    void toggleSelfVideoViewExpanded();
    void trackWidgetWidth(kit::CGFloat width);
    // Keeps the widget window's frame for the next widget.
    void widgetFrameSaved(const kit::Rect& frame);

private:
    std::shared_ptr<ApplicationStateProtocol> _applicationState;
    std::shared_ptr<WidgetSelfViewUIManagerProtocol> _widgetSelfViewUIManager;
    std::shared_ptr<MuteControlUIManagerProtocol> _muteControlUIManager;
    std::shared_ptr<basecore::UserDefaultsProtocol> _defaults;
    std::shared_ptr<const talvo::Property<bool>> _ignoreMouseEvents;
    std::shared_ptr<talvo::StoredProperty<bool>> _videoViewShown;
    std::shared_ptr<const talvo::Property<bool>> _noVideoScreenShown;
    std::shared_ptr<const talvo::Property<bool>> _audioButtonEnabled;
    std::shared_ptr<const talvo::Property<bool>> _videoButtonEnabled;
    std::shared_ptr<const talvo::Property<double>> _audioButtonAlpha;
    std::shared_ptr<const talvo::Property<double>> _videoButtonAlpha;
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> _audioTooltip;
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> _videoTooltip;
    std::shared_ptr<const talvo::Property<Icon>> _cameraIcon;
    std::shared_ptr<const talvo::Property<Icon>> _micIcon;
    std::shared_ptr<const talvo::Property<Icon>> _collapseIcon;
};

} // namespace app
