#pragma once

#include "frameworks/basecore/EventWithMetadata.h"
#include "frameworks/talvo/ConnectableProperty.h"
#include "platform/kit/Geometry.h"
#include "platform/kit/Panel.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace basecore {
class UserDefaultsProtocol;
}
namespace foundation {
class NotificationObserver;
}

namespace app {

// What the widget's panel tells its content: its width at every drag step (before the step), and its
// frame whenever a window of the application is about to close (the panel's own close included).
class WidgetWindowEvents final {
public:
    basecore::EventWithMetadata<kit::CGFloat> trackWidth;
    basecore::EventWithMetadata<kit::Rect> widgetFrameSaved;
};

// The floating widget's panel: borderless, above ordinary windows and on every desktop, left out of
// screen pictures (so a shared screen never shows it); it never takes the focus from the application the
// user works in. A drag anywhere no button takes moves it; a drag from the 20-point square at its
// bottom-right corner resizes it, the video area keeping its aspect ratio.
class WidgetWindow final : public kit::Panel {
public:
    static constexpr kit::Size kResizeHitboxSize{20, 20};
    // The control bar under the video area, added to the video's height whenever the panel is sized.
    static constexpr kit::CGFloat kToolbarHeight = 32;
    static constexpr kit::Size kDefaultSize{240, 167};
    static constexpr const char* kTitle = "QVXPresenterWidget";

    WidgetWindow();
    ~WidgetWindow() override;
    // The panel's fixed settings (style, level, spaces, transparency, sharing type) and its observation of
    // closing windows.
    void awakeFromNib();
    // Puts the panel where the user left it (the saved frame, moved to the main screen's top-right corner
    // when it meets no screen any more), or at its default size in the main screen's top-right corner.
    void restoreFrame(const basecore::UserDefaultsProtocol& defaults);
    // Whether the panel stands at its default place and keeps to it as the application's windows move,
    // resize and zoom: true once placed there, false once the user drags or resizes it.
    bool followsWindows() const { return _followsWindows; }
    // Screen rectangles of other windows' controls that the default place leaves reachable (the meeting
    // window's layout control, which stands at its top right); asked whenever the panel is placed there.
    using KeepClearAreas = std::function<std::vector<kit::Rect>()>;
    void setKeepClearAreas(KeepClearAreas areas) { _keepClearAreas = std::move(areas); }
    // The controls to keep clear of moved within their window: at its default place the panel follows.
    void keepClearAreasChanged() { windowFrameChanged(nullptr); }

    bool canBecomeKeyWindow() const override { return false; }
    void mouseDown(const kit::Event& event) override;
    void mouseDragged(const kit::Event& event) override;

    // While true (the self view animates) presses and drags are ignored.
    bool isAnimating() const { return _isAnimating; }
    void setIsAnimating(bool animating) { _isAnimating = animating; }
    // Width over height of the video area; 1.778 until connected.
    const std::shared_ptr<talvo::ConnectableProperty<kit::CGFloat>>& videoAreaAspectRatio() const
    {
        return _videoAreaAspectRatio;
    }
    WidgetWindowEvents& events() { return _events; }

    // Puts the panel's top-left corner at `topLeft` with `size`: no smaller than the content's minimum
    // size (`contentMinSize`, which then replaces both dimensions), and no wider than the room to the right
    // edge of its screen's visible frame (the height then follows the aspect ratio).
    void setFrameFromTopLeft(kit::Point topLeft, kit::Size size);

    // The smallest size with a video area of `aspectRatio` that covers `size` once `yOffset` (the control
    // bar) is taken off its height, keeping the wanted width or height; the bar is added back.
    static kit::Size aspectFill(kit::Size size, kit::CGFloat aspectRatio, kit::CGFloat xOffset,
                                kit::CGFloat yOffset);
    // Whether a press at `location` (window coordinates) in a panel `width` wide starts a resize.
    static bool isInResizeHitbox(kit::Point location, kit::CGFloat width);

private:
    void windowClosing();
    void setDefaultPosition(kit::Size size);
    // The top right of the main screen's work area, below the title bar of a window it would cover and
    // below the controls it must keep clear of.
    std::optional<kit::Rect> defaultPlace(kit::Size size) const;
    void windowFrameChanged(const kit::Window* window);
    void resizeOnDrag(kit::Point location);

    std::optional<kit::Point> _mouseDownLocation;
    std::optional<kit::Rect> _originalFrame;
    bool _draggingToResize = false;
    bool _isAnimating = false;
    std::shared_ptr<talvo::ConnectableProperty<kit::CGFloat>> _videoAreaAspectRatio;
    WidgetWindowEvents _events;
    std::shared_ptr<foundation::NotificationObserver> _closeObserver;
    std::shared_ptr<foundation::NotificationObserver> _moveObserver;
    std::shared_ptr<foundation::NotificationObserver> _resizeObserver;
    bool _followsWindows = false;
    KeepClearAreas _keepClearAreas;
};

} // namespace app
