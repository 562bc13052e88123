#pragma once

#include "app/shell/DashboardUIManagerProtocol.h"
#include "frameworks/talvo/Property.h"

#include <memory>

// The narrow faces of neighbouring managers that sign-in uses. The dashboard, the call controls and
// the onboarding screens implement them over their own managers.
namespace app {

// The saved default mute states for joining, and the current out-of-meeting ones.
class OutOfMeetingMuteManagerProtocol {
public:
    virtual ~OutOfMeetingMuteManagerProtocol() = default;
    virtual std::shared_ptr<const talvo::Property<bool>> defaultAudioMuted() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> defaultVideoMuted() const = 0;
    virtual void updateAudioMuteState(bool muted) = 0;
    virtual void updateVideoMuteState(bool muted) = 0;
};

// Whether a first-time dialog of the out-of-meeting chain that must not be covered is on screen.
class OutOfMeetingDialogUIManagerProtocol {
public:
    virtual ~OutOfMeetingDialogUIManagerProtocol() = default;
    // Always present.
    virtual std::shared_ptr<const talvo::Property<bool>> blockingFTUEInProgress() const = 0;
};

} // namespace app
