#pragma once

#include "app/inmeeting/InMeeting_Stage/StageAreas.h"
#include "app/video/InmeetingTransitionAnimationStates.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <memory>

namespace basecore {
class Analytics;
class Container;
} // namespace basecore
namespace clientcore {
class CallConnectionManagerProtocol;
class GDPRManagerProtocol;
class JoinModeManagerProtocol;
class VideoAbsenceManagerProtocol;
} // namespace clientcore
namespace common {
class WorkspaceProtocol;
}

namespace app {

class InMeetingLayoutUIManagerProtocol;
class JoinDelayManagerProtocol;
class LoadingSpinnerUIManagerProtocol;

// The stage's state: which areas show (`areas`, a table over the content and video layouts, video
// absence, the user's own sharing and the slave mixer), the self view's entry transition, and what
// shows while the self view fills the stage: the joining label, the data-protection notice and the
// offer to join with screen share only. Main thread only.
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
    std::shared_ptr<const talvo::Property<bool>> showGDPRLabel() const { return _showJoiningLabel; }
    std::shared_ptr<const talvo::Property<bool>> joinWithScreenShareOnlyContainerIsVisible() const
    {
        return _joinWithScreenShareOnlyContainerIsVisible;
    }
    std::shared_ptr<const talvo::Property<bool>> fitVideoToView() const { return _fitVideoToView; }
    // The meeting shows tiled video views (read once).
    bool useZivuvoViews() const { return _useZivuvoViews; }

    // The stage's entry animation ended.
    void transitionComplete();
    void updateLayoutControlsYOffSet(double offset);
    // The user chose, while joining, to go on with screen share only: the join mode changes and the
    // join delay ends.
    void joinWithScreenShareOnly();
    // Link `hypertextClicked` of the data-protection notice: 0 the terms of service, 1 the privacy
    // policy, opened in the browser; another index does nothing.
    void handleGDPR(int hypertextClicked);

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
    std::shared_ptr<basecore::Analytics> _analytics;
    std::shared_ptr<common::WorkspaceProtocol> _workspace;
    std::shared_ptr<clientcore::GDPRManagerProtocol> _gdprManager;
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
    std::shared_ptr<const talvo::Property<bool>> _joinWithScreenShareOnlyContainerIsVisible;
    std::shared_ptr<const talvo::Property<bool>> _fitVideoToView;
    bool _useZivuvoViews = true;
    // The current self participant's slave-mixer subscription.
    talvo::Lifetime _selfParticipantLifetime;
    talvo::TalvoUpdater _updater;
};

} // namespace app
