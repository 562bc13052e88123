#pragma once

#include "app/ui/foundation/DialogViewController.h"
#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/kit/controllers/ViewController.h"

#include <memory>
#include <string_view>

namespace basecore {
class Container;
}
namespace kit {
class ImageView;
class TextField;
} // namespace kit

namespace app {

class EnterpriseAudioPreferenceAppliedViewModel;
class SimpleButton;

// The notice that the organisation applied an audio preference, shown through the dialog host: the
// preference's icon and name, "Change preferences" and "Got it!".
class EnterpriseAudioPreferenceAppliedViewController final : public kit::ViewController,
                                                             public DialogContentController {
public:
    static constexpr std::string_view NibName = "EnterpriseAudioPreferenceAppliedViewController";

    // The model takes its services from the application's container, or from `container` when given.
    explicit EnterpriseAudioPreferenceAppliedViewController(
        std::shared_ptr<basecore::Container> container = nullptr);
    ~EnterpriseAudioPreferenceAppliedViewController() override;

    void loadView() override;
    void viewDidLoad() override;
    void underlayClicked() override;

    const std::shared_ptr<EnterpriseAudioPreferenceAppliedViewModel>& model() const { return _model; }
    const std::shared_ptr<SimpleButton>& changePreferencesButton() const { return _changePreferencesButton; }
    const std::shared_ptr<SimpleButton>& gotItButton() const { return _gotItButton; }
    const std::shared_ptr<kit::ImageView>& connectionIconView() const { return _icon; }
    const std::shared_ptr<kit::TextField>& connectionTextLabel() const { return _text; }

private:
    std::shared_ptr<EnterpriseAudioPreferenceAppliedViewModel> _model;
    std::shared_ptr<SimpleButton> _changePreferencesButton;
    std::shared_ptr<SimpleButton> _gotItButton;
    std::shared_ptr<kit::ImageView> _icon;
    std::shared_ptr<kit::TextField> _text;
    talvo::TalvoUpdater _updater;
};

} // namespace app
