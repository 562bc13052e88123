#include "platform/kit/controls/SegmentedControl.h"

#include "platform/kit/drawing/GraphicsContext.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/events/MouseTracking.h"
#include "platform/kit/text/AttributedString.h"
#include "platform/kit/text/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace kit {

namespace {

constexpr CGFloat kSegmentPadding = 8;

const std::string& emptyString()
{
    static const std::string empty;
    return empty;
}

} // namespace

SegmentedControl::SegmentedControl(const Rect& frame)
    : Control(frame)
    , _font(Font::systemFont(Font::systemFontSize()))
{
}

SegmentedControl::~SegmentedControl() = default;

std::shared_ptr<SegmentedControl> SegmentedControl::withLabels(std::vector<std::string> labels,
                                                               SegmentSwitchTracking mode, Action action)
{
    auto control = std::make_shared<SegmentedControl>();
    control->setSegmentCount(static_cast<int>(labels.size()));
    for (std::size_t i = 0; i < labels.size(); ++i)
        control->setLabel(std::move(labels[i]), static_cast<int>(i));
    control->setTrackingMode(mode);
    control->setAction(std::move(action));
    control->setFrameSize(control->intrinsicContentSize());
    return control;
}

void SegmentedControl::setSegmentCount(int count)
{
    _segments.resize(static_cast<std::size_t>(std::max(0, count)));
    if (!valid(_selected))
        _selected = -1;
    invalidateIntrinsicContentSize();
    setNeedsDisplay(true);
}

const std::string& SegmentedControl::label(int segment) const
{
    return valid(segment) ? _segments[static_cast<std::size_t>(segment)].label : emptyString();
}

void SegmentedControl::setLabel(std::string label, int segment)
{
    if (!valid(segment))
        return;
    _segments[static_cast<std::size_t>(segment)].label = std::move(label);
    invalidateIntrinsicContentSize();
    setNeedsDisplay(true);
}

std::shared_ptr<Image> SegmentedControl::image(int segment) const
{
    return valid(segment) ? _segments[static_cast<std::size_t>(segment)].image : nullptr;
}

void SegmentedControl::setImage(std::shared_ptr<Image> image, int segment)
{
    if (!valid(segment))
        return;
    _segments[static_cast<std::size_t>(segment)].image = std::move(image);
    invalidateIntrinsicContentSize();
    setNeedsDisplay(true);
}

CGFloat SegmentedControl::width(int segment) const
{
    return valid(segment) ? _segments[static_cast<std::size_t>(segment)].width : 0;
}

void SegmentedControl::setWidth(CGFloat width, int segment)
{
    if (!valid(segment))
        return;
    _segments[static_cast<std::size_t>(segment)].width = std::max<CGFloat>(0, width);
    invalidateIntrinsicContentSize();
    setNeedsDisplay(true);
}

bool SegmentedControl::isEnabled(int segment) const
{
    return valid(segment) && _segments[static_cast<std::size_t>(segment)].enabled;
}

void SegmentedControl::setEnabled(bool enabled, int segment)
{
    if (valid(segment))
        _segments[static_cast<std::size_t>(segment)].enabled = enabled;
    setNeedsDisplay(true);
}

void SegmentedControl::setSelectedSegment(int segment)
{
    setSelected(true, segment);
}

bool SegmentedControl::isSelected(int segment) const
{
    return valid(segment) && _segments[static_cast<std::size_t>(segment)].selected;
}

void SegmentedControl::setSelected(bool selected, int segment)
{
    if (!valid(segment)) {
        if (segment == -1 && !selected) {
            for (auto& s : _segments)
                s.selected = false;
            _selected = -1;
        }
        return;
    }
    if (selected && _mode != SegmentSwitchTracking::selectAny) {
        for (auto& s : _segments)
            s.selected = false;
    }
    _segments[static_cast<std::size_t>(segment)].selected = selected;
    if (selected)
        _selected = segment;
    else if (_selected == segment)
        _selected = -1;
    setNeedsDisplay(true);
}

CGFloat SegmentedControl::contentWidth(const Segment& segment) const
{
    if (segment.width > 0)
        return segment.width;
    CGFloat width = 0;
    if (segment.image)
        width = segment.image->size().width;
    if (!segment.label.empty()) {
        TextAttributes attributes;
        attributes.font = _font;
        TextLayout layout(AttributedString(segment.label, attributes), Size{0, 0},
                          TextLayout::Mode::singleLine);
        width = std::max(width, std::ceil(layout.usedRect().maxX()));
    }
    return width + 2 * kSegmentPadding;
}

Rect SegmentedControl::rectOfSegment(int segment) const
{
    if (!valid(segment))
        return Rect::zero();
    CGFloat x = 0;
    for (int i = 0; i < segment; ++i)
        x += contentWidth(_segments[static_cast<std::size_t>(i)]);
    return {x, 0, contentWidth(_segments[static_cast<std::size_t>(segment)]), bounds().height()};
}

int SegmentedControl::segment(Point point) const
{
    if (point.y < 0 || point.y >= bounds().height())
        return -1;
    for (int i = 0; i < segmentCount(); ++i) {
        Rect rect = rectOfSegment(i);
        if (point.x >= rect.minX() && point.x < rect.maxX())
            return i;
    }
    return -1;
}

Size SegmentedControl::intrinsicContentSize() const
{
    CGFloat width = 0;
    for (const auto& s : _segments)
        width += contentWidth(s);
    return {width, std::max<CGFloat>(22, std::ceil(_font.lineHeight()) + 6)};
}

void SegmentedControl::clickSegment(int segment)
{
    switch (_mode) {
    case SegmentSwitchTracking::selectOne:
        setSelected(true, segment);
        break;
    case SegmentSwitchTracking::selectAny:
        setSelected(!isSelected(segment), segment);
        _selected = segment;
        break;
    case SegmentSwitchTracking::momentary:
        _selected = segment;
        break;
    }
    sendAction();
}

void SegmentedControl::mouseDown(const Event& event)
{
    if (!Control::isEnabled())
        return;
    auto keepAlive = weak_from_this().lock();
    int pressed = segment(convertPointFrom(event.locationInWindow(), nullptr));
    if (!isEnabled(pressed))
        return;
    _pressed = pressed;
    bool inside = trackMouse(*this, event, [this](bool on) { setHighlighted(on); });
    _pressed = -1;
    if (inside)
        clickSegment(pressed);
}

void SegmentedControl::draw(const Rect& /*dirtyRect*/)
{
    auto* context = GraphicsContext::current();
    if (!context)
        return;
    for (int i = 0; i < segmentCount(); ++i) {
        const auto& s = _segments[static_cast<std::size_t>(i)];
        Rect rect = rectOfSegment(i);
        bool down = s.selected || (i == _pressed && isHighlighted());
        context->setFillColor(down ? Color::white(0.78) : Color::controlColor());
        context->fillRect(rect);
        context->setStrokeColor(Color::white(0.7));
        context->strokeRect(rect.insetBy(0.5, 0.5), 1);
        if (s.image) {
            Size size = s.image->size();
            s.image->draw(
                {rect.midX() - size.width / 2, rect.midY() - size.height / 2, size.width, size.height},
                Rect::zero(), CompositingOperation::sourceOver, s.enabled ? 1.0 : 0.5);
        } else if (!s.label.empty()) {
            TextAttributes attributes;
            attributes.font = _font;
            attributes.foregroundColor = s.enabled ? Color::labelColor() : Color::secondaryLabelColor();
            ParagraphStyle paragraph;
            paragraph.alignment = TextAlignment::center;
            attributes.paragraphStyle = paragraph;
            TextLayout layout(AttributedString(s.label, attributes), Size{rect.width(), 0},
                              TextLayout::Mode::singleLine);
            CGFloat height = layout.usedRect().height();
            layout.draw(Rect{rect.minX(), rect.midY() - height / 2, rect.width(), height});
        }
    }
}

} // namespace kit
