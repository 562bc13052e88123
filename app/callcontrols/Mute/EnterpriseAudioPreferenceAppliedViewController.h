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
//
// The sign-in screen and the dashboards make it from its storyboard, `Storyboard`, and hand it their
// container before its view loads.
class EnterpriseAudioPreferenceAppliedViewController final : public DialogContentViewController {
public:
    static constexpr std::string_view NibName = "EnterpriseAudioPreferenceAppliedViewController";
    static constexpr std::string_view Storyboard = NibName;

    // Registers `Storyboard`, unless the program has one under that name already.
    static void registerStoryboard();

    // The model takes its services from `container` when given, else from the container set before
    // the view loads, else from the application's.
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
