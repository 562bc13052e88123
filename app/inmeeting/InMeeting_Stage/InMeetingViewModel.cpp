/*
 * Turns meeting state into the properties that tell the stage what to show, and moves the self
 * view from filling the stage to its resting state. The constructor derives the properties from
 * the managers in the container, and setUp then subscribes to the changes that can start the
 * transition. One shared animation state drives the flow: fullScreenSelfView, then one of two
 * transitioning states, then done. The joining label, the screen-share-only button and the self
 * view's visibility are derived from that state, so changing it updates them together.
 */
#include "app/inmeeting/InMeeting_Stage/InMeetingViewModel.h"

#include "app/join/JoinDelayManagerProtocol.h"
#include "app/join/LoadingSpinnerUIManagerProtocol.h"
#include "app/services/AppAnalyticsEvent.h"
#include "app/services/JoiningConsent.h"
#include "frameworks/basecore/Analytics.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/CallConnectionManager.h"
#include "frameworks/clientcore/ContentShareManager.h"
#include "frameworks/clientcore/Enumerations.h"
#include "frameworks/clientcore/GDPRManager.h"
#include "frameworks/clientcore/JoinModeManager.h"
#include "frameworks/clientcore/MeetingSessionProtocol.h"
#include "frameworks/clientcore/Participant.h"
#include "frameworks/clientcore/RosterManager.h"
#include "frameworks/clientcore/VideoAbsenceManager.h"
#include "frameworks/common/WorkspaceProtocol.h"
#include "frameworks/talvo/TalvoReflection.h"

namespace app {

namespace {

// Asked both for the self view's visibility and for whether the entry is animated, so the two
// decisions agree on which join modes have a picture. Preview alone is enough.
bool sendsOrPreviewsVideo(const clientcore::JoinMode& mode)
{
    return mode.allowVideoSend() || mode.previewSend();
}

} // namespace

// Construction takes two steps because setUp calls weak_from_this, which yields an empty pointer
// until a shared_ptr owns the object. Run from the constructor, the callback's lock would fail and
// the transition would never start.
std::shared_ptr<InMeetingViewModel>
InMeetingViewModel::create(const std::shared_ptr<basecore::Container>& container)
{
    std::shared_ptr<InMeetingViewModel> model(new InMeetingViewModel(container));
    model->setUp();
    return model;
}

InMeetingViewModel::InMeetingViewModel(const std::shared_ptr<basecore::Container>& container)
    : _inMeetingLayoutUIManager(container->resolveRequired<InMeetingLayoutUIManagerProtocol>())
    , _callConnectionManager(container->resolveRequired<clientcore::CallConnectionManagerProtocol>())
    , _videoAbsenceManager(container->resolveRequired<clientcore::VideoAbsenceManagerProtocol>())
    , _joinModeManager(container->resolveRequired<clientcore::JoinModeManagerProtocol>())
    , _joinDelayManager(container->resolveRequired<JoinDelayManagerProtocol>())
    , _loadingSpinnerUIManager(container->resolveRequired<LoadingSpinnerUIManagerProtocol>())
    , _analytics(container->resolveRequired<basecore::Analytics>())
    , _workspace(container->resolveRequired<common::WorkspaceProtocol>())
    , _gdprManager(container->resolveRequired<clientcore::GDPRManagerProtocol>())
{
    auto contentShare = container->resolveRequired<clientcore::ContentShareManagerProtocol>();
    auto roster = container->resolveRequired<clientcore::RosterManagerProtocol>();
    _delayDone = _joinDelayManager->delayDone();
    _contentLayout = _inMeetingLayoutUIManager->currentContentLayout();
    auto videoLayout = _inMeetingLayoutUIManager->currentVideoLayout();
    _fitVideoToView = _inMeetingLayoutUIManager->fitVideoToView();
    _useZivuvoViews = container->resolveRequired<clientcore::MeetingSessionProtocol>()->useZivuvoViews();

    auto sharingButNotWhiteboarding =
        talvo::derive(contentShare->isSharingAnything(), contentShare->isWhiteboarding(),
                      [](bool sharing, bool whiteboarding) { return sharing && !whiteboarding; });
    // The slave-mixer flag lives on the self participant, which may come and go.
    auto selfParticipant = roster->selfParticipant();
    // Stands in for the flag of whichever self participant is current, so the areas can depend on
    // one lasting property. An empty optional means there is no self participant, which differs
    // from a participant whose flag is false.
    auto slaveMixer = std::make_shared<talvo::StoredProperty<std::optional<bool>>>(std::nullopt);
    _updater.keepUpToDate({selfParticipant}, [this, selfParticipant, slaveMixer] {
        const auto& participant = selfParticipant->value();
        if (!participant) {
            _selfParticipantLifetime.end();
            slaveMixer->setValue(std::nullopt);
            return;
        }
        auto flag = participant->isConnectedToSlaveMixer();
        // Ends the subscription to the previous participant's flag before the new one is made on
        // the same lifetime. Otherwise a participant who has been replaced could still overwrite
        // the value.
        _selfParticipantLifetime.end();
        slaveMixer->setValue(flag->value());
        flag->onChange(_selfParticipantLifetime, [flag, slaveMixer] { slaveMixer->setValue(flag->value()); });
    });

    auto noVideo = _videoAbsenceManager->noVideo();
    _areas = talvo::DerivedProperty<StageAreas>::create(
        talvo::Dependencies{_contentLayout, videoLayout, noVideo, sharingButNotWhiteboarding, slaveMixer},
        [contentLayout = _contentLayout, videoLayout, noVideo, sharingButNotWhiteboarding, slaveMixer] {
            return stageAreasFor({contentLayout->value(), videoLayout->value(), noVideo->value(),
                                  sharingButNotWhiteboarding->value(), slaveMixer->value()});
        });

    auto oneParticipant = _videoAbsenceManager->oneParticipant();
    // A missing moderator hides the self view whatever else is going on, while being alone hides
    // it only when no content is shared. Alone while sharing a document gives false; alone with
    // just a whiteboard open gives true, since a whiteboard doesn't count as sharing here.
    _hideSelfView = talvo::derive(
        _videoAbsenceManager->noModerator(), oneParticipant, sharingButNotWhiteboarding,
        [](bool noModerator, bool alone, bool sharing) { return noModerator || (alone && !sharing); });
    _selfViewShown = talvo::derive(
        _joinModeManager->joinMode(), _inMeetingTransitionAnimationState, _hideSelfView, _contentLayout,
        [](const clientcore::JoinMode& mode, InmeetingTransitionAnimationStates state, bool hidden,
           const std::optional<InMeetingContentLayout>& content) {
            // Until the state is done the view stays shown whatever the hide rule says, because it
            // is what gets animated. Someone alone and not sharing therefore sees it travel to the
            // centre, and it hides only on done.
            if (state != InmeetingTransitionAnimationStates::done)
                return true;
            return sendsOrPreviewsVideo(mode) && !hidden && content != InMeetingContentLayout::contentOnly;
        });
    _showJoiningLabel =
        talvo::derive(_inMeetingTransitionAnimationState, [](InmeetingTransitionAnimationStates state) {
            return state == InmeetingTransitionAnimationStates::fullScreenSelfView;
        });
    // Offered only while the joining screen fills the stage, and withdrawn once the join mode is
    // already screenShareOnly.
    _joinWithScreenShareOnlyContainerIsVisible =
        talvo::derive(_inMeetingTransitionAnimationState, _joinModeManager->joinMode(),
                      [](InmeetingTransitionAnimationStates state, const clientcore::JoinMode& mode) {
                          return state == InmeetingTransitionAnimationStates::fullScreenSelfView &&
                                 mode.value() != clientcore::JoinMode::Case::screenShareOnly;
                      });
    // A function-local static runs its initialiser once per process, so further models don't
    // register the class again.
    static const bool reflected = foundation::reflectClass(
        "InMeetingViewModel", foundation::StoredProperties<InMeetingViewModel>()
                                  .add("delayDone", &InMeetingViewModel::_delayDone)
                                  .add("hideSelfView", &InMeetingViewModel::_hideSelfView)
                                  .add("selfViewShown", &InMeetingViewModel::_selfViewShown)
                                  .add("showJoiningLabel", &InMeetingViewModel::_showJoiningLabel)
                                  .add("joinWithScreenShareOnlyContainerIsVisible",
                                       &InMeetingViewModel::_joinWithScreenShareOnlyContainerIsVisible)
                                  .add("fitVideoToView", &InMeetingViewModel::_fitVideoToView));
    (void)reflected;
}

InMeetingViewModel::~InMeetingViewModel() = default;

void InMeetingViewModel::setUp()
{
    std::weak_ptr<InMeetingViewModel> weakSelf = weak_from_this();
    // Any of these three may be the last condition to be met, so each one triggers the check. The
    // join mode and the moderator's absence are read at that moment but don't trigger it.
    _updater.keepUpToDate(
        {_videoAbsenceManager->oneParticipant(), _callConnectionManager->callState(), _delayDone},
        [weakSelf] {
            if (auto self = weakSelf.lock())
                self->startTransitionIfReady();
        });
    _updater.keepUpToDate({_showJoiningLabel}, [this] {
        _loadingSpinnerUIManager->setIsInMeetingTransitionAnimationStateFullScreen(
            _showJoiningLabel->value());
    });
}

void InMeetingViewModel::joinWithScreenShareOnly()
{
    // The mode is set before the delay is skipped because the end of the delay can start the
    // transition, which reads the mode to choose between animating and going straight to done.
    _analytics->track(AppAnalyticsEvent::switchedToScreenShareOnlyFromJoiningScreen);
    _joinModeManager->setJoinMode(clientcore::JoinMode::Case::screenShareOnly);
    _joinDelayManager->skipJoinDelay();
}

void InMeetingViewModel::handleGDPR(int hypertextClicked)
{
    openJoiningConsentLink(hypertextClicked, *_workspace, *_gdprManager, *_analytics);
}

void InMeetingViewModel::startTransitionIfReady()
{
    // Requiring fullScreenSelfView makes this a one-time step: once the state has moved on, later
    // changes return here. A second participant arriving during the move to the centre doesn't
    // redirect it.
    if (!_delayDone->value() ||
        _callConnectionManager->callState()->value() != clientcore::CallStates::connected ||
        _inMeetingTransitionAnimationState->value() != InmeetingTransitionAnimationStates::fullScreenSelfView)
        return;
    // With no picture to move there is nothing to animate, so both transitioning states are
    // skipped.
    if (!sendsOrPreviewsVideo(_joinModeManager->joinMode()->value())) {
        transitionComplete();
        return;
    }
    const bool alone = _videoAbsenceManager->oneParticipant()->value();
    const bool noModerator = _videoAbsenceManager->noModerator()->value();
    // Alone or without a moderator, the self view goes to the centre; with others and a moderator
    // present, it goes to the bottom-right corner.
    _inMeetingTransitionAnimationState->setValue(
        alone || noModerator ? InmeetingTransitionAnimationStates::transitioningToCenter
                             : InmeetingTransitionAnimationStates::transitioningToBottomRight);
}

// Within this class, the transitioning states end only here, so it has to be called when an
// animation finishes. Until then the self view is forced visible and the hide rule has no effect.
void InMeetingViewModel::transitionComplete()
{
    _inMeetingTransitionAnimationState->setValue(InmeetingTransitionAnimationStates::done);
}

void InMeetingViewModel::updateLayoutControlsYOffSet(double offset)
{
    _inMeetingLayoutUIManager->setLayoutControlsYOffSet(offset);
}

} // namespace app
