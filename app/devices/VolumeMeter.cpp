/*
 * Draws the five-bar meter and keeps it current with a chain of animation groups. `make()` builds
 * the view and then calls `setUp()`, which creates the bars and subscribes to `volumeCalculator`
 * and `active`. Each `refresh()` recalculates the level, turns it into a count of lit bars and
 * colours them; its completion handler starts the next one while `active` holds. `_refreshing`
 * keeps a second chain from starting.
 */
#include "app/devices/VolumeMeter.h"

#include "app/ui/foundation/Colors.h"
#include "platform//kit/animation/AnimationContext.h"
#include "platform/kit/layers/Layer.h"

#include <fmt/core.h>

namespace app {

namespace {
constexpr kit::CGFloat kBarWidth = 3;
constexpr kit::CGFloat kBarGap = 2;
constexpr kit::CGFloat kMeterHeight = 14;
} // namespace

VolumeBar::VolumeBar(const kit::Rect& frame)
    : BackgroundFillView(frame)
{
    setWantsLayer(true);
    layer()->setCornerRadius(1);
}

// The comparison is strict, so a level of exactly 1 lights nothing, 3 lights two bars (above 1 and
// 2) and 5 lights all five.
int VolumeMeter::litBars(double level)
{
    int lit = 0;
    for (double threshold : kThresholds)
        if (level > threshold)
            ++lit;
    return lit;
}

std::shared_ptr<VolumeMeter> VolumeMeter::make()
{
    // Five bars of 3 and four gaps of 2 make the meter 23 wide, the same size
    // `intrinsicContentSize` reports.
    auto meter =
        std::make_shared<VolumeMeter>(kit::Rect{{0, 0}, {5 * kBarWidth + 4 * kBarGap, kMeterHeight}});
    // `setUp()` calls `shared_from_this()`, which needs a `shared_ptr` to own the object already,
    // so this can't move into the constructor.
    meter->setUp();
    return meter;
}

VolumeMeter::VolumeMeter(const kit::Rect& frame)
    : kit::View(frame)
{
}

kit::Size VolumeMeter::intrinsicContentSize() const
{
    return {5 * kBarWidth + 4 * kBarGap, kMeterHeight};
}

std::string VolumeMeter::accessibilityTitle() const
{
    return fmt::format("{} of 5", _litBars);
}

void VolumeMeter::setUp()
{
    setWantsLayer(true);
    layer()->setBackgroundColor(kit::Color{0, 0, 0, 0});
    setAccessibilityRole(kit::AccessibilityRole::progressIndicator);
    // Rising bars, bottom-aligned.
    for (std::size_t index = 0; index < _bars.size(); ++index) {
        // Heights run 6, 8, 10, 12, 14, the last equal to `kMeterHeight`; the left edges are 0, 5,
        // 10, 15 and 20.
        const kit::CGFloat height = 6 + 2 * static_cast<kit::CGFloat>(index);
        _bars[index] = std::make_shared<VolumeBar>(
            kit::Rect{{static_cast<kit::CGFloat>(index) * (kBarWidth + kBarGap), 0}, {kBarWidth, height}});
        addSubview(_bars[index]);
    }
    std::weak_ptr<VolumeMeter> weakSelf = std::static_pointer_cast<VolumeMeter>(shared_from_this());
    // The calculator is looked up at each recalculation, so a replacement takes effect without
    // rebuilding the property. An empty calculator counts as silence.
    _volumeLevel = std::make_shared<talvo::ManuallyRecalculatedDerivedProperty<double>>([weakSelf] {
        auto self = weakSelf.lock();
        if (!self)
            return 0.0;
        const auto& calculator = self->volumeCalculator->value();
        return calculator ? calculator() : 0.0;
    });
    volumeCalculator->onChange(_lifetime, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->calculateVolume();
    });
    active->onChange(_lifetime, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->refresh();
    });
    if (active->value())
        refresh();
}

void VolumeMeter::calculateVolume()
{
    if (_volumeLevel)
        _volumeLevel->recalculate();
}

void VolumeMeter::refresh()
{
    // One chain of refreshes at a time: turning the meter on while a refresh runs lets that one go on.
    if (!active->value() || _refreshing)
        return;
    // If `active` goes off and on again within one interval, the flag is still set and the running
    // chain simply carries on.
    _refreshing = true;
    std::weak_ptr<VolumeMeter> weakSelf = std::static_pointer_cast<VolumeMeter>(shared_from_this());
    kit::AnimationContext::runAnimationGroup(
        [weakSelf](kit::AnimationContext& context) {
            context.setDuration(kRefreshInterval);
            auto self = weakSelf.lock();
            if (!self)
                return;
            // Recalculation comes before the read; otherwise the bars would show the previous
            // level.
            self->calculateVolume();
            self->_litBars = litBars(self->_volumeLevel->value());
            for (int index = 0; index < 5; ++index)
                self->_bars[static_cast<std::size_t>(index)]->setBackgroundColor(
                    index < self->_litBars ? Colors::green() : Colors::translucentGreen());
        },
        [weakSelf] {
            if (auto self = weakSelf.lock()) {
                // The flag is cleared first, or the next `refresh()` would return at once and the
                // meter would stop. With `active` false that call ends the chain.
                self->_refreshing = false;
                self->refresh();
            }
        });
}

} // namespace app
