#pragma once

#include "app/ui/foundation/ContainerPassingViewController.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <memory>
#include <string_view>

namespace kit {
class ImageView;
class LayoutConstraint;
class TextField;
} // namespace kit

namespace app {

class WhosTalkingViewModel;

// The dark badge of the stage's top area that names who is talking, with a camera icon before the name
// while the talker sends video. It starts shown or hidden without animation; later changes fade. At
// most 288 points wide. The meeting container must be set.
class WhosTalkingViewController final : public ContainerPassingViewController {
public:
    static constexpr std::string_view StoryboardName = "WhosTalkingViewController";
    static constexpr double kMaximumWidth = 288;
    static constexpr double kIconLeading = 14;
    static constexpr double kIconWidth = 16;

    WhosTalkingViewController();
    ~WhosTalkingViewController() override;

    void loadView() override;
    void containerSetAndViewDidLoad() override;

    const std::shared_ptr<WhosTalkingViewModel>& model() const { return _model; }
    const std::shared_ptr<kit::TextField>& textField() const { return _textField; }
    const std::shared_ptr<kit::ImageView>& videoIcon() const { return _videoIcon; }
    const std::shared_ptr<kit::LayoutConstraint>& videoIconLeadingConstraint() const
    {
        return _videoIconLeadingConstraint;
    }
    const std::shared_ptr<kit::LayoutConstraint>& videoIconWidthConstraint() const
    {
        return _videoIconWidthConstraint;
    }

private:
    void updateVisibility(bool animate);
    void updateText();
    void updateVideoIcon();

    std::shared_ptr<WhosTalkingViewModel> _model;
    std::shared_ptr<kit::TextField> _textField;
    std::shared_ptr<kit::ImageView> _videoIcon;
    std::shared_ptr<kit::LayoutConstraint> _videoIconLeadingConstraint;
    std::shared_ptr<kit::LayoutConstraint> _videoIconWidthConstraint;
    talvo::TalvoUpdater _updater;
};

} // namespace app
