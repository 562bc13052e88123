#pragma once

#include "platform/kit/View.h"

#include <memory>

namespace kit {
class TrackingArea;
}

namespace app {

// A dimmed overlay that swallows clicks while the out-of-meeting interface must not be used: a click
// beeps and reaches nothing below, and the pointer shows the arrow instead of the cursors of the
// controls underneath. Whether it shows is bound to its visibility from outside. Main thread only.
class BlockerView final : public kit::View {
public:
    explicit BlockerView(const kit::Rect& frame = kit::Rect::zero());
    explicit BlockerView(const kit::Coder& coder);

    // Run by the interface file once the view is made: a black layer at half opacity.
    void awakeFromNib();

    void mouseDown(const kit::Event& event) override;
    void mouseMoved(const kit::Event& event) override;
    // Keeps one tracking area over the bounds (entered and exited, moved; in the key window and always).
    void updateTrackingAreas() override;

    const std::shared_ptr<kit::TrackingArea>& trackingArea() const { return _trackingArea; }

private:
    std::shared_ptr<kit::TrackingArea> _trackingArea;
};

} // namespace app
