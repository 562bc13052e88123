#pragma once

#include "frameworks/basecore/EventWithMetadata.h"
#include "frameworks/talvo/ConnectableProperty.h"
#include "frameworks/talvo/Lifetime.h"
#include "platform/kit/View.h"
#include "platform/kit/events/Event.h"

#include <memory>

namespace kit {
class TrackingArea;
}

namespace app {

class MouseTrackingViewEvents final {
public:
    basecore::EventWithMetadata<kit::Event> mouseDown;
    basecore::EventWithMetadata<kit::Event> mouseUp;
    basecore::EventWithMetadata<kit::Event> mouseMoved;
    basecore::EventWithMetadata<kit::Event> mouseDragged;
    basecore::EventWithMetadata<kit::Event> mouseWheelScrolled;
};

// Either passes the mouse on to the views behind it (right and other buttons as left ones, so the
// zoom and pan answer any button) or captures every press, release, move, drag and wheel turn as its
// events. Moves arrive only while capturing: its tracking area exists only then.
class MouseTrackingView final : public kit::View {
public:
    static std::shared_ptr<MouseTrackingView> make();
    MouseTrackingView();

    const MouseTrackingViewEvents& events() const { return _events; }
    const std::shared_ptr<talvo::ConnectableProperty<bool>>& passThroughClicks() const
    {
        return _passThroughClicks;
    }
    const std::shared_ptr<kit::TrackingArea>& trackingArea() const { return _trackingArea; }

    void mouseDown(const kit::Event& event) override;
    void mouseUp(const kit::Event& event) override;
    void mouseMoved(const kit::Event& event) override;
    void mouseDragged(const kit::Event& event) override;
    void rightMouseDown(const kit::Event& event) override { mouseDown(event); }
    void rightMouseUp(const kit::Event& event) override { mouseUp(event); }
    void rightMouseDragged(const kit::Event& event) override { mouseDragged(event); }
    void otherMouseDown(const kit::Event& event) override { mouseDown(event); }
    void otherMouseUp(const kit::Event& event) override { mouseUp(event); }
    void otherMouseDragged(const kit::Event& event) override { mouseDragged(event); }
    void scrollWheel(const kit::Event& event) override;
    void updateTrackingAreas() override;

private:
    bool passes() const { return _passThroughClicks->value(); }

    MouseTrackingViewEvents _events;
    std::shared_ptr<kit::TrackingArea> _trackingArea;
    std::shared_ptr<talvo::ConnectableProperty<bool>> _passThroughClicks =
        std::make_shared<talvo::ConnectableProperty<bool>>(false);
    talvo::Lifetime _lifetime;
};

} // namespace app
