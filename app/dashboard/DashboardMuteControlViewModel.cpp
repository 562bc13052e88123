/*
 * Derives everything the pre-meeting controls show from the properties of shared services, and
 * passes clicks back to those services. The constructor wires up all the properties once; after
 * that no method here writes a value, and changes arrive through the derivations. A click
 * therefore has no direct effect on the display: it goes to a service, and the display follows
 * when that service's properties change.
 */
#include "app/dashboard/DashboardMuteControlViewModel.h"

#include "app/dashboard/OutOfMeetingMuteControlUIManager.h"
#include "app/services/DashboardUIManagerProtocol.h"
#include "app/services/OutOfMeetingMuteManagerProtocol.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/MeetingJoinManagerProtocol.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/PassThroughProperty.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Localization.h"

namespace app {

using talvo::derive;

namespace {

// Used for disabled and pseudo-disabled buttons alike, so opacity does not tell the two apart.
constexpr kit::CGFloat kDimmedAlpha = 0.8;

// Gives the text for what a click would do, not for the current state: muted yields `unmute`. Both
// texts are plain strings, so swapping them at a call compiles and reverses the tooltips.
std::shared_ptr<const talvo::Property<std::optional<std::string>>>
tooltip(const std::shared_ptr<const talvo::Property<bool>>& muted,
        const std::shared_ptr<const talvo::Property<bool>>& enabled,
        const std::shared_ptr<const talvo::Property<bool>>& pseudoDisabled, std::string unmute,
        std::string mute)
{
    return talvo::DerivedProperty<std::optional<std::string>>::create(
        muted, enabled, pseudoDisabled, [unmute, mute](bool isMuted, bool isEnabled, bool isPseudoDisabled) {
            // A button that is disabled or pseudo-disabled has no tooltip, whatever its mute
            // state.
            if (!isEnabled || isPseudoDisabled)
                return std::optional<std::string>();
            return std::optional<std::string>(isMuted ? unmute : mute);
        });
}

} // namespace

DashboardMuteControlViewModel::Services
DashboardMuteControlViewModel::servicesFrom(basecore::Container& container)
{
    Services services;
    services.muteManager = container.resolveRequired<OutOfMeetingMuteManagerProtocol>();
    services.dashboardUIManager = container.resolveRequired<DashboardUIManagerProtocol>();
    services.meetingJoinManager = container.resolveRequired<clientcore::MeetingJoinManagerProtocol>();
    services.muteControlUIManager = container.resolveRequired<OutOfMeetingMuteControlUIManagerProtocol>();
    return services;
}

DashboardMuteControlViewModel::DashboardMuteControlViewModel(Services services)
    : _services(std::move(services))
{
    // Read through _services, because the parameter was moved from in the initialiser list. The
    // mute control, mute and dashboard managers are dereferenced in this constructor, so they must
    // not be null.
    const auto& controls = *_services.muteControlUIManager;
    auto either = [](bool a, bool b) { return a || b; };
    // A control shows as muted when the device is muted or when the manager wants it shown so
    // regardless. With audioMuted false and audioControlAlwaysShowsMuted true the result is true,
    // and the tooltip then reads "Unmute Audio".
    _audioMuted =
        derive(_services.muteManager->audioMuted(), controls.audioControlAlwaysShowsMuted(), either);
    _videoMuted =
        derive(_services.muteManager->videoMuted(), controls.cameraControlAlwaysShowsMuted(), either);
    _audioButtonPseudoDisabled =
        talvo::PassThroughProperty<bool>::create(controls.audioControlPseudoDisabled());
    _videoButtonPseudoDisabled =
        talvo::PassThroughProperty<bool>::create(controls.videoControlPseudoDisabled());
    _audioButtonEnabled = talvo::PassThroughProperty<bool>::create(controls.audioControlEnabled());
    _videoButtonEnabled = talvo::PassThroughProperty<bool>::create(controls.videoControlEnabled());
    // Full opacity needs both conditions: enabled and not pseudo-disabled gives 1.0, while enabled
    // but pseudo-disabled gives 0.8.
    auto alpha = [](bool enabled, bool pseudoDisabled) {
        return enabled && !pseudoDisabled ? kit::CGFloat(1.0) : kDimmedAlpha;
    };
    // Takes the enabled properties assigned above, so these lines must stay below them; earlier
    // the pointers would still be null.
    _audioButtonAlpha = derive(_audioButtonEnabled, controls.audioControlPseudoDisabled(), alpha);
    _videoButtonAlpha = derive(_videoButtonEnabled, controls.videoControlPseudoDisabled(), alpha);
    // Covers the whole way into a meeting, from the transition to joining itself; in any other
    // state share and leave are hidden.
    _joiningControlsVisible = derive(_services.dashboardUIManager->state(), [](DashboardUIState state) {
        return state == DashboardUIState::transitioningToJoining ||
               state == DashboardUIState::showingUltimateJoinScreen || state == DashboardUIState::joining;
    });
    // Nothing writes to this property after construction, and it is held as a const Property, so
    // share stays disabled.
    _shareEnabled = std::make_shared<talvo::StoredProperty<bool>>(false);
    // Built from the combined _audioMuted rather than the mute manager's value, so that the text
    // agrees with the icon.
    _audioTooltip = tooltip(_audioMuted, _audioButtonEnabled, controls.audioControlPseudoDisabled(),
                            foundation::localized("Unmute Audio"), foundation::localized("Mute Audio"));
    _videoTooltip = tooltip(_videoMuted, _videoButtonEnabled, controls.videoControlPseudoDisabled(),
                            foundation::localized("Unmute Video"), foundation::localized("Mute Video"));
    _shareTooltip =
        std::make_shared<talvo::StoredProperty<std::string>>(foundation::localized("Share Screen"));
    _leaveTooltip = std::make_shared<talvo::StoredProperty<std::string>>(foundation::localized("End Call"));
    static const bool reflected = foundation::reflectClass(
        "DashboardMuteControlViewModel",
        foundation::StoredProperties<DashboardMuteControlViewModel>()
            .add("audioMuted", &DashboardMuteControlViewModel::_audioMuted)
            .add("videoMuted", &DashboardMuteControlViewModel::_videoMuted)
            .add("audioButtonPseudoDisabled", &DashboardMuteControlViewModel::_audioButtonPseudoDisabled)
            .add("videoButtonPseudoDisabled", &DashboardMuteControlViewModel::_videoButtonPseudoDisabled)
            .add("audioButtonEnabled", &DashboardMuteControlViewModel::_audioButtonEnabled)
            .add("videoButtonEnabled", &DashboardMuteControlViewModel::_videoButtonEnabled)
            .add("audioButtonAlpha", &DashboardMuteControlViewModel::_audioButtonAlpha)
            .add("videoButtonAlpha", &DashboardMuteControlViewModel::_videoButtonAlpha)
            .add("joiningControlsVisible", &DashboardMuteControlViewModel::_joiningControlsVisible)
            .add("shareEnabled", &DashboardMuteControlViewModel::_shareEnabled)
            .add("audioTooltip", &DashboardMuteControlViewModel::_audioTooltip)
            .add("videoTooltip", &DashboardMuteControlViewModel::_videoTooltip)
            .add("shareTooltip", &DashboardMuteControlViewModel::_shareTooltip)
            .add("leaveTooltip", &DashboardMuteControlViewModel::_leaveTooltip));
    (void)reflected;
}

// Reports the click instead of flipping _audioMuted, which is derived and can be true while the
// mute manager's own value is false.
void DashboardMuteControlViewModel::toggleAudioMuted()
{
    _services.muteControlUIManager->audioControlClicked();
}

void DashboardMuteControlViewModel::toggleVideoMuted()
{
    _services.muteControlUIManager->videoControlClicked();
}

// Goes straight to the join manager; the leave button disappears only once the dashboard state
// moves out of the joining states.
void DashboardMuteControlViewModel::leaveMeeting()
{
    _services.meetingJoinManager->leave();
}

} // namespace app
