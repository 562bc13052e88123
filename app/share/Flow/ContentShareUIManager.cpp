/*
 * Runs the user's way from asking to share to the share itself, including taking over from another
 * presenter and adding computer sound. A start request either opens the chooser or, while content
 * is received, is parked as a pending action that continueSharingScreen() later carries out. A
 * choice ends in choose(), which shows a short confirming state, shares the item and sets up
 * sound. Sound also depends on the driver installation and on a stored flag saying that the audio
 * service must restart first; detection errors lead back into that restart a limited number of
 * times.
 */
#include "app/share/Flow/ContentShareUIManager.h"

#include "app/services/AppAnalyticsEvent.h"
#include "app/services/ApplicationStateProtocol.h"
#include "app/services/UserDefaultsKeys.h"
#include "app/share/Flow/AudioCapturerManager.h"
#include "frameworks/basecore/Analytics.h"
#include "frameworks/basecore/AnalyticsProperty.h"
#include "frameworks/basecore/CancellableTimer.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/clientcore/CallConnectionManager.h"
#include "frameworks/clientcore/ContentReceiveManager.h"
#include "frameworks/clientcore/MeetingSessionProtocol.h"
#include "frameworks/clientcore/ShareableWindowListManager.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Log.h"

#include <cassert>

namespace app {

namespace {

std::shared_ptr<talvo::StoredProperty<bool>> flag(bool value = false)
{
    return std::make_shared<talvo::StoredProperty<bool>>(value);
}

// Runs `action` on the manager on the main queue, after `seconds`, if it still exists.
template <typename Action>
void later(const std::weak_ptr<ContentShareUIManager>& weakSelf, double seconds, Action action)
{
    // The block holds the manager weakly, so waiting work does not prolong its life and turns into
    // nothing once it is gone.
    auto run = [weakSelf, action = std::move(action)] {
        if (auto self = weakSelf.lock())
            action(*self);
    };
    // Zero seconds still goes through the queue and never runs inline: the caller finishes first,
    // and so do blocks already waiting on the main queue.
    if (seconds <= 0)
        foundation::DispatchQueue::main().async(std::move(run));
    else
        foundation::DispatchQueue::main().asyncAfter(seconds, std::move(run));
}

} // namespace

std::shared_ptr<ContentShareUIManager> ContentShareUIManager::create(Services services)
{
    std::shared_ptr<ContentShareUIManager> manager(new ContentShareUIManager(std::move(services)));
    // The reactions are hooked up once a shared_ptr owns the manager, since the code they reach
    // may use weak_from_this().
    manager->start();
    return manager;
}

ContentShareUIManager::ContentShareUIManager(Services services)
    : _s(std::move(services))
    , _selectingState(
          std::make_shared<talvo::StoredProperty<ContentSelectionState>>(ContentSelectionState::notSelecting))
    , _showContentShareHijackDialog(flag())
    , _pendingContentShareActionsType(
          std::make_shared<talvo::StoredProperty<std::optional<ContentSharingType>>>(std::nullopt))
    , _shareComputerAudioChecked(flag())
    , _audioCapturerInstallationCanceledDialogIsVisible(flag())
    , _audioCapturerInstallationErrorDialogIsVisible(flag())
    , _audioCapturerInstallationSuccessDialogIsVisible(flag())
    , _audioCapturerUpdatedOrUpdateRequired(flag())
{
    // Every service listed is required. The test disappears in builds with NDEBUG, and the lines
    // below use several of them straight away.
    assert(_s.contentShareManager && _s.meetingSession && _s.callConnectionManager &&
           _s.shareableWindowListManager && _s.applicationState && _s.analytics && _s.contentReceiveManager &&
           _s.audioCapturerManager && _s.privilegedHelperXPCClient && _s.defaults);
    // Read once from the meeting's features; a later change of the features is not followed here.
    _shareComputerAudioVisible = flag(_s.meetingSession->features().audioSharing);
    // The ticked box alone is not enough. Ticked and visible with no driver installed gives false,
    // so a share started at that moment goes out without sound; the value changes by itself once
    // the driver is there.
    _useAudioCapturer = talvo::derive(
        _shareComputerAudioChecked, _shareComputerAudioVisible,
        _s.audioCapturerManager->audioCapturerInstalled(),
        [](bool checked, bool visible, bool installed) { return checked && visible && installed; });
    // Kept in the user defaults, so a restart still owed when the application quits is remembered
    // the next time.
    _coreAudioRestartRequired = flag(_s.defaults->boolForKey(UserDefaultsKeys::CoreAudioRestartRequired));
    // The confirming state does not count as selecting, so this turns false as soon as an item is
    // chosen.
    _selecting = talvo::derive(_selectingState, [](ContentSelectionState state) {
        return state == ContentSelectionState::selectingContent ||
               state == ContentSelectionState::selectingScreenOnly;
    });
    static const bool reflected = foundation::reflectClass(
        "ContentShareUIManager",
        foundation::StoredProperties<ContentShareUIManager>()
            .add("selectingState", &ContentShareUIManager::_selectingState)
            .add("selecting", &ContentShareUIManager::_selecting)
            .add("showContentShareHijackDialog", &ContentShareUIManager::_showContentShareHijackDialog)
            .add("shouldStartAnnotation", &ContentShareUIManager::_shouldStartAnnotation)
            .add("pendingContentShareActionsType", &ContentShareUIManager::_pendingContentShareActionsType)
            .add("shareComputerAudioChecked", &ContentShareUIManager::_shareComputerAudioChecked)
            .add("shareComputerAudioVisible", &ContentShareUIManager::_shareComputerAudioVisible)
            .add("useAudioCapturer", &ContentShareUIManager::_useAudioCapturer)
            .add("audioCapturerInstallationCanceledDialogIsVisible",
                 &ContentShareUIManager::_audioCapturerInstallationCanceledDialogIsVisible)
            .add("audioCapturerInstallationErrorDialogIsVisible",
                 &ContentShareUIManager::_audioCapturerInstallationErrorDialogIsVisible)
            .add("audioCapturerInstallationSuccessDialogIsVisible",
                 &ContentShareUIManager::_audioCapturerInstallationSuccessDialogIsVisible)
            .add("audioCapturerUpdatedOrUpdateRequired",
                 &ContentShareUIManager::_audioCapturerUpdatedOrUpdateRequired)
            .add("coreAudioRestartRequired", &ContentShareUIManager::_coreAudioRestartRequired)
            .add("audioDriverDetectionErrorCount", &ContentShareUIManager::_audioDriverDetectionErrorCount));
    (void)reflected;
}

ContentShareUIManager::~ContentShareUIManager()
{
    if (_confirmingSelectionTimer)
        _confirmingSelectionTimer->cancel();
}

void ContentShareUIManager::start()
{
    // Every reaction lives in `_updater`, which ends with the manager.
    bool firstCallState = true;
    // The flag is captured by value and lives in the mutable lambda, where exchange() lets it be
    // true for one run only. The first run therefore ignores a call that is idle at creation. A
    // later idle call ends the selection without analytics and without the cancel event, which
    // belong to a cancel by the user.
    _updater.keepUpToDate({_s.callConnectionManager->callState()}, [this, firstCallState]() mutable {
        bool first = std::exchange(firstCallState, false);
        if (!first && _s.callConnectionManager->callState()->value() == clientcore::CallStates::idle)
            cancelSelection(false);
    });
    bool firstActive = true;
    // Windows may have opened or closed while another application was in front, so a running share
    // gets a fresh list on return. The first run is skipped as above.
    _updater.keepUpToDate({_s.applicationState->applicationActive()}, [this, firstActive]() mutable {
        bool first = std::exchange(firstActive, false);
        if (!first && _s.applicationState->applicationActive()->value() && sharing())
            _s.shareableWindowListManager->refresh();
    });
    // The dialog has no state of its own: setting a pending action opens it and clearing the
    // action closes it. Code that wants the dialog gone clears the action and leaves this flag
    // alone.
    _updater.keepUpToDate({_pendingContentShareActionsType}, [this] {
        _showContentShareHijackDialog->setValue(_pendingContentShareActionsType->value().has_value());
    });
    _updater.onTransition(
        _s.contentReceiveManager->isReceivingContent(),
        [this](const std::optional<std::optional<bool>>& previous, const std::optional<bool>& receivingNow) {
            // Once the other share has ended there is nothing left to take over, so the question
            // is withdrawn. The outer optional is empty on the first run, when no previous value
            // exists; the inner one is the receiving state, where unknown counts as not receiving.
            if (previous && !receivingNow.value_or(false))
                _pendingContentShareActionsType->setValue(std::nullopt);
        });
    _updater.onTransition(_s.contentShareManager->isCapturingComputerSound(),
                          [this](const std::optional<bool>& previous, bool capturing) {
                              if (!previous && _shareComputerAudioChecked->value())
                                  return;
                              _s.analytics->track(capturing ? AppAnalyticsEvent::shareComputerSoundStarted
                                                            : AppAnalyticsEvent::shareComputerSoundStopped);
                          });
}

std::shared_ptr<const talvo::Property<bool>> ContentShareUIManager::showContentShareHijackDialog() const
{
    return _showContentShareHijackDialog;
}
std::shared_ptr<const talvo::Property<bool>> ContentShareUIManager::shareComputerAudioChecked() const
{
    return _shareComputerAudioChecked;
}
std::shared_ptr<const talvo::Property<bool>> ContentShareUIManager::shareComputerAudioVisible() const
{
    return _shareComputerAudioVisible;
}
std::shared_ptr<const talvo::Property<bool>>
ContentShareUIManager::audioCapturerInstallationCanceledDialogIsVisible() const
{
    return _audioCapturerInstallationCanceledDialogIsVisible;
}
std::shared_ptr<const talvo::Property<bool>>
ContentShareUIManager::audioCapturerInstallationErrorDialogIsVisible() const
{
    return _audioCapturerInstallationErrorDialogIsVisible;
}
std::shared_ptr<const talvo::Property<bool>>
ContentShareUIManager::audioCapturerInstallationSuccessDialogIsVisible() const
{
    return _audioCapturerInstallationSuccessDialogIsVisible;
}
std::shared_ptr<const talvo::Property<bool>>
ContentShareUIManager::audioCapturerUpdatedOrUpdateRequired() const
{
    return _audioCapturerUpdatedOrUpdateRequired;
}
std::shared_ptr<const talvo::Property<bool>> ContentShareUIManager::coreAudioRestartRequired() const
{
    return _coreAudioRestartRequired;
}
std::shared_ptr<const talvo::Property<std::optional<ContentSharingType>>>
ContentShareUIManager::pendingContentShareActionsType() const
{
    return _pendingContentShareActionsType;
}

bool ContentShareUIManager::sharing() const
{
    return _s.contentShareManager->isSharingAnything()->value();
}

bool ContentShareUIManager::receiving() const
{
    // Unknown counts as not receiving, so a start request then goes ahead without the takeover
    // question.
    return _s.contentReceiveManager->isReceivingContent()->value().value_or(false);
}

// Starting a selection.

void ContentShareUIManager::startContentSelectionFlow()
{
    startSelectionFlow(false, false);
}

void ContentShareUIManager::startScreenSelectionFlow()
{
    startSelectionFlow(true, false);
}

void ContentShareUIManager::startScreenSelectionFlowWithAnnotation()
{
    startSelectionFlow(true, true);
}

void ContentShareUIManager::startSelectionFlow(bool selectScreenOnly, bool withAnnotation)
{
    // Tested before anything is stored, so a blocked meeting shows neither the chooser nor the
    // takeover question.
    if (_s.meetingSession->shareSelectionBlocked()) {
        LOG_INFO("Content share: the meeting does not allow choosing what to share");
        return;
    }
    if (receiving()) {
        LOG_INFO("Content share: another participant's content is shown; taking it over is asked first");
        // Storing the request is what opens the dialog, through the reaction in start(). The
        // annotation wish counts only for a screen selection: (true, true) becomes
        // selectScreenWithAnnotation, (true, false) becomes selectScreenShareOnly, and (false,
        // false) becomes selectContent.
        _pendingContentShareActionsType->setValue(!selectScreenOnly ? ContentSharingType::selectContent
                                                  : withAnnotation
                                                      ? ContentSharingType::selectScreenWithAnnotation
                                                      : ContentSharingType::selectScreenShareOnly);
        return;
    }
    continueSelectionFlow(selectScreenOnly, withAnnotation);
}

void ContentShareUIManager::continueSelectionFlow(bool selectScreenOnly, bool withAnnotation)
{
    // Written for every flow, so an annotation wish left from an earlier flow cannot carry over
    // into this one.
    _shouldStartAnnotation = withAnnotation;
    // Choosing among screens needs no window list, so it skips the refresh and also leaves
    // fullscreen as it is.
    if (selectScreenOnly) {
        reallyStartSelectionFlow(ContentSelectionState::selectingScreenOnly, false);
    } else if (_s.applicationState->applicationFullscreen()) {
        // Leaving fullscreen is given a tenth of a second before the chooser opens. Until then the
        // selection state keeps its old value.
        _s.applicationState->setFullscreen(false);
        later(weak_from_this(), 0.1, [](ContentShareUIManager& self) {
            self.reallyStartSelectionFlow(ContentSelectionState::selectingContent, true);
        });
    } else {
        reallyStartSelectionFlow(ContentSelectionState::selectingContent, true);
    }
}

void ContentShareUIManager::reallyStartSelectionFlow(ContentSelectionState state, bool refreshWindowList)
{
    LOG_INFO("Content share: choosing {}", state == ContentSelectionState::selectingScreenOnly
                                               ? "a screen to share"
                                               : "a screen, a program or a window to share");
    // Requested before the state changes, so the refresh is already under way when observers of
    // the state open the chooser.
    if (refreshWindowList)
        _s.shareableWindowListManager->refresh();
    _selectingState->setValue(state);
    // A new share starts with the computer-sound box cleared; a running one keeps it.
    if (!sharing())
        _shareComputerAudioChecked->setValue(false);
}

// Choosing.

clientcore::DetectionErrorCallback ContentShareUIManager::detectionErrorCallback()
{
    return [weakSelf = weak_from_this()] {
        // The core may report from any thread; the count and the restart belong to the main thread.
        foundation::DispatchQueue::main().async([weakSelf] {
            if (auto self = weakSelf.lock())
                self->handleAudioCapturerDetectionError();
        });
    };
}

void ContentShareUIManager::confirmSelection()
{
    // An earlier timer would end the newer confirmation too soon. With choices at 0.0 and 0.6
    // seconds, the first timer would fire at 1.0; cancelling it keeps the confirming state until
    // 1.6.
    if (_confirmingSelectionTimer)
        _confirmingSelectionTimer->cancel();
    _selectingState->setValue(ContentSelectionState::confirming);
    std::weak_ptr<ContentShareUIManager> weakSelf = weak_from_this();
    _confirmingSelectionTimer =
        basecore::CancellableTimer::runAfter(1.0, foundation::DispatchQueue::main(), [weakSelf] {
            if (auto self = weakSelf.lock()) {
                self->_selectingState->setValue(ContentSelectionState::notSelecting);
                // Dropping the finished timer leaves cancelSelection() and the destructor with
                // nothing to cancel.
                self->_confirmingSelectionTimer.reset();
            }
        });
}

void ContentShareUIManager::stopWhiteboardingIfNecessary()
{
    if (_s.contentShareManager->isWhiteboarding()->value())
        _s.contentShareManager->stopWhiteboard();
}

template <typename Item>
void ContentShareUIManager::choose(const Item& item, Chosen kind, const std::string& appName)
{
    LOG_INFO("Content share: the user chose a {} to share", kind == Chosen::screen ? "screen"
                                                            : kind == Chosen::app  ? "program"
                                                                                   : "window");
    // Comes before the share call, so the chooser is already out of its selecting state when
    // sharing begins.
    confirmSelection();
    // A running whiteboard is stopped before the new item is shared.
    stopWhiteboardingIfNecessary();
    // While a restart of the audio service is owed, capture cannot start together with the share.
    // The item is shared silently first, and performAudioCapture() then restarts the service and
    // adds the sound. In every other case the share call itself gets the sound setting and the
    // callback for a driver that is not detected.
    if (_useAudioCapturer->value() && _coreAudioRestartRequired->value()) {
        _s.contentShareManager->share(item, false);
        performAudioCapture(true);
    } else {
        _s.contentShareManager->share(item, _useAudioCapturer->value(), detectionErrorCallback());
    }
    if (kind == Chosen::screen && _shouldStartAnnotation) {
        // The annotation request is used up by the screen it was made for; a later direct choice of a
        // screen (the controlled side sharing its desktop) does not annotate.
        _shouldStartAnnotation = false;
        _s.contentShareManager->startAnnotating();
    }
    std::vector<basecore::AnalyticsProperty> properties{
        {"screenshare_confirmed", true},
        {"shared_content_type", kind == Chosen::screen ? "screen"
                                : kind == Chosen::app  ? "app"
                                                       : "window"}};
    // A screen has no program behind it, so the name is sent only for programs and windows.
    if (kind != Chosen::screen)
        properties.emplace_back("shared_app_name", appName);
    _s.analytics->track(AppAnalyticsEvent::screenShareFlowCompleted, properties);
}

void ContentShareUIManager::screenSelected(const clientcore::ShareableScreen& screen)
{
    choose(screen, Chosen::screen, {});
}

void ContentShareUIManager::appSelected(const std::shared_ptr<clientcore::ShareableApp>& app)
{
    // Returning before choose() leaves the selection state as it was, so an open chooser stays
    // open for another choice.
    if (!app) {
        LOG_ERROR("Content share: no application was chosen");
        return;
    }
    choose(app, Chosen::app, app->name);
}

void ContentShareUIManager::windowSelected(const std::shared_ptr<clientcore::ShareableWindow>& window)
{
    if (!window) {
        LOG_ERROR("Content share: no window was chosen");
        return;
    }
    // The window does not own its program. If that is gone by now, the window is still shared and
    // the name "Unknown" goes to analytics.
    auto owner = window->owner.lock();
    choose(window, Chosen::window, owner ? owner->name : std::string("Unknown"));
}

// Cancelling and taking over.

void ContentShareUIManager::cancelSelection()
{
    // The user's own cancel also answers the takeover question, which the other overload leaves
    // alone. The event comes last, so its listeners find the state already reset.
    _pendingContentShareActionsType->setValue(std::nullopt);
    cancelSelection(true);
    _events.cancelEvents.trigger();
}

void ContentShareUIManager::cancelSelection(bool sendAnalytics)
{
    LOG_INFO("Cancel content selection");
    // Ends a running confirmation as well. A share that has already begun goes on, since nothing
    // here touches the content-share manager.
    if (_confirmingSelectionTimer) {
        _confirmingSelectionTimer->cancel();
        _confirmingSelectionTimer.reset();
    }
    _selectingState->setValue(ContentSelectionState::notSelecting);
    _shouldStartAnnotation = false;
    if (sendAnalytics)
        _s.analytics->track(AppAnalyticsEvent::screenShareFlowCompleted, {{"screenshare_confirmed", false}});
}

void ContentShareUIManager::continueSharingScreen()
{
    // The stored action is resumed past the receiving test. Going through the public start methods
    // would meet the same test again and park the action once more instead of running it.
    auto pending = _pendingContentShareActionsType->value();
    if (!pending)
        return;
    switch (*pending) {
    case ContentSharingType::selectScreenShareOnly:
        continueSelectionFlow(true, false);
        break;
    case ContentSharingType::selectScreenWithAnnotation:
        continueSelectionFlow(true, true);
        break;
    case ContentSharingType::selectContent:
        continueSelectionFlow(false, false);
        break;
    case ContentSharingType::startedWhiteBoarding:
        reallyStartwhiteboarding();
        break;
    case ContentSharingType::startAnnotating:
        reallyStartAnnotating();
        break;
    }
    // Clearing the action closes the dialog through the reaction in start(). It also makes a
    // second call return at the top, so one answer runs the action once.
    _pendingContentShareActionsType->setValue(std::nullopt);
}

// Whiteboard and annotation.

void ContentShareUIManager::startOrStopWhiteBoarding()
{
    // Stopping comes first and needs no question, whatever is being received; the takeover
    // question concerns starting.
    if (_s.contentShareManager->isWhiteboarding()->value()) {
        _s.contentShareManager->stopWhiteboard();
        return;
    }
    if (receiving()) {
        _pendingContentShareActionsType->setValue(ContentSharingType::startedWhiteBoarding);
        return;
    }
    reallyStartwhiteboarding();
}

void ContentShareUIManager::reallyStartwhiteboarding()
{
    _s.contentShareManager->startWhiteboard();
    _s.analytics->track(AppAnalyticsEvent::whiteboardingStarted);
}

void ContentShareUIManager::startOrStopAnnotating()
{
    if (_s.contentShareManager->isAnnotating()->value()) {
        _s.contentShareManager->stopAnnotating();
        return;
    }
    // With a screen already shared, annotation can begin on it directly, after the takeover
    // question if another participant's content is shown. Sharing just a window or a program does
    // not qualify and leads to the screen chooser below.
    if (_s.contentShareManager->isSharingScreen()->value()) {
        if (receiving())
            _pendingContentShareActionsType->setValue(ContentSharingType::startAnnotating);
        else
            reallyStartAnnotating();
        return;
    }
    startScreenSelectionFlowWithAnnotation();
    // choose() later starts the annotation without tracking it, so the event is sent here, at the
    // time of the request.
    _s.analytics->track(AppAnalyticsEvent::annotationStarted,
                        {{"annotation_started_source", "side_bar_app_panel"}});
}

void ContentShareUIManager::reallyStartAnnotating()
{
    _s.contentShareManager->startAnnotating();
    _s.analytics->track(AppAnalyticsEvent::annotationStarted,
                        {{"annotation_started_source", "side_bar_app_panel"}});
}

// Computer sound.

void ContentShareUIManager::shareComputerAudioClicked(bool checked)
{
    // Set before the driver is looked at, because the replies below may come during the call and
    // read the derived sound setting.
    _shareComputerAudioChecked->setValue(checked);
    bool installed = _s.audioCapturerManager->audioCapturerInstalled()->value();
    // Ticking without a driver installs it. With a driver, both ticking and unticking ask for an
    // update, and this is also how a running share follows the box: the "no install required"
    // reply switches capture on or off. Unticking without a driver does nothing more.
    if (checked && _shareComputerAudioVisible->value() && !installed)
        installAudioDriver();
    else if (_shareComputerAudioVisible->value() && installed)
        updateAudioDriver(checked);
}

void ContentShareUIManager::retryAudioDriverInstallation()
{
    // The box was cleared when the previous attempt failed; a successful retry ticks it again.
    installAudioDriver();
}

void ContentShareUIManager::dismissAudioCapturerInstallationCanceledDialog()
{
    _audioCapturerInstallationCanceledDialogIsVisible->setValue(false);
}

void ContentShareUIManager::dismissAudioCapturerInstallationErrorDialog()
{
    _audioCapturerInstallationErrorDialogIsVisible->setValue(false);
}

void ContentShareUIManager::installAudioDriver()
{
    _s.audioCapturerManager->installAudioCapturer(
        [weakSelf = weak_from_this()](AudioDriverInstallationStatus status) {
            if (auto self = weakSelf.lock()) {
                // Lets the success and error dialogs tell a first installation (false) from an
                // update (true).
                self->_audioCapturerUpdatedOrUpdateRequired->setValue(false);
                // An installation is started by the wish for sound, so success ticks the box.
                self->handleAudioDriverInstallationOrUpdate(status, true);
            }
        });
}

void ContentShareUIManager::updateAudioDriver(bool checkOnSuccess)
{
    _s.audioCapturerManager->updateAudioCapturerIfNecessary(
        [weakSelf = weak_from_this(), checkOnSuccess](AudioDriverInstallationStatus status) {
            if (auto self = weakSelf.lock()) {
                // Set for a failed update as well as for a successful one. When no update was
                // needed the earlier value stays.
                if (status.kind != AudioDriverInstallationStatus::Kind::noInstallRequired)
                    self->_audioCapturerUpdatedOrUpdateRequired->setValue(true);
                self->handleAudioDriverInstallationOrUpdate(status, checkOnSuccess);
            }
        });
}

void ContentShareUIManager::handleAudioDriverInstallationOrUpdate(const AudioDriverInstallationStatus& status,
                                                                  bool checkOnSuccess)
{
    switch (status.kind) {
    case AudioDriverInstallationStatus::Kind::noInstallRequired:
        // The usual outcome of a click on the box: the driver is fine, so a running share takes on
        // the new setting at once. Without a share there is nothing to switch, and choose() reads
        // the setting later.
        if (sharing())
            performAudioCapture(_useAudioCapturer->value());
        return;
    case AudioDriverInstallationStatus::Kind::success:
        // A newly placed driver is used only after the audio service has restarted. Storing this
        // first sends the next capture through the restart branch of performAudioCapture().
        setCoreAudioRestartRequired(true);
        // Queued and not run at once, because an installation reply arrives before the installed
        // flag is recalculated. When this block runs the flag is up to date, and so is the sound
        // setting derived from it.
        later(weak_from_this(), 0, [checkOnSuccess](ContentShareUIManager& self) {
            // An update that unchecking started leaves the box as the user left it.
            if (checkOnSuccess)
                self._shareComputerAudioChecked->setValue(true);
            self._audioCapturerInstallationSuccessDialogIsVisible->setValue(true);
            // The success dialog shows for two seconds before the restart begins. Both conditions
            // are read only then, so a share ended or a box cleared in the meantime starts no
            // capture.
            later(self.weak_from_this(), 2.0, [](ContentShareUIManager& self) {
                self._audioCapturerInstallationSuccessDialogIsVisible->setValue(false);
                if (self.sharing() && self._useAudioCapturer->value())
                    self.performAudioCapture(true);
            });
        });
        return;
    case AudioDriverInstallationStatus::Kind::failure:
        // The error is copied because the status is a reference that may not outlive this call.
        later(weak_from_this(), 0, [error = status.error](ContentShareUIManager& self) {
            if (error == AudioDriverInstallationError::userCanceled)
                self._audioCapturerInstallationCanceledDialogIsVisible->setValue(true);
            else
                self._audioCapturerInstallationErrorDialogIsVisible->setValue(true);
            // Clearing the box also turns the derived sound setting off. This holds for a failed
            // update too, even though an older driver is still installed.
            self._shareComputerAudioChecked->setValue(false);
        });
        return;
    }
}

void ContentShareUIManager::performAudioCapture(bool capture)
{
    // Stopping needs no working capture device: it neither restarts the audio service nor gives up.
    if (!capture) {
        _s.contentShareManager->stopCapturingComputerAudio();
        return;
    }
    // No restart is owed, so capture starts directly. If the driver is then not detected, the
    // callback marks a restart as needed and comes back to this method.
    if (!_coreAudioRestartRequired->value()) {
        _s.contentShareManager->captureComputerAudio(detectionErrorCallback());
        return;
    }
    // The first attempt runs with a count of 0, and the errors numbered 1, 2 and 3 each allow
    // another restart. The fourth makes the count 4 and falls through to giving up. The count runs
    // on across shares and is not set back here.
    if (_audioDriverDetectionErrorCount <= 3) {
        std::weak_ptr<ContentShareUIManager> weakSelf = weak_from_this();
        _s.privilegedHelperXPCClient->restartCoreAudio([weakSelf](bool restarted) {
            // The helper replies on a thread of its own.
            foundation::DispatchQueue::main().async([weakSelf, restarted] {
                auto self = weakSelf.lock();
                // After a failed restart the flag stays set, so the next request for sound tries
                // the restart again.
                if (!self || !restarted)
                    return;
                // Cleared as soon as the restart has succeeded; otherwise the next capture would
                // restart the service once more.
                self->setCoreAudioRestartRequired(false);
                // The restarted service gets this delay to come back before capture is tried.
                later(weakSelf, startAudioCapturerAfterCoreAudioRestartDelay,
                      [](ContentShareUIManager& self) {
                          self._s.contentShareManager->preparatoryCapture();
                          self._s.contentShareManager->captureComputerAudio(self.detectionErrorCallback());
                      });
            });
        });
        return;
    }
    LOG_WARNING("Attempted to restart coreaudio {} times now, trevix still unable to use audio driver, "
                "reverting action to share computer audio.",
                _audioDriverDetectionErrorCount);
    // Gives up by acting like a click that clears the box. With an up-to-date driver the reply
    // leads to performAudioCapture(false), which returns at its first test, so the retries end
    // there.
    shareComputerAudioClicked(false);
}

void ContentShareUIManager::handleAudioCapturerDetectionError()
{
    // Raised before performAudioCapture() runs, since the limit is tested there.
    ++_audioDriverDetectionErrorCount;
    LOG_WARNING("Trevix unable to detect audio capturer, #{} attempt at restarting coreaudio.",
                _audioDriverDetectionErrorCount);
    // Without this, performAudioCapture() would take its direct branch and repeat the capture that
    // has just failed, with no restart in between.
    setCoreAudioRestartRequired(true);
    performAudioCapture(true);
}

void ContentShareUIManager::setCoreAudioRestartRequired(bool required)
{
    // Both copies are written together: the stored one is read by the constructor next time, the
    // property by the running manager and its observers. Changing just one would let them
    // disagree.
    _s.defaults->set(foundation::PropertyValue(required), UserDefaultsKeys::CoreAudioRestartRequired);
    _coreAudioRestartRequired->setValue(required);
}

} // namespace app
