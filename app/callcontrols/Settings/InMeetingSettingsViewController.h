#pragma once

#include "app/ui/foundation/ContainerPassingViewController.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <memory>
#include <string_view>

namespace kit {
class LayoutConstraint;
}

namespace app {

class FlippedView;
class InMeetingAdvancedSettingsViewController;
class InMeetingDeviceSelectionViewController;
class InMeetingSettingsViewModel;

// The side panel's settings tab: the device section above a divider and the advanced settings below
// it, or the advanced settings alone at the top where the join mode leaves no device to choose. The
// side panel makes it once and sets the meeting container before the view loads.
class InMeetingSettingsViewController final : public ContainerPassingViewController {
public:
    static constexpr std::string_view StoryboardName = "InMeetingSettingsViewController";
    // Puts the tab into the application's storyboards, once.
    static void registerStoryboard();

    InMeetingSettingsViewController();
    ~InMeetingSettingsViewController() override;

    void loadView() override;
    void containerSetAndViewDidLoad() override;

    const std::shared_ptr<InMeetingSettingsViewModel>& model() const { return _model; }
    const std::shared_ptr<kit::View>& border() const { return _border; }
    const std::shared_ptr<kit::View>& deviceSelectionSettings() const { return _deviceSelectionSettings; }
    const std::shared_ptr<kit::View>& advancedSettings() const { return _advancedSettings; }
    const std::shared_ptr<kit::LayoutConstraint>& advancedSettingsTopToBorder() const
    {
        return _advancedSettingsTopToBorder;
    }
    const std::shared_ptr<kit::LayoutConstraint>& advancedSettingsTopToContainer() const
    {
        return _advancedSettingsTopToContainer;
    }
    const std::shared_ptr<InMeetingDeviceSelectionViewController>& deviceSelection() const
    {
        return _deviceSelection;
    }
    const std::shared_ptr<InMeetingAdvancedSettingsViewController>& advanced() const { return _advanced; }

private:
    void updateDeviceSettingsVisibility();

    std::shared_ptr<InMeetingSettingsViewModel> _model;
    std::shared_ptr<FlippedView> _contents;
    std::shared_ptr<kit::View> _border;
    std::shared_ptr<kit::View> _deviceSelectionSettings;
    std::shared_ptr<kit::View> _advancedSettings;
    std::shared_ptr<kit::LayoutConstraint> _advancedSettingsTopToBorder;
    std::shared_ptr<kit::LayoutConstraint> _advancedSettingsTopToContainer;
    std::shared_ptr<InMeetingDeviceSelectionViewController> _deviceSelection;
    std::shared_ptr<InMeetingAdvancedSettingsViewController> _advanced;
    talvo::TalvoUpdater _updater;
};

} // namespace app
