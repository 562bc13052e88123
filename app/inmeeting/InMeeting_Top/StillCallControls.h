#pragma once

#include "platform/kit/Geometry.h"
#include "platform/kit/Responder.h"

#include <memory>
#include <optional>

namespace foundation {
class NotificationObserver;
}
namespace kit {
class LayoutConstraint;
class TrackingArea;
class View;
} // namespace kit

namespace app {

// Keeps the call-control bar still under the pointer: while the pointer is over the bar, the bar holds
// its place in the band (what would push it, a longer recording announcement, gives way instead), and
// when its place changes otherwise (the announcement goes, the recording button's title shortens) the
// bar slides there rather than jumps, once the pointer has left it. A change of the band's width (the
// window or the side panel resizing) moves the bar at once, as the rest of the band moves.
class StillCallControls final : public kit::Responder,
                                public std::enable_shared_from_this<StillCallControls> {
public:
    static constexpr double kSlideDuration = 0.25;

    // `bar` stands in `band`, placed by the band's constraints.
    static std::shared_ptr<StillCallControls> create(const std::shared_ptr<kit::View>& bar,
                                                     const std::shared_ptr<kit::View>& band);
    ~StillCallControls() override;

    // Where the bar went: called after each layout pass that moved it (the bar's frame-change
    // notifications schedule it).
    void barLaidOut();

    bool holds() const;
    bool pointerOver() const { return _pointerOver; }

    void mouseEntered(const kit::Event& event) override;
    void mouseExited(const kit::Event& event) override;

private:
    StillCallControls(const std::shared_ptr<kit::View>& bar, const std::shared_ptr<kit::View>& band);
    void holdAt(kit::CGFloat x);
    void release();
    void slide(kit::CGFloat from, kit::CGFloat to);

    std::weak_ptr<kit::View> _bar;
    std::weak_ptr<kit::View> _band;
    std::shared_ptr<kit::LayoutConstraint> _hold;
    std::shared_ptr<kit::TrackingArea> _area;
    std::shared_ptr<foundation::NotificationObserver> _moved;
    bool _lookScheduled = false;
    bool _pointerOver = false;
    bool _sliding = false;
    // Where the bar stood in the band after the last free layout pass, and the band's width then.
    std::optional<kit::CGFloat> _restX;
    kit::CGFloat _restBandWidth = 0;
};

} // namespace app
