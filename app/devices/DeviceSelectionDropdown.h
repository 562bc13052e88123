#pragma once

#include "app/ui/controls/SimpleDropdown.h"
#include "app/ui/controls/SimpleDropdownEntry.h"
#include "app/ui/controls/SimpleDropdownMenuItemView.h"
#include "platform/kit/views/ImageView.h"

#include <memory>
#include <optional>
#include <string>

namespace clientcore {
class AVDevice;
}

namespace app {

// One device of a device dropdown. Its value is the device's identifier (the dropdowns' selected value
// is the selected device's identifier); `device` is the device itself (for microphones, its preview).
class DeviceSelectionDropdownEntry final : public SimpleDropdownEntry {
public:
    DeviceSelectionDropdownEntry(std::shared_ptr<clientcore::AVDevice> device, std::string title,
                                 std::shared_ptr<kit::Image> typeIcon, bool showExclamationIndicator,
                                 std::optional<std::string> exclamationIndicatorTooltip);

    const std::shared_ptr<clientcore::AVDevice> device;
    const std::shared_ptr<kit::Image> typeIcon;
    const bool showExclamationIndicator;
    const std::optional<std::string> exclamationIndicatorTooltip;
};

// An image view drawn as a circle (its corner radius is half its height).
class DeviceSelectionIndicatorImage final : public kit::ImageView {
public:
    explicit DeviceSelectionIndicatorImage(std::shared_ptr<kit::Image> image);
    void draw(const kit::Rect& dirtyRect) override;
};

// The device dropdown: its closed control shows the selected device's type icon before its name.
class DeviceSelectionDropdown : public SimpleDropdown {
public:
    using SimpleDropdown::SimpleDropdown;

    const std::shared_ptr<kit::ImageView>& typeIcon() const { return _typeIcon; }
    // The device of the entry whose value is `value`, if any.
    std::shared_ptr<clientcore::AVDevice>
    deviceForValue(const std::optional<SimpleDropdownValue>& value) const;

    void customize() override;
    void labelConstraints() override;
    void updateClosedDropdown(const std::shared_ptr<SimpleDropdownEntry>& entry) override;
    kit::CGFloat menuWidthPadding() const override { return 84; }
    std::shared_ptr<SimpleDropdownMenuItemView> createMenuItemView(const kit::Rect& frame) override;

protected:
    // After the closed update: "No devices" and the type's icon when there are no entries, and the
    // label dimmed for an invalid selected entry. Used by the camera, speaker and microphone dropdowns.
    void showEmptyState(const std::shared_ptr<SimpleDropdownEntry>& entry, const char* emptyIcon);

private:
    std::shared_ptr<kit::ImageView> _typeIcon;
};

// A device row: checkmark, type icon, name and, for a device known to cause problems, a red mark with
// a tooltip.
class DeviceSelectionMenuItemView : public SimpleDropdownMenuItemView {
public:
    using SimpleDropdownMenuItemView::SimpleDropdownMenuItemView;

    const std::shared_ptr<kit::ImageView>& typeIcon() const { return _typeIcon; }
    const std::shared_ptr<DeviceSelectionIndicatorImage>& exclamationIndicator() const
    {
        return _exclamationIndicator;
    }

    void customize() override;
    void labelConstraints() override;
    virtual void exclamationIndicatorConstraints();
    void updateState(const SimpleDropdownEntry& entry) override;

private:
    std::shared_ptr<kit::ImageView> _typeIcon;
    std::shared_ptr<DeviceSelectionIndicatorImage> _exclamationIndicator;
};

// "No devices".
std::string noDevicesText();

} // namespace app
