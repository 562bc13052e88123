#pragma once

#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/kit/controllers/ViewController.h"

#include <memory>

namespace kit {
class Button;
class TextField;
} // namespace kit

namespace app {

class DebugPreferencesViewModel;

// The hidden Debug tab: its model's switches as check boxes, the state dump and reset buttons, and the
// hints that the dump was saved and that a restart is needed. Main thread only.
class DebugPreferencesViewController final : public kit::ViewController {
public:
    DebugPreferencesViewController();
    explicit DebugPreferencesViewController(std::shared_ptr<DebugPreferencesViewModel> model);

    const std::shared_ptr<DebugPreferencesViewModel>& model() const { return _model; }

    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear() override;
    bool acceptsFirstResponder() const override { return true; }

    void onClickCreateStateDump();
    void onClickResetAppState();

    // The dump finds each tab's model.
    static void registerReflection();

    std::shared_ptr<kit::Button> clusterMenusCheckbox;
    std::shared_ptr<kit::Button> verboseLogsCheckbox;
    std::shared_ptr<kit::Button> audioDebugLogsCheckbox;
    std::shared_ptr<kit::Button> videoDebugLogsCheckbox;
    std::shared_ptr<kit::Button> disableRenderingCheckbox;
    std::shared_ptr<kit::Button> frameLoggingCheckbox;
    std::shared_ptr<kit::Button> videoMetadataCheckbox;
    std::shared_ptr<kit::Button> createStateDumpButton;
    std::shared_ptr<kit::Button> resetAppStateButton;
    std::shared_ptr<kit::TextField> stateDumpSavedLabel;
    std::shared_ptr<kit::TextField> restartApplicationLabel;

private:
    std::shared_ptr<DebugPreferencesViewModel> _model;
    talvo::TalvoUpdater _updater;
};

} // namespace app
