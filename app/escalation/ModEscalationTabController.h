#pragma once

#include "app/escalation/ModEscalationUIState.h"
#include "app/ui/foundation/ContainerPassingViewController.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <memory>
#include <string_view>

namespace app {

class ModEscalationUIManagerProtocol;
class SwitchingViewController;
class TabButton;

// The tab choice of the signed-out moderator dialog, kept by the meeting's escalation manager.
class ModEscalationTabViewModel final {
public:
    explicit ModEscalationTabViewModel(const std::shared_ptr<basecore::Container>& container);

    // Tag 0 is the sign-in tab, 1 the passcode tab; any other tag is ignored.
    void selectTab(int tag);

    std::shared_ptr<const talvo::Property<ModEscalationTab>> currentTab() const { return _currentTab; }
    std::shared_ptr<const talvo::Property<int>> currentTabTag() const { return _currentTabTag; }

private:
    std::shared_ptr<ModEscalationUIManagerProtocol> _modEscalationUIManager;
    std::shared_ptr<const talvo::Property<ModEscalationTab>> _currentTab;
    std::shared_ptr<const talvo::Property<int>> _currentTabTag;
};

// Two tab buttons over a switching area that shows the sign-in or the passcode tab, each made at its
// first showing and kept for the dialog's life. The model is made in `viewDidLoad()`, before the
// embedded switching area's segue runs; the tab shown follows the manager's `currentTab`.
class ModEscalationTabController final : public ContainerPassingViewController {
public:
    static constexpr std::string_view StoryboardName = "ModEscalationTabController";
    static void registerStoryboard();

    void loadView() override;
    void viewDidLoad() override;
    void prepare(kit::StoryboardSegue& segue, kit::Responder* sender) override;
    void selectTab(TabButton& sender);

    const std::shared_ptr<ModEscalationTabViewModel>& model() const { return _model; }
    const std::shared_ptr<SwitchingViewController>& switchingViewController() const
    {
        return _switchingViewController;
    }

    // Outlets.
    std::shared_ptr<TabButton> logInTab;
    std::shared_ptr<TabButton> passcodeTab;
    std::shared_ptr<kit::View> switchingArea;

private:
    void setUpTabs();
    void registerForModelCallbacks();

    std::shared_ptr<ModEscalationTabViewModel> _model;
    std::shared_ptr<SwitchingViewController> _switchingViewController;
    talvo::TalvoUpdater _updater;
};

} // namespace app
