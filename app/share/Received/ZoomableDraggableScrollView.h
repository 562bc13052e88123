#pragma once

#include "frameworks/basecore/Event.h"
#include "frameworks/talvo/ConnectableProperty.h"
#include "frameworks/talvo/Lifetime.h"
#include "platform/kit/views/ScrollView.h"

#include <memory>
#include <optional>

namespace app {

// Content views that want to hear the magnification of the received content adopt this.
class MagnificationAware {
public:
    virtual ~MagnificationAware() = default;
    virtual void onMagnify(kit::CGFloat magnification) = 0;
};

class ZoomableDraggableScrollViewEvents final {
public:
    // The user asked to toggle the zoom (an even click count: a double- or quadruple-click).
    basecore::Event zoomed;
};

// The received content at 1x or 2x: a double-click toggles the zoom centred where it was made, a
// drag pans while zoomed (the picture follows the pointer one to one), and scroll bars show only
// while `showScrollBarsWhenZoomedIn` and `zoomed` both hold.
class ZoomableDraggableScrollView final : public kit::ScrollView {
public:
    static constexpr kit::CGFloat kZoomFactor = 2.0;
    static constexpr kit::CGFloat kUnzoomedFactor = 1.0;

    static std::shared_ptr<ZoomableDraggableScrollView> make(const kit::Rect& frame = kit::Rect::zero());
    explicit ZoomableDraggableScrollView(const kit::Rect& frame);
    ~ZoomableDraggableScrollView() override;

    const ZoomableDraggableScrollViewEvents& events() const { return _events; }
    const std::shared_ptr<talvo::ConnectableProperty<bool>>& zoomed() const { return _zoomed; }
    const std::shared_ptr<talvo::ConnectableProperty<bool>>& showScrollBarsWhenZoomedIn() const
    {
        return _showScrollBarsWhenZoomedIn;
    }

    void mouseDown(const kit::Event& event) override;
    void mouseUp(const kit::Event& event) override;
    void mouseDragged(const kit::Event& event) override;

private:
    void commonInit();
    void configureScrollBars();
    void applyScrollBars();
    void zoomChanged();
    void configureContentZoom(kit::Point windowLocation);
    static void notifyMagnificationAwareContent(kit::CGFloat magnification,
                                                const std::shared_ptr<kit::View>& view);
    void updateCursor();

    std::optional<kit::Point> _mouseDownLocation;
    std::optional<kit::Rect> _visibleRectAtMouseDown;
    std::optional<kit::Point> _doubleClickedLocation;
    std::shared_ptr<talvo::ConnectableProperty<bool>> _zoomed =
        std::make_shared<talvo::ConnectableProperty<bool>>(false);
    std::shared_ptr<talvo::ConnectableProperty<bool>> _showScrollBarsWhenZoomedIn =
        std::make_shared<talvo::ConnectableProperty<bool>>(false);
    ZoomableDraggableScrollViewEvents _events;
    std::shared_ptr<void> _scrollerStyleObserver;
    talvo::Lifetime _lifetime;
};

} // namespace app
