#pragma once

#include "app/devices/DeviceSelectionDropdown.h"
#include "frameworks/talvo/ConnectableProperty.h"

namespace app {

class VolumeMeter;

// The microphone dropdown: every row has a level meter of its own microphone, live while `active`.
class MicrophoneSelectionDropdown final : public DeviceSelectionDropdown {
public:
    using DeviceSelectionDropdown::DeviceSelectionDropdown;

    const std::shared_ptr<talvo::ConnectableProperty<bool>> active =
        std::make_shared<talvo::ConnectableProperty<bool>>(false);

    std::shared_ptr<SimpleDropdownMenuItemView> createMenuItemView(const kit::Rect& frame) override;
    kit::CGFloat menuWidthPadding() const override { return 120; }
    void updateClosedDropdown(const std::shared_ptr<SimpleDropdownEntry>& entry) override;
};

class MicrophoneSelectionMenuItemView final : public DeviceSelectionMenuItemView {
public:
    // How long after it is made a row binds its meter to its microphone (it is in its menu item by then).
    static constexpr double kBindingDelay = 0.1;

    using DeviceSelectionMenuItemView::DeviceSelectionMenuItemView;

    std::weak_ptr<DeviceSelectionDropdown> parent;
    const std::shared_ptr<VolumeMeter>& volumeMeter() const { return _volumeMeter; }

    void customize() override;
    void exclamationIndicatorConstraints() override;

private:
    void bindMeterToEntry();
    std::shared_ptr<VolumeMeter> _volumeMeter;
};

} // namespace app
