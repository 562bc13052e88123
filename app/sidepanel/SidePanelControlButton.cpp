/*
 * Draws a tab button from fixed subviews whose image, colours and visibility change in place,
 * without a cross-fade. customize() builds the views, subscribes to the three properties and runs
 * each update once; the configure methods need those views, so they come after it. The badge is a
 * text field over a separate rounded background, and both are shown, hidden and coloured together.
 * When one visible count replaces another, the badge switches to its animation colours, and a
 * generation counter lets the latest change alone decide when they end.
 */
#include "app/sidepanel/SidePanelControlButton.h"

#include "app/ui/foundation/Colors.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/views/ImageView.h"

namespace app {

namespace {

constexpr double kFlashSeconds = 2;
// Serves as the badge's height and its minimum width, so a short count sits in a circle; half of
// it is the corner radius.
constexpr kit::CGFloat kBadgeHeight = 16;

} // namespace

std::shared_ptr<SidePanelControlButton> SidePanelControlButton::create(const kit::Rect& frame)
{
    return SimpleButton::make<SidePanelControlButton>(frame);
}

// Creates the views first, then the constraints between them, then the subscriptions, and last the
// update calls that use all of these.
void SidePanelControlButton::customize()
{
    text->connect(std::optional<std::string>());
    backgroundColor->connect(ButtonStateSet<std::optional<kit::Color>>::all(std::nullopt));
    cornerRadius = CornerRadius::manual(0);

    _imageView = std::make_shared<kit::ImageView>();
    _badge = kit::TextField::labelWithString(std::string());
    _badge->setAlignment(kit::TextAlignment::center);
    _badge->setFont(kit::Font::requiredNamed("ProximaNova-Bold", 10));
    _badgeBackground = std::make_shared<kit::View>();
    _badgeBackground->setWantsLayer(true);
    _badge->setAccessibilityIdentifier("Badge");
    _label = kit::TextField::labelWithString(std::string());
    _label->setFont(kit::Font::requiredNamed("ProximaNova-Semibold", 9));
    _label->setAlignment(kit::TextAlignment::center);
    _underline = std::make_shared<kit::View>();
    _underline->setWantsLayer(true);
    _underline->layer()->setBackgroundColor(Colors::highlightBlue());
    // The list order is the stacking order: the background goes in before the badge text, which
    // would otherwise be covered by it.
    for (const std::shared_ptr<kit::View>& view :
         std::vector<std::shared_ptr<kit::View>>{_imageView, _badgeBackground, _badge, _label, _underline}) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        addSubview(view);
    }
    // From the top: the icon spans 8 to 32 and the label starts at 36. The badge is centred on the
    // icon's trailing edge at 10, so it spans 2 to 18. The background follows the badge's edges
    // and grows with a longer count.
    kit::LayoutConstraint::activate({
        _imageView->centerXAnchor().constraint(centerXAnchor()),
        _imageView->topAnchor().constraint(topAnchor(), 8),
        _imageView->widthAnchor().constraint(24),
        _imageView->heightAnchor().constraint(24),
        _badge->centerXAnchor().constraint(_imageView->trailingAnchor()),
        _badge->centerYAnchor().constraint(_imageView->topAnchor(), 2),
        _badge->heightAnchor().constraint(kBadgeHeight),
        _badge->widthAnchor().constraintGreaterThanOrEqual(kBadgeHeight),
        _badgeBackground->leadingAnchor().constraint(_badge->leadingAnchor()),
        _badgeBackground->trailingAnchor().constraint(_badge->trailingAnchor()),
        _badgeBackground->topAnchor().constraint(_badge->topAnchor()),
        _badgeBackground->bottomAnchor().constraint(_badge->bottomAnchor()),
        _label->centerXAnchor().constraint(centerXAnchor()),
        _label->topAnchor().constraint(_imageView->bottomAnchor(), 4),
        _underline->leadingAnchor().constraint(leadingAnchor(), 12),
        _underline->trailingAnchor().constraint(trailingAnchor(), -12),
        _underline->topAnchor().constraint(_label->bottomAnchor(), 3),
        _underline->heightAnchor().constraint(2),
    });

    // The callbacks are kept for as long as the button's own _lifetime, so a strong pointer in
    // them would form a cycle.
    std::weak_ptr<SidePanelControlButton> weak =
        std::static_pointer_cast<SidePanelControlButton>(shared_from_this());
    displayState->onChange(_lifetime, [weak] {
        if (auto self = weak.lock())
            self->updateDisplayState();
    });
    badgeValue->onChange(_lifetime, [weak] {
        if (auto self = weak.lock())
            self->updateBadgeValue();
    });
    enabledProperty->onChange(_lifetime, [weak] {
        if (auto self = weak.lock())
            self->updateEnabled();
    });
    // Applies the values set before the subscriptions existed. A badge already present is recorded
    // here as the first one shown, so it does not flash.
    updateBadgeValue();
    updateDisplayState();
    updateEnabled();
}

// Redraws at once, so new icons appear even when the state has not changed.
void SidePanelControlButton::configureIcons(std::optional<SidePanelControlImageGroup> icons)
{
    _icons = std::move(icons);
    updateDisplayState();
}

void SidePanelControlButton::configureLabel(const std::string& labelText)
{
    _label->setStringValue(labelText);
    // The visible text also becomes the accessible name, so the two stay the same.
    accessibilityLabel->connect(std::optional(labelText));
}

void SidePanelControlButton::configureBadge(kit::Color background, kit::Color textColour,
                                            std::optional<kit::Color> animationBackground,
                                            std::optional<kit::Color> animationText)
{
    _badgeColors = std::pair(background, textColour);
    // Both animation colours are needed to store a pair; otherwise the stored pair, if there is
    // one, stays.
    if (animationBackground && animationText)
        _badgeAnimationColors = std::pair(*animationBackground, *animationText);
    applyBadgeColors(*_badgeColors);
}

// The first colour of the pair fills the background and the second colours the text.
void SidePanelControlButton::applyBadgeColors(const std::pair<kit::Color, kit::Color>& colors)
{
    if (const auto& badgeLayer = _badgeBackground->layer()) {
        badgeLayer->setBackgroundColor(colors.first);
        badgeLayer->setCornerRadius(kBadgeHeight / 2);
    }
    _badge->setTextColor(colors.second);
}

// The label and underline follow the state even before icons are configured; without icons the
// image is left alone.
void SidePanelControlButton::updateDisplayState()
{
    const auto state = displayState->value();
    if (_icons)
        _imageView->setImage(_icons->image(state));
    switch (state) {
    case SidePanelControlState::dark:
        _label->setTextColor(Colors::mutedGrey());
        _underline->setAlphaValue(0);
        break;
    case SidePanelControlState::light:
        _label->setTextColor(kit::Color::white());
        _underline->setAlphaValue(0);
        break;
    case SidePanelControlState::selected:
        _label->setTextColor(Colors::highlightBlue());
        _underline->setAlphaValue(1);
        break;
    }
}

void SidePanelControlButton::updateBadgeValue()
{
    const auto& value = badgeValue->value();
    const bool visible = value && !value->empty();
    _badge->setHidden(!visible);
    _badgeBackground->setHidden(!visible);
    // A space on both sides pads the text away from the rounded ends: "5" is shown as " 5 ".
    if (visible)
        _badge->setStringValue(" " + *value + " ");
    // Only a move from one visible count to a different one counts as a change. "1" to "2"
    // flashes, but none to "1" does not, and neither does "2" to none to "3", because hiding
    // clears the remembered value.
    const bool changed = _shownBadge.has_value() && visible && value != _shownBadge;
    _shownBadge = visible ? value : std::nullopt;
    if (!changed || !_badgeAnimationColors || !_badgeColors)
        return;
    // A new count flashes; the resting colours come back 2 seconds after the latest change.
    _flashing = true;
    applyBadgeColors(*_badgeAnimationColors);
    // Each flash takes a new number and its timer carries that number. With changes at 0 and 1
    // seconds, the timer at 2 seconds holds 1 while the counter is 2 and returns; the one at 3
    // seconds matches and restores the colours.
    const int generation = ++_flashGeneration;
    std::weak_ptr<SidePanelControlButton> weak =
        std::static_pointer_cast<SidePanelControlButton>(shared_from_this());
    foundation::DispatchQueue::main().asyncAfter(kFlashSeconds, [weak, generation] {
        auto self = weak.lock();
        if (!self || generation != self->_flashGeneration)
            return;
        self->_flashing = false;
        // Reading _badgeColors is valid here because a flash starts only when they are set, and no
        // method in this class's code clears them.
        self->applyBadgeColors(*self->_badgeColors);
    });
}

void SidePanelControlButton::updateEnabled()
{
    // The alpha applies to the whole button, so the badge and underline dim with the icon.
    setAlphaValue(enabledProperty->value() ? 1 : 0.3);
}

} // namespace app
