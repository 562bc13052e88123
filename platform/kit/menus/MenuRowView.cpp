#include "platform/kit/menus/MenuRowView.h"

#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/GraphicsContext.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/menus/MenuItem.h"
#include "platform/kit/text/AttributedString.h"
#include "platform/kit/views/ImageView.h"

#include <cmath>

namespace kit::detail {

namespace {

constexpr CGFloat kLabelHeight = 16;

std::shared_ptr<TextField> makeLabel(View& row)
{
    auto label = std::make_shared<TextField>();
    row.addSubview(label);
    return label;
}

const char* stateMark(ControlStateValue state)
{
    switch (state) {
    case ControlStateValue::on:
        return "\xE2\x9C\x93"; // ✓
    case ControlStateValue::mixed:
        return "\xE2\x80\x93"; // –
    case ControlStateValue::off:
        break;
    }
    return "";
}

std::string rightText(const MenuItem& item)
{
    if (item.hasSubmenu())
        return "\xE2\x96\xB8"; // ▸
    return item.keyEquivalentDisplayString();
}

CGFloat textWidth(const std::string& text)
{
    return text.empty() ? 0 : std::ceil(TextField::labelWithString(text)->frame().width());
}

} // namespace

MenuRowView::MenuRowView(std::weak_ptr<MenuItem> item, Size size)
    : View(Rect{{0, 0}, size})
    , _item(std::move(item))
{
}

void MenuRowView::showItem(MenuItem& item, bool enabled)
{
    _separator = item.isSeparatorItem();
    _enabled = enabled;
    if (_separator)
        return;
    const Size size = frame().size;
    const CGFloat labelY = std::floor((size.height - kLabelHeight) / 2);
    const Color color = enabled ? Color::labelColor() : Color::secondaryLabelColor();

    if (const char* mark = stateMark(item.state()); *mark) {
        if (!_state)
            _state = makeLabel(*this);
        _state->setStringValue(mark);
        _state->setTextColor(color);
        _state->setAlignment(TextAlignment::center);
        _state->setFrame({{0, labelY}, {kStateColumnWidth, kLabelHeight}});
    } else if (_state) {
        _state->removeFromSuperview();
        _state = nullptr;
    }

    CGFloat x = kStateColumnWidth;
    if (item.image()) {
        if (!_image) {
            _image = std::make_shared<ImageView>();
            addSubview(_image);
        }
        _image->setImage(item.image());
        _image->setFrame({{x, std::floor((size.height - kImageSize) / 2)}, {kImageSize, kImageSize}});
        x += kImageSize + kImageTitleSpacing;
    } else if (_image) {
        _image->removeFromSuperview();
        _image = nullptr;
    }

    const std::string right = rightText(item);
    const CGFloat rightWidth = textWidth(right);
    if (!right.empty()) {
        if (!_key)
            _key = makeLabel(*this);
        _key->setStringValue(right);
        _key->setTextColor(color);
        _key->setAlignment(TextAlignment::right);
        _key->setFrame({{size.width - kRightInset - rightWidth, labelY}, {rightWidth, kLabelHeight}});
    } else if (_key) {
        _key->removeFromSuperview();
        _key = nullptr;
    }

    if (!_label)
        _label = makeLabel(*this);
    if (item.attributedTitle())
        _label->setAttributedStringValue(*item.attributedTitle());
    else
        _label->setStringValue(item.title());
    _label->setTextColor(color);
    const CGFloat titleRight =
        size.width - kRightInset - (right.empty() ? 0 : rightWidth + kKeyEquivalentSpacing);
    _label->setFrame({{x, labelY}, {std::max<CGFloat>(0, titleRight - x), kLabelHeight}});
}

CGFloat MenuRowView::widthFor(MenuItem& item)
{
    CGFloat width = kStateColumnWidth + kRightInset;
    if (item.image())
        width += kImageSize + kImageTitleSpacing;
    width += item.attributedTitle()
                 ? std::ceil(TextField::labelWithAttributedString(*item.attributedTitle())->frame().width())
                 : textWidth(item.title());
    const std::string right = rightText(item);
    if (!right.empty())
        width += kKeyEquivalentSpacing + textWidth(right);
    return width;
}

void MenuRowView::setHighlighted(bool highlighted)
{
    if (_highlighted == highlighted)
        return;
    _highlighted = highlighted;
    setNeedsDisplay(true);
}

void MenuRowView::draw(const Rect& /*dirtyRect*/)
{
    auto* context = GraphicsContext::current();
    if (!context)
        return;
    if (_separator) {
        context->setFillColor(Color::black().withAlphaComponent(0.1));
        context->fillRect({0, std::floor(bounds().height() / 2), bounds().width(), 1});
    } else if (auto held = item(); _highlighted && held && !held->view()) {
        context->setFillColor(Color::selectedTextBackgroundColor());
        context->fillRect(bounds());
    }
}

} // namespace kit::detail
