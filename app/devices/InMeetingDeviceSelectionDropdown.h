#pragma once

#include "app/devices/CameraFakeDropdown.h"
#include "app/devices/DeviceSelectionDropdown.h"
#include "app/devices/SpeakerSelectionDropdown.h"
#include "frameworks/talvo/ConnectableProperty.h"

namespace app {

// The red mark of an in-meeting closed control, between its name and its arrow: 16 points wide when
// shown, collapsed to 0 otherwise.
class InMeetingClosedMark final {
public:
    void install(SimpleDropdown& dropdown);
    void setShown(bool shown);
    bool shown() const;
    void setToolTip(std::optional<std::string> text);
    const std::shared_ptr<DeviceSelectionIndicatorImage>& indicator() const { return _indicator; }

private:
    std::shared_ptr<DeviceSelectionIndicatorImage> _indicator;
    std::shared_ptr<kit::LayoutConstraint> _width;
};

// The in-meeting settings' speaker and microphone dropdowns share this look: a red mark and a red
// border when the selection is a problem or there is no device, the arrow at the trailing edge.
class InMeetingDeviceSelectionDropdown : public DeviceSelectionDropdown {
public:
    using DeviceSelectionDropdown::DeviceSelectionDropdown;

    static kit::Color defaultBorderColor();
    const InMeetingClosedMark& mark() const { return _mark; }

    void customize() override;
    void arrowConstraints() override;
    void updateClosedDropdown(const std::shared_ptr<SimpleDropdownEntry>& entry) override;

protected:
    InMeetingClosedMark _mark;
};

class InMeetingSpeakerSelectionDropdown final : public InMeetingDeviceSelectionDropdown,
                                                public SpeakerTestSoundSource {
public:
    using InMeetingDeviceSelectionDropdown::InMeetingDeviceSelectionDropdown;

    std::shared_ptr<SimpleDropdownMenuItemView> createMenuItemView(const kit::Rect& frame) override;
    kit::CGFloat menuWidthPadding() const override { return 166; }
    void updateClosedDropdown(const std::shared_ptr<SimpleDropdownEntry>& entry) override;
};

class InMeetingMicrophoneSelectionDropdown final : public InMeetingDeviceSelectionDropdown {
public:
    using InMeetingDeviceSelectionDropdown::InMeetingDeviceSelectionDropdown;

    const std::shared_ptr<talvo::ConnectableProperty<bool>> active =
        std::make_shared<talvo::ConnectableProperty<bool>>(false);
    std::shared_ptr<SimpleDropdownMenuItemView> createMenuItemView(const kit::Rect& frame) override;
    kit::CGFloat menuWidthPadding() const override { return 120; }
    void updateClosedDropdown(const std::shared_ptr<SimpleDropdownEntry>& entry) override;
};

// The in-meeting camera dropdown: its white, untitled menu is anchored at the top of the dropdown's
// superview and opens downwards over it, covering `viewToCoverImmediatelyOnAnimation` at once.
class InMeetingCameraFakeDropdown final : public CameraFakeDropdown {
public:
    InMeetingCameraFakeDropdown(Construction construction, const kit::Rect& frame, bool pullsDown = false);

    std::weak_ptr<kit::View> viewToCoverImmediatelyOnAnimation;
    const InMeetingClosedMark& mark() const { return _mark; }

    void customize() override;
    void arrowConstraints() override;
    void updateClosedDropdown(const std::shared_ptr<SimpleDropdownEntry>& entry) override;
    std::shared_ptr<kit::View> getParentView() override;
    void constrainMenu(const std::shared_ptr<kit::View>& menu) override;
    kit::CGFloat initialAnimationHeight() const override;

private:
    InMeetingClosedMark _mark;
};

} // namespace app
