/*
 * Turns a set of connectable inputs into the look and behaviour of a kit button. Mouse, highlight
 * and visibility events feed two internal flags, hover and down; these and the inputs trigger
 * refresh methods, which pick the value for the current interaction state and push it to the
 * title, image, layer or cursor. Set-up runs after construction, in a fixed order: cell and flags,
 * subscriptions, first refresh, tracking area, then the subclass hook. An optional tooltip bubble
 * lives in the button's superview and follows the button when that changes.
 */
#include "app/ui/controls/SimpleButton.h"

#include "app/ui/controls/CoderSupport.h"
#include "app/ui/controls/QVXLabel.h"
#include "app/ui/controls/SimpleButtonCell.h"
#include "app/ui/controls/TooltipView.h"
#include "app/ui/foundation/LayoutHelpers.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/kit/Window.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/events/Cursor.h"
#include "platform/kit/events/TrackingArea.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/text/ParagraphStyle.h"

namespace app {

std::shared_ptr<SimpleButton> SimpleButton::create(const kit::Rect& frame)
{
    return make<SimpleButton>(frame);
}

std::shared_ptr<SimpleButton> SimpleButton::create(const kit::Coder& coder, std::string title)
{
    return make<SimpleButton>(coder, std::move(title));
}

SimpleButton::SimpleButton(Construction, const kit::Rect& frame)
    : kit::Button(frame)
    , cursor(std::make_shared<talvo::ConnectableProperty<std::shared_ptr<kit::Cursor>>>(
          kit::Cursor::pointingHand()))
{
}

SimpleButton::SimpleButton(Construction token, const kit::Coder& coder, std::string title)
    : SimpleButton(token, coder.frame)
{
    applyCoder(*this, coder);
    // Set-up copies this title into storyboardTitle before the first title refresh replaces it
    // with the value of text.
    setTitle(std::move(title));
}

SimpleButton::~SimpleButton() = default;

// Called by make() once a shared pointer owns the button: both steps may use shared_from_this() or
// weak_from_this(), which give nothing usable inside a constructor.
void SimpleButton::finishInitialization()
{
    internalCustomize();
    customize();
}

void SimpleButton::internalCustomize()
{
    setWantsLayer(true);
    // Has to come before updateTextFontAndAlignment() below, which overwrites the kit title.
    storyboardTitle = title();

    auto cell = std::make_unique<SimpleButtonCell>();
    cell->parent = std::static_pointer_cast<SimpleButton>(shared_from_this());
    cell->setHighlightsBy(kit::noCellMask);
    setCell(std::move(cell));
    setBordered(false);

    setFont(kit::Font::requiredNamed("ProximaNova-Regular", 12));

    _hover = std::make_shared<talvo::StoredProperty<bool>>(false);
    // The highlight flag belongs to the kit, so this value is brought up to date by the
    // recalculate() call in setHighlighted().
    _down = std::make_shared<talvo::ManuallyRecalculatedDerivedProperty<bool>>(
        [this] { return isHighlighted(); });
    // _hover keeps the raw pointer state and this output masks it. If precludeHover goes back to
    // false while the pointer is inside, the output can turn true without a new mouse event.
    _hoverOutput = talvo::DerivedProperty<bool>::create(
        _hover, precludeHover, [](bool hovering, bool precluded) { return hovering && !precluded; });
    _simpleButtonImagePosition = std::make_shared<talvo::StoredProperty<SimpleButtonImagePosition>>(
        SimpleButtonImagePosition::noImage);

    enabledProperty->onChange(_lifetime, [weak = weak_from_this()] {
        if (auto self = std::static_pointer_cast<SimpleButton>(weak.lock()))
            self->setEnabled(self->enabledProperty->value());
    });
    // Applies the starting value by hand; the subscription above carries later changes to the kit
    // flag.
    setEnabled(enabledProperty->value());

    setUpOnChangeHandlers();

    // Several of these refreshes are virtual, so a subclass's overrides already run here, before
    // its customize(). updateIcon() also writes _simpleButtonImagePosition, which must exist by
    // now.
    updateTextFontAndAlignment();
    applyTooltipText();
    updateBackgroundColor();
    updateBorder();
    updateIcon();

    // The area names the button as its owner, so it is made here, where a shared pointer is
    // available, and not in the constructor.
    auto area = kit::TrackingArea::make(bounds(),
                                        kit::trackingMouseEnteredAndExited | kit::trackingActiveInKeyWindow |
                                            kit::trackingInVisibleRect,
                                        shared_from_this());
    trackingArea = std::make_shared<talvo::ConnectableProperty<std::shared_ptr<kit::TrackingArea>>>(area);
    onChangeOf(*trackingArea, &SimpleButton::updateTrackingAreaUsed);
    updateTrackingAreaUsed();
}

void SimpleButton::onChangeOf(const talvo::UntypedProperty& property, void (SimpleButton::*refresh)())
{
    property.onChange(_lifetime, [weak = weak_from_this(), refresh] {
        // A call through a member pointer still dispatches virtually, so a subclass's override of
        // the refresh is what runs.
        if (auto self = std::static_pointer_cast<SimpleButton>(weak.lock()))
            ((*self).*refresh)();
    });
}

void SimpleButton::setUpOnChangeHandlers()
{
    using S = SimpleButton;
    // Each row ties one property to one refresh, and a property may have several rows: a hover
    // change alone refreshes the title, cursor rectangles, background, border and icon. A new
    // input has no effect on a refresh until it gets a row here or is read when something else
    // triggers that refresh.
    const std::pair<const talvo::UntypedProperty*, void (S::*)()> handlers[] = {
        {text.get(), &S::updateTextFontAndAlignment},
        {text.get(), &S::updateIcon},
        {textAttributed.get(), &S::updateTextFontAndAlignment},
        {textAttributed.get(), &S::updateIcon},
        {tooltipText.get(), &S::applyTooltipText},
        {textColor.get(), &S::updateTextFontAndAlignment},
        {enabledProperty.get(), &S::updateTextFontAndAlignment},
        {_hoverOutput.get(), &S::updateTextFontAndAlignment},
        {_down.get(), &S::updateTextFontAndAlignment},
        {_hoverOutput.get(), &S::refreshCursorRects},
        {enabledProperty.get(), &S::refreshCursorRects},
        {backgroundColor.get(), &S::updateBackgroundColor},
        {enabledProperty.get(), &S::updateBackgroundColor},
        {pseudoDisabled.get(), &S::updateBackgroundColor},
        {_hoverOutput.get(), &S::updateBackgroundColor},
        {_down.get(), &S::updateBackgroundColor},
        {borderColor.get(), &S::updateBorder},
        {_hoverOutput.get(), &S::updateBorder},
        {_down.get(), &S::updateBorder},
        {icon.get(), &S::updateIcon},
        {pseudoDisabled.get(), &S::updateIcon},
        {iconPosition.get(), &S::updateIcon},
        {iconPosition.get(), &S::updateTextFontAndAlignment},
        {enabledProperty.get(), &S::updateIcon},
        {_hoverOutput.get(), &S::updateIcon},
        {_down.get(), &S::updateIcon},
        {accessibilityLabel.get(), &S::applyAccessibilityLabel},
    };
    for (const auto& [property, refresh] : handlers)
        onChangeOf(*property, refresh);
}

std::shared_ptr<const talvo::Property<bool>> SimpleButton::hover() const
{
    return _hoverOutput;
}

std::shared_ptr<const talvo::Property<bool>> SimpleButton::down() const
{
    return _down;
}

ButtonInteractionState SimpleButton::interactionState() const
{
    if (!enabledProperty->value() || pseudoDisabled->value())
        return ButtonInteractionState::disabled;
    // The null checks cover calls that arrive before set-up has made the flags; the button then
    // counts as neither pressed nor hovered. Because the disabled test comes first, a
    // pseudo-disabled button that is being pressed still shows its disabled look.
    if (_down && _down->value())
        return ButtonInteractionState::down;
    if (_hoverOutput && _hoverOutput->value())
        return ButtonInteractionState::hover;
    return ButtonInteractionState::normal;
}

kit::TextAttributes SimpleButton::titleAttributes() const
{
    kit::TextAttributes attributes;
    attributes.foregroundColor = valueFromButtonStateSet(textColor->value());
    kit::ParagraphStyle paragraph;
    paragraph.alignment = alignment();
    attributes.paragraphStyle = paragraph;
    attributes.font = font();
    return attributes;
}

void SimpleButton::updateTextFontAndAlignment()
{
    // The choice is made per state: if just the hover field holds a rich title, hovering shows it
    // and the other states show the plain text. A rich title takes nothing from textColor, font or
    // alignment.
    if (const auto& rich = valueFromButtonStateSet(textAttributed->value())) {
        setAttributedTitle(*rich);
        return;
    }
    setAttributedTitle(kit::AttributedString(text->value().value_or(std::string()), titleAttributes()));
}

void SimpleButton::updateIcon()
{
    // The image goes in first because the layout below is chosen from what image() then returns; a
    // state without an icon ends as noImage whatever iconPosition says.
    setImage(valueFromButtonStateSet(icon->value()));
    const IconPosition position = valueFromButtonStateSet(iconPosition->value());
    SimpleButtonImagePosition resolved = SimpleButtonImagePosition::noImage;
    kit::ImagePosition kitPosition = kit::ImagePosition::noImage;
    if (!image()) {
        resolved = SimpleButtonImagePosition::noImage;
    } else if (!text->value()) {
        // Nil text is what selects the image-only layout. An empty string, which is the default,
        // still counts as a title and goes through the switch below.
        resolved = SimpleButtonImagePosition::imageOnly;
        kitPosition = kit::ImagePosition::imageOnly;
    } else {
        switch (position) {
        case IconPosition::left:
            resolved = SimpleButtonImagePosition::imageLeft;
            kitPosition = kit::ImagePosition::imageLeft;
            break;
        case IconPosition::right:
            resolved = SimpleButtonImagePosition::imageRight;
            kitPosition = kit::ImagePosition::imageRight;
            break;
        case IconPosition::above:
            resolved = SimpleButtonImagePosition::imageAbove;
            kitPosition = kit::ImagePosition::imageAbove;
            break;
        case IconPosition::below:
            resolved = SimpleButtonImagePosition::imageBelow;
            kitPosition = kit::ImagePosition::imageBelow;
            break;
        case IconPosition::center:
            // The kit is given a left image for this case, so the output property is the place
            // where centre and left can be told apart.
            resolved = SimpleButtonImagePosition::imageCenter;
            kitPosition = kit::ImagePosition::imageLeft;
            // The title picks up the alignment through titleAttributes(), so it shows once the
            // title is rebuilt. An iconPosition change has a row for that rebuild as well as one
            // for this method.
            setAlignment(kit::TextAlignment::left);
            break;
        }
    }
    setImagePosition(kitPosition);
    // Published last, when the kit already has the matching image and position, so observers of
    // the output find both in place.
    _simpleButtonImagePosition->setValue(resolved);
}

void SimpleButton::updateBackgroundColor()
{
    if (!layer())
        return;
    layer()->setBackgroundColor(valueFromButtonStateSet(backgroundColor->value()));
}

void SimpleButton::updateBorder()
{
    if (!layer())
        return;
    if (const auto& color = valueFromButtonStateSet(borderColor->value())) {
        layer()->setBorderWidth(1);
        layer()->setBorderColor(*color);
    } else {
        // A width of 0 is enough to hide the border; the old colour stays on the layer until a
        // state with a colour sets it again.
        layer()->setBorderWidth(0);
    }
}

void SimpleButton::applyTooltipText()
{
    setToolTip(tooltipText->value().value_or(std::string()));
}

void SimpleButton::applyAccessibilityLabel()
{
    setAccessibilityLabel(accessibilityLabel->value().value_or(std::string()));
}

void SimpleButton::updateTrackingAreaUsed()
{
    // Works on a copy of the list, since removing areas while walking the button's own list could
    // upset the loop.
    const auto installed = trackingAreas();
    for (const auto& area : installed)
        removeTrackingArea(area);
    if (const auto& area = trackingArea->value())
        addTrackingArea(area);
    // A pointer that is already inside when the areas are swapped may cause no entered event, so
    // hover is computed from its position. Without a window there is no position to read, and
    // hover keeps its value.
    if (kit::Window* host = window()) {
        const kit::Point point = convertPointFrom(host->mouseLocationOutsideOfEventStream(), nullptr);
        _hover->setValue(bounds().contains(point));
    }
}

void SimpleButton::refreshCursorRects()
{
    // The window rebuilds this view's rectangles at once (discard, then `resetCursorRects`).
    if (kit::Window* host = window()) {
        host->invalidateCursorRectsForView(this);
        return;
    }
    // With no window to do it, the same two steps are done by hand. Discarding comes first, or the
    // old rectangles would remain beside the new one.
    discardCursorRects();
    resetCursorRects();
}

void SimpleButton::resetCursorRects()
{
    // A disabled button reuses the cursor that is current, so it asks for no change of shape.
    // pseudoDisabled plays no part: such a button is still clickable and keeps its normal cursor.
    addCursorRect(bounds(), enabledProperty->value() ? cursor->value() : kit::Cursor::current());
}

void SimpleButton::setHidden(bool hidden)
{
    kit::Button::setHidden(hidden);
    // Hiding a button under the pointer may bring no exited event, which would leave hover stuck
    // at true. Showing it again does not set hover; that waits for an entered event or a tracking
    // area update.
    if (isHidden())
        _hover->setValue(false);
}

void SimpleButton::viewDidMoveToSuperview()
{
    kit::Button::viewDidMoveToSuperview();
    if (!superview()) {
        // Changing hover runs its subscribers, so this is put off until the current change of the
        // view tree is over. The weak pointer lets the block do nothing if the button is gone by
        // then.
        foundation::DispatchQueue::main().async([weak = weak_from_this()] {
            if (auto self = std::static_pointer_cast<SimpleButton>(weak.lock()))
                self->_hover->setValue(false);
        });
        return;
    }
    // Places a tooltip that was added before the button had a superview, and moves an existing one
    // along to a new superview.
    addCustomTooltipToView(superviewPtr());
}

void SimpleButton::removeFromSuperview()
{
    // The superview may hold the last reference to the button, and _customTooltip is still read
    // after the base call. The tooltip object itself is kept, so adding the button to a view again
    // brings it back.
    auto keepAlive = shared_from_this();
    kit::Button::removeFromSuperview();
    if (_customTooltip)
        _customTooltip->removeFromSuperview();
}

void SimpleButton::addCustomTooltip(
    const std::shared_ptr<const talvo::Property<std::optional<std::string>>>& text,
    ArrowDirection arrowDirection, const std::shared_ptr<kit::View>& constrainingView,
    std::optional<std::vector<kit::LayoutAttribute>> attributes, std::optional<kit::CGFloat> tooltipWidth)
{
    // Nil becomes the empty string, which updateCustomTooltipVisibility() treats as nothing to
    // show.
    std::shared_ptr<const talvo::Property<std::string>> plain = talvo::DerivedProperty<std::string>::create(
        text, [](const std::optional<std::string>& value) { return value.value_or(std::string()); });
    addCustomTooltip(plain, arrowDirection, constrainingView, std::move(attributes), tooltipWidth);
}

void SimpleButton::addCustomTooltip(const std::shared_ptr<const talvo::Property<std::string>>& text,
                                    ArrowDirection arrowDirection,
                                    const std::shared_ptr<kit::View>& constrainingView,
                                    std::optional<std::vector<kit::LayoutAttribute>> attributes,
                                    std::optional<kit::CGFloat> tooltipWidth)
{
    if (_customTooltip) {
        _customTooltip->removeFromSuperview();
        // The new subscriptions below use this same lifetime, so the old ones have to end first or
        // each replacement would add another pair. The button's other subscriptions are in
        // _lifetime and stay.
        _tooltipLifetime.end();
    }

    _arrowDirection = arrowDirection;
    auto tooltip = TooltipView::create(arrowDirection);
    tooltip->label()->text->connect(text);
    // Starts invisible, so the bubble does not flash up before the visibility check at the end.
    tooltip->setAlphaValue(0);
    _customTooltip = tooltip;
    if (tooltipWidth)
        tooltip->widthAnchor().constraint(*tooltipWidth)->setActive(true);
    _tooltipConstrainingView = constrainingView;
    _tooltipConstrainingViewAttributes = std::move(attributes);
    // addCustomTooltipToView() reads the tooltip, arrow direction and constraining fields, so they
    // are stored before this call. Without a superview, viewDidMoveToSuperview() does the placing
    // later.
    if (auto parent = superviewPtr())
        addCustomTooltipToView(parent);

    _customTooltipText = text;
    auto update = [weak = weak_from_this()] {
        if (auto self = std::static_pointer_cast<SimpleButton>(weak.lock()))
            self->updateCustomTooltipVisibility();
    };
    _hoverOutput->onChange(_tooltipLifetime, update);
    text->onChange(_tooltipLifetime, update);
    // The pointer may already be over the button, in which case no hover change would come to show
    // the new bubble.
    updateCustomTooltipVisibility();
}

void SimpleButton::updateCustomTooltipVisibility()
{
    if (!_customTooltip)
        return;
    auto text = _customTooltipText.lock();
    const bool empty = !text || text->value().empty();
    // Hovering with "Join" as text fades to 1; hovering with an empty text, or not hovering, fades
    // to 0.
    _customTooltip->animator().setAlphaValue(_hoverOutput->value() && !empty ? 1 : 0);
}

void SimpleButton::addCustomTooltipToView(const std::shared_ptr<kit::View>& view)
{
    if (!_customTooltip || !view)
        return;
    _customTooltip->removeFromSuperview();
    // The constraints link the bubble to the button, and activating them needs a common ancestor,
    // so the bubble joins the view first.
    view->addSubview(_customTooltip);
    // The sign of the offset follows y growing downwards. With the button spanning y 20 to 40, an
    // up arrow puts the bubble's top at 44 and a down arrow puts its bottom at 16.
    kit::LayoutConstraints constraints{
        _customTooltip->arrow()->centerXAnchor().constraint(centerXAnchor()),
        _arrowDirection == ArrowDirection::up ? _customTooltip->topAnchor().constraint(bottomAnchor(), 4)
                                              : _customTooltip->bottomAnchor().constraint(topAnchor(), -4),
    };
    auto constraining = _tooltipConstrainingView.lock();
    // Needs both the view and the attributes; if the view has gone away, the bubble is placed by
    // the two constraints above alone.
    if (constraining && _tooltipConstrainingViewAttributes) {
        for (auto& bound : maxConstrainTo(_customTooltip, constraining, *_tooltipConstrainingViewAttributes))
            constraints.push_back(std::move(bound));
    }
    kit::LayoutConstraint::activate(constraints);
}

kit::Size SimpleButton::intrinsicContentSize() const
{
    kit::Size size = kit::Button::intrinsicContentSize();
    // paddingX counts on both sides but the leading padding once: a kit width of 50 with paddingX
    // 10 and textLeadingPadding 2 gives 50 + 20 + 2 = 72. The height works the same way with
    // paddingY and textTopPadding.
    size.width += 2 * paddingX + textLeadingPadding;
    size.height += 2 * paddingY + textTopPadding;
    return size;
}

void SimpleButton::mouseEntered(const kit::Event& event)
{
    kit::Button::mouseEntered(event);
    _hover->setValue(true);
}

void SimpleButton::mouseExited(const kit::Event& event)
{
    kit::Button::mouseExited(event);
    _hover->setValue(false);
}

void SimpleButton::draw(const kit::Rect& dirtyRect)
{
    if (layer())
        layer()->setCornerRadius(cornerRadiusValue());
    kit::Button::draw(dirtyRect);
}

void SimpleButton::setFrame(const kit::Rect& frame)
{
    kit::Button::setFrame(frame);
    // Comes after the base call because an automatic radius is taken from the height of the new
    // bounds.
    if (layer())
        layer()->setCornerRadius(cornerRadiusValue());
}

void SimpleButton::layout()
{
    kit::Button::layout();
    if (layer())
        layer()->setCornerRadius(cornerRadiusValue());
}

void SimpleButton::setHighlighted(bool highlighted)
{
    kit::Button::setHighlighted(highlighted);
    // The base call must come first, since the recalculation reads isHighlighted(). The check
    // covers highlight calls made before set-up has created _down.
    if (_down)
        _down->recalculate();
}

} // namespace app
