/*
 * Three dialogs share one shape: a view model, built from the container, offers its wording as
 * observable properties, and a view controller shows it and keeps an updater for its reactions.
 * The cancel and error dialogs put two buttons on a shared base and have a click handler for each
 * on both controller and model; the success dialog only shows a message. To put one up, take the
 * kind from `firstAudioShareDialog` and pass it to `presentAudioShareDialog`.
 */
#pragma once

#include "app/ui/controls/DualButtonDialogViewController.h"
#include "app/ui/foundation/DialogViewController.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <memory>
#include <optional>
#include <string>

namespace basecore {
class Analytics;
class Container;
} // namespace basecore
namespace kit {
class Control;
class TextField;
} // namespace kit
namespace talvo {
template <typename T> class Property;
}

namespace app {

class AppSharingViewModel;
class ContentShareUIManagerProtocol;

// The three dialogs about installing or updating the audio driver; each words itself for an update
// while the share flow's `audioCapturerUpdatedOrUpdateRequired` is true.
enum class AudioShareDialogKind { canceled, error, success };

// The dialog the picker shows: the first wanted in the order cancelled, error, success.
std::optional<AudioShareDialogKind> firstAudioShareDialog(const AppSharingViewModel& model);

class AudioShareCancelDialogViewModel final {
public:
    explicit AudioShareCancelDialogViewModel(basecore::Container& container);
    // Handed out as a property of const, so a view can read and observe the text but not write it.
    std::shared_ptr<const talvo::Property<std::string>> audioShareDisclaimerMessage() const
    {
        return _disclaimer;
    }
    // The value is optional, so the model can say there is no button text at all, which differs
    // from an empty string.
    std::shared_ptr<const talvo::Property<std::optional<std::string>>>
    audioShareInstallOrUpdateButtonText() const
    {
        return _buttonText;
    }
    void installButtonClicked();
    void remindMeLaterButtonClicked();

private:
    std::shared_ptr<ContentShareUIManagerProtocol> _contentShareUIManager;
    std::shared_ptr<basecore::Analytics> _analytics;
    std::shared_ptr<const talvo::Property<std::string>> _disclaimer;
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> _buttonText;
};

class AudioShareInstallationErrorViewModel final {
public:
    explicit AudioShareInstallationErrorViewModel(basecore::Container& container);
    std::shared_ptr<const talvo::Property<std::string>> audioShareDisclaimerMessage() const
    {
        return _disclaimer;
    }
    void tryInstallAgainButtonClicked();
    void continueButtonClicked();

private:
    std::shared_ptr<ContentShareUIManagerProtocol> _contentShareUIManager;
    std::shared_ptr<const talvo::Property<std::string>> _disclaimer;
};

// Has no click methods, unlike the other two models: nothing in this dialog is answered by a
// button.
class AudioShareInstallationSuccessDialogViewModel final {
public:
    explicit AudioShareInstallationSuccessDialogViewModel(basecore::Container& container);
    std::shared_ptr<const talvo::Property<std::string>> audioShareInstallationOrUpdateSuccessMessage() const
    {
        return _message;
    }

private:
    std::shared_ptr<ContentShareUIManagerProtocol> _contentShareUIManager;
    std::shared_ptr<const talvo::Property<std::string>> _message;
};

class AudioShareCancelDialogViewController final : public DualButtonDialogViewController {
public:
    void viewDidLoad() override;
    // Null on a newly made controller, since no constructor takes a model; check it before use if
    // the view may not have loaded.
    const std::shared_ptr<AudioShareCancelDialogViewModel>& model() const { return _model; }

private:
    void installButtonClicked(kit::Control&);
    void remindMeLaterButtonClicked(kit::Control&);
    std::shared_ptr<AudioShareCancelDialogViewModel> _model;
    // Declared after `_model`, so it is destroyed first and its reactions end while the model
    // still exists. Keep this order when adding members.
    talvo::TalvoUpdater _updater;
};

class AudioShareInstallationErrorDialogViewController final : public DualButtonDialogViewController {
public:
    void viewDidLoad() override;
    const std::shared_ptr<AudioShareInstallationErrorViewModel>& model() const { return _model; }

private:
    void tryInstallAgainButtonClicked(kit::Control&);
    void continueButtonClicked(kit::Control&);
    std::shared_ptr<AudioShareInstallationErrorViewModel> _model;
    // Last member for the same reason as in the cancel dialog: reactions stop before the model
    // goes.
    talvo::TalvoUpdater _updater;
};

// Builds its own view in `loadView` instead of using the two-button base.
class AudioShareInstallationSuccessDialogViewController final : public ContainerPassingViewController,
                                                                public DialogContentController {
public:
    void loadView() override;
    void containerSetAndViewDidLoad() override;
    // The dialog goes when the share flow clears its flag, not on a click beside it.
    void underlayClicked() override {}
    const std::shared_ptr<kit::TextField>& audioShareSuccessMessage() const { return _message; }

private:
    std::shared_ptr<AudioShareInstallationSuccessDialogViewModel> _model;
    std::shared_ptr<kit::TextField> _message;
    // Stays below `_model` and `_message`, so both outlive the reactions.
    talvo::TalvoUpdater _updater;
};

// The picker's dialog slot: one presenter for the three kinds.
std::shared_ptr<DialogViewController>
presentAudioShareDialog(kit::ViewController& presenter, AudioShareDialogKind kind,
                        const std::shared_ptr<basecore::Container>& container);

} // namespace app
