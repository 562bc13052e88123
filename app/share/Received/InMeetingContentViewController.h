#pragma once

#include "app/ui/foundation/ContainerPassingViewController.h"
#include "frameworks/talvo/Lifetime.h"
#include "platform/kit/Geometry.h"

#include <memory>
#include <optional>
#include <string_view>

namespace kit {
class Event;
}

namespace app {

class InMeetingContentViewModel;
class MouseTrackingView;
class VideoView;
class ZoomableDraggableScrollView;

// The received content on the stage: the content stream in a 1x/2x scroll view, and, while this user
// controls the presenter's desktop, the mouse captured over the picture and sent to it.
class InMeetingContentViewController final : public ContainerPassingViewController {
public:
    static constexpr std::string_view kStoryboardName = "InMeetingContentViewController";
    static void registerStoryboard();

    InMeetingContentViewController();
    ~InMeetingContentViewController() override;

    void loadView() override;
    void containerSetAndViewDidLoad() override;

    const std::shared_ptr<InMeetingContentViewModel>& model() const { return _model; }
    const std::shared_ptr<ZoomableDraggableScrollView>& zoomableDraggableScrollView() const
    {
        return _zoomableDraggableScrollView;
    }
    const std::shared_ptr<MouseTrackingView>& mouseTrackingView() const { return _mouseTrackingView; }
    const std::shared_ptr<VideoView>& actualContentView() const { return _actualContentView; }

    // Where the picture is drawn inside the content view (letterboxed to the frame's shape); the
    // whole view before the first frame.
    kit::Rect videoFrame() const;
    // A window location as a point of the picture with the picture's size; absent outside it (the
    // left and bottom edges count as inside, the right and top edges as outside).
    std::optional<std::pair<kit::Point, kit::Size>> contentPoint(kit::Point windowLocation) const;

private:
    void toggleZoom();

    std::shared_ptr<InMeetingContentViewModel> _model;
    std::shared_ptr<ZoomableDraggableScrollView> _zoomableDraggableScrollView;
    std::shared_ptr<MouseTrackingView> _mouseTrackingView;
    std::shared_ptr<VideoView> _actualContentView;
    talvo::Lifetime _lifetime;
};

// The rectangle a picture of `pictureSize` takes when fitted whole and centred into `bounds`.
kit::Rect fittedPictureRect(const kit::Rect& bounds, kit::Size pictureSize);

} // namespace app
