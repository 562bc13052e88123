#pragma once

#include "app/ui/foundation/ContainerPassingViewController.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <memory>
#include <string_view>

namespace kit {
class TextField;
}

namespace app {

class DisconnectReasonViewModel;
class SimpleButton;
class UniversalSelfViewController;

// The screen over a dashboard that says why the last meeting ended, with the user's self view and a
// dismiss button. It is
// visible exactly while its model says so; the dashboard adds it from its storyboard `Storyboard` above
// its other children. Its container is the one it was handed, else the app container. Main thread only.
class DisconnectReasonViewController final : public ContainerPassingViewController {
public:
    static constexpr std::string_view Storyboard = "DisconnectReasonViewController";
    // Makes the storyboard known (once).
    static void registerStoryboard();

    DisconnectReasonViewController();
    ~DisconnectReasonViewController() override;

    void loadView() override;
    void viewDidLoad() override;

    void onDismissButtonClicked();

    const std::shared_ptr<DisconnectReasonViewModel>& model() const { return _model; }

    // ---- Outlets ----
    std::shared_ptr<kit::TextField> messageLabel;
    std::shared_ptr<SimpleButton> dismissButton;
    // Where the user's self view shows, above the message.
    std::shared_ptr<kit::View> selfViewContainer;
    std::shared_ptr<UniversalSelfViewController> meetingSelfView;

private:
    std::shared_ptr<DisconnectReasonViewModel> _model;
    talvo::TalvoUpdater _updater;
};

} // namespace app
