/*
 * Offers the controls' state as properties that a view can observe but not set, since each getter
 * returns a pointer to a const Property. Input goes the other way, through the toggle and leave
 * methods. A caller normally gets the services from servicesFrom and passes them to the
 * constructor, which sets up every property, so the getters can be used as soon as the object
 * exists.
 */
#pragma once

#include "platform/kit/Geometry.h"

#include <memory>
#include <optional>
#include <string>

namespace basecore {
// Forward declarations are enough in this header, because it only refers to these types by
// reference or through shared pointers.
class Container;
}
namespace clientcore {
class MeetingJoinManagerProtocol;
}
namespace talvo {
template <typename T> class Property;
}

namespace app {

class DashboardUIManagerProtocol;
class OutOfMeetingMuteControlUIManagerProtocol;
class OutOfMeetingMuteManagerProtocol;

// The display state of a dashboard's pre-meeting controls: video and audio show the remembered mute
// states with the permission and device rules; share and leave show only while a meeting is being
// joined, share never enabled. Main thread only.
class DashboardMuteControlViewModel final {
public:
    // The model shares ownership of these services, so they live at least as long as it does.
    struct Services {
        std::shared_ptr<OutOfMeetingMuteManagerProtocol> muteManager;
        std::shared_ptr<DashboardUIManagerProtocol> dashboardUIManager;
        std::shared_ptr<clientcore::MeetingJoinManagerProtocol> meetingJoinManager;
        std::shared_ptr<OutOfMeetingMuteControlUIManagerProtocol> muteControlUIManager;
    };
    // Every service must be registered in `container`.
    static Services servicesFrom(basecore::Container& container);
    explicit DashboardMuteControlViewModel(Services services);

    // What the button shows, which can be muted even when the remembered state is not.
    std::shared_ptr<const talvo::Property<bool>> audioMuted() const { return _audioMuted; }
    std::shared_ptr<const talvo::Property<bool>> videoMuted() const { return _videoMuted; }
    // Independent of pseudo-disabled: a button can be enabled and pseudo-disabled at once, and is
    // then dimmed and without a tooltip.
    std::shared_ptr<const talvo::Property<bool>> audioButtonEnabled() const { return _audioButtonEnabled; }
    std::shared_ptr<const talvo::Property<bool>> videoButtonEnabled() const { return _videoButtonEnabled; }
    // Either 1.0 or 0.8, with no values in between.
    std::shared_ptr<const talvo::Property<kit::CGFloat>> audioButtonAlpha() const
    {
        return _audioButtonAlpha;
    }
    std::shared_ptr<const talvo::Property<kit::CGFloat>> videoButtonAlpha() const
    {
        return _videoButtonAlpha;
    }
    // Share and leave return the same property, so they appear and disappear together.
    std::shared_ptr<const talvo::Property<bool>> shareVisible() const { return _joiningControlsVisible; }
    std::shared_ptr<const talvo::Property<bool>> leaveVisible() const { return _joiningControlsVisible; }
    std::shared_ptr<const talvo::Property<bool>> shareEnabled() const { return _shareEnabled; }
    // Holds nullopt when there is no tooltip to show, unlike the share and leave tooltips, which
    // are plain strings with a fixed text.
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> audioTooltip() const
    {
        return _audioTooltip;
    }
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> videoTooltip() const
    {
        return _videoTooltip;
    }
    std::shared_ptr<const talvo::Property<std::string>> shareTooltip() const { return _shareTooltip; }
    std::shared_ptr<const talvo::Property<std::string>> leaveTooltip() const { return _leaveTooltip; }
    std::shared_ptr<const talvo::Property<bool>> audioButtonPseudoDisabled() const
    {
        return _audioButtonPseudoDisabled;
    }
    std::shared_ptr<const talvo::Property<bool>> videoButtonPseudoDisabled() const
    {
        return _videoButtonPseudoDisabled;
    }

    // The toggles ask for a change and return nothing; watch audioMuted or videoMuted for the
    // outcome.
    void toggleAudioMuted();
    void toggleVideoMuted();
    // Leaves the meeting being joined.
    void leaveMeeting();

private:
    // Declared first, so it is initialised before the properties derived from it and released
    // after them.
    Services _services;
    std::shared_ptr<const talvo::Property<bool>> _audioMuted;
    std::shared_ptr<const talvo::Property<bool>> _videoMuted;
    std::shared_ptr<const talvo::Property<bool>> _audioButtonPseudoDisabled;
    std::shared_ptr<const talvo::Property<bool>> _videoButtonPseudoDisabled;
    std::shared_ptr<const talvo::Property<bool>> _audioButtonEnabled;
    std::shared_ptr<const talvo::Property<bool>> _videoButtonEnabled;
    std::shared_ptr<const talvo::Property<kit::CGFloat>> _audioButtonAlpha;
    std::shared_ptr<const talvo::Property<kit::CGFloat>> _videoButtonAlpha;
    // Backs both shareVisible and leaveVisible; giving them different rules takes a second member.
    std::shared_ptr<const talvo::Property<bool>> _joiningControlsVisible;
    std::shared_ptr<const talvo::Property<bool>> _shareEnabled;
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> _audioTooltip;
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> _videoTooltip;
    std::shared_ptr<const talvo::Property<std::string>> _shareTooltip;
    std::shared_ptr<const talvo::Property<std::string>> _leaveTooltip;
};

} // namespace app
