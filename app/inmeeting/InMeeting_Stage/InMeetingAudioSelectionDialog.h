#pragma once

#include "app/ui/foundation/ContainerPassingViewController.h"
#include "app/ui/foundation/DialogViewController.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/StoredProperty.h"
#include "platform/kit/controls/Control.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kit {
class TextField;
}

namespace app {

class AudioSelectionPreferenceManagerProtocol;
class CheckboxButton;
class HorizontalDialogSelectionOptionView;
class JoinFlowUIManagerProtocol;
class PrimaryControlUIManagerProtocol;
class SimpleButton;

// The in-meeting audio question: computer audio, phone audio or "already on the phone", with a box to
// remember a computer or phone answer. Every answer goes to the join flow first; the preference is
// written after it, and only for the computer or phone answer while the box is ticked. While it exists
// it keeps the call controls shown.
//
// The join flow and the audio preference managers must be registered; the call controls' manager is
// told when there is one. Main thread only.
class InMeetingAudioSelectionViewModel final {
public:
    explicit InMeetingAudioSelectionViewModel(basecore::Container& container);
    ~InMeetingAudioSelectionViewModel();
    InMeetingAudioSelectionViewModel(const InMeetingAudioSelectionViewModel&) = delete;
    InMeetingAudioSelectionViewModel& operator=(const InMeetingAudioSelectionViewModel&) = delete;

    std::shared_ptr<const talvo::Property<bool>> isSaveForNextTimeChecked() const
    {
        return _isSaveForNextTimeChecked;
    }

    void checkBoxClicked();
    void computerAudioClicked();
    void phoneAudioClicked();
    void alreadyOnPhoneClicked();
    void dialogCloseButtonClicked();

private:
    std::shared_ptr<JoinFlowUIManagerProtocol> _joinFlowUIManager;
    std::shared_ptr<AudioSelectionPreferenceManagerProtocol> _audioSelectionPreferenceManager;
    std::shared_ptr<PrimaryControlUIManagerProtocol> _primaryControlUIManager;
    std::shared_ptr<talvo::StoredProperty<bool>> _isSaveForNextTimeChecked =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    const std::shared_ptr<talvo::StoredProperty<bool>> _currentlyVisible =
        std::make_shared<talvo::StoredProperty<bool>>(true);
};

// The dialog's card: the title, a row of option tiles with gaps between them, the close button, the
// "already on the phone" button and the area under the row that takes the checkbox.
class HorizontalDialogSelectionView final : public kit::View {
public:
    static constexpr kit::CGFloat kDividerWidth = 7;

    static std::shared_ptr<HorizontalDialogSelectionView> create();
    HorizontalDialogSelectionView();

    void dynamicallyAddSelectionDialogViews(
        std::vector<std::shared_ptr<HorizontalDialogSelectionOptionView>> selections);
    void addBottomCheckbox(const std::string& text);

    const std::vector<std::shared_ptr<HorizontalDialogSelectionOptionView>>& selections() const
    {
        return _selections;
    }
    const std::shared_ptr<kit::TextField>& dialogTitle() const { return _dialogTitle; }
    const std::shared_ptr<kit::View>& selectionContainerView() const { return _selectionContainerView; }
    const std::shared_ptr<SimpleButton>& alreadyOnPhoneButton() const { return _alreadyOnPhoneButton; }
    const std::shared_ptr<SimpleButton>& dialogCloseButton() const { return _dialogCloseButton; }
    const std::shared_ptr<CheckboxButton>& checkboxButton() const { return _checkboxButton; }

private:
    void build();

    std::vector<std::shared_ptr<HorizontalDialogSelectionOptionView>> _selections;
    std::shared_ptr<kit::TextField> _dialogTitle;
    std::shared_ptr<kit::View> _optionalBottomContainerView;
    std::shared_ptr<kit::View> _selectionContainerView;
    std::shared_ptr<SimpleButton> _alreadyOnPhoneButton;
    std::shared_ptr<SimpleButton> _dialogCloseButton; // a DialogCloseButton
    std::shared_ptr<CheckboxButton> _checkboxButton;
};

// Shown by the in-meeting root while the join flow asks for audio. It never closes itself; a click on
// the dimmed underlay does nothing.
class InMeetingAudioSelectionViewController final : public ContainerPassingViewController,
                                                    public DialogContentController {
public:
    static constexpr std::string_view NibName = "HorizontalDialogSelectionView";

    void loadView() override;
    void containerSetAndViewDidLoad() override;
    void underlayClicked() override {}

    const std::shared_ptr<InMeetingAudioSelectionViewModel>& model() const { return _model; }

private:
    void select(kit::Control&);
    void alreadyOnPhone(kit::Control&);
    void dialogCloseButtonClicked(kit::Control&);

    std::shared_ptr<InMeetingAudioSelectionViewModel> _model;
    talvo::Lifetime _lifetime;
};

} // namespace app
