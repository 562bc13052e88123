#pragma once

#include "platform/kit/Panel.h"

#include <optional>

namespace app {

// A panel the user moves by dragging anywhere on its background; the platform's own window dragging
// is switched off (not movable), so neither the title bar nor the background drags it otherwise.
//
// A mouse down that reaches the panel records its location in window coordinates; each mouse dragged
// that reaches it then moves the frame origin by the drag's offset from that location, so the point
// grabbed stays under the pointer. Drags before any mouse down do nothing. Neither event is passed on.
// Main thread only.
class DraggableWindow : public kit::Panel {
public:
    explicit DraggableWindow(const kit::Rect& contentRect,
                             unsigned styleMask = kit::WindowStyleMask::borderless,
                             kit::BackingStoreType backing = kit::BackingStoreType::buffered,
                             bool defer = false);

    const std::optional<kit::Point>& mouseDownLocation() const { return _mouseDownLocation; }

    void mouseDown(const kit::Event& event) override;
    void mouseDragged(const kit::Event& event) override;

private:
    std::optional<kit::Point> _mouseDownLocation;
};

} // namespace app
