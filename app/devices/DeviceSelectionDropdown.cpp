/*
 * Draws a dropdown of devices in which each entry carries a type icon and, in the open menu, an
 * optional warning mark. Entries hold the device together with its display data; the closed
 * control and the menu rows both cast the generic entry back to the device entry to reach that
 * data. Both views create their icon before running the base setup, because their label
 * constraints are anchored to it. For an empty list, showEmptyState replaces the icon and text, so
 * it must follow updateClosedDropdown, which would otherwise overwrite them.
 */
#include "app/devices/DeviceSelectionDropdown.h"

#include "app/ui/foundation/Colors.h"
#include "frameworks/clientcore/AVDevice.h"
#include "platform/foundation/Localization.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/menus/MenuItem.h"

#include <utility>

namespace app {

// The entry's value is the device identifier, which deviceForValue later uses to find the device
// again. Without a device the value is an empty string. The base is initialized before the
// members, so the identifier is read before the pointer is moved away.
DeviceSelectionDropdownEntry::DeviceSelectionDropdownEntry(
    std::shared_ptr<clientcore::AVDevice> device, std::string title, std::shared_ptr<kit::Image> typeIcon,
    bool showExclamationIndicator, std::optional<std::string> exclamationIndicatorTooltip)
    : SimpleDropdownEntry(device ? device->identifier() : std::string(), std::move(title), true)
    , device(std::move(device))
    , typeIcon(std::move(typeIcon))
    , showExclamationIndicator(showExclamationIndicator)
    , exclamationIndicatorTooltip(std::move(exclamationIndicatorTooltip))
{
}

DeviceSelectionIndicatorImage::DeviceSelectionIndicatorImage(std::shared_ptr<kit::Image> image)
    : kit::ImageView(kit::Rect::zero())
{
    // The view starts with a zero frame; its size comes from the constraints of the row that owns
    // it.
    setImage(std::move(image));
    setWantsLayer(true);
}

void DeviceSelectionIndicatorImage::draw(const kit::Rect& dirtyRect)
{
    kit::ImageView::draw(dirtyRect);
    // Half the current height rounds a square view into a circle, so 16 points high gives a radius
    // of 8. It is worked out while drawing because the bounds are still zero at construction.
    if (layer())
        layer()->setCornerRadius(bounds().height() / 2);
}

std::string noDevicesText()
{
    return foundation::localized("No devices", "dropdown placeholder (no selection/devices)");
}

std::shared_ptr<clientcore::AVDevice>
DeviceSelectionDropdown::deviceForValue(const std::optional<SimpleDropdownValue>& value) const
{
    if (!value)
        return nullptr;
    // Entries of other types fail the cast and are skipped. The first entry with an equal value
    // decides, and its device may itself be null.
    for (const auto& entry : entries->value())
        if (auto device = std::dynamic_pointer_cast<DeviceSelectionDropdownEntry>(entry);
            device && device->value == *value)
            return device->device;
    return nullptr;
}

void DeviceSelectionDropdown::customize()
{
    _typeIcon = kit::ImageView::imageView(nullptr);
    // Without this, constraints generated from the icon's frame would compete with the ones
    // activated below.
    _typeIcon->setTranslatesAutoresizingMaskIntoConstraints(false);
    // Strong horizontal hugging keeps the icon at its image's width, leaving spare room to other
    // views.
    _typeIcon->setContentHuggingPriority(750, kit::LayoutOrientation::horizontal);
    addSubview(_typeIcon);
    SimpleDropdown::customize();
    kit::LayoutConstraint::activate({
        _typeIcon->centerYAnchor().constraint(centerYAnchor()),
        _typeIcon->leadingAnchor().constraint(leadingAnchor(), 16),
    });
}

void DeviceSelectionDropdown::labelConstraints()
{
    kit::LayoutConstraint::activate({
        label()->centerYAnchor().constraint(centerYAnchor()),
        label()->leadingAnchor().constraint(_typeIcon->trailingAnchor(), 16),
    });
}

void DeviceSelectionDropdown::updateClosedDropdown(const std::shared_ptr<SimpleDropdownEntry>& entry)
{
    SimpleDropdown::updateClosedDropdown(entry);
    auto device = std::dynamic_pointer_cast<DeviceSelectionDropdownEntry>(entry);
    // A null entry, or one that is not a device entry, clears the icon so that the previous
    // selection's does not linger.
    _typeIcon->setImage(device ? device->typeIcon : nullptr);
}

void DeviceSelectionDropdown::showEmptyState(const std::shared_ptr<SimpleDropdownEntry>& entry,
                                             const char* emptyIcon)
{
    // Emptiness is judged by the list, not by the selection: a null entry with devices present
    // leaves icon and text alone.
    if (entries->value().empty()) {
        _typeIcon->setImage(kit::Image::named(emptyIcon));
        label()->setStringValue(noDevicesText());
    }
    // The colour is set in either case. Only an existing invalid entry is dimmed; no entry at all
    // gets the full colour.
    label()->setTextColor(entry && !entry->isValid ? Colors::fiftyShadesDarker().withAlphaComponent(0.6)
                                                   : Colors::fiftyShadesDarker());
}

std::shared_ptr<SimpleDropdownMenuItemView>
DeviceSelectionDropdown::createMenuItemView(const kit::Rect& frame)
{
    return SimpleDropdownMenuItemView::make<DeviceSelectionMenuItemView>(frame);
}

void DeviceSelectionMenuItemView::customize()
{
    _typeIcon = kit::ImageView::imageView(nullptr);
    _typeIcon->setTranslatesAutoresizingMaskIntoConstraints(false);
    // Compression resistance of 1000 is a required priority, so a long title cannot squeeze the
    // icon.
    _typeIcon->setContentCompressionResistancePriority(1000, kit::LayoutOrientation::horizontal);
    _typeIcon->setContentHuggingPriority(750, kit::LayoutOrientation::horizontal);
    addSubview(_typeIcon);
    _exclamationIndicator =
        std::make_shared<DeviceSelectionIndicatorImage>(kit::Image::named("exclamation_red"));
    _exclamationIndicator->setTranslatesAutoresizingMaskIntoConstraints(false);
    _exclamationIndicator->setAccessibilityLabel(foundation::localized(
        "Problem device", "accessibility label of the mark of a device that may cause problems"));
    addSubview(_exclamationIndicator);
    SimpleDropdownMenuItemView::customize();
    kit::LayoutConstraint::activate({
        _typeIcon->centerYAnchor().constraint(centerYAnchor()),
        _typeIcon->leadingAnchor().constraint(checkmark()->trailingAnchor(), 8),
    });
    // The mark is already a subview here, as constraints between it, the label and the row need a
    // common ancestor.
    exclamationIndicatorConstraints();
}

void DeviceSelectionMenuItemView::labelConstraints()
{
    kit::LayoutConstraint::activate({
        label()->centerYAnchor().constraint(centerYAnchor()),
        label()->leadingAnchor().constraint(_typeIcon->trailingAnchor(), 8),
    });
}

void DeviceSelectionMenuItemView::exclamationIndicatorConstraints()
{
    kit::LayoutConstraint::activate({
        _exclamationIndicator->widthAnchor().constraint(16),
        _exclamationIndicator->heightAnchor().constraint(16),
        _exclamationIndicator->centerYAnchor().constraint(centerYAnchor()),
        _exclamationIndicator->leadingAnchor().constraint(label()->trailingAnchor(), 4),
        _exclamationIndicator->trailingAnchor().constraintLessThanOrEqual(trailingAnchor(), -8),
    });
}

void DeviceSelectionMenuItemView::updateState(const SimpleDropdownEntry& entry)
{
    SimpleDropdownMenuItemView::updateState(entry);
    const auto* device = dynamic_cast<const DeviceSelectionDropdownEntry*>(&entry);
    if (!device)
        return;
    label()->setTextColor(device->isValid ? Colors::fiftyShadesDarker()
                                          : Colors::fiftyShadesDarker().withAlphaComponent(0.6));
    _typeIcon->setImage(device->typeIcon);
    _exclamationIndicator->setHidden(!device->showExclamationIndicator);
    // The tooltip is written on every update, and emptied when there is no mark or no text, so a
    // row given another entry does not keep the old one.
    _exclamationIndicator->setToolTip(device->showExclamationIndicator && device->exclamationIndicatorTooltip
                                          ? *device->exclamationIndicatorTooltip
                                          : std::string());
}

} // namespace app
