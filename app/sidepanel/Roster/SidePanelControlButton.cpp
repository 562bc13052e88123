/*
 * Builds a tab button from an icon, a label, an underline and a count badge, and redraws them when
 * its observable properties change. customize() creates the views and subscribes to the
 * properties, so it has to run before the configure methods, which write straight to those views.
 * A state change puts a new image view over the old one and cross-fades them, while a badge change
 * springs the badge and recolours it for a while. Delayed and subscribed callbacks hold the button
 * weakly, so none of them keeps it alive.
 */
#include "app/sidepanel/Roster/SidePanelControlButton.h"

#include "app/ui/controls/VerticallyCenteredTextField.h"
#include "app/ui/foundation/Colors.h"
#include "frameworks/basecore/CancellableTimer.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/kit/ViewAnimator.h"
#include "platform/kit/animation/AnimationContext.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/drawing/Shadow.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layers/MotionAnimation.h"
#include "platform/kit/layers/MotionAnimator.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/views/ImageView.h"

namespace app {

namespace {

// What one state looks like: the icon, the label colour, whether icon and label cast shadows, and
// whether the underline shows.
struct StateLook {
    std::shared_ptr<kit::Image> icon;
    kit::Color labelColor;
    bool shadows;
    bool underline;
};

StateLook lookOf(SidePanelControlState state, const SidePanelControlImageGroup& icons)
{
    switch (state) {
    case SidePanelControlState::dark:
        return {icons.dark, Colors::mutedGrey(), false, false};
    case SidePanelControlState::selected:
        return {icons.selected, Colors::highlightBlue(), false, true};
    // Light leaves the switch for the return below, which therefore also serves as the result for
    // a value outside the enum.
    case SidePanelControlState::light:
        break;
    }
    return {icons.light, kit::Color::white(), true, false};
}

} // namespace

std::shared_ptr<SidePanelControlButton> SidePanelControlButton::create(const kit::Rect& frame)
{
    return make<SidePanelControlButton>(frame);
}

// The badge starts with usable resting colours, because customize() applies them before
// configureBadge can have been called.
SidePanelControlButton::SidePanelControlButton(Construction token, const kit::Rect& frame)
    : SimpleButton(token, frame)
    , _badgeColors{Colors::highlightBlue(), kit::Color::white()}
{
}

SidePanelControlButton::~SidePanelControlButton() = default;

// Needs _imageContainer to exist. The new view is pinned to all four container edges, so two of
// them overlap exactly during a cross-fade. The caller stores the result.
std::shared_ptr<kit::ImageView> SidePanelControlButton::makeImageView()
{
    auto view = std::make_shared<kit::ImageView>();
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    view->setIdentifier("Side panel control image");
    _imageContainer->addSubview(view);
    kit::LayoutConstraint::activate({
        view->topAnchor().constraint(_imageContainer->topAnchor()),
        view->bottomAnchor().constraint(_imageContainer->bottomAnchor()),
        view->leadingAnchor().constraint(_imageContainer->leadingAnchor()),
        view->trailingAnchor().constraint(_imageContainer->trailingAnchor()),
    });
    return view;
}

// The order matters: a view must be in the button before constraints tie it to its neighbours, and
// all views must exist before the update calls at the end touch them.
void SidePanelControlButton::customize()
{
    setShadow(kit::Shadow{});
    text->connect(std::optional<std::string>());
    backgroundColor->connect(ButtonStateSet<std::optional<kit::Color>>::all(std::nullopt));
    cornerRadius = CornerRadius::manual(0);

    // Image views come and go inside this container, so the constraints of the badge and label can
    // refer to it and survive an icon change. It also keeps later icons below the badge, which is
    // added after it.
    _imageContainer = std::make_shared<kit::View>();
    _imageContainer->setTranslatesAutoresizingMaskIntoConstraints(false);
    _imageContainer->setIdentifier("Side panel control image container");
    addSubview(_imageContainer);
    _imageView = makeImageView();

    _badge = std::make_shared<VerticallyCenteredTextField>();
    _badge->setTranslatesAutoresizingMaskIntoConstraints(false);
    _badge->setIdentifier("Side panel control badge");
    _badge->setEditable(false);
    _badge->setBordered(false);
    _badge->setFont(kit::Font::requiredNamed("ProximaNova-Bold", 10));
    _badge->setAlignment(kit::TextAlignment::center);
    // The layer clips the fill to its rounded corners.
    _badge->setWantsLayer(true);
    _badge->layer()->setMasksToBounds(true);
    _badge->setDrawsBackground(true);
    // At 1000, the highest priority, the badge is not squeezed below the size of its count.
    _badge->setContentCompressionResistancePriority(1000, kit::LayoutOrientation::horizontal);
    _badge->setContentCompressionResistancePriority(1000, kit::LayoutOrientation::vertical);
    applyBadgeColors(_badgeColors);
    addSubview(_badge);

    _label = kit::TextField::labelWithString("");
    _label->setTranslatesAutoresizingMaskIntoConstraints(false);
    _label->setIdentifier("Side panel control label");
    _label->setEditable(false);
    _label->setBordered(false);
    _label->setFont(kit::Font::boldSystemFont(10));
    _label->setDrawsBackground(false);
    _label->setTextColor(kit::Color::white());
    addSubview(_label);

    _underline = std::make_shared<kit::View>();
    _underline->setTranslatesAutoresizingMaskIntoConstraints(false);
    _underline->setIdentifier("Side panel control underline");
    _underline->setWantsLayer(true);
    _underline->layer()->setBackgroundColor(Colors::highlightBlue());
    _underline->setAlphaValue(0);
    addSubview(_underline);

    // Stacked from the bottom edge up: underline 4, gap 4, label 12, gap 4, so the icon container
    // ends 24 points above the button's bottom. The badge overlaps the container's trailing edge
    // by 10 points and is at least 14 by 16.
    kit::LayoutConstraint::activate({
        _imageContainer->topAnchor().constraintGreaterThanOrEqual(topAnchor()),
        _imageContainer->bottomAnchor().constraintLessThanOrEqual(bottomAnchor()),
        _imageContainer->centerXAnchor().constraint(centerXAnchor()),
        _imageContainer->leadingAnchor().constraintGreaterThanOrEqual(leadingAnchor()),
        _imageContainer->trailingAnchor().constraintLessThanOrEqual(trailingAnchor()),
        _badge->centerYAnchor().constraint(_imageContainer->topAnchor(), 4),
        _badge->leadingAnchor().constraint(_imageContainer->trailingAnchor(), -10),
        _badge->widthAnchor().constraintGreaterThanOrEqual(14),
        _badge->heightAnchor().constraintGreaterThanOrEqual(16),
        _label->topAnchor().constraint(_imageContainer->bottomAnchor(), 4),
        _label->centerXAnchor().constraint(centerXAnchor()),
        _label->leadingAnchor().constraintGreaterThanOrEqual(leadingAnchor()),
        _label->trailingAnchor().constraintLessThanOrEqual(trailingAnchor()),
        _label->heightAnchor().constraint(12),
        _underline->topAnchor().constraint(_label->bottomAnchor(), 4),
        _underline->bottomAnchor().constraint(bottomAnchor()),
        _underline->centerXAnchor().constraint(_label->centerXAnchor()),
        _underline->heightAnchor().constraint(4),
        _underline->widthAnchor().constraint(60),
    });

    // The button owns the properties and the subscriptions, so a strong pointer in their callbacks
    // would keep it alive forever.
    std::weak_ptr<SidePanelControlButton> weak =
        std::static_pointer_cast<SidePanelControlButton>(shared_from_this());
    // Wraps an update method in a callback that does nothing once the button is gone.
    auto call = [weak](void (SidePanelControlButton::*method)()) {
        return [weak, method] {
            if (auto button = weak.lock())
                ((*button).*method)();
        };
    };
    displayState->onChange(_subscriptions, call(&SidePanelControlButton::updateDisplayState));
    badgeValue->onChange(_subscriptions, call(&SidePanelControlButton::updateBadgeValue));
    enabledProperty->onChange(_subscriptions, call(&SidePanelControlButton::updateEnabled));
    // Subscriptions report later changes, so these calls bring the views in line with the values
    // already set. updateDisplayState returns at once while there are no icons.
    updateBadgeValue();
    updateDisplayState();
    updateEnabled();
}

// A state set before the icons arrive is not drawn until this call: with displayState already at
// selected, the first icons appear in the selected look.
void SidePanelControlButton::configureIcons(std::optional<SidePanelControlImageGroup> icons)
{
    _icons = std::move(icons);
    updateDisplayState();
}

void SidePanelControlButton::configureLabel(const std::string& text)
{
    _label->setStringValue(text);
}

void SidePanelControlButton::configureBadge(kit::Color backgroundColor, kit::Color textColor,
                                            std::optional<kit::Color> animationBackgroundColor,
                                            std::optional<kit::Color> animationTextColor)
{
    _badgeColors = {backgroundColor, textColor};
    // One animation colour without the other is ignored, and a pair from an earlier call stays in
    // place.
    if (animationBackgroundColor && animationTextColor)
        _badgeAnimationColors = BadgeColors{*animationBackgroundColor, *animationTextColor};
    applyBadgeColors(_badgeColors);
}

void SidePanelControlButton::applyBadgeColors(const BadgeColors& colors)
{
    _badge->setBackgroundColor(colors.backgroundColor);
    _badge->setTextColor(colors.textColor);
}

// Redraws the button for a new state. The state last drawn is remembered, so a repeated report of
// the same state does not start another cross-fade.
void SidePanelControlButton::updateDisplayState()
{
    if (!_icons)
        return;
    auto state = displayState->value();
    if (_currentDisplayState == state)
        return;
    _currentDisplayState = state;
    auto look = lookOf(state, *_icons);
    // At this point _imageView is still the outgoing view. The call inside the group repeats this
    // for the new view, which does not exist yet.
    setShadows(look.shadows);
    auto previous = _imageView;
    std::weak_ptr<kit::ImageView> weakPrevious = previous;
    // The first block captures local variables by reference, so it relies on running before this
    // function returns. The completion runs later and captures its weak pointer by value.
    kit::AnimationContext::runAnimationGroup(
        [&](kit::AnimationContext&) {
            _imageView = makeImageView();
            _imageView->setAlphaValue(0);
            _imageView->setImage(look.icon);
            _imageView->animator().setAlphaValue(1);
            _underline->animator().setAlphaValue(look.underline ? 1 : 0);
            _label->animator().setTextColor(look.labelColor);
            setShadows(look.shadows);
        },
        [weakPrevious] {
            // Each completion removes just the view its own change replaced. In a quick run from
            // light to dark to selected, the first removes the light view and the second the dark
            // one, leaving the selected view.
            if (auto old = weakPrevious.lock())
                old->removeFromSuperview();
        });
}

// Works on whichever view _imageView points to, so it has to be called again after that view is
// replaced. Turning shadows off clears them from both icon and label.
void SidePanelControlButton::setShadows(bool on)
{
    if (!on) {
        _imageView->setShadow(std::nullopt);
        _label->setShadow(std::nullopt);
        return;
    }
    _imageView->setShadow(kit::Shadow(kit::Color::black(), 1, kit::Size{0, -1}));
    if (const auto& layer = _imageView->layer())
        layer->setShadowOpacity(0.2);
    _label->setShadow(kit::Shadow(kit::Color::black(), 4, kit::Size{0, 2}));
    if (const auto& layer = _label->layer())
        layer->setShadowOpacity(0.5);
}

// None and an empty string both hide the badge. Any other value is shown and animated, including
// the one found when customize() makes its first call.
void SidePanelControlButton::updateBadgeValue()
{
    const auto& value = badgeValue->value();
    // The badge is drawn inside the button, which screen readers read as one element: its count is
    // the button's accessible name while it shows.
    if (!value || value->empty()) {
        _badge->setHidden(true);
        setAccessibilityLabel(std::string());
        return;
    }
    _badge->setHidden(false);
    _badge->setStringValue(*value);
    setAccessibilityLabel(*value);
    animateBadge();
}

// Springs the badge from 80% to full size and, if animation colours were configured, shows them
// until the timer restores the resting ones. Without them the badge still springs.
void SidePanelControlButton::animateBadge()
{
    if (_badgeAnimationColors)
        applyBadgeColors(*_badgeAnimationColors);
    if (const auto& layer = _badge->layer()) {
        auto spring = kit::MotionSpringAnimation::make(kit::MotionProperty::layerScaleXY());
        spring->setFromValue(kit::Size{0.8, 0.8});
        spring->setToValue(kit::Size{1, 1});
        spring->springBounciness = 16;
        spring->springSpeed = 12;
        kit::MotionAnimator::shared().add(layer, spring, "scale");
    }
    std::weak_ptr<SidePanelControlButton> weak =
        std::static_pointer_cast<SidePanelControlButton>(shared_from_this());
    basecore::CancellableTimer::runAfter(kBadgeRestoreSeconds, foundation::DispatchQueue::main(), [weak] {
        // The resting colours are read when the timer fires, so colours set by configureBadge
        // during the wait are the ones restored.
        if (auto button = weak.lock())
            button->applyBadgeColors(button->_badgeColors);
    });
}

void SidePanelControlButton::updateEnabled()
{
    // Disabling dims the whole button to 30%, including its icon, label and badge.
    setAlphaValue(enabledProperty->value() ? 1.0 : 0.3);
}

void SidePanelControlButton::draw(const kit::Rect& dirtyRect)
{
    SimpleButton::draw(dirtyRect);
    // The height is known only after layout, so the radius is worked out at drawing time. Half the
    // height rounds the ends fully: a badge 16 high gets a radius of 8.
    if (const auto& layer = _badge->layer())
        layer->setCornerRadius(_badge->bounds().height() / 2);
}

} // namespace app
