/*
 * Declares the object that runs a meeting's share flow, from choosing a screen, app or window to
 * whiteboarding, annotating and sharing computer sound. Calls from the interface come in through
 * the protocol's methods, and results go out through observable properties and the events object.
 * Most of that state is stored in writable properties that are handed out as read-only ones, so
 * changes to it go through the manager. The sound part works with a helper client that installs or
 * updates an audio driver and restarts the audio service.
 */
#pragma once

#include "app/services/ContentShareUIManagerProtocol.h"
#include "app/services/PrivilegedHelperXPCClientProtocol.h"
#include "frameworks/clientcore/ContentShareManager.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <memory>
#include <optional>

namespace basecore {
// Forward declarations are enough here because the header only holds these types through
// shared_ptr; code that calls into them has to include their full definitions.
class Analytics;
class CancellableTimer;
class UserDefaultsProtocol;
} // namespace basecore
namespace clientcore {
class CallConnectionManagerProtocol;
class ContentReceiveManagerProtocol;
class MeetingSessionProtocol;
class ShareableWindowListManagerProtocol;
} // namespace clientcore

namespace app {

class ApplicationStateProtocol;
class AudioCapturerManagerProtocol;

// The share action that waits while the take-over question is up.
enum class ContentSharingType {
    selectScreenShareOnly,
    selectScreenWithAnnotation,
    selectContent,
    startedWhiteBoarding,
    startAnnotating,
};

// The meeting's share flow and computer-sound sharing. Main thread only; every observer, timer and
// reply holds the manager weakly.
class ContentShareUIManager final : public ContentShareUIManagerProtocol,
                                    public std::enable_shared_from_this<ContentShareUIManager> {
public:
    // Passed and stored by value, so the manager shares ownership of each service and keeps it
    // alive for as long as it lives itself.
    struct Services {
        std::shared_ptr<clientcore::ContentShareManagerProtocol> contentShareManager;
        std::shared_ptr<clientcore::MeetingSessionProtocol> meetingSession;
        std::shared_ptr<clientcore::CallConnectionManagerProtocol> callConnectionManager;
        std::shared_ptr<clientcore::ShareableWindowListManagerProtocol> shareableWindowListManager;
        std::shared_ptr<ApplicationStateProtocol> applicationState;
        std::shared_ptr<basecore::Analytics> analytics;
        std::shared_ptr<clientcore::ContentReceiveManagerProtocol> contentReceiveManager;
        std::shared_ptr<AudioCapturerManagerProtocol> audioCapturerManager;
        std::shared_ptr<PrivilegedHelperXPCClientProtocol> privilegedHelperXPCClient;
        std::shared_ptr<basecore::UserDefaultsProtocol> defaults;
    };

    // Every service is required.
    static std::shared_ptr<ContentShareUIManager> create(Services services);
    ~ContentShareUIManager() override;

    // Returns a reference to a member, which is valid only while the manager exists.
    const ContentShareUIManagerEvents& events() const override { return _events; }
    // Unlike the other accessors, this one hands out the writable property, so code outside the
    // class can change the selection state too. Do not assume that a change to it began in one of
    // the methods here.
    std::shared_ptr<talvo::StoredProperty<ContentSelectionState>> selectingState() const override
    {
        return _selectingState;
    }
    std::shared_ptr<const talvo::Property<bool>> selecting() const override { return _selecting; }
    std::shared_ptr<const talvo::Property<bool>> showContentShareHijackDialog() const override;
    std::shared_ptr<const talvo::Property<bool>> shareComputerAudioChecked() const override;
    std::shared_ptr<const talvo::Property<bool>> shareComputerAudioVisible() const override;
    std::shared_ptr<const talvo::Property<bool>>
    audioCapturerInstallationCanceledDialogIsVisible() const override;
    std::shared_ptr<const talvo::Property<bool>>
    audioCapturerInstallationErrorDialogIsVisible() const override;
    std::shared_ptr<const talvo::Property<bool>>
    audioCapturerInstallationSuccessDialogIsVisible() const override;
    std::shared_ptr<const talvo::Property<bool>> audioCapturerUpdatedOrUpdateRequired() const override;
    // Not part of the protocol, as with the restart, pending action and error count accessors
    // below; callers need the concrete type to reach them.
    std::shared_ptr<const talvo::Property<bool>> useAudioCapturer() const { return _useAudioCapturer; }
    std::shared_ptr<const talvo::Property<bool>> coreAudioRestartRequired() const;
    // An empty optional means that no action is waiting for the take-over question.
    std::shared_ptr<const talvo::Property<std::optional<ContentSharingType>>>
    pendingContentShareActionsType() const;
    int audioDriverDetectionErrorCount() const { return _audioDriverDetectionErrorCount; }

    void startContentSelectionFlow() override;
    void startScreenSelectionFlow() override;
    void screenSelected(const clientcore::ShareableScreen& screen) override;
    void appSelected(const std::shared_ptr<clientcore::ShareableApp>& app) override;
    void windowSelected(const std::shared_ptr<clientcore::ShareableWindow>& window) override;
    void cancelSelection() override;
    void continueSharingScreen() override;
    void startOrStopWhiteBoarding() override;
    void startOrStopAnnotating() override;
    void shareComputerAudioClicked(bool checked) override;
    void retryAudioDriverInstallation() override;
    void dismissAudioCapturerInstallationCanceledDialog() override;
    void dismissAudioCapturerInstallationErrorDialog() override;

    // Seconds between a successful restart of the audio service and the next capture attempt.
    static constexpr double startAudioCapturerAfterCoreAudioRestartDelay = 3.0;

private:
    // Tells choose() which kind of item it was given.
    enum class Chosen { screen, app, window };

    // Private, so outside code gets a manager from create(). The class relies on shared_ptr
    // ownership: weak_from_this() yields an empty pointer while the constructor runs, so observers
    // that need a weak reference cannot be attached there.
    explicit ContentShareUIManager(Services services);
    void start();
    // The two flags are neighbouring bools that the compiler cannot tell apart, so check their
    // order at each call; continueSelectionFlow() takes them in the same order.
    void startSelectionFlow(bool selectScreenOnly, bool withAnnotation);
    void continueSelectionFlow(bool selectScreenOnly, bool withAnnotation);
    void reallyStartSelectionFlow(ContentSelectionState state, bool refreshWindowList);
    void startScreenSelectionFlowWithAnnotation();
    void confirmSelection();
    // Overloads the public cancelSelection(); the argument decides which one is called.
    void cancelSelection(bool sendAnalytics);
    void stopWhiteboardingIfNecessary();
    void reallyStartwhiteboarding();
    void reallyStartAnnotating();
    // Only declared here, so it can be instantiated only where its definition is visible. Nothing
    // in the signature ties Item to kind, so the caller must pass a matching pair, such as a
    // ShareableWindow with Chosen::window.
    template <typename Item> void choose(const Item& item, Chosen kind, const std::string& appName);
    clientcore::DetectionErrorCallback detectionErrorCallback();

    void installAudioDriver();
    void updateAudioDriver(bool checkOnSuccess);
    // Takes the outcome of both installing and updating. LocalPrivilegedHelperClient replies on a
    // global queue, so with that client the status must be brought to the main thread before it
    // reaches this method.
    void handleAudioDriverInstallationOrUpdate(const AudioDriverInstallationStatus& status,
                                               bool checkOnSuccess);
    void performAudioCapture(bool capture);
    void handleAudioCapturerDetectionError();
    void setCoreAudioRestartRequired(bool required);
    bool sharing() const;
    bool receiving() const;

    Services _s;
    ContentShareUIManagerEvents _events;
    std::shared_ptr<talvo::StoredProperty<ContentSelectionState>> _selectingState;
    // Held as a read-only Property, so unlike the stored properties around it, it cannot be set
    // through this member. The same goes for _useAudioCapturer.
    std::shared_ptr<const talvo::Property<bool>> _selecting;
    std::shared_ptr<talvo::StoredProperty<bool>> _showContentShareHijackDialog;
    std::shared_ptr<basecore::CancellableTimer> _confirmingSelectionTimer;
    bool _shouldStartAnnotation = false;
    std::shared_ptr<talvo::StoredProperty<std::optional<ContentSharingType>>> _pendingContentShareActionsType;
    std::shared_ptr<talvo::StoredProperty<bool>> _shareComputerAudioChecked;
    std::shared_ptr<talvo::StoredProperty<bool>> _shareComputerAudioVisible;
    std::shared_ptr<const talvo::Property<bool>> _useAudioCapturer;
    std::shared_ptr<talvo::StoredProperty<bool>> _audioCapturerInstallationCanceledDialogIsVisible;
    std::shared_ptr<talvo::StoredProperty<bool>> _audioCapturerInstallationErrorDialogIsVisible;
    std::shared_ptr<talvo::StoredProperty<bool>> _audioCapturerInstallationSuccessDialogIsVisible;
    std::shared_ptr<talvo::StoredProperty<bool>> _audioCapturerUpdatedOrUpdateRequired;
    std::shared_ptr<talvo::StoredProperty<bool>> _coreAudioRestartRequired;
    // A plain int without a lock, which relies on the main thread rule of the class.
    int _audioDriverDetectionErrorCount = 0;
    // Members are destroyed in reverse order, so as the last one the updater goes first, while the
    // properties and services above still exist. Add new members above it to keep that order.
    talvo::TalvoUpdater _updater;
};

} // namespace app
