#pragma once

#include "app/inmeeting/InMeeting_Stage/StageAreas.h"
#include "app/video/InmeetingTransitionAnimationStates.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <memory>

namespace basecore {
class Container;
}
namespace clientcore {
class CallConnectionManagerProtocol;
class JoinModeManagerProtocol;
class VideoAbsenceManagerProtocol;
} // namespace clientcore

namespace app {

class InMeetingLayoutUIManagerProtocol;
class JoinDelayManagerProtocol;
class LoadingSpinnerUIManagerProtocol;

// The stage's state: which areas show (`areas`, a table over the content and video layouts, video
// absence, the user's own sharing and the slave mixer), the self view's entry transition and the
// joining texts shown while it fills the stage. Without a join delay in the build the stage counts the
// delay as over. Main thread only.
class InMeetingViewModel final : public std::enable_shared_from_this<InMeetingViewModel> {
public:
    static std::shared_ptr<InMeetingViewModel> create(const std::shared_ptr<basecore::Container>& container);
    ~InMeetingViewModel();

    std::shared_ptr<const talvo::Property<StageAreas>> areas() const { return _areas; }
    std::shared_ptr<const talvo::Property<InmeetingTransitionAnimationStates>>
    inMeetingTransitionAnimationState() const
    {
        return _inMeetingTransitionAnimationState;
    }
    std::shared_ptr<const talvo::Property<bool>> selfViewShown() const { return _selfViewShown; }
    std::shared_ptr<const talvo::Property<bool>> showJoiningLabel() const { return _showJoiningLabel; }
    std::shared_ptr<const talvo::Property<bool>> showLoadingSpinner() const { return _showJoiningLabel; }
    std::shared_ptr<const talvo::Property<bool>> fitVideoToView() const { return _fitVideoToView; }
    // The meeting shows tiled video views (read once).
    bool useZivuvoViews() const { return _useZivuvoViews; }

    // The stage's entry animation ended.
    void transitionComplete();
    void updateLayoutControlsYOffSet(double offset);

private:
    explicit InMeetingViewModel(const std::shared_ptr<basecore::Container>& container);
    void setUp();
    void startTransitionIfReady();

    std::shared_ptr<InMeetingLayoutUIManagerProtocol> _inMeetingLayoutUIManager;
    std::shared_ptr<clientcore::CallConnectionManagerProtocol> _callConnectionManager;
    std::shared_ptr<clientcore::VideoAbsenceManagerProtocol> _videoAbsenceManager;
    std::shared_ptr<clientcore::JoinModeManagerProtocol> _joinModeManager;
    std::shared_ptr<JoinDelayManagerProtocol> _joinDelayManager;
    std::shared_ptr<LoadingSpinnerUIManagerProtocol> _loadingSpinnerUIManager;
    std::shared_ptr<const talvo::Property<bool>> _delayDone;
    std::shared_ptr<const talvo::Property<bool>> _hideSelfView;
    std::shared_ptr<const talvo::Property<std::optional<InMeetingContentLayout>>> _contentLayout;

    std::shared_ptr<const talvo::Property<StageAreas>> _areas;
    std::shared_ptr<talvo::StoredProperty<InmeetingTransitionAnimationStates>>
        _inMeetingTransitionAnimationState =
            std::make_shared<talvo::StoredProperty<InmeetingTransitionAnimationStates>>(
                InmeetingTransitionAnimationStates::fullScreenSelfView);
    std::shared_ptr<const talvo::Property<bool>> _selfViewShown;
    std::shared_ptr<const talvo::Property<bool>> _showJoiningLabel;
    std::shared_ptr<const talvo::Property<bool>> _fitVideoToView;
    bool _useZivuvoViews = true;
    // The current self participant's slave-mixer subscription.
    talvo::Lifetime _selfParticipantLifetime;
    talvo::TalvoUpdater _updater;
};

} // namespace app
