/*
 * Declares the dialog controllers for the stages of a call-me request. The connecting dialog is
 * the calling dialog with one virtual answer changed, while the disconnected dialog stands apart
 * with its own model and button. Controls appear in loadView() and models in
 * containerSetAndViewDidLoad(), so the accessors return null pointers before those steps.
 */
#pragma once

#include "app/phoneaudio/PhoneAudioViewModels.h"
#include "app/ui/foundation/ContainerPassingViewController.h"
#include "app/ui/foundation/DialogViewController.h"
#include "platform/kit/controls/Control.h"

#include <memory>
#include <string_view>

namespace kit {
class TextField;
}

namespace app {

// Forward declarations are enough, because the classes are used here just through shared_ptr; code
// that calls into a control must include its header.
class BlueSubmitButton;
class PinkSubmitButton;
class SpinnerAnimation;
class WaveAnimation;

// The call's progress while the service rings the user's phone: calling and connecting show the number
// and cancel the call, disconnected offers to try again. None closes itself; a click beside does nothing.
class PSTNDialOutCallingViewController : public ContainerPassingViewController,
                                         public DialogContentController {
public:
    static constexpr std::string_view NibName = "PSTNDialOutCallingViewController";
    void loadView() override;
    void containerSetAndViewDidLoad() override;
    void viewDidAppear() override;
    void underlayClicked() override {}

    const std::shared_ptr<PSTNDialOutCallingViewModel>& model() const { return _model; }
    const std::shared_ptr<PinkSubmitButton>& cancelCallButton() const { return _cancelCallButton; }
    const std::shared_ptr<kit::TextField>& numberLabel() const { return _numberLabel; }
    const std::shared_ptr<WaveAnimation>& waveAnimation() const { return _waveAnimation; }

protected:
    // Consulted in both loadView() and containerSetAndViewDidLoad(), so an override must give the
    // same answer each time, or title, spinner and subtitle would disagree.
    virtual bool connecting() const { return false; }

private:
    void onClickCancelCall(kit::Control&);

    std::shared_ptr<PSTNDialOutCallingViewModel> _model;
    std::shared_ptr<PinkSubmitButton> _cancelCallButton;
    std::shared_ptr<WaveAnimation> _waveAnimation;
    // Null unless connecting() was true in loadView(); check before use.
    std::shared_ptr<SpinnerAnimation> _loadingSpinner;
    std::shared_ptr<kit::TextField> _titleLabel, _numberLabel, _subtitleLabel;
};

class PSTNDialOutConnectingViewController final : public PSTNDialOutCallingViewController {
public:
    // Hides the base constant rather than overriding it: access through the base type still gives
    // the calling dialog's name.
    static constexpr std::string_view NibName = "PSTNDialOutConnectingViewController";

protected:
    bool connecting() const override { return true; }
};

class PSTNDialOutDisconnectedViewController final : public ContainerPassingViewController,
                                                    public DialogContentController {
public:
    static constexpr std::string_view NibName = "PSTNDialOutDisconnectedViewController";
    void loadView() override;
    void containerSetAndViewDidLoad() override;
    void underlayClicked() override {}

    const std::shared_ptr<BlueSubmitButton>& tryAgainButton() const { return _tryAgainButton; }

private:
    void onClickTryAgain(kit::Control&);

    std::shared_ptr<PSTNDialOutDisconnectedViewModel> _model;
    std::shared_ptr<BlueSubmitButton> _tryAgainButton;
};

} // namespace app
