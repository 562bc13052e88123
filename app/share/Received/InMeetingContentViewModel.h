#pragma once

#include "frameworks/clientcore/RDCControllerManager.h"
#include "platform/kit/Geometry.h"

#include <functional>
#include <memory>

namespace basecore {
class Analytics;
class Container;
} // namespace basecore

namespace clientcore {
class VideoViewManagerWrapperProtocol;
} // namespace clientcore

namespace talvo {
template <typename T> class Property;
}

namespace app {

class ContentReceiveUIManagerProtocol;
class RDCControllerUIManagerProtocol;

// The received content's zoom and mouse capture. While this user controls the presenter's desktop,
// presses, releases, moves, drags and wheel turns over the picture become control events on the
// 0...65535 scale of the picture (y from the top); moves and drags are coalesced first.
class InMeetingContentViewModel final {
public:
    static constexpr double kScale = 65535.0;
    static constexpr int kMouseDebounceMS = 15;

    // Resolves the video streams, the analytics, the controlling side and the received content's
    // manager; the program stops when one is missing.
    explicit InMeetingContentViewModel(basecore::Container& container);

    std::shared_ptr<const talvo::Property<bool>> passThroughClicks() const { return _passThroughClicks; }
    std::shared_ptr<const talvo::Property<bool>> zoomed() const;
    std::shared_ptr<const talvo::Property<bool>> showScrollBarsWhenZoomedIn() const;
    const std::shared_ptr<clientcore::VideoViewManagerWrapperProtocol>& videoViewManager() const
    {
        return _videoViewManagerWrapper;
    }

    // Points are in the picture's own coordinates (origin at its bottom left), `size` the picture's.
    void capturedMouseDown(kit::Point point, int buttonNumber, int clickCount, kit::Size size);
    void capturedMouseUp(kit::Point point, int buttonNumber, int clickCount, kit::Size size);
    void capturedMouseMoved(kit::Point point, kit::Size size);
    void capturedMouseDragged(kit::Point point, kit::Size size);
    void capturedMouseWheelScrolled(double deltaX, double deltaY);
    void setZoomed();
    void contentZoomed(bool zoomed);

    // The universal position of a point of the picture.
    static kit::Point universal(kit::Point point, kit::Size size);
    static clientcore::RDCMouseButton mouseButton(int buttonNumber);

private:
    bool controlling() const;
    void send(const clientcore::RDCControlEvent& event);

    std::shared_ptr<clientcore::VideoViewManagerWrapperProtocol> _videoViewManagerWrapper;
    std::shared_ptr<basecore::Analytics> _analytics;
    std::shared_ptr<RDCControllerUIManagerProtocol> _rdcControllerUIManager;
    std::shared_ptr<ContentReceiveUIManagerProtocol> _contentReceiveUIManager;
    std::shared_ptr<const talvo::Property<bool>> _passThroughClicks;
    std::function<void(kit::Point, kit::Size)> _debouncedMouseMoved;
    std::function<void(kit::Point, kit::Size)> _debouncedMouseDragged;
};

} // namespace app
