/*
 * Adds a live level meter to each row of the microphone dropdown. A row builds its meter while it
 * is customized, then shortly afterwards finds its own entry through the enclosing menu item and
 * hands the meter a function that reads that entry's preview. Whether the meters are live is
 * decided by the dropdown's one `active` property, which each row's meter is connected to.
 */
#include "app/devices/MicrophoneSelectionDropdown.h"

#include "app/devices/MicrophonePreviewManager.h"
#include "app/devices/VolumeMeter.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/menus/MenuItem.h"

namespace app {

std::shared_ptr<SimpleDropdownMenuItemView>
MicrophoneSelectionDropdown::createMenuItemView(const kit::Rect& frame)
{
    auto row = SimpleDropdownMenuItemView::make<MicrophoneSelectionMenuItemView>(frame);
    row->parent = std::static_pointer_cast<DeviceSelectionDropdown>(shared_from_this());
    // Relies on `make` having run `customize()`, which creates the meter; before that
    // `volumeMeter()` is null.
    row->volumeMeter()->active->connect(std::shared_ptr<const talvo::Property<bool>>(active));
    return row;
}

void MicrophoneSelectionDropdown::updateClosedDropdown(const std::shared_ptr<SimpleDropdownEntry>& entry)
{
    DeviceSelectionDropdown::updateClosedDropdown(entry);
    showEmptyState(entry, "device_type_microphone");
}

void MicrophoneSelectionMenuItemView::customize()
{
    DeviceSelectionMenuItemView::customize();
    // The row is not in its menu item yet: bind the meter a moment later.
    std::weak_ptr<MicrophoneSelectionMenuItemView> weakSelf =
        std::static_pointer_cast<MicrophoneSelectionMenuItemView>(shared_from_this());
    // The block runs after this method has returned, so the meter created below exists by then.
    // The weak reference lets a row discarded during the delay go away unbound.
    foundation::DispatchQueue::main().asyncAfter(kBindingDelay, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->bindMeterToEntry();
    });
    _volumeMeter = VolumeMeter::make();
    _volumeMeter->setTranslatesAutoresizingMaskIntoConstraints(false);
    // Priority 1000 makes the meter's width required, so it is not squeezed when a device name is
    // long.
    _volumeMeter->setContentCompressionResistancePriority(1000, kit::LayoutOrientation::horizontal);
    _volumeMeter->setContentHuggingPriority(750, kit::LayoutOrientation::horizontal);
    addSubview(_volumeMeter);
    // The leading edge is only a minimum distance, so spare width falls between the indicator and
    // the meter, which stays 8 points from the right edge.
    kit::LayoutConstraint::activate({
        _volumeMeter->centerYAnchor().constraint(centerYAnchor()),
        _volumeMeter->leadingAnchor().constraintGreaterThanOrEqual(exclamationIndicator()->trailingAnchor(),
                                                                   8),
        _volumeMeter->trailingAnchor().constraint(trailingAnchor(), -8),
    });
}

void MicrophoneSelectionMenuItemView::exclamationIndicatorConstraints()
{
    kit::LayoutConstraint::activate({
        exclamationIndicator()->widthAnchor().constraint(16),
        exclamationIndicator()->heightAnchor().constraint(16),
        exclamationIndicator()->centerYAnchor().constraint(centerYAnchor()),
        exclamationIndicator()->leadingAnchor().constraint(label()->trailingAnchor(), 4),
    });
}

void MicrophoneSelectionMenuItemView::bindMeterToEntry()
{
    auto item = kit::enclosingMenuItem(*this);
    if (!item)
        return;
    // The pointer form of `any_cast` gives null for another type instead of throwing, so a foreign
    // menu item just leaves the meter unbound.
    const auto* entry = std::any_cast<std::shared_ptr<SimpleDropdownEntry>>(&item->representedObject());
    auto device = entry ? std::dynamic_pointer_cast<DeviceSelectionDropdownEntry>(*entry) : nullptr;
    auto preview =
        device ? std::dynamic_pointer_cast<AVDeviceWithMicrophonePreview>(device->device) : nullptr;
    // An entry without a device, or with a device that has no preview, ends here too.
    if (!preview)
        return;
    // The list of previews is replaced when microphones change; a weak reference keeps the row
    // from holding an old preview, and the meter then reads 0.
    std::weak_ptr<AVDeviceWithMicrophonePreview> weakPreview = preview;
    _volumeMeter->volumeCalculator->connect(VolumeMeter::Calculator([weakPreview] {
        auto live = weakPreview.lock();
        return live ? live->volume() : 0.0;
    }));
}

} // namespace app
