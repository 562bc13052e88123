#pragma once

#include "app/ui/controls/DualButtonDialogViewController.h"
#include "platform/kit/controls/Control.h"

#include <memory>

namespace basecore {
class Container;
}

namespace app {

class JoinFlowUIManagerProtocol;

// The answers to "continue without audio?": back to the audio question, or on without audio.
class ContinueWithNoAudioDialogViewModel final {
public:
    explicit ContinueWithNoAudioDialogViewModel(basecore::Container& container);
    void cancelClicked();
    void continueWithNoAudioClicked();

private:
    std::shared_ptr<JoinFlowUIManagerProtocol> _joinFlowUIManager;
};

// Asked once after the user closes an audio dialog without answering. It never closes itself.
class ContinueWithNoAudioDialogViewController final : public DualButtonDialogViewController {
public:
    void viewDidLoad() override;
    const std::shared_ptr<ContinueWithNoAudioDialogViewModel>& model() const { return _model; }

private:
    void cancelClicked(kit::Control&);
    void continueWithNoAudioClicked(kit::Control&);

    std::shared_ptr<ContinueWithNoAudioDialogViewModel> _model;
};

} // namespace app
