/*
 * Builds a composite input field from a label, a text field, an icon button and a bottom line,
 * stacked by constraints. `finishInitialization` runs `setUp`, which asks the subclass for its
 * input control through `createTextField`, and then `customize`. Vertical gaps are measured from
 * text baselines, so the code stores each baseline's depth below its view's top and corrects the
 * constraint constants after every layout. Hiding the label or the line switches that gap to plain
 * edges, and the padding setters and `refreshBaselineGaps` check for this.
 */
#include "app/ui/controls/QVXFancyTextField.h"

#include "app/ui/controls/CoderSupport.h"
#include "app/ui/controls/QVXLabel.h"
#include "app/ui/controls/QVXTextField.h"
#include "app/ui/controls/SimpleButton.h"
#include "app/ui/foundation/LoadingAnimation.h"
#include "platform/foundation/Fatal.h"
#include "platform/kit/Window.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layers/MotionAnimator.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"

namespace app {

AbstractQVXFancyTextField::AbstractQVXFancyTextField(Construction, const kit::Rect& frame)
    : View(frame)
{
}

AbstractQVXFancyTextField::AbstractQVXFancyTextField(Construction, const kit::Coder& coder)
    : View(coder)
{
}

// Has to run on a finished object owned by a shared pointer: `setUp` calls `shared_from_this()`
// and the virtual `createTextField`, neither of which works from the base constructor.
void AbstractQVXFancyTextField::finishInitialization()
{
    setUp();
    customize();
}

std::shared_ptr<QVXCustomizableTextField> AbstractQVXFancyTextField::createTextField()
{
    foundation::fatalError("Subclass must implement this");
}

void AbstractQVXFancyTextField::setUp()
{
    std::weak_ptr<AbstractQVXFancyTextField> weak =
        std::static_pointer_cast<AbstractQVXFancyTextField>(shared_from_this());

    // Layer-backed, so the shake has the layer it moves (the kit backs no view implicitly).
    setWantsLayer(true);

    _label = QVXLabel::create();
    _label->setTranslatesAutoresizingMaskIntoConstraints(false);
    addSubview(_label);
    kit::LayoutConstraint::activate({
        _label->topAnchor().constraint(topAnchor()),
        _label->leadingAnchor().constraint(leadingAnchor()),
    });

    _customizable = createTextField();
    _textField = _customizable->getTextField();
    _textField->setFont(kit::Font::requiredNamed("ProximaNova-Regular", 14));
    _textField->setLineBreakMode(kit::LineBreakMode::byTruncatingHead);
    _textField->setTranslatesAutoresizingMaskIntoConstraints(false);
    addSubview(_textField);
    // The gaps below baselines are kept as gaps below tops plus the baselines' depth, refreshed at
    // every layout (`refreshBaselineGaps`), so they stay right when the owner changes a font later.
    _labelBaseline = baselineFromTop(*_label);
    _textBaseline = baselineFromTop(*_textField);
    // With a label whose baseline lies 14 points below its top and a gap of 10, the field's top is
    // at least 24 points below the label's top. The equality at priority 1 pulls the field up to
    // exactly 24 when nothing else decides, yet gives way when the owner fixes a larger height.
    _textFieldTop =
        _textField->topAnchor().constraintGreaterThanOrEqual(_label->topAnchor(), _labelBaseline + _labelGap);
    _textFieldTopHug = _textField->topAnchor().constraint(_label->topAnchor(), _labelBaseline + _labelGap);
    _textFieldTopHug->setPriority(1);
    kit::LayoutConstraint::activate({
        _textFieldTop,
        _textFieldTopHug,
        _textField->leadingAnchor().constraint(leadingAnchor()),
    });

    _iconButton = SimpleButton::create();
    _iconButton->cell().setImageDimsWhenDisabled(false);
    _iconButton->cornerRadius = CornerRadius::manual(0);
    _iconButton->backgroundColor->connect(
        ButtonStateSet<std::optional<kit::Color>>::all(kit::Color::clear()));
    _iconButton->setTarget(weak.lock(), &AbstractQVXFancyTextField::buttonClicked);
    _iconButton->icon->onChange(_lifetime, [weak] {
        if (auto field = weak.lock())
            field->updateIconVisibility();
    });
    // The subscription covers later icon changes; this call settles visibility for the icons
    // present now.
    updateIconVisibility();
    _iconButton->setTranslatesAutoresizingMaskIntoConstraints(false);
    // Holds the button at its natural width, so spare width goes to the text field, which has no
    // width of its own here.
    _iconButton->setContentHuggingPriority(1000, kit::LayoutOrientation::horizontal);
    addSubview(_iconButton);
    // Just below required: while the button has no icon it is narrower than the 16-point spinner that
    // validating fields put in the same slot, and then the spinner's edge ends the text instead.
    auto buttonAfterText = _iconButton->leadingAnchor().constraint(_textField->trailingAnchor());
    buttonAfterText->setPriority(999);
    kit::LayoutConstraint::activate({
        _iconButton->centerYAnchor().constraint(_textField->centerYAnchor()),
        buttonAfterText,
        _iconButton->trailingAnchor().constraint(trailingAnchor()),
    });

    _bottomBorder = std::make_shared<kit::View>();
    _bottomBorder->setWantsLayer(true);
    _bottomBorder->setTranslatesAutoresizingMaskIntoConstraints(false);
    addSubview(_bottomBorder);
    // The line hangs from the text's baseline, and its bottom is the view's bottom. This completes
    // the vertical chain that gives the view its height when the owner sets none.
    _bottomBorderTop = _bottomBorder->topAnchor().constraint(_textField->topAnchor(),
                                                             _textBaseline + _textFieldBottomPadding);
    _bottomBorderHeight = _bottomBorder->heightAnchor().constraint(1);
    kit::LayoutConstraint::activate({
        _bottomBorderTop,
        _bottomBorderHeight,
        _bottomBorder->leadingAnchor().constraint(leadingAnchor()),
        _bottomBorder->trailingAnchor().constraint(trailingAnchor()),
        _bottomBorder->bottomAnchor().constraint(bottomAnchor()),
    });

    auto recolour = [weak] {
        if (auto field = weak.lock())
            field->updateBottomBorderColor();
    };
    // The line's colour depends on two inputs, the focus and the colour set, so both trigger the
    // same update; the direct call below applies the present values.
    auto focused = _customizable->focused();
    focused->onChange(_lifetime, recolour);
    bottomBorderColor->onChange(_lifetime, recolour);
    updateBottomBorderColor();
}

void AbstractQVXFancyTextField::updateIconVisibility()
{
    const auto& icons = _iconButton->icon->value();
    // Hidden only when all four states lack an icon. A button with just a hover icon stays
    // visible, so that it can still be hovered.
    _iconButton->setHidden(!icons.normal && !icons.disabled && !icons.hover && !icons.down);
}

void AbstractQVXFancyTextField::updateBottomBorderColor()
{
    _bottomBorder->layer()->setBackgroundColor(
        _customizable->valueFromTextFieldStateSet(bottomBorderColor->value()));
}

// May be called before `setUp`: the padding is then only stored, and the constraints pick it up
// when they are made. With the label hidden, the gap starts at the label's bottom edge, so the
// constant is the padding alone; otherwise the label's baseline depth is added.
void AbstractQVXFancyTextField::setTextFieldTopPadding(kit::CGFloat padding)
{
    _textFieldTopPadding = padding;
    if (_label && _label->isHidden()) {
        _textFieldTop->setConstant(padding);
        _textFieldTopHug->setConstant(padding);
        return;
    }
    _labelGap = padding;
    if (_textFieldTop)
        _textFieldTop->setConstant(_labelBaseline + padding);
    if (_textFieldTopHug)
        _textFieldTopHug->setConstant(_labelBaseline + padding);
}

void AbstractQVXFancyTextField::setTextFieldBottomPadding(kit::CGFloat padding)
{
    _textFieldBottomPadding = padding;
    // A hidden line is attached to the text field's bottom edge, so the baseline depth must not be
    // added to its gap.
    if (_bottomBorderTop)
        _bottomBorderTop->setConstant(_bottomBorder->isHidden() ? padding : _textBaseline + padding);
}

// Needs `setUp` to have run. The label stays in the hierarchy at zero height, because the text
// field's top is still anchored to it. The old constraints go first: the required one would
// otherwise keep holding the field below the hidden label's baseline.
void AbstractQVXFancyTextField::hideLabel()
{
    kit::LayoutConstraint::deactivate({_textFieldTop, _textFieldTopHug});
    // The padding is the least gap, kept exactly unless the owner gives the view a fixed height: from
    // the top to the line the parts are otherwise all of fixed size, so an exact gap would ask for a
    // height of its own against the owner's.
    _textFieldTop =
        _textField->topAnchor().constraintGreaterThanOrEqual(_label->bottomAnchor(), _textFieldTopPadding);
    _textFieldTopHug = _textField->topAnchor().constraint(_label->bottomAnchor(), _textFieldTopPadding);
    _textFieldTopHug->setPriority(kit::LayoutPriority::defaultHigh);
    kit::LayoutConstraint::activate({_textFieldTop, _textFieldTopHug, _label->heightAnchor().constraint(0)});
    _label->setHidden(true);
}

// The line view stays in place at zero height because it still links the text field to the view's
// bottom edge. The view then ends exactly `_textFieldBottomPadding` below the text field.
void AbstractQVXFancyTextField::hideBottomBorder()
{
    kit::LayoutConstraint::deactivate({_bottomBorderTop});
    _bottomBorderTop =
        _bottomBorder->topAnchor().constraint(_textField->bottomAnchor(), _textFieldBottomPadding);
    kit::LayoutConstraint::activate({_bottomBorderTop});
    _bottomBorderHeight->setConstant(0);
    _bottomBorder->setHidden(true);
}

kit::CGFloat AbstractQVXFancyTextField::baselineFromTop(const kit::TextField& field)
{
    // One-line, top-aligned text: the depth of its baseline does not depend on the field's height.
    return field.bounds().height() - field.lastBaselineOffsetFromBottom();
}

// Writes a constant only when a depth has changed, so the layout that such a write causes finds
// equal values and the passes come to rest. For a hidden label or line the new depth is stored but
// the constant is left alone, since that gap no longer counts from a baseline.
void AbstractQVXFancyTextField::refreshBaselineGaps()
{
    const kit::CGFloat labelBaseline = baselineFromTop(*_label);
    if (labelBaseline != _labelBaseline) {
        _labelBaseline = labelBaseline;
        if (!_label->isHidden()) {
            _textFieldTop->setConstant(_labelBaseline + _labelGap);
            _textFieldTopHug->setConstant(_labelBaseline + _labelGap);
        }
    }
    const kit::CGFloat textBaseline = baselineFromTop(*_textField);
    if (textBaseline != _textBaseline) {
        _textBaseline = textBaseline;
        if (!_bottomBorder->isHidden())
            _bottomBorderTop->setConstant(_textBaseline + _textFieldBottomPadding);
    }
}

void AbstractQVXFancyTextField::layout()
{
    View::layout();
    // Comes after the base layout, because the baseline depths are computed from the bounds it has
    // just updated.
    refreshBaselineGaps();
}

// Passes focus on to the inner text field, so callers can focus the composite as a whole. The
// result is the base view's answer and does not tell whether the text field took the focus;
// without a window nothing is passed on.
bool AbstractQVXFancyTextField::becomeFirstResponder()
{
    const bool accepted = View::becomeFirstResponder();
    if (kit::Window* window = this->window())
        window->makeFirstResponder(_textField.get());
    return accepted;
}

void AbstractQVXFancyTextField::buttonClicked(kit::Control& /*sender*/)
{
    if (onIconButtonClicked)
        onIconButtonClicked();
}

// Puts a 16-point spinner in the icon button's slot. Its required constraints end the text 16
// points before the trailing edge: in a view 200 wide, at 184. Every call adds another spinner,
// and no member keeps it, so the caller holds on to the result to control it.
std::shared_ptr<LoadingAnimation> AbstractQVXFancyTextField::addLoadingAnimation()
{
    auto animation = LoadingAnimation::create();
    animation->setTranslatesAutoresizingMaskIntoConstraints(false);
    animation->setWantsLayer(true);
    addSubview(animation);
    kit::LayoutConstraint::activate({
        animation->centerYAnchor().constraint(_textField->centerYAnchor()),
        animation->leadingAnchor().constraint(_textField->trailingAnchor()),
        animation->trailingAnchor().constraint(trailingAnchor()),
        animation->widthAnchor().constraint(16),
        animation->heightAnchor().constraint(16),
    });
    return animation;
}

// A call during a running shake is ignored, so repeated failures do not restart it. The flag is
// set only when there is a layer to animate: otherwise no completion would ever clear it, and
// later shakes would be blocked.
void AbstractQVXFancyTextField::animateShake()
{
    if (_isAnimating)
        return;
    const auto& layer = this->layer();
    auto shake = kit::MotionSpringAnimation::make(kit::MotionProperty::layerPositionX());
    shake->setVelocity(1000.0);
    shake->springSpeed = 20;
    shake->springBounciness = 20;
    std::weak_ptr<AbstractQVXFancyTextField> weak =
        std::static_pointer_cast<AbstractQVXFancyTextField>(shared_from_this());
    // Holds the field weakly, since the animation may end after the field has gone. The flag is
    // cleared even when the shake was cut short.
    shake->completionBlock = [weak](bool /*finished*/) {
        if (auto field = weak.lock())
            field->_isAnimating = false;
    };
    if (layer) {
        kit::MotionAnimator::shared().add(layer, shake, "shake");
        _isAnimating = true;
    }
}

std::shared_ptr<QVXFancyTextField> QVXFancyTextField::create(const kit::Rect& frame)
{
    return make<QVXFancyTextField>(frame);
}

// Called from `setUp`, which takes the kit field out of the result, then styles and places it. The
// plain and the secure variant differ here only in the control they return.
std::shared_ptr<QVXCustomizableTextField> QVXFancyTextField::createTextField()
{
    return QVXTextField::create();
}

std::shared_ptr<QVXFancySecureTextField> QVXFancySecureTextField::create(const kit::Rect& frame)
{
    return make<QVXFancySecureTextField>(frame);
}

std::shared_ptr<QVXCustomizableTextField> QVXFancySecureTextField::createTextField()
{
    return QVXSecureTextField::create();
}

} // namespace app
