#pragma once

#include "app/ui/foundation/ContainerPassingViewController.h"
#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/kit/Geometry.h"

#include <memory>
#include <string_view>

namespace kit {
class LayoutConstraint;
class TextField;
class View;
} // namespace kit

namespace app {

class InMeetingViewModel;

// The meeting's stage: the large video, the received content, the filmstrip band, the 50/50 split and
// the self view, each shown as the stage's model decides, with the joining text while the self view
// fills the stage. The large video is the video subsystem's tiled main video (while the meeting has a
// layout manager); the filmstrip and the self view come from that subsystem's storyboards, by name,
// and a name the program has not registered leaves its area empty. The self view's entry ends after a short
// move.
class InMeetingViewController final : public ContainerPassingViewController {
public:
    static constexpr std::string_view kFilmstripStoryboard = "InMeetingFilmstripViewController";
    static constexpr std::string_view kSelfViewStoryboard = "UniversalSelfViewController";
    // The received content, from the sharing subsystem's storyboard.
    static constexpr std::string_view kContentStoryboard = "InMeetingContentViewController";
    static constexpr kit::CGFloat kFilmstripHeight = 140;
    static constexpr double kEntryTransitionSeconds = 0.4;

    InMeetingViewController();
    ~InMeetingViewController() override;

    void loadView() override;
    void containerSetAndViewDidLoad() override;

    // Handed over by the root before the view loads.
    std::weak_ptr<kit::View> sidePanelContainer;

    const std::shared_ptr<InMeetingViewModel>& model() const { return _model; }
    const std::shared_ptr<kit::View>& mainVideoContainer() const { return _mainVideoContainer; }
    const std::shared_ptr<kit::View>& contentContainer() const { return _contentContainer; }
    const std::shared_ptr<kit::View>& filmstripContainer() const { return _filmstripContainer; }
    const std::shared_ptr<kit::View>& selfViewContainer() const { return _selfViewContainer; }
    const std::shared_ptr<kit::TextField>& joiningLabel() const { return _joiningLabel; }
    // Holds the video-absence screens over the video (while the meeting has a layout manager).
    const std::shared_ptr<kit::View>& mainInmeetingAreaContainer() const
    {
        return _mainInmeetingAreaContainer;
    }

private:
    void updateAreas();
    void updateSelfViewPlacement();
    void embed(std::string_view storyboard, const std::shared_ptr<kit::View>& into);
    void embed(const std::shared_ptr<kit::ViewController>& child, const std::shared_ptr<kit::View>& into);

    std::shared_ptr<kit::View> _mainVideoContainer;
    std::shared_ptr<kit::View> _contentContainer;
    std::shared_ptr<kit::View> _filmstripContainer;
    std::shared_ptr<kit::View> _selfViewContainer;
    std::shared_ptr<kit::View> _mainInmeetingAreaContainer;
    std::shared_ptr<kit::TextField> _joiningLabel;
    std::shared_ptr<kit::LayoutConstraint> _videoToBottom;
    std::shared_ptr<kit::LayoutConstraint> _videoToFilmstrip;
    std::shared_ptr<kit::LayoutConstraint> _filmstripHeight;
    std::vector<std::shared_ptr<kit::LayoutConstraint>> _selfViewFullScreen;
    std::vector<std::shared_ptr<kit::LayoutConstraint>> _selfViewCorner;
    std::shared_ptr<InMeetingViewModel> _model;
    talvo::TalvoUpdater _updater;
};

} // namespace app
