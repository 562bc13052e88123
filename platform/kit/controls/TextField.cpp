#include "platform/kit/controls/TextField.h"

#include "platform/kit/animation/AnimationContext.h"
#include "platform/kit/animation/AnimationDriver.h"
#include "platform/kit/controls/TextFieldCell.h"
#include "platform/kit/drawing/GraphicsContext.h"
#include "platform/kit/text/TextLayout.h"

#include <cmath>

namespace kit {

namespace {

bool isWrapping(LineBreakMode mode)
{
    return mode == LineBreakMode::byWordWrapping || mode == LineBreakMode::byCharWrapping;
}

bool isTruncating(LineBreakMode mode)
{
    return mode == LineBreakMode::byTruncatingHead || mode == LineBreakMode::byTruncatingMiddle ||
           mode == LineBreakMode::byTruncatingTail;
}

CGFloat roundUp(CGFloat value)
{
    return std::ceil(value - 1e-6);
}

TextAttributes defaultAttributes(const Font& font, const Color& color, const ParagraphStyle& paragraph)
{
    TextAttributes attributes;
    attributes.font = font;
    attributes.foregroundColor = color;
    attributes.paragraphStyle = paragraph;
    return attributes;
}

// `string` with the font, colour and paragraph style of `defaults` wherever a run sets none of its own.
AttributedString withDefaultAttributes(const AttributedString& string, const TextAttributes& defaults)
{
    MutableAttributedString filled(string);
    std::vector<std::pair<foundation::TextRange, TextAttributes>> runs;
    filled.enumerateAttributes({0, filled.length()},
                               [&](const TextAttributes& given, foundation::TextRange range) {
                                   TextAttributes attributes = given;
                                   if (!attributes.font)
                                       attributes.font = defaults.font;
                                   if (!attributes.foregroundColor)
                                       attributes.foregroundColor = defaults.foregroundColor;
                                   if (!attributes.paragraphStyle)
                                       attributes.paragraphStyle = defaults.paragraphStyle;
                                   runs.emplace_back(range, attributes);
                               });
    for (const auto& [range, attributes] : runs)
        filled.setAttributes(attributes, range);
    return filled;
}

} // namespace

TextField::TextField(const Rect& frame)
    : Control(frame)
    , _cell(std::make_unique<TextFieldCell>())
    , _font(Font::systemFont(Font::systemFontSize()))
{
}

void TextField::setCell(std::unique_ptr<TextFieldCell> cell)
{
    _cell = cell ? std::move(cell) : std::make_unique<TextFieldCell>();
    textDidChange();
    if (_editor)
        _editor->setFrame(titleRect(bounds()));
}

TextField::~TextField() = default;

std::shared_ptr<TextField> TextField::labelWithString(std::string string)
{
    auto field = std::make_shared<TextField>();
    field->setStringValue(std::move(string));
    field->sizeToFit();
    return field;
}

std::shared_ptr<TextField> TextField::labelWithAttributedString(const AttributedString& string)
{
    auto field = std::make_shared<TextField>();
    field->setAttributedStringValue(string);
    field->sizeToFit();
    return field;
}

std::shared_ptr<TextField> TextField::wrappingLabelWithString(std::string string)
{
    auto field = std::make_shared<TextField>();
    field->_lineBreakMode = LineBreakMode::byWordWrapping;
    field->_maximumLines = 0;
    field->setStringValue(std::move(string));
    field->sizeToFit();
    return field;
}

void TextField::textDidChange()
{
    _layout.reset();
    _layoutWidth = -1;
    _cellSizes.clear();
    invalidateIntrinsicContentSize();
    setNeedsDisplay(true);
}

void TextField::setStringValue(std::string string)
{
    if (!_attributed && string == _string)
        return;
    _attributed.reset();
    _string = std::move(string);
    textDidChange();
    // Set from code while the user edits (even from inside the change notification): editing goes on
    // from the new text.
    if (_editor && !_takingEditorText)
        _editor->setString(_string);
}

void TextField::setAttributedStringValue(const AttributedString& string)
{
    if (_attributed && *_attributed == string)
        return;
    _attributed = string;
    _string = string.string();
    textDidChange();
}

AttributedString TextField::attributedStringValue() const
{
    ParagraphStyle paragraph;
    paragraph.alignment = _alignment;
    paragraph.lineBreakMode = _lineBreakMode;
    const TextAttributes defaults = defaultAttributes(_font, _textColor, paragraph);
    return _attributed ? withDefaultAttributes(*_attributed, defaults) : AttributedString(_string, defaults);
}

void TextField::setPlaceholderAttributedString(std::optional<AttributedString> placeholder)
{
    if (placeholder == _placeholderAttributed)
        return;
    _placeholderAttributed = std::move(placeholder);
    if (_string.empty())
        textDidChange();
}

AttributedString TextField::effectivePlaceholder() const
{
    ParagraphStyle paragraph;
    paragraph.alignment = _alignment;
    paragraph.lineBreakMode =
        isWrapping(_lineBreakMode) && !wraps() ? LineBreakMode::byClipping : _lineBreakMode;
    const TextAttributes defaults = defaultAttributes(_font, Color::placeholderTextColor(), paragraph);
    const auto& attributed = placeholderAttributedString();
    if (attributed && !attributed->empty())
        return withDefaultAttributes(*attributed, defaults);
    const std::string& plain = placeholderString();
    if (plain.empty())
        return {};
    return AttributedString(plain, defaults);
}

void TextField::setPlaceholderString(std::string placeholder)
{
    if (placeholder == _placeholder && !_placeholderAttributed)
        return;
    _placeholder = std::move(placeholder);
    _placeholderAttributed.reset();
    if (_string.empty())
        textDidChange();
}

#define TEXT_FIELD_SETTER(name, member, type)                                                                \
    void TextField::name(type value)                                                                         \
    {                                                                                                        \
        if (member == value)                                                                                 \
            return;                                                                                          \
        member = value;                                                                                      \
        textDidChange();                                                                                     \
    }

TEXT_FIELD_SETTER(setFont, _font, const Font&)
TEXT_FIELD_SETTER(setTextColor, _textColor, Color)
TEXT_FIELD_SETTER(setAlignment, _alignment, TextAlignment)
TEXT_FIELD_SETTER(setLineBreakMode, _lineBreakMode, LineBreakMode)
TEXT_FIELD_SETTER(setPreferredMaxLayoutWidth, _preferredMaxLayoutWidth, CGFloat)
TEXT_FIELD_SETTER(setUsesSingleLineMode, _singleLine, bool)
TEXT_FIELD_SETTER(setVerticallyCentered, _verticallyCentered, bool)
#undef TEXT_FIELD_SETTER

TextField::Animator TextField::animator()
{
    return Animator(std::static_pointer_cast<TextField>(shared_from_this()));
}

void TextField::Animator::setTextColor(Color color)
{
    auto field = _field.lock();
    if (!field)
        return;
    AnimationContext& context = AnimationContext::current();
    if (!context.animates()) {
        field->_textColorStep.reset();
        field->setTextColor(color);
        return;
    }
    Color from = field->_textColor;
    std::weak_ptr<TextField> weak = field;
    field->_textColorStep =
        std::make_shared<std::function<void(double)>>([weak, from, color](double progress) {
            if (auto target = weak.lock())
                target->setTextColor(progress >= 1 ? color : from.blended(progress, color));
        });
    detail::AnimationDriver::shared().animateStep(field->_textColorStep, context);
}

void TextField::setMaximumNumberOfLines(int lines)
{
    lines = std::max(lines, 0);
    if (lines == _maximumLines)
        return;
    _maximumLines = lines;
    textDidChange();
}

void TextField::setBordered(bool bordered)
{
    if (bordered == _bordered)
        return;
    _bordered = bordered;
    setNeedsDisplay(true);
}

void TextField::setBezeled(bool bezeled)
{
    if (bezeled == _bezeled)
        return;
    _bezeled = bezeled;
    setNeedsDisplay(true);
}

void TextField::setDrawsBackground(bool draws)
{
    if (draws == _drawsBackground)
        return;
    _drawsBackground = draws;
    setNeedsDisplay(true);
}

void TextField::setBackgroundColor(Color color)
{
    if (color == _backgroundColor)
        return;
    _backgroundColor = color;
    setNeedsDisplay(true);
}

bool TextField::wraps() const
{
    if (_singleLine)
        return false;
    return isWrapping(_lineBreakMode) ? _maximumLines != 1 : _maximumLines > 1;
}

std::unique_ptr<TextLayout> TextField::makeLayout(CGFloat width) const
{
    AttributedString text = attributedStringValue();
    if (text.empty())
        text = effectivePlaceholder();
    bool wrapping = wraps();
    auto layout =
        std::make_unique<TextLayout>(text, Size{std::max<CGFloat>(width, 0), 0},
                                     wrapping ? TextLayout::Mode::wrapping : TextLayout::Mode::singleLine);
    if (!wrapping && isWrapping(_lineBreakMode))
        layout->setLineBreakMode(LineBreakMode::byClipping);
    if (wrapping) {
        layout->setMaximumNumberOfLines(_maximumLines);
        if (isTruncating(_lineBreakMode))
            layout->setTruncatesLastVisibleLine(true);
    }
    return layout;
}

const TextLayout& TextField::textLayout() const
{
    CGFloat width = titleRect(bounds()).width();
    if (!_layout || _layoutWidth != width) {
        _layout = makeLayout(width);
        _layoutWidth = width;
    }
    return *_layout;
}

std::optional<std::size_t> TextField::characterIndex(Point point) const
{
    Rect title = titleRect(bounds());
    return textLayout().characterIndex({point.x - title.minX(), point.y - title.minY()});
}

std::vector<Rect> TextField::rects(foundation::TextRange range) const
{
    Rect title = titleRect(bounds());
    std::vector<Rect> result = textLayout().rects(range);
    for (Rect& r : result)
        r = r.offsetBy(title.minX(), title.minY());
    return result;
}

Rect TextField::titleRect(const Rect& bounds) const
{
    return _cell->titleRect(bounds, *this);
}

Size TextField::cellSize(const Rect& bounds) const
{
    return _cell->cellSize(bounds, *this);
}

Rect TextField::standardTitleRect(const Rect& bounds) const
{
    Rect inner = bounds.insetBy(kHorizontalPadding, 0);
    if (inner.width() < 0)
        inner.size.width = 0;
    if (!_verticallyCentered)
        return inner;
    auto layout = makeLayout(inner.width());
    CGFloat height = std::min(roundUp(layout->usedRect().height()), inner.height());
    return {inner.minX(), inner.minY() + std::floor((inner.height() - height) / 2), inner.width(), height};
}

Size TextField::standardCellSize(const Rect& bounds) const
{
    CGFloat width = wraps() ? std::max<CGFloat>(bounds.width() - 2 * kHorizontalPadding, 0) : 0;
    for (const auto& [measuredWidth, size] : _cellSizes)
        if (measuredWidth == width)
            return size;
    auto layout = makeLayout(width);
    // What the lines need, not where the alignment puts them in the width they were set in.
    Size needed = layout->neededSize();
    CGFloat height =
        needed.height <= 0 ? roundUp(_font.ascender() - _font.descender()) : roundUp(needed.height);
    Size size{roundUp(needed.width) + 2 * kHorizontalPadding, height};
    // A wrapping label followed through a resize meets many widths; the few last ones are those asked again.
    constexpr std::size_t kKeptWidths = 4;
    if (_cellSizes.size() == kKeptWidths)
        _cellSizes.erase(_cellSizes.begin());
    _cellSizes.emplace_back(width, size);
    return size;
}

Rect TextField::expansionFrame(const Rect& frame) const
{
    Rect title = titleRect(Rect{Point::zero(), frame.size});
    auto layout = makeLayout(title.width());
    if (!layout->isTruncated())
        return Rect::zero();
    auto full = makeLayout(wraps() ? title.width() : 0);
    full->setMaximumNumberOfLines(0);
    Rect used = full->usedRect();
    return {frame.minX(), frame.minY(),
            std::max(frame.width(), roundUp(used.maxX()) + 2 * kHorizontalPadding),
            std::max(frame.height(), roundUp(used.maxY()))};
}

void TextField::sizeToFit()
{
    Size size = intrinsicContentSize();
    if (wraps() && _preferredMaxLayoutWidth <= 0 && frame().width() > 0)
        size = {frame().width(), cellSize(Rect{Point::zero(), frame().size}).height};
    setFrameSize(size);
}

Size TextField::intrinsicContentSize() const
{
    if (!wraps())
        return cellSize(Rect::zero());
    if (_preferredMaxLayoutWidth > 0) {
        // Wrapped at the preferred width, as wide as its widest line.
        Size size = cellSize(Rect{0, 0, _preferredMaxLayoutWidth, 0});
        return {std::min(size.width, _preferredMaxLayoutWidth), size.height};
    }
    // Without a preferred width: as wide as the text on its own lines, and as high as the text wraps
    // in the width the label has (layout() asks again when that width changes).
    _measuredWidth = bounds().width();
    Size natural = cellSize(Rect::zero());
    if (_measuredWidth <= 0 || _measuredWidth >= natural.width)
        return natural;
    return {natural.width, cellSize(Rect{0, 0, _measuredWidth, 0}).height};
}

CGFloat TextField::firstBaselineOffsetFromTop() const
{
    return titleRect(bounds()).minY() + textLayout().firstBaselineOffset();
}

CGFloat TextField::lastBaselineOffsetFromBottom() const
{
    return bounds().height() - (titleRect(bounds()).minY() + textLayout().lastBaselineOffset());
}

void TextField::draw(const Rect& /*dirtyRect*/)
{
    auto* context = GraphicsContext::current();
    if (!context)
        return;
    Rect b = bounds();
    if (_drawsBackground) {
        context->setFillColor(_backgroundColor);
        context->fillRect(b);
    }
    if (_bordered || _bezeled) {
        context->setStrokeColor(_bezeled ? Color::white(0.7) : Color::black());
        context->strokeRect(b.insetBy(0.5, 0.5), 1);
    }
    // While editing the editor draws the text; an empty field still shows its placeholder under it.
    if (!_editor || _string.empty())
        _cell->drawInterior(b, *this);
}

void TextField::drawText(const Rect& rect)
{
    textLayout().draw(rect);
}

} // namespace kit
