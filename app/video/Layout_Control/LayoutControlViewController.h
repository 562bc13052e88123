#pragma once

#include "app/ui/foundation/ContainerPassingViewController.h"
#include "app/video/InMeetingLayoutUIManagerProtocol.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/kit/Geometry.h"
#include "platform/kit/controls/Control.h"

#include <memory>
#include <optional>
#include <vector>

namespace kit {
class ImageView;
class LayoutConstraint;
class TrackingArea;
class View;
} // namespace kit

namespace app {

class LayoutControlButton;
class LayoutControlViewModel;
class RoundedBackgroundFillView;

// The floating layout control: three video-layout buttons and, while content is received, a slider
// with four positions (people only, 50/50, content and people, content only) whose knob snaps to the
// position nearest the click or release. It fades in 0.2 s after the call controls show and out at
// once when they hide; the visibility rule of its model decides whether it is there at all. While the
// pointer is over any part of it the call controls stay shown.
//
// The in-meeting root hosts it and places it; it needs the meeting container. Main thread only.
class LayoutControlViewController final : public ContainerPassingViewController {
public:
    struct Metrics {
        static constexpr kit::CGFloat buttonWidth = 32;
        static constexpr kit::CGFloat buttonHeight = 28;
        static constexpr kit::CGFloat sliderWidth = 120;
        static constexpr kit::CGFloat sliderBarHeight = 4;
        static constexpr kit::CGFloat markSize = 8;
        static constexpr kit::CGFloat knobSize = 16;
        static constexpr kit::CGFloat spacing = 12;
        static constexpr kit::CGFloat padding = 6;
    };
    static constexpr double kFadeInDelay = 0.2;
    static constexpr double kFadeDuration = 0.3;

    LayoutControlViewController();
    ~LayoutControlViewController() override;

    void loadView() override;
    void containerSetAndViewDidLoad() override;
    void viewWillAppear() override;
    void viewWillLayout() override;

    void continuousPresenceButtonClicked(kit::Control&);
    void currentSpeakerButtonClicked(kit::Control&);
    void constantPresenceButtonClicked(kit::Control&);

    void mouseDown(const kit::Event& event) override;
    void mouseDragged(const kit::Event& event) override;
    void mouseUp(const kit::Event& event) override;
    void mouseEntered(const kit::Event& event) override;
    void mouseExited(const kit::Event& event) override;

    const std::shared_ptr<LayoutControlViewModel>& model() const { return _model; }
    const std::shared_ptr<kit::View>& videoLayoutControlButtonsContainer() const
    {
        return _videoLayoutControlButtonsContainer;
    }
    const std::shared_ptr<LayoutControlButton>& continuousPresenceButton() const
    {
        return _continuousPresenceButton;
    }
    const std::shared_ptr<LayoutControlButton>& currentSpeakerButton() const { return _currentSpeakerButton; }
    const std::shared_ptr<LayoutControlButton>& constantPresenceButton() const
    {
        return _constantPresenceButton;
    }
    const std::shared_ptr<kit::View>& layoutControlSliderContainer() const
    {
        return _layoutControlSliderContainer;
    }
    const std::shared_ptr<RoundedBackgroundFillView>& sliderBar() const { return _sliderBar; }
    const std::shared_ptr<RoundedBackgroundFillView>& indicator(InMeetingContentLayout mark) const
    {
        return _indicators[static_cast<std::size_t>(mark)];
    }
    const std::shared_ptr<kit::ImageView>& sliderKnob() const { return _sliderKnob; }
    kit::CGFloat sliderKnobOffset() const { return _sliderKnobLeadingConstraintConstant->value(); }
    bool mouseDraggedEventsValid() const { return _mouseDraggedEventsValid; }

private:
    std::vector<kit::View*> layoutControlViews() const;
    bool isLayoutControlView(const kit::View* view) const;
    kit::View* hitAt(const kit::Event& event);
    // The event's x from the slider bar's left edge.
    kit::CGFloat xInSliderBar(const kit::Event& event) const;
    kit::CGFloat trackWidth() const;
    kit::CGFloat knobWidth() const;
    kit::CGFloat markMiddle(InMeetingContentLayout mark) const;
    void positionSliderKnobInDefaultPositions(const kit::Event& event);
    void positionKnob();
    void recolourIndicators();
    void fade();
    void runFade();

    std::shared_ptr<kit::View> _videoLayoutControlButtonsContainer;
    std::shared_ptr<LayoutControlButton> _continuousPresenceButton;
    std::shared_ptr<LayoutControlButton> _currentSpeakerButton;
    std::shared_ptr<LayoutControlButton> _constantPresenceButton;
    std::shared_ptr<kit::View> _layoutControlSliderContainer;
    std::shared_ptr<RoundedBackgroundFillView> _sliderBar;
    std::shared_ptr<RoundedBackgroundFillView> _highlightedSliderBar;
    std::shared_ptr<RoundedBackgroundFillView> _indicators[4];
    std::shared_ptr<kit::ImageView> _sliderKnob;
    std::shared_ptr<kit::LayoutConstraint> _sliderKnobLeadingConstraint;
    std::vector<std::shared_ptr<kit::TrackingArea>> _trackingAreas;

    std::shared_ptr<LayoutControlViewModel> _model;
    std::shared_ptr<talvo::StoredProperty<kit::CGFloat>> _sliderKnobLeadingConstraintConstant =
        std::make_shared<talvo::StoredProperty<kit::CGFloat>>(0);
    bool _mouseDraggedEventsValid = false;
    std::optional<kit::Point> _initialLocationInFrame;
    std::optional<kit::CGFloat> _initialLeadingConstrainConstant;
    std::shared_ptr<talvo::StoredProperty<bool>> _viewWillAppear =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<talvo::StoredProperty<bool>> _viewWillLayout =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    talvo::TalvoUpdater _updater;
};

} // namespace app
