#include "app/inmeeting/InMeeting_Top/StillCallControls.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Weak.h"
#include "platform/kit/View.h"
#include "platform/kit/animation/AnimationContext.h"
#include "platform/kit/events/TrackingArea.h"
#include "platform/kit/layout/LayoutConstraint.h"

#include <cmath>
#include <string>
#include <utility>

namespace app {
namespace {

// Above the band's own wishes (the centring, 500) and above the labels' wish to keep their text whole
// (750): a held bar stays, and a longer announcement is cut meanwhile. The required rules (the bar
// inside the band, the controls beside it) still win.
constexpr float kHoldPriority = 760;
// A move of less than this is not a move.
constexpr kit::CGFloat kStill = 0.5;

} // namespace

std::shared_ptr<StillCallControls> StillCallControls::create(const std::shared_ptr<kit::View>& bar,
                                                             const std::shared_ptr<kit::View>& band)
{
    std::shared_ptr<StillCallControls> still(new StillCallControls(bar, band));
    still->_area = kit::TrackingArea::make(
        kit::Rect{},
        kit::trackingMouseEnteredAndExited | kit::trackingActiveAlways | kit::trackingInVisibleRect, still);
    bar->addTrackingArea(still->_area);
    // The bar's frame changes as the solver places it: it is looked at once that pass is over, never
    // while the solver runs.
    bar->setPostsFrameChangedNotifications(true);
    std::weak_ptr<StillCallControls> weak = still;
    still->_moved = foundation::NotificationCenter::defaultCenter().addObserver(
        std::string(kit::View::frameDidChangeNotification), bar, [weak](const foundation::Notification&) {
            auto self = weak.lock();
            if (!self || std::exchange(self->_lookScheduled, true))
                return;
            foundation::DispatchQueue::main().async(
                foundation::weakCapture(weak, [](StillCallControls& still) {
                    still._lookScheduled = false;
                    still.barLaidOut();
                }));
        });
    return still;
}

StillCallControls::StillCallControls(const std::shared_ptr<kit::View>& bar,
                                     const std::shared_ptr<kit::View>& band)
    : _bar(bar)
    , _band(band)
    , _hold(bar->leadingAnchor().constraint(band->leadingAnchor()))
{
    _hold->setPriority(kit::LayoutPriority(kHoldPriority));
}

StillCallControls::~StillCallControls()
{
    if (auto bar = _bar.lock())
        bar->removeTrackingArea(_area);
}

bool StillCallControls::holds() const
{
    return _hold->isActive();
}

void StillCallControls::barLaidOut()
{
    auto bar = _bar.lock();
    auto band = _band.lock();
    if (!bar || !band || holds())
        return;
    const kit::CGFloat x = bar->frame().minX(), width = band->frame().width();
    const auto was = _restX;
    const bool resized = std::abs(width - _restBandWidth) >= kStill;
    _restX = x;
    _restBandWidth = width;
    if (!was || resized || std::abs(x - *was) < kStill)
        return;
    slide(*was, x);
}

void StillCallControls::slide(kit::CGFloat from, kit::CGFloat to)
{
    holdAt(from);
    // Under the pointer it stays where it is until the pointer leaves.
    if (_pointerOver)
        return;
    _sliding = true;
    auto weak = weak_from_this();
    kit::AnimationContext::runAnimationGroup(
        [&](kit::AnimationContext& context) {
            context.setDuration(kSlideDuration);
            context.setTimingFunction(kit::AnimationTiming::easeInEaseOut);
            _hold->animator().setConstant(to);
        },
        foundation::weakCapture(weak, [](StillCallControls& still) {
            still._sliding = false;
            if (!still._pointerOver)
                still.release();
        }));
}

void StillCallControls::holdAt(kit::CGFloat x)
{
    _hold->setConstant(x);
    _hold->setActive(true);
}

void StillCallControls::release()
{
    _hold->setActive(false);
}

void StillCallControls::mouseEntered(const kit::Event& /*event*/)
{
    _pointerOver = true;
    if (auto bar = _bar.lock(); bar && !holds())
        holdAt(bar->frame().minX());
}

void StillCallControls::mouseExited(const kit::Event& /*event*/)
{
    _pointerOver = false;
    // Where the bar would stand now, free: it slides there from where it was held.
    if (!_sliding && holds())
        release();
}

} // namespace app
