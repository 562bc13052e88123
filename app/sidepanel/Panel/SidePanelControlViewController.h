#pragma once

#include "app/ui/foundation/ContainerPassingViewController.h"
#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/kit/Geometry.h"

#include <memory>
#include <string_view>

namespace app {

class SidePanelControlButton;
class SidePanelControlViewModel;

// The side panel's tab bar: people, chat, apps and settings, stacked top to bottom. A click opens the
// panel on that tab (the open tab stays open). While the pointer is over the bar, away from the
// window's top and bottom 15 points, the call controls stay shown.
class SidePanelControlViewController final : public ContainerPassingViewController {
public:
    static constexpr std::string_view StoryboardName = "SidePanelControlViewController";
    static constexpr kit::CGFloat kWidth = 64;
    static constexpr kit::CGFloat kEdgeInset = 15;
    static void registerStoryboard();

    SidePanelControlViewController();
    ~SidePanelControlViewController() override;

    void loadView() override;
    void containerSetAndViewDidLoad() override;
    void mouseEntered(const kit::Event& event) override;
    void mouseExited(const kit::Event& event) override;

    const std::shared_ptr<SidePanelControlViewModel>& model() const { return _model; }
    const std::shared_ptr<SidePanelControlButton>& people() const { return _people; }
    const std::shared_ptr<SidePanelControlButton>& chat() const { return _chat; }
    const std::shared_ptr<SidePanelControlButton>& apps() const { return _apps; }
    const std::shared_ptr<SidePanelControlButton>& settings() const { return _settings; }

    // Whether a pointer at that place of the window counts as over the bar.
    static bool insideHoverBand(const kit::Rect& contentFrame, kit::Point point);

private:
    std::shared_ptr<SidePanelControlViewModel> _model;
    std::shared_ptr<SidePanelControlButton> _people;
    std::shared_ptr<SidePanelControlButton> _chat;
    std::shared_ptr<SidePanelControlButton> _apps;
    std::shared_ptr<SidePanelControlButton> _settings;
    talvo::TalvoUpdater _updater;
};

} // namespace app
