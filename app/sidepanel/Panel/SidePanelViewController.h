#pragma once

#include "app/inmeeting/InMeeting_Root/SidePanelContent.h"
#include "app/ui/foundation/ContainerPassingViewController.h"
#include "platform/kit/Geometry.h"

#include <memory>
#include <string_view>

namespace app {

class BackgroundFillView;
class SidePanelCloseButton;
class SidePanelViewModel;
class SwitchingViewController;

// The side panel's body: a shadowed panel with its close button over the area that shows the current
// tab's screen. The people tab's screen is made at once, the others on their first showing, and all
// are kept. Moving between two open tabs crossfades; opening the panel shows its tab at once; closing
// it leaves the last tab in place while the panel slides out. The root that slides it brings the close
// button in and out.
//
// It follows the current tab once both its model (made when its view has loaded with its container)
// and its switching area exist, whichever comes first.
class SidePanelViewController final : public ContainerPassingViewController, public SidePanelContent {
public:
    static constexpr std::string_view StoryboardName = "SidePanelViewController";
    // The storyboards of the tabs that other parts of the app provide; a tab whose storyboard is not
    // registered shows its name only.
    static constexpr std::string_view PeopleStoryboard = "RosterPanelViewController";
    static constexpr std::string_view ChatStoryboard = "ChatContainerViewController";
    static constexpr std::string_view SettingsStoryboard = "InMeetingSettingsViewController";
    static constexpr kit::CGFloat kWidth = 340;
    static void registerStoryboard();

    SidePanelViewController();
    ~SidePanelViewController() override;

    void loadView() override;
    void containerSetAndViewDidLoad() override;
    void viewDidLayout() override;
    // The embed segue's part: takes the switching area, registers the four tabs and, once the model
    // exists, follows the current tab.
    void embedSwitchingViewController(const std::shared_ptr<SwitchingViewController>& switching);
    void hideSidePanel();
    // The close button fades and springs in, or fades out, after `delay` seconds.
    void animateCloseButtonIn(double delay) override;
    void animateCloseButtonOut(double delay) override;

    const std::shared_ptr<SidePanelCloseButton>& closeButton() const { return _closeButton; }
    const std::shared_ptr<SwitchingViewController>& switchingViewController() const { return _switching; }
    const std::shared_ptr<SidePanelViewModel>& model() const { return _model; }
    bool sidePanelShown() const { return _sidePanelShown; }

private:
    void attachSwitchingView();
    void registerTabs();
    void startFollowingIfReady();
    void currentTabChanged();
    std::shared_ptr<kit::ViewController> makeChild(std::string_view storyboard);

    std::shared_ptr<SidePanelViewModel> _model;
    std::shared_ptr<SwitchingViewController> _switching;
    bool _sidePanelShown = false;
    bool _following = false;
    std::shared_ptr<SidePanelCloseButton> _closeButton;
    std::shared_ptr<BackgroundFillView> _sidePanel;
    std::shared_ptr<kit::View> _tabArea;
    talvo::Lifetime _lifetime;
};

} // namespace app
