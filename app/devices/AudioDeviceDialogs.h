#pragma once

#include "app/ui/controls/DualButtonDialogViewController.h"
#include "app/ui/controls/SingleButtonDialogViewController.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <memory>
#include <string>

namespace basecore {
class Analytics;
class Container;
} // namespace basecore
namespace clientcore {
class AVDeviceManagerProtocol;
}

namespace app {

class AudioThreadDeadlockDialogUIManagerProtocol;
class JoinFlowUIManagerProtocol;
class NoAvailableDevicesUIManagerProtocol;
class RestartMeetingLaunchManagerProtocol;

// The stuck-audio dialog's actions: each records its event and closes the dialog before its own step.
class AudioThreadDeadlockDialogViewModel final {
public:
    explicit AudioThreadDeadlockDialogViewModel(basecore::Container& container);
    // The close button and a click beside the dialog: the meeting goes on without audio.
    void closeButtonClicked();
    void underlayClicked() { closeButtonClicked(); }
    void switchToPhoneAudioClicked();
    void restartApplicationClicked();

private:
    std::shared_ptr<AudioThreadDeadlockDialogUIManagerProtocol> _audioThreadDeadlockDialogUIManager;
    std::shared_ptr<JoinFlowUIManagerProtocol> _joinFlowUIManager;
    std::shared_ptr<RestartMeetingLaunchManagerProtocol> _restartManager;
    std::shared_ptr<basecore::Analytics> _analytics;
};

// "Restart to fix" and "Use Phone Audio" under the explanation.
class AudioThreadDeadlockDialogViewController final : public DualButtonDialogViewController {
public:
    // The stock dialog's own titles are set while it loads; this dialog's come after them.
    void viewDidLoad() override;
    void containerSetAndViewDidLoad() override;
    void underlayClicked() override;

private:
    std::shared_ptr<AudioThreadDeadlockDialogViewModel> _model;
};

// The no-audio-devices dialog's texts, from what is missing, and its actions.
class NoAvailableDevicesDialogViewModel final {
public:
    explicit NoAvailableDevicesDialogViewModel(basecore::Container& container);
    std::shared_ptr<const talvo::Property<std::string>> titleText() const { return _titleText; }
    std::shared_ptr<const talvo::Property<std::string>> secondaryText() const { return _secondaryText; }
    void closeButtonClicked();
    void usePhoneAudioClicked();

private:
    std::shared_ptr<clientcore::AVDeviceManagerProtocol> _deviceManager;
    std::shared_ptr<NoAvailableDevicesUIManagerProtocol> _noAvailableDevicesUIManager;
    std::shared_ptr<JoinFlowUIManagerProtocol> _joinFlowUIManager;
    std::shared_ptr<talvo::DerivedProperty<std::string>> _titleText;
    std::shared_ptr<talvo::DerivedProperty<std::string>> _secondaryText;
};

// Names the missing microphone and/or speakers and offers the phone; a click beside it closes it.
class NoAvailableDevicesDialogViewController final : public SingleButtonDialogViewController {
public:
    void viewDidLoad() override;
    void containerSetAndViewDidLoad() override;
    void underlayClicked() override;

private:
    void updateTextFields();

    std::shared_ptr<NoAvailableDevicesDialogViewModel> _model;
    talvo::TalvoUpdater _updater;
};

} // namespace app
