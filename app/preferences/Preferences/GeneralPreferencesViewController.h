#pragma once

#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/kit/controllers/ViewController.h"

#include <memory>

namespace kit {
class Button;
}

namespace app {

class GeneralPreferencesViewModel;

// The General tab: the menu-bar helper switch, the audio connection (computer, phone, always ask; none
// on while the user never chose) and joining with the microphone or the camera muted. It makes itself
// first responder when shown, so that the tab host hears the Debug gesture. Main thread only.
class GeneralPreferencesViewController final : public kit::ViewController {
public:
    GeneralPreferencesViewController();
    explicit GeneralPreferencesViewController(std::shared_ptr<GeneralPreferencesViewModel> model);

    const std::shared_ptr<GeneralPreferencesViewModel>& model() const { return _model; }

    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear() override;
    bool acceptsFirstResponder() const override { return true; }

    // The radio buttons' action: tag 1 computer audio, 2 phone, 3 always ask.
    void onSelectAudioSelectionRadioButton(kit::Button& sender);

    std::shared_ptr<kit::Button> menuletCheckbox;
    std::shared_ptr<kit::Button> computerAudioSelectionRadioButton;
    std::shared_ptr<kit::Button> phoneAudioSelectionRadioButton;
    std::shared_ptr<kit::Button> alwaysAskSelectionRadioButton;
    std::shared_ptr<kit::Button> audioMuteCheckbox;
    std::shared_ptr<kit::Button> videoMuteCheckbox;

private:
    void initAudioSelectionRadioButtons();

    std::shared_ptr<GeneralPreferencesViewModel> _model;
    talvo::TalvoUpdater _updater;
};

} // namespace app
