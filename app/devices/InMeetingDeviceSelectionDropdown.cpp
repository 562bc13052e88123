/*
 * Adapts the device dropdowns to the in-meeting settings by adding a red exclamation mark between
 * the closed dropdown's label and its arrow. The speaker and microphone dropdowns share a base
 * that sets label, border and mark from the selected entry, and then add their own icon and tool
 * tip when the list is empty. The camera dropdown has a different base class and drives the same
 * mark itself. In both families customize installs the mark and then calls updateClosedDropdown,
 * which leaves the mark alone until it is installed.
 */
#include "app/devices/InMeetingDeviceSelectionDropdown.h"

#include "app/devices/MicrophoneSelectionDropdown.h"
#include "app/devices/VolumeMeter.h"
#include "app/ui/controls/CustomToolTip.h"
#include "app/ui/foundation/Colors.h"
#include "app/ui/foundation/ImageHelpers.h"
#include "platform/foundation/Localization.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"

namespace app {

// The label and arrow must already be in the dropdown's view tree, because the constraints
// activated here tie the mark to both.
void InMeetingClosedMark::install(SimpleDropdown& dropdown)
{
    _indicator = std::make_shared<DeviceSelectionIndicatorImage>(kit::Image::named("exclamation_red"));
    _indicator->setTranslatesAutoresizingMaskIntoConstraints(false);
    dropdown.addSubview(_indicator);
    _width = _indicator->widthAnchor().constraint(0);
    // The width constant doubles as the visibility state: 16 is shown, 0 is hidden. The mark
    // therefore starts out shown, until the first setShown(false).
    _width->setConstant(16);
    // The trailing limit keeps a long label clear of the arrow. With the mark shown, the label
    // ends at least 4 + 16 + 8 = 28 points before the arrow; with it hidden, 4 + 0 + 8 = 12, so
    // the text gains the mark's room.
    kit::LayoutConstraint::activate({
        _width,
        _indicator->heightAnchor().constraint(16),
        _indicator->centerYAnchor().constraint(dropdown.centerYAnchor()),
        _indicator->leadingAnchor().constraint(dropdown.label()->trailingAnchor(), 4),
        _indicator->trailingAnchor().constraintLessThanOrEqual(dropdown.arrow()->leadingAnchor(), -8),
    });
}

void InMeetingClosedMark::setShown(bool shown)
{
    if (_width)
        _width->setConstant(shown ? 16 : 0);
}

bool InMeetingClosedMark::shown() const
{
    // Read back from the constraint, so there is no separate flag to keep in step; false before
    // install.
    return _width && _width->constant() > 0;
}

void InMeetingClosedMark::setToolTip(std::optional<std::string> text)
{
    if (_indicator)
        setCustomToolTip(*_indicator, std::move(text));
}

kit::Color InMeetingDeviceSelectionDropdown::defaultBorderColor()
{
    return kit::Color{0.796078, 0.823529, 0.854902, 1};
}

void InMeetingDeviceSelectionDropdown::customize()
{
    // The base goes first since the mark attaches to its label and arrow. The closing update is
    // needed because one that ran before install would have returned without touching border or
    // mark.
    DeviceSelectionDropdown::customize();
    _mark.install(*this);
    updateClosedDropdown(selectedEntry());
}

void InMeetingDeviceSelectionDropdown::arrowConstraints()
{
    kit::LayoutConstraint::activate({
        arrow()->centerYAnchor().constraint(centerYAnchor()),
        arrow()->trailingAnchor().constraint(trailingAnchor(), -8),
    });
}

void InMeetingDeviceSelectionDropdown::updateClosedDropdown(const std::shared_ptr<SimpleDropdownEntry>& entry)
{
    DeviceSelectionDropdown::updateClosedDropdown(entry);
    if (!_mark.indicator())
        return; // still being built
    // An empty list is handled before the entry is looked at, so a stale selection cannot show as
    // a device. The tool tip is left to the subclasses, which know the kind of device.
    if (entries->value().empty()) {
        label()->setStringValue(noDevicesText());
        _mark.setShown(true);
        layer()->setBorderColor(Colors::watermelon());
        return;
    }
    // Null both for no selection and for an entry that is not a device entry.
    auto device = std::dynamic_pointer_cast<DeviceSelectionDropdownEntry>(entry);
    if (!device)
        return; // the mark, border and colour stay as they were
    label()->setStringValue(device->title);
    label()->setTextColor(device->isValid ? Colors::fiftyShadesDarker()
                                          : Colors::fiftyShadesDarker().withAlphaComponent(0.6));
    // A valid device gives width 0 and the default border; an invalid one gives width 16, a
    // watermelon border and a label at 0.6 alpha. The tool tip is set in both cases, which
    // replaces the text left from an empty list.
    _mark.setShown(!device->isValid);
    _mark.setToolTip(device->exclamationIndicatorTooltip);
    layer()->setBorderColor(device->isValid ? defaultBorderColor() : Colors::watermelon());
}

std::shared_ptr<SimpleDropdownMenuItemView>
InMeetingSpeakerSelectionDropdown::createMenuItemView(const kit::Rect& frame)
{
    auto row = SimpleDropdownMenuItemView::make<SpeakerSelectionMenuItemView>(frame);
    // shared_from_this needs the dropdown to be owned by a shared_ptr. The parent is null if this
    // object does not implement the speaker protocol.
    row->parent = std::dynamic_pointer_cast<SpeakerSelectionDropdownProtocol>(shared_from_this());
    return row;
}

void InMeetingSpeakerSelectionDropdown::updateClosedDropdown(
    const std::shared_ptr<SimpleDropdownEntry>& entry)
{
    InMeetingDeviceSelectionDropdown::updateClosedDropdown(entry);
    // Runs after the base has set the mark and border, and adds what depends on the device kind.
    // The indicator test skips updates that come before install.
    if (entries->value().empty() && _mark.indicator()) {
        typeIcon()->setImage(kit::Image::named("device_type_speaker"));
        label()->setStringValue(noDevicesText());
        _mark.setToolTip(foundation::localized("No speakers detected", ""));
    }
}

std::shared_ptr<SimpleDropdownMenuItemView>
InMeetingMicrophoneSelectionDropdown::createMenuItemView(const kit::Rect& frame)
{
    auto row = SimpleDropdownMenuItemView::make<MicrophoneSelectionMenuItemView>(frame);
    row->parent = std::static_pointer_cast<DeviceSelectionDropdown>(shared_from_this());
    // Ties the row's meter to the dropdown's own active property, so the meter follows it without
    // the row being told of changes.
    row->volumeMeter()->active->connect(std::shared_ptr<const talvo::Property<bool>>(active));
    return row;
}

void InMeetingMicrophoneSelectionDropdown::updateClosedDropdown(
    const std::shared_ptr<SimpleDropdownEntry>& entry)
{
    InMeetingDeviceSelectionDropdown::updateClosedDropdown(entry);
    if (entries->value().empty() && _mark.indicator()) {
        typeIcon()->setImage(kit::Image::named("device_type_microphone"));
        label()->setStringValue(noDevicesText());
        _mark.setToolTip(foundation::localized("Microphone not detected", ""));
    }
}

InMeetingCameraFakeDropdown::InMeetingCameraFakeDropdown(Construction construction, const kit::Rect& frame,
                                                         bool pullsDown)
    : CameraFakeDropdown(construction, frame, pullsDown, kit::LayoutAttribute::top)
{
}

// The menu is styled after the base customize, and the update comes last so that it finds the mark
// installed.
void InMeetingCameraFakeDropdown::customize()
{
    CameraFakeDropdown::customize();
    _mark.install(*this);
    cameraFakeDropdownMenu()->setMenuAppearance(
        CameraFakeDropdownMenuViewAppearance::RoundedWithWhiteBackground);
    cameraFakeDropdownMenu()->hideTitle();
    addShadow(*menuClippingView(), Colors::veryLightMutedGrey(), 4, {0, 0});
    updateClosedDropdown(selectedEntry());
}

void InMeetingCameraFakeDropdown::arrowConstraints()
{
    kit::LayoutConstraint::activate({
        arrow()->centerYAnchor().constraint(centerYAnchor()),
        arrow()->trailingAnchor().constraint(trailingAnchor(), -8),
    });
}

void InMeetingCameraFakeDropdown::updateClosedDropdown(const std::shared_ptr<SimpleDropdownEntry>& entry)
{
    CameraFakeDropdown::updateClosedDropdown(entry);
    if (!_mark.indicator())
        return;
    // Here the mark depends on the list being empty and not on the selected camera's validity. The
    // tool tip is not cleared when cameras return; the mark is then 0 wide.
    const bool none = entries->value().empty();
    _mark.setShown(none);
    if (none)
        _mark.setToolTip(foundation::localized("camera not detected", ""));
}

std::shared_ptr<kit::View> InMeetingCameraFakeDropdown::getParentView()
{
    return superview() ? superview()->shared_from_this() : nullptr;
}

// The menu covers its parent's full width from the top edge and may grow to 8 points above the
// bottom: in a parent 300 high, it is at most 292. Without a superview nothing is constrained.
void InMeetingCameraFakeDropdown::constrainMenu(const std::shared_ptr<kit::View>& menu)
{
    auto parent = getParentView();
    if (!parent)
        return;
    placementConstraints = {
        menu->leadingAnchor().constraint(parent->leadingAnchor()),
        menu->trailingAnchor().constraint(parent->trailingAnchor()),
        menu->topAnchor().constraint(parent->topAnchor()),
        menu->bottomAnchor().constraintLessThanOrEqual(parent->bottomAnchor(), -8),
    };
    kit::LayoutConstraint::activate(placementConstraints);
}

kit::CGFloat InMeetingCameraFakeDropdown::initialAnimationHeight() const
{
    // The cover view is held weakly, so it may be gone by now; the animation then starts from
    // height 0.
    auto cover = viewToCoverImmediatelyOnAnimation.lock();
    return cover ? cover->bounds().height() : 0;
}

} // namespace app
