/*
 * Declares the view controllers of the phone dialogs: one outer dialog with two tabs, two
 * alternative dial-in pages and a call-me page, plus the fade drawn over a scroll area. Each page
 * keeps a view model for state and actions, and holds its controls through shared pointers.
 * Loading is split in two: loadView takes no services, while the view models are built from a
 * container, which belongs to the containerSetAndViewDidLoad stage. The accessors hand out the
 * live controls and models, so a caller can change what is on screen through them.
 */
#pragma once

#include "app/phoneaudio/PhoneAudioViewModels.h"
#include "app/ui/foundation/ContainerPassingViewController.h"
#include "app/ui/foundation/DialogViewController.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/kit/controls/Control.h"
#include "platform/kit/controls/TextFieldDelegate.h"

#include <memory>
#include <string_view>

namespace foundation {
class NotificationObserver;
}
namespace kit {
// Forward declarations are enough for types held only through shared_ptr, which may name an
// incomplete type. Code that creates one of these objects or calls into it needs the full header.
class GradientLayer;
class ImageView;
class StackView;
class TextField;
class View;
} // namespace kit

namespace app {

class BlueSubmitButton;
class DialInNumberDropdown;
class DialOutNumberDropdown;
class PinkSubmitButton;
class RoomSystemTextField;
class SimpleButton;
class SpinnerAnimation;
class SpinnerButton;
class TabButton;
class WaveAnimation;

// The white fade at the bottom of a scroll area: one gradient layer that follows the view's bounds.
class GradientFadeView final : public kit::View {
public:
    GradientFadeView();
    // A layer does not resize with its view by itself, so the gradient's frame has to be brought
    // up to date on layout; without this override it would keep an old size after a resize.
    void layout() override;
    const std::shared_ptr<kit::GradientLayer>& gradient() const { return _gradient; }

private:
    std::shared_ptr<kit::GradientLayer> _gradient;
};

// The dial-in tab of an ordinary meeting.
class PSTNDialInViewController final : public ContainerPassingViewController {
public:
    static constexpr std::string_view NibName = "PSTNDialInViewController";
    void loadView() override;
    void containerSetAndViewDidLoad() override;

    // The accessors return references to the members themselves. Copy the shared_ptr to keep an
    // object beyond the controller's life; a stored reference would dangle. The pointers start out
    // null.
    const std::shared_ptr<PSTNDialInViewModel>& model() const { return _model; }
    const std::shared_ptr<DialInNumberDropdown>& numberDropdown() const { return _numberDropdown; }
    const std::shared_ptr<kit::View>& pairingCodeContainer() const { return _pairingCodeContainer; }
    const std::shared_ptr<kit::View>& meetingIDContainer() const { return _meetingIDContainer; }
    const std::shared_ptr<kit::View>& passcodeContainer() const { return _passcodeContainer; }
    kit::CGFloat passcodeTopSpacing() const { return _passcodeTop; }

private:
    std::shared_ptr<PSTNDialInViewModel> _model;
    std::shared_ptr<DialInNumberDropdown> _numberDropdown;
    std::shared_ptr<kit::StackView> _stack;
    std::shared_ptr<kit::TextField> _phoneNumberLabel, _pairingCodeLabel, _meetingIDLabel, _passcodeLabel,
        _meetingDescriptionLabel;
    std::shared_ptr<kit::View> _pairingCodeContainer, _meetingIDContainer, _passcodeContainer;
    kit::CGFloat _passcodeTop = 0;
    talvo::TalvoUpdater _updater;
    // Declared last on purpose-relevant grounds: C++ destroys members in reverse order, so the
    // lifetime and the updater go first, while the views and the model above still exist. Add new
    // members above these two.
    talvo::Lifetime _lifetime;
};

// The dial-in tab of a telephony partner's meeting, in a scroll area with a fade at its bottom while
// more lies below.
class PSTNDialInPartnerIntegratedViewController final : public ContainerPassingViewController {
public:
    static constexpr std::string_view NibName = "PSTNDialInPartnerIntegratedViewController";
    void loadView() override;
    void containerSetAndViewDidLoad() override;
    void viewDidAppear() override;

    // Unlike the other models, this one exposes mostly plain values copied when it is constructed;
    // only its pairing code is a live property.
    const std::shared_ptr<PSTNDialInPartnerIntegratedViewModel>& model() const { return _model; }
    const std::shared_ptr<kit::View>& bottomGradient() const { return _bottomGradient; }
    const std::shared_ptr<kit::View>& documentView() const { return _documentView; }
    // Hides the fade when all content fits, or when the view is scrolled to the end.
    void checkScrollViewisAtTallest();
    void checkScrollViewisAtBottom();
    // The fade's gradient layers (one, following the fade's view).
    std::size_t gradientLayerCount() const;

private:
    void openAllNumbers(kit::Control&);

    std::shared_ptr<PSTNDialInPartnerIntegratedViewModel> _model;
    std::shared_ptr<kit::View> _scrollView;
    std::shared_ptr<kit::View> _documentView;
    std::shared_ptr<kit::View> _bottomGradient;
    std::shared_ptr<kit::TextField> _pairingCodeLabel;
    std::shared_ptr<foundation::NotificationObserver> _boundsObserver;
    talvo::TalvoUpdater _updater;
};

// The call-me tab.
class PSTNDialOutViewController final : public ContainerPassingViewController, public kit::TextFieldDelegate {
public:
    static constexpr std::string_view NibName = "PSTNDialOutViewController";
    void loadView() override;
    void containerSetAndViewDidLoad() override;
    void viewDidAppear() override;
    void controlTextDidChange(const foundation::Notification& notification) override;

    const std::shared_ptr<PSTNDialOutViewModel>& model() const { return _model; }
    const std::shared_ptr<kit::TextField>& numberInput() const { return _numberInput; }
    const std::shared_ptr<BlueSubmitButton>& callMeButton() const { return _callMeButton; }
    const std::shared_ptr<kit::TextField>& errorMessageLabel() const { return _errorMessageLabel; }
    const std::shared_ptr<DialOutNumberDropdown>& numberDropdown() const { return _numberDropdown; }
    kit::CGFloat numberDropdownWidth() const;
    kit::CGFloat flagEmojiContainerWidth() const;

private:
    // The model's method returns no result. A failed call shows up through the model's
    // errorMessage property, which also recolours the field border, so nothing here can wait for
    // an outcome.
    void onClickCallMe(kit::Control&);

    std::shared_ptr<PSTNDialOutViewModel> _model;
    std::shared_ptr<DialOutNumberDropdown> _numberDropdown;
    std::shared_ptr<kit::TextField> _countryCodeLabel, _flagEmoji, _numberInput, _errorMessageLabel;
    std::shared_ptr<kit::View> _numberInputBackgroundView, _divider;
    std::shared_ptr<BlueSubmitButton> _callMeButton;
    // Held as members because a constraint must still be reachable after loading if its constant
    // or its active state is to change.
    std::shared_ptr<kit::LayoutConstraint> _numberDropdownWidth, _dividerWidth, _numberInputWidth, _flagWidth,
        _errorTop, _errorZeroHeight;
    talvo::TalvoUpdater _updater;
    talvo::Lifetime _lifetime;
};

// The phone dialog: dial in or call me, "I'm already on the phone", and the back arrow or "Use computer
// for audio". It never closes itself; a click beside it does nothing.
class PSTNDialogViewController final : public ContainerPassingViewController, public DialogContentController {
public:
    static constexpr std::string_view StoryboardName = "PSTNDialogViewController";
    void loadView() override;
    void containerSetAndViewDidLoad() override;
    void underlayClicked() override {}

    const std::shared_ptr<PSTNDialogViewModel>& model() const { return _model; }
    const std::shared_ptr<TabButton>& dialInButton() const { return _dialInButton; }
    const std::shared_ptr<TabButton>& callMeButton() const { return _callMeButton; }
    const std::shared_ptr<kit::View>& tabStrip() const { return _tabStrip; }
    const std::shared_ptr<SimpleButton>& backButton() const { return _backButton; }
    const std::shared_ptr<SimpleButton>& useComputerButton() const { return _useComputerButton; }
    const std::shared_ptr<SimpleButton>& alreadyOnPhoneButton() const { return _alreadyOnPhoneButton; }
    // The tab shown; both stay alive once made.
    const std::shared_ptr<kit::ViewController>& dialInChild() const { return _dialIn; }
    // Both children are typed as the general controller. The dial-in child in particular can be
    // one of two unrelated classes, so a caller must not assume which one it holds.
    const std::shared_ptr<kit::ViewController>& dialOutChild() const { return _dialOut; }
    int shownTab() const { return _shownTab; }

    void tabButtonSelected(kit::Control& sender);

private:
    // Takes the numbering that the model stores: 0 for dial in, 1 for call me.
    void showTab(int tab);
    // Each of these four clicks has its own method in the model, and that method does no more than
    // tell the join-flow manager.
    void onClickAlreadyOnPhone(kit::Control&);
    void onClickUseComputer(kit::Control&);
    void onClickBackButton(kit::Control&);
    void dialogCloseButtonClicked(kit::Control&);

    std::shared_ptr<PSTNDialogViewModel> _model;
    std::shared_ptr<TabButton> _dialInButton, _callMeButton;
    std::shared_ptr<kit::View> _tabStrip, _tabArea;
    // Back and "use computer" are alternatives: the model derives the visibility of one as the
    // negation of the other, so one of the two is offered at any time.
    std::shared_ptr<SimpleButton> _backButton, _useComputerButton, _alreadyOnPhoneButton, _closeButton;
    std::shared_ptr<kit::LayoutConstraint> _useComputerTop, _useComputerHeight, _tabStripHeight;
    std::shared_ptr<kit::ViewController> _dialIn, _dialOut;
    // Matches neither tab, so a first request for tab 0 differs from the current value and cannot
    // be mistaken for a tab already on show.
    int _shownTab = -1;
    talvo::TalvoUpdater _updater;
};

} // namespace app
