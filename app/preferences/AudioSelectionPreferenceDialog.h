#pragma once

#include "app/services/AudioSelectionPreferenceManagerProtocol.h"
#include "app/ui/foundation/DialogViewController.h"
#include "frameworks/talvo/Lifetime.h"
#include "platform/kit/controllers/ViewController.h"

#include <memory>
#include <optional>
#include <string_view>

namespace basecore {
class Container;
}
namespace talvo {
template <typename T> class Property;
template <typename T> class StoredProperty;
} // namespace talvo

namespace app {

class AudioSelectionPreferenceUIManagerProtocol;
class HorizontalDialogRadioButton;
class HorizontalDialogSelectionOptionView;
class SimpleButton;

// The choice the audio-connection prompt collects: none at first, then computer or phone; saving hands
// it to the prompt's manager, and only while there is one.
class AudioSelectionPreferenceDialogViewModel final {
public:
    // The manager from the application's container, or from `container` when given.
    explicit AudioSelectionPreferenceDialogViewModel(
        std::shared_ptr<basecore::Container> container = nullptr);
    explicit AudioSelectionPreferenceDialogViewModel(
        std::shared_ptr<AudioSelectionPreferenceUIManagerProtocol> audioSelectionPreferenceUIManager);

    void setAudioSelection(AudioSelectionPreference selection);
    void saveAndContinue();

    std::shared_ptr<const talvo::Property<std::optional<AudioSelectionPreference>>> audioSelection() const;
    std::shared_ptr<const talvo::Property<bool>> canContinue() const { return _canContinue; }
    std::shared_ptr<const talvo::Property<bool>> computerOptionSelected() const
    {
        return _computerOptionSelected;
    }
    std::shared_ptr<const talvo::Property<bool>> phoneOptionSelected() const { return _phoneOptionSelected; }

private:
    std::shared_ptr<AudioSelectionPreferenceUIManagerProtocol> _audioSelectionPreferenceUIManager;
    std::shared_ptr<talvo::StoredProperty<std::optional<AudioSelectionPreference>>> _audioSelection;
    std::shared_ptr<const talvo::Property<bool>> _canContinue;
    std::shared_ptr<const talvo::Property<bool>> _computerOptionSelected;
    std::shared_ptr<const talvo::Property<bool>> _phoneOptionSelected;
};

// The audio-connection prompt, shown through the dialog host: two option tiles of the audio dialogs
// (computer audio, phone audio), each with its radio button and no highlight or line, and "Save &
// Continue", enabled once an option is chosen. It leaves only by
// saving; a click beside it does nothing. A new controller and model for each showing.
class AudioSelectionPreferenceDialogViewController final : public kit::ViewController,
                                                           public DialogContentController {
public:
    static constexpr std::string_view NibName = "AudioSelectionPreferenceDialogViewController";

    explicit AudioSelectionPreferenceDialogViewController(
        std::shared_ptr<AudioSelectionPreferenceDialogViewModel> model = nullptr);
    ~AudioSelectionPreferenceDialogViewController() override;

    void loadView() override;
    void viewDidLoad() override;
    void underlayClicked() override {}
    void onSaveClicked();

    const std::shared_ptr<AudioSelectionPreferenceDialogViewModel>& model() const { return _model; }
    const std::shared_ptr<SimpleButton>& saveButton() const { return _saveButton; }
    const std::shared_ptr<HorizontalDialogSelectionOptionView>& computerOption() const
    {
        return _computerOption;
    }
    const std::shared_ptr<HorizontalDialogSelectionOptionView>& phoneOption() const { return _phoneOption; }
    const std::shared_ptr<HorizontalDialogRadioButton>& computerRadioButton() const;
    const std::shared_ptr<HorizontalDialogRadioButton>& phoneRadioButton() const;

private:
    std::shared_ptr<AudioSelectionPreferenceDialogViewModel> _model;
    std::shared_ptr<SimpleButton> _saveButton;
    std::shared_ptr<kit::View> _audioSelections;
    std::shared_ptr<HorizontalDialogSelectionOptionView> _computerOption;
    std::shared_ptr<HorizontalDialogSelectionOptionView> _phoneOption;
    talvo::Lifetime _lifetime;
};

} // namespace app
