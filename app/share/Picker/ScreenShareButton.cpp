/*
 * Builds a framed button with an image above a title, both driven by observable properties.
 * `create` makes it at its starting size, the constructor gives the properties default values, and
 * `customize` ties each property to the update method that copies its value into the matching
 * subview. Callers change the look through the properties, not the subviews, as the next update
 * would overwrite a direct change.
 */
#include "app/share/Picker/ScreenShareButton.h"

#include "app/ui/foundation/Colors.h"
#include "platform/foundation/Localization.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/views/ImageView.h"

namespace app {

std::shared_ptr<ScreenShareButton> ScreenShareButton::create()
{
    // The size is only a starting frame; an owner that lays the button out with constraints may
    // stretch it.
    return SimpleButton::make<ScreenShareButton>(kit::Rect{{0, 0}, {320, 150}});
}

ScreenShareButton::ScreenShareButton(Construction construction, const kit::Rect& frame)
    : SimpleButton(construction, frame)
    , primaryText(std::make_shared<talvo::ConnectableProperty<std::optional<std::string>>>(
          foundation::localized("Click here to start sharing this screen", "Action to start sharing screen")))
    , primaryTextColor(std::make_shared<talvo::ConnectableProperty<kit::Color>>(normalColor(74, 74, 74, 1)))
    , imageProperty(std::make_shared<talvo::ConnectableProperty<std::shared_ptr<kit::Image>>>(
          kit::Image::named("screen_share")))
    , _primaryTextLabel(kit::TextField::labelWithString(""))
    , _imageView(std::make_shared<kit::ImageView>())
{
}

kit::Color ScreenShareButton::colorBorderNormal()
{
    return normalColor(204, 211, 218, 1);
}

// Wires the reactions, sets the colours for each button state and lays out the subviews. It adds
// subviews and constraints, so it is meant to run once for each button.
void ScreenShareButton::customize()
{
    // The updater ends with the button, so its reactions may use `this`.
    _buttonUpdater.keepUpToDate({primaryText}, [this] { updatePrimaryText(); });
    _buttonUpdater.keepUpToDate({primaryTextColor}, [this] { updatePrimaryTextColor(); });
    _buttonUpdater.keepUpToDate({imageProperty}, [this] { updateImage(); });
    borderColor->connect(ButtonStateSet<std::optional<kit::Color>>::all(colorBorderNormal()));
    auto hover = std::optional<kit::Color>(normalColor(172, 207, 248, 1));
    // The first two slots stay clear and the last two share the light blue.
    backgroundColor->connect(
        ButtonStateSet<std::optional<kit::Color>>{kit::Color::clear(), kit::Color::clear(), hover, hover});
    cornerRadius = CornerRadius::manual(8);

    _primaryTextLabel->setFont(kit::Font::requiredNamed("ProximaNova-Semibold", 14));
    _primaryTextLabel->setAlignment(kit::TextAlignment::center);
    // Both views must be in the button before the constraints below are activated, because
    // constraints need a common ancestor.
    for (const std::shared_ptr<kit::View>& view :
         std::vector<std::shared_ptr<kit::View>>{_imageView, _primaryTextLabel}) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        addSubview(view);
    }
    // The image sits 14 points above the middle to leave room for the title. The label is centred,
    // so its 8-point leading margin holds on the trailing side too: at a width of 320 the title
    // gets at most 304.
    kit::LayoutConstraint::activate({
        _imageView->centerXAnchor().constraint(centerXAnchor()),
        _imageView->centerYAnchor().constraint(centerYAnchor(), -14),
        _primaryTextLabel->centerXAnchor().constraint(centerXAnchor()),
        _primaryTextLabel->topAnchor().constraint(_imageView->bottomAnchor(), 10),
        _primaryTextLabel->leadingAnchor().constraintGreaterThanOrEqual(leadingAnchor(), 8),
    });
}

void ScreenShareButton::updatePrimaryText()
{
    // A missing text clears the label instead of leaving the old title in place.
    _primaryTextLabel->setStringValue(primaryText->value().value_or(std::string()));
}

void ScreenShareButton::updatePrimaryTextColor()
{
    _primaryTextLabel->setTextColor(primaryTextColor->value());
}

void ScreenShareButton::updateImage()
{
    _imageView->setImage(imageProperty->value());
}

// Read from the property, not the label. The subviews are hidden from accessibility, so this is
// how the title reaches a screen reader.
std::string ScreenShareButton::accessibilityTitle() const
{
    return primaryText->value().value_or(std::string());
}

} // namespace app
