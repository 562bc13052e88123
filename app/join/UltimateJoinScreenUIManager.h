#pragma once

#include "app/join/UltimateJoinScreenUIManagerProtocol.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <memory>
#include <optional>

namespace basecore {
class Analytics;
}
namespace clientcore {
class MeetingJoinManagerProtocol;
}
namespace talvo {
template <typename T> class StoredProperty;
}

namespace app {

class FirstTimeMeetingJoinManagerProtocol;
class OutOfMeetingDialogUIManagerProtocol;

// Decides the "Join meeting now" screen. A join's source is learnt from the core's `beforeJoining` and
// forgotten when a join begins (meeting state 1), when the meeting is entered (3) and when the button
// is pressed. The screen condition is handed to the core as a hold on the join, so the meeting is not
// entered while the screen asks. `ultimateJoinScreenShown` is recorded each time the screen turns on.
// Main thread only.
class UltimateJoinScreenUIManager final : public UltimateJoinScreenUIManagerProtocol,
                                          public std::enable_shared_from_this<UltimateJoinScreenUIManager> {
public:
    // The dialog chain may be null while the build has none: no first-time dialog ever blocks then.
    static std::shared_ptr<UltimateJoinScreenUIManager>
    create(std::shared_ptr<clientcore::MeetingJoinManagerProtocol> meetingJoinManager,
           std::shared_ptr<FirstTimeMeetingJoinManagerProtocol> firstTimeMeetingJoinManager,
           std::shared_ptr<basecore::Analytics> analytics,
           std::shared_ptr<OutOfMeetingDialogUIManagerProtocol> outOfMeetingDialogUIManager);
    ~UltimateJoinScreenUIManager() override;

    std::shared_ptr<const talvo::Property<bool>> isShowingUltimateJoinScreen() const override
    {
        return _isShowingUltimateJoinScreen;
    }
    void ultimateJoinScreenDone() override;

private:
    UltimateJoinScreenUIManager(
        std::shared_ptr<clientcore::MeetingJoinManagerProtocol> meetingJoinManager,
        std::shared_ptr<FirstTimeMeetingJoinManagerProtocol> firstTimeMeetingJoinManager,
        std::shared_ptr<basecore::Analytics> analytics,
        std::shared_ptr<OutOfMeetingDialogUIManagerProtocol> outOfMeetingDialogUIManager);
    void start();

    std::shared_ptr<clientcore::MeetingJoinManagerProtocol> _meetingJoinManager;
    std::shared_ptr<FirstTimeMeetingJoinManagerProtocol> _firstTimeMeetingJoinManager;
    std::shared_ptr<basecore::Analytics> _analytics;
    std::shared_ptr<OutOfMeetingDialogUIManagerProtocol> _outOfMeetingDialogUIManager;
    std::shared_ptr<talvo::StoredProperty<std::optional<bool>>> _isCurrentlyJoiningFromDashboardSource;
    std::shared_ptr<const talvo::Property<bool>> _screenCondition;
    std::shared_ptr<const talvo::Property<bool>> _isShowingUltimateJoinScreen;
    talvo::Lifetime _lifetime;
    talvo::TalvoUpdater _updater;
};

} // namespace app
