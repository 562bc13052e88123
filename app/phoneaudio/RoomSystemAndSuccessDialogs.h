/*
 * Declares the controllers of the room-system pairing dialog and of the audio-selection success
 * dialog. Each owns its view model, its views and a TalvoUpdater that carries model changes into
 * the views. The pairing controller is also the text delegate of its code boxes, so typing comes
 * in through the controlText callbacks and arrow or Delete keys through keyUp.
 */
#pragma once

#include "app/phoneaudio/PhoneAudioViewModels.h"
#include "app/ui/foundation/ContainerPassingViewController.h"
#include "app/ui/foundation/DialogViewController.h"
#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/kit/controls/Control.h"
#include "platform/kit/controls/TextFieldDelegate.h"

#include <memory>
#include <string_view>
#include <vector>

namespace kit {
class ImageView;
class TextField;
} // namespace kit

namespace app {

// Forward declarations are enough here because the classes are held through shared_ptr or named as
// pointers. Code that uses their members has to include the full headers.
class RoomSystemTextField;
class SimpleButton;
class SpinnerAnimation;
class SpinnerButton;
class WaveAnimation;

// Pairs a room system by its five-character code, one character a box, with the focus moving as the
// user types, deletes or uses the arrows, and the failure shown under the boxes.
class JoinWithRoomSystemDialogViewController final : public ContainerPassingViewController,
                                                     public DialogContentController,
                                                     public kit::TextFieldDelegate {
public:
    static constexpr std::string_view NibName = "JoinWithRoomSystemDialogViewController";
    // macOS virtual key codes, compared with the event's keyCode(). They identify a key and not a
    // character.
    static constexpr std::uint16_t kLeftArrow = 123, kRightArrow = 124, kDelete = 51;

    void loadView() override;
    void containerSetAndViewDidLoad() override;
    void viewDidAppear() override;
    // Clicking the underlay does nothing, so a half-typed code survives a stray click. Closing
    // goes through closeButtonClicked.
    void underlayClicked() override {}
    bool acceptsFirstResponder() const override { return true; }
    void keyUp(const kit::Event& event) override;
    void controlTextDidBeginEditing(const foundation::Notification& notification) override;
    void controlTextDidChange(const foundation::Notification& notification) override;
    void controlTextDidEndEditing(const foundation::Notification& notification) override;

    const std::shared_ptr<JoinWithRoomSystemDialogViewModel>& model() const { return _model; }
    const std::vector<std::shared_ptr<RoomSystemTextField>>& passCodeTextFields() const
    {
        return _passCodeTextFields;
    }
    const std::shared_ptr<SpinnerButton>& pairWithRoomSystemButton() const { return _pairButton; }
    const std::shared_ptr<kit::TextField>& errorLabel() const { return _errorLabel; }
    kit::CGFloat errorRowHeight() const;

    void pairRoomSystemClicked(kit::Control&);
    void closeButtonClicked(kit::Control&);

private:
    std::shared_ptr<RoomSystemTextField> nextToBeHighlightedTextField(int tag) const;
    // Returns a pointer borrowed from _passCodeTextFields, or null if the notification came from
    // another object.
    RoomSystemTextField* boxOf(const foundation::Notification& notification) const;
    void focusNextTextField(bool goToPrevious);
    void autoFocusTextFieldDuringDelete();
    void shouldShowPairingFailedError(bool failed);
    void updatePasscodeFromTextFieldInput();

    // Null until containerSetAndViewDidLoad creates it, so model() and the handlers that use it
    // depend on that step.
    std::shared_ptr<JoinWithRoomSystemDialogViewModel> _model;
    std::shared_ptr<kit::LayoutConstraint> _invalidPairCodeHeightConstraint;
    std::shared_ptr<SpinnerButton> _pairButton;
    std::shared_ptr<SimpleButton> _closeButton;
    std::shared_ptr<kit::View> _passCodeTextFieldsSuperView;
    // Filled in containerSetAndViewDidLoad, not in loadView, and kept in tag order because the
    // passcode is read from it in sequence.
    std::vector<std::shared_ptr<RoomSystemTextField>> _passCodeTextFields;
    std::shared_ptr<kit::TextField> _ipAddressLabel, _errorLabel;
    // True while typing or a requested focus move is in progress. Delete handling and the end of
    // editing both read it and clear it.
    bool _textfieldEdited = false;
    // Declared last and therefore destroyed first, before the views and the model that its
    // bindings refer to.
    talvo::TalvoUpdater _updater;
};

// "You are now using your … for audio", with the wave and a spinner that gives way to a check mark.
class AudioSelectionSuccessDialogViewController final : public ContainerPassingViewController,
                                                        public DialogContentController {
public:
    static constexpr std::string_view NibName = "AudioSelectionSuccessDialogViewController";
    void loadView() override;
    void containerSetAndViewDidLoad() override;
    void viewDidAppear() override;
    // Clicks on the underlay are ignored, and nothing in this class closes the dialog itself.
    void underlayClicked() override {}

    const std::shared_ptr<AudioSelectionSuccessDialogViewModel>& model() const { return _model; }
    const std::shared_ptr<kit::ImageView>& checkmark() const { return _checkmark; }
    const std::shared_ptr<kit::TextField>& messageLabel() const { return _messageLabel; }
    bool spinnerRemoved() const { return _spinnerRemoved; }

private:
    void updateCheckmark();
    void animateCheckmark();

    std::shared_ptr<AudioSelectionSuccessDialogViewModel> _model;
    std::shared_ptr<SpinnerAnimation> _loadingSpinner;
    std::shared_ptr<WaveAnimation> _waveAnimation;
    std::shared_ptr<kit::View> _loadingView;
    std::shared_ptr<kit::ImageView> _checkmark, _connectionIcon;
    std::shared_ptr<kit::TextField> _messageLabel;
    // Goes from false to true once, when the check mark first becomes visible, and is never set
    // back.
    bool _spinnerRemoved = false;
    talvo::TalvoUpdater _updater;
};

} // namespace app
