#include "platform/kit/controls/Button.h"

#include "platform/kit/drawing/GraphicsContext.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/text/TextLayout.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace kit {

namespace {

// Space between a bordered button's edge and its content.
EdgeInsets bezelInsets(const Button& button)
{
    if (!button.isBordered())
        return {0, 0, 0, 0};
    switch (button.buttonType()) {
    case ButtonType::switchButton:
    case ButtonType::radio:
        return {0, 0, 0, 0};
    default:
        return {2, 8, 3, 8};
    }
}

// The box a check box or radio button draws left of its title.
constexpr CGFloat kMarkSize = 14;

bool isMarkType(ButtonType type)
{
    return type == ButtonType::switchButton || type == ButtonType::radio;
}

Size scaledImageSize(const Image& image, ImageScaling scaling, Size room)
{
    Size size = image.size();
    if (size.width <= 0 || size.height <= 0)
        return Size{0, 0};
    switch (scaling) {
    case ImageScaling::scaleNone:
        return size;
    case ImageScaling::scaleAxesIndependently:
        return room;
    case ImageScaling::scaleProportionallyDown:
        if (size.width <= room.width && size.height <= room.height)
            return size;
        [[fallthrough]];
    case ImageScaling::scaleProportionallyUpOrDown: {
        CGFloat factor = std::min(room.width / size.width, room.height / size.height);
        return {size.width * factor, size.height * factor};
    }
    }
    return size;
}

Rect centered(Size size, const Rect& in)
{
    return {in.minX() + (in.width() - size.width) / 2, in.minY() + (in.height() - size.height) / 2,
            size.width, size.height};
}

std::uint64_t significantModifiers(std::uint64_t flags)
{
    return flags & (modifierCommand | modifierControl | modifierOption | modifierShift);
}

} // namespace

// ---- ButtonCell ----

Rect ButtonCell::drawingRect(const Rect& bounds, const Button& button) const
{
    EdgeInsets insets = bezelInsets(button);
    Rect rect{bounds.minX() + insets.left, bounds.minY() + insets.top,
              bounds.width() - insets.left - insets.right, bounds.height() - insets.top - insets.bottom};
    if (isMarkType(button.buttonType())) {
        CGFloat mark = kMarkSize + kImageTitleSpacing;
        rect = {rect.minX() + mark, rect.minY(), std::max<CGFloat>(0, rect.width() - mark), rect.height()};
    }
    return rect;
}

Rect ButtonCell::imageRect(const Rect& bounds, const Button& button) const
{
    const auto& image = button.displayedImage();
    if (!image || button.imagePosition() == ImagePosition::noImage)
        return Rect::zero();
    Rect content = drawingRect(bounds, button);
    Size title =
        button.title().empty() || button.imagePosition() == ImagePosition::imageOnly
            ? Size{0, 0}
            : TextLayout(button.displayedTitle(), Size{0, 0}, TextLayout::Mode::singleLine).usedRect().size;
    Size room = content.size;
    switch (button.imagePosition()) {
    case ImagePosition::imageLeft:
    case ImagePosition::imageRight:
        room.width =
            std::max<CGFloat>(0, room.width - title.width - (title.width > 0 ? kImageTitleSpacing : 0));
        break;
    case ImagePosition::imageAbove:
    case ImagePosition::imageBelow:
        room.height =
            std::max<CGFloat>(0, room.height - title.height - (title.height > 0 ? kImageTitleSpacing : 0));
        break;
    default:
        break;
    }
    Size size = scaledImageSize(*image, button.imageScaling(), room);
    // The image and the title are centred together along the axis they share.
    CGFloat spacing = title.width > 0 || title.height > 0 ? kImageTitleSpacing : 0;
    switch (button.imagePosition()) {
    case ImagePosition::imageLeft: {
        CGFloat total = size.width + spacing + title.width;
        CGFloat x = content.minX() + std::max<CGFloat>(0, (content.width() - total) / 2);
        return {x, content.midY() - size.height / 2, size.width, size.height};
    }
    case ImagePosition::imageRight: {
        CGFloat total = size.width + spacing + title.width;
        CGFloat x =
            content.minX() + std::max<CGFloat>(0, (content.width() - total) / 2) + title.width + spacing;
        return {x, content.midY() - size.height / 2, size.width, size.height};
    }
    case ImagePosition::imageAbove: {
        CGFloat total = size.height + spacing + title.height;
        CGFloat y = content.minY() + std::max<CGFloat>(0, (content.height() - total) / 2);
        return {content.midX() - size.width / 2, y, size.width, size.height};
    }
    case ImagePosition::imageBelow: {
        CGFloat total = size.height + spacing + title.height;
        CGFloat y =
            content.minY() + std::max<CGFloat>(0, (content.height() - total) / 2) + title.height + spacing;
        return {content.midX() - size.width / 2, y, size.width, size.height};
    }
    default:
        return centered(size, content);
    }
}

Rect ButtonCell::titleRect(const Rect& bounds, const Button& button) const
{
    Rect content = drawingRect(bounds, button);
    if (button.imagePosition() == ImagePosition::imageOnly && button.displayedImage())
        return Rect::zero();
    Rect image = imageRect(bounds, button);
    if (image.isEmpty())
        return content;
    switch (button.imagePosition()) {
    case ImagePosition::imageLeft:
        return {image.maxX() + kImageTitleSpacing, content.minY(),
                std::max<CGFloat>(0, content.maxX() - image.maxX() - kImageTitleSpacing), content.height()};
    case ImagePosition::imageRight:
        return {content.minX(), content.minY(),
                std::max<CGFloat>(0, image.minX() - kImageTitleSpacing - content.minX()), content.height()};
    case ImagePosition::imageAbove:
        return {content.minX(), image.maxY() + kImageTitleSpacing, content.width(),
                std::max<CGFloat>(0, content.maxY() - image.maxY() - kImageTitleSpacing)};
    case ImagePosition::imageBelow:
        return {content.minX(), content.minY(), content.width(),
                std::max<CGFloat>(0, image.minY() - kImageTitleSpacing - content.minY())};
    default:
        return content;
    }
}

Size ButtonCell::cellSize(const Button& button) const
{
    Size title{0, 0};
    bool showsTitle = !(button.imagePosition() == ImagePosition::imageOnly && button.displayedImage());
    if (showsTitle) {
        AttributedString displayed = button.displayedTitle();
        if (!_measuredTitle || _measuredTitle->first != displayed) {
            Rect used = TextLayout(displayed, Size{0, 0}, TextLayout::Mode::singleLine).usedRect();
            _measuredTitle.emplace(std::move(displayed),
                                   Size{std::ceil(used.maxX()), std::ceil(used.maxY())});
        }
        title = _measuredTitle->second;
        if (button.title().empty())
            title.height = std::ceil(button.font().lineHeight());
    }
    Size image{0, 0};
    if (const auto& img = button.displayedImage(); img && button.imagePosition() != ImagePosition::noImage)
        image = img->size();
    Size content = title;
    switch (button.imagePosition()) {
    case ImagePosition::imageLeft:
    case ImagePosition::imageRight:
        content = {title.width + image.width + (title.width > 0 && image.width > 0 ? kImageTitleSpacing : 0),
                   std::max(title.height, image.height)};
        break;
    case ImagePosition::imageAbove:
    case ImagePosition::imageBelow:
        content = {std::max(title.width, image.width),
                   title.height + image.height +
                       (title.height > 0 && image.height > 0 ? kImageTitleSpacing : 0)};
        break;
    case ImagePosition::imageOnly:
        content = image;
        break;
    case ImagePosition::imageOverlaps:
        content = {std::max(title.width, image.width), std::max(title.height, image.height)};
        break;
    case ImagePosition::noImage:
        break;
    }
    EdgeInsets insets = bezelInsets(button);
    Size size{content.width + insets.left + insets.right, content.height + insets.top + insets.bottom};
    if (isMarkType(button.buttonType())) {
        size.width += kMarkSize + kImageTitleSpacing;
        size.height = std::max(size.height, kMarkSize);
    }
    return size;
}

void ButtonCell::draw(const Rect& frame, Button& button)
{
    if (button.isBordered() || isMarkType(button.buttonType()))
        drawBezel(frame, button);
    drawInterior(frame, button);
}

void ButtonCell::drawBezel(const Rect& frame, Button& button)
{
    auto* context = GraphicsContext::current();
    if (!context)
        return;
    bool pressed = button.isHighlighted() && (_highlightsBy & (pushInCellMask | changeGrayCellMask));
    if (isMarkType(button.buttonType())) {
        Rect mark{frame.minX(), frame.midY() - kMarkSize / 2, kMarkSize, kMarkSize};
        context->setFillColor(pressed ? Color::white(0.85) : Color::controlColor());
        context->fillRect(mark);
        context->setStrokeColor(Color::white(0.55));
        context->strokeRect(mark.insetBy(0.5, 0.5), 1);
        if (button.state() != ControlStateValue::off) {
            context->setFillColor(button.contentTintColor().value_or(Color::systemBlue()));
            Rect inner = button.state() == ControlStateValue::mixed
                             ? Rect{mark.minX() + 3, mark.midY() - 1, mark.width() - 6, 2}
                             : mark.insetBy(3.5, 3.5);
            context->fillRect(inner);
        }
        return;
    }
    bool on = button.state() == ControlStateValue::on && button.buttonType() != ButtonType::momentaryPushIn &&
              button.buttonType() != ButtonType::momentaryLight &&
              button.buttonType() != ButtonType::momentaryChange;
    context->setFillColor(pressed || on ? Color::white(0.8)
                                        : button.bezelColor().value_or(Color::controlColor()));
    context->fillRect(frame.insetBy(0.5, 0.5));
    context->setStrokeColor(Color::white(0.7));
    context->strokeRect(frame.insetBy(0.5, 0.5), 1);
}

void ButtonCell::drawInterior(const Rect& frame, Button& button)
{
    if (const auto& image = button.displayedImage();
        image && button.imagePosition() != ImagePosition::noImage)
        drawImage(*image, imageRect(frame, button), button);
    Rect title = titleRect(frame, button);
    if (!title.isEmpty())
        drawTitle(button.displayedTitle(), title, button);
}

Rect ButtonCell::drawTitle(const AttributedString& title, const Rect& frame, Button& /*button*/)
{
    TextLayout layout(title, Size{frame.width(), 0}, TextLayout::Mode::singleLine);
    layout.setLineBreakMode(LineBreakMode::byTruncatingTail);
    Rect used = layout.usedRect();
    // Centred vertically in the frame.
    Rect drawn{frame.minX(), frame.minY() + std::max<CGFloat>(0, (frame.height() - used.height()) / 2),
               frame.width(), used.height()};
    if (GraphicsContext::current())
        layout.draw(drawn);
    return drawn;
}

void ButtonCell::drawImage(const Image& image, const Rect& frame, Button& button)
{
    if (!GraphicsContext::current())
        return;
    CGFloat fraction = !button.isEnabled() && _imageDimsWhenDisabled ? 0.5 : 1.0;
    if (button.isHighlighted() && (_highlightsBy & contentsCellMask) && !button.alternateImage())
        fraction *= 0.7;
    image.draw(frame, Rect::zero(), CompositingOperation::sourceOver, fraction);
}

void ButtonCell::highlight(bool /*flag*/, const Rect& /*frame*/, Button& button)
{
    button.setNeedsDisplay(true);
}

// ---- Button ----

Button::Button(const Rect& frame)
    : Control(frame)
    , _cell(std::make_unique<ButtonCell>())
    , _font(Font::systemFont(Font::systemFontSize()))
{
}

Button::~Button() = default;

std::shared_ptr<Button> Button::withTitle(std::string title, Action action)
{
    auto button = std::make_shared<Button>();
    button->setTitle(std::move(title));
    button->setAction(std::move(action));
    button->sizeToFit();
    return button;
}

std::shared_ptr<Button> Button::checkbox(std::string title, Action action)
{
    auto button = withTitle(std::move(title), std::move(action));
    button->setButtonType(ButtonType::switchButton);
    button->setAlignment(TextAlignment::natural);
    button->sizeToFit();
    return button;
}

std::shared_ptr<Button> Button::radioButton(std::string title, Action action)
{
    auto button = withTitle(std::move(title), std::move(action));
    button->setButtonType(ButtonType::radio);
    button->setAlignment(TextAlignment::natural);
    button->sizeToFit();
    return button;
}

std::shared_ptr<Button> Button::withImage(std::shared_ptr<Image> image, Action action)
{
    auto button = std::make_shared<Button>();
    button->setImage(std::move(image));
    button->setImagePosition(ImagePosition::imageOnly);
    button->setBordered(false);
    button->setAction(std::move(action));
    button->sizeToFit();
    return button;
}

void Button::setButtonType(ButtonType type)
{
    if (_type == type)
        return;
    _type = type;
    switch (type) {
    case ButtonType::momentaryChange:
        _cell->setHighlightsBy(contentsCellMask);
        break;
    case ButtonType::momentaryLight:
        _cell->setHighlightsBy(changeGrayCellMask | changeBackgroundCellMask);
        break;
    default:
        _cell->setHighlightsBy(pushInCellMask | changeGrayCellMask);
        break;
    }
    contentDidChange();
}

void Button::setBezelStyle(BezelStyle style)
{
    if (_bezelStyle == style)
        return;
    _bezelStyle = style;
    contentDidChange();
}

void Button::setBordered(bool bordered)
{
    if (_bordered == bordered)
        return;
    _bordered = bordered;
    contentDidChange();
}

const std::string& Button::title() const
{
    return _attributedTitle ? _attributedTitle->string() : _title;
}

void Button::setTitle(std::string title)
{
    _attributedTitle.reset();
    _title = std::move(title);
    contentDidChange();
}

AttributedString Button::attributedTitle() const
{
    if (_attributedTitle)
        return *_attributedTitle;
    ParagraphStyle paragraph;
    paragraph.alignment = _alignment;
    TextAttributes attributes;
    attributes.font = _font;
    attributes.foregroundColor =
        isEnabled() ? _tint.value_or(Color::labelColor()) : Color::secondaryLabelColor();
    attributes.paragraphStyle = paragraph;
    return AttributedString(_title, attributes);
}

void Button::setAttributedTitle(const AttributedString& title)
{
    _attributedTitle = title;
    _title = title.string();
    contentDidChange();
}

void Button::setAlternateTitle(std::string title)
{
    _alternateTitle = std::move(title);
    contentDidChange();
}

bool Button::showsAlternate() const
{
    switch (_type) {
    case ButtonType::momentaryChange:
        return isHighlighted();
    case ButtonType::toggle:
    case ButtonType::pushOnPushOff:
    case ButtonType::onOff:
        return _state == ControlStateValue::on;
    default:
        return false;
    }
}

AttributedString Button::displayedTitle() const
{
    if (showsAlternate() && !_alternateTitle.empty()) {
        AttributedString base = attributedTitle();
        TextAttributes attributes = base.length() > 0 ? base.attributes(0) : TextAttributes{};
        if (!attributes.font)
            attributes.font = _font;
        return AttributedString(_alternateTitle, attributes);
    }
    return attributedTitle();
}

void Button::setImage(std::shared_ptr<Image> image)
{
    _image = std::move(image);
    if (_image && _imagePosition == ImagePosition::noImage)
        _imagePosition = _title.empty() ? ImagePosition::imageOnly : ImagePosition::imageLeft;
    contentDidChange();
}

void Button::setAlternateImage(std::shared_ptr<Image> image)
{
    _alternateImage = std::move(image);
    contentDidChange();
}

const std::shared_ptr<Image>& Button::displayedImage() const
{
    return showsAlternate() && _alternateImage ? _alternateImage : _image;
}

void Button::setImagePosition(ImagePosition position)
{
    _imagePosition = position;
    contentDidChange();
}

void Button::setImageScaling(ImageScaling scaling)
{
    _imageScaling = scaling;
    contentDidChange();
}

void Button::setFont(const Font& font)
{
    _font = font;
    contentDidChange();
}

void Button::setAlignment(TextAlignment alignment)
{
    _alignment = alignment;
    contentDidChange();
}

void Button::setContentTintColor(std::optional<Color> color)
{
    _tint = color;
    setNeedsDisplay(true);
}

void Button::setCell(std::unique_ptr<ButtonCell> cell)
{
    if (!cell)
        cell = std::make_unique<ButtonCell>();
    _cell = std::move(cell);
    contentDidChange();
}

void Button::contentDidChange()
{
    invalidateIntrinsicContentSize();
    setNeedsDisplay(true);
}

void Button::setState(ControlStateValue state)
{
    if (state == ControlStateValue::mixed && !_allowsMixedState)
        state = ControlStateValue::on;
    if (_state == state)
        return;
    _state = state;
    if (_type == ButtonType::radio && state == ControlStateValue::on)
        turnOffRadioSiblings();
    contentDidChange();
}

ControlStateValue Button::nextState() const
{
    switch (_type) {
    case ButtonType::radio:
        return ControlStateValue::on;
    case ButtonType::momentaryPushIn:
    case ButtonType::momentaryLight:
    case ButtonType::momentaryChange:
        return _state;
    default:
        break;
    }
    switch (_state) {
    case ControlStateValue::off:
        return ControlStateValue::on;
    case ControlStateValue::on:
        return _allowsMixedState ? ControlStateValue::mixed : ControlStateValue::off;
    case ControlStateValue::mixed:
        return ControlStateValue::off;
    }
    return ControlStateValue::off;
}

void Button::turnOffRadioSiblings()
{
    View* parent = superview();
    if (!parent)
        return;
    for (const auto& sibling : parent->subviews()) {
        auto* radio = dynamic_cast<Button*>(sibling.get());
        if (!radio || radio == this || radio->_type != ButtonType::radio)
            continue;
        if (radio->actionIdentity() != actionIdentity())
            continue;
        if (radio->_state != ControlStateValue::off) {
            radio->_state = ControlStateValue::off;
            radio->contentDidChange();
        }
    }
}

void Button::didClick()
{
    auto keepAlive = weak_from_this().lock();
    const ControlStateValue before = _state;
    setState(nextState());
    if (_state != before)
        pushValueToBinding();
    sendAction();
}

std::any Button::bindingValue() const
{
    return std::any(_state == ControlStateValue::on);
}

void Button::setHighlighted(bool highlighted)
{
    if (highlighted == isHighlighted())
        return;
    const bool changesContent = _type == ButtonType::momentaryChange;
    Control::setHighlighted(highlighted);
    if (changesContent)
        contentDidChange();
    _cell->highlight(highlighted, bounds(), *this);
}

bool Button::performKeyEquivalent(const Event& event)
{
    if (_keyEquivalent.empty() || !isEnabled() || isHiddenOrHasHiddenAncestor())
        return View::performKeyEquivalent(event);
    std::string key = _keyEquivalent;
    std::uint64_t mask = significantModifiers(_keyModifiers);
    if (key.size() == 1 && std::isupper(static_cast<unsigned char>(key[0]))) {
        mask |= modifierShift;
        key[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(key[0])));
    }
    std::string typed = event.charactersIgnoringModifiers();
    if (typed.size() == 1)
        typed[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(typed[0])));
    if (typed != key || significantModifiers(event.modifierFlags()) != mask)
        return View::performKeyEquivalent(event);
    performClick();
    return true;
}

Size Button::intrinsicContentSize() const
{
    Size size = _cell->cellSize(*this);
    if (_bordered && !isMarkType(_type) && _bezelStyle == BezelStyle::rounded)
        size.height = std::max<CGFloat>(size.height, 21);
    return size;
}

void Button::sizeToFit()
{
    setFrameSize(intrinsicContentSize());
}

void Button::draw(const Rect& /*dirtyRect*/)
{
    _cell->draw(bounds(), *this);
}

} // namespace kit
