#pragma once

#include "frameworks/basecore/Event.h"
#include "frameworks/clientcore/ShareableContent.h"

#include <memory>

namespace talvo {
template <typename T> class Property;
template <typename T> class StoredProperty;
} // namespace talvo

namespace app {

// Where the user's choice of what to share stands.
enum class ContentSelectionState {
    notSelecting,        // no selection on screen
    selectingContent,    // the picker of screens, applications and windows
    selectingScreenOnly, // only the per-screen overlays
    confirming,          // a choice was made; the selection plays its confirmation for a second
};

class ContentShareUIManagerEvents final {
public:
    // The selection was cancelled through the interface (not when the call ended).
    basecore::Event cancelEvents;
};

// The user's side of content sharing for one meeting: choosing a screen, an application or a window,
// handing the choice to the meeting core, the take-over question while another participant shares, the
// whiteboard and annotation, and the computer's sound with its audio driver.
class ContentShareUIManagerProtocol {
public:
    virtual ~ContentShareUIManagerProtocol() = default;
    virtual const ContentShareUIManagerEvents& events() const = 0;
    virtual std::shared_ptr<talvo::StoredProperty<ContentSelectionState>> selectingState() const = 0;
    // True while the user chooses what to share (selecting content or a screen only).
    virtual std::shared_ptr<const talvo::Property<bool>> selecting() const = 0;
    // True while taking over another presenter's share awaits confirmation.
    virtual std::shared_ptr<const talvo::Property<bool>> showContentShareHijackDialog() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> shareComputerAudioChecked() const = 0;
    // Whether the meeting offers sharing the computer's sound at all; fixed for the meeting.
    virtual std::shared_ptr<const talvo::Property<bool>> shareComputerAudioVisible() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>>
    audioCapturerInstallationCanceledDialogIsVisible() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>>
    audioCapturerInstallationErrorDialogIsVisible() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>>
    audioCapturerInstallationSuccessDialogIsVisible() const = 0;
    // True after an update attempt of the driver, false after an installation attempt: the dialogs word
    // their texts by it.
    virtual std::shared_ptr<const talvo::Property<bool>> audioCapturerUpdatedOrUpdateRequired() const = 0;

    // Opens the picker of what to share; while another participant's content is received, the
    // take-over question comes first.
    virtual void startContentSelectionFlow() = 0;
    virtual void startScreenSelectionFlow() = 0;
    virtual void screenSelected(const clientcore::ShareableScreen& screen) = 0;
    virtual void appSelected(const std::shared_ptr<clientcore::ShareableApp>& app) = 0;
    virtual void windowSelected(const std::shared_ptr<clientcore::ShareableWindow>& window) = 0;
    // Abandons the selection; also the take-over question's cancel.
    virtual void cancelSelection() = 0;
    // Runs the action that waited for the take-over question.
    virtual void continueSharingScreen() = 0;
    virtual void startOrStopWhiteBoarding() = 0;
    virtual void startOrStopAnnotating() = 0;
    // The computer-sound check box, with its new value.
    virtual void shareComputerAudioClicked(bool checked) = 0;
    virtual void retryAudioDriverInstallation() = 0;
    virtual void dismissAudioCapturerInstallationCanceledDialog() = 0;
    virtual void dismissAudioCapturerInstallationErrorDialog() = 0;
};

} // namespace app
