#pragma once

#include "app/ui/foundation/BackgroundFillView.h"
#include "frameworks/talvo/ConnectableProperty.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/ManuallyRecalculatedDerivedProperty.h"

#include <array>
#include <functional>
#include <memory>

namespace app {

// One bar of a level meter.
class VolumeBar final : public BackgroundFillView {
public:
    explicit VolumeBar(const kit::Rect& frame = kit::Rect::zero());
};

// Five bars that light one after another as a microphone's level rises (the level scale of the
// microphone previews: 0 silence, 5 loud). While `active` it reads the level from `volumeCalculator`
// once per second-long refresh and colours the bars; when `active` falls it stops after the refresh in
// progress and keeps its colours. Made with `make()`. Main thread only.
class VolumeMeter final : public kit::View {
public:
    using Calculator = std::function<double()>;
    static constexpr double kRefreshInterval = 1.0;
    // Bar n is lit when the level is strictly greater than its threshold.
    static constexpr std::array<double, 5> kThresholds = {1, 2, 3, 4, 4.9};
    // How many bars a level lights.
    static int litBars(double level);

    static std::shared_ptr<VolumeMeter> make();
    explicit VolumeMeter(const kit::Rect& frame);

    const std::shared_ptr<talvo::ConnectableProperty<Calculator>> volumeCalculator =
        std::make_shared<talvo::ConnectableProperty<Calculator>>(Calculator([] { return 0.0; }),
                                                                 talvo::withoutEquality);
    const std::shared_ptr<talvo::ConnectableProperty<bool>> active =
        std::make_shared<talvo::ConnectableProperty<bool>>(false);

    const std::shared_ptr<talvo::ManuallyRecalculatedDerivedProperty<double>>& volumeLevel() const
    {
        return _volumeLevel;
    }
    void calculateVolume();
    const std::array<std::shared_ptr<VolumeBar>, 5>& bars() const { return _bars; }
    int litBarCount() const { return _litBars; }

    kit::Size intrinsicContentSize() const override;
    std::string accessibilityTitle() const override;

private:
    void setUp();
    void refresh();

    std::array<std::shared_ptr<VolumeBar>, 5> _bars;
    std::shared_ptr<talvo::ManuallyRecalculatedDerivedProperty<double>> _volumeLevel;
    int _litBars = 0;
    bool _refreshing = false;
    talvo::Lifetime _lifetime;
};

} // namespace app
