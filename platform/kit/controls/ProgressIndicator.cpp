#include "platform/kit/controls/ProgressIndicator.h"

#include "platform/foundation/Time.h"
#include "platform/kit/drawing/BezierPath.h"
#include "platform/kit/drawing/GraphicsContext.h"
#include "platform/kit/layers/AnimationTicker.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kit {

namespace {

constexpr int kSpokes = 12;
constexpr CGFloat kBarHeight = 6;
constexpr CGFloat kSpinnerSize = 32;

} // namespace

ProgressIndicator::ProgressIndicator(const Rect& frame)
    : View(frame)
{
}

ProgressIndicator::~ProgressIndicator()
{
    if (_ticker)
        AnimationTicker::shared().removeClient(*_ticker);
}

void ProgressIndicator::setStyle(Style style)
{
    if (style == _style)
        return;
    _style = style;
    invalidateIntrinsicContentSize();
    setNeedsDisplay(true);
}

void ProgressIndicator::setIndeterminate(bool indeterminate)
{
    if (indeterminate == _indeterminate)
        return;
    _indeterminate = indeterminate;
    setNeedsDisplay(true);
}

void ProgressIndicator::setDoubleValue(double value)
{
    value = std::clamp(value, std::min(_minValue, _maxValue), std::max(_minValue, _maxValue));
    if (value == _value)
        return;
    _value = value;
    if (!_indeterminate)
        setNeedsDisplay(true);
}

void ProgressIndicator::setMinValue(double value)
{
    if (value == _minValue)
        return;
    _minValue = value;
    setDoubleValue(_value);
    setNeedsDisplay(true);
}

void ProgressIndicator::setMaxValue(double value)
{
    if (value == _maxValue)
        return;
    _maxValue = value;
    setDoubleValue(_value);
    setNeedsDisplay(true);
}

void ProgressIndicator::setDisplayedWhenStopped(bool displayed)
{
    if (displayed == _displayedWhenStopped)
        return;
    _displayedWhenStopped = displayed;
    setNeedsDisplay(true);
}

void ProgressIndicator::setColor(Color color)
{
    if (color == _color)
        return;
    _color = color;
    setNeedsDisplay(true);
}

void ProgressIndicator::startAnimation()
{
    if (_ticker)
        return;
    _startTime = foundation::currentMediaTime();
    // The ticker holds the view weakly: a dead or stopped indicator's client asks for no more frames.
    std::weak_ptr<View> weak = weak_from_this();
    auto& ticker = AnimationTicker::shared();
    _ticker = ticker.addClient([this, weak](foundation::TimeInterval now) {
        if (weak.expired() || !_ticker)
            return false;
        double elapsed = std::max(0.0, now - _startTime);
        _phase = elapsed - std::floor(elapsed);
        setNeedsDisplay(true);
        return true;
    });
    ticker.start(*_ticker);
    setNeedsDisplay(true);
}

void ProgressIndicator::stopAnimation()
{
    if (!_ticker)
        return;
    AnimationTicker::shared().removeClient(*_ticker);
    _ticker.reset();
    _phase = 0;
    setNeedsDisplay(true);
}

Size ProgressIndicator::intrinsicContentSize() const
{
    if (_style == Style::spinning)
        return {kSpinnerSize, kSpinnerSize};
    return {kNoIntrinsicMetric, kBarHeight + 4};
}

void ProgressIndicator::draw(const Rect& /*dirtyRect*/)
{
    auto* context = GraphicsContext::current();
    if (!context || (!isAnimating() && !_displayedWhenStopped))
        return;
    Rect b = bounds();
    if (_style == Style::spinning) {
        // Spokes round the centre, the brightest one turning with the phase.
        CGFloat radius = std::min(b.width(), b.height()) / 2;
        Point centre = b.mid();
        int lead = static_cast<int>(std::floor(_phase * kSpokes)) % kSpokes;
        for (int i = 0; i < kSpokes; ++i) {
            double angle = -2 * std::numbers::pi * i / kSpokes - std::numbers::pi / 2;
            int age = (lead - i + kSpokes) % kSpokes;
            double alpha = isAnimating() ? 1.0 - 0.75 * age / (kSpokes - 1) : 0.4;
            BezierPath spoke;
            spoke.move(
                {centre.x + std::cos(angle) * radius * 0.5, centre.y + std::sin(angle) * radius * 0.5});
            spoke.line(
                {centre.x + std::cos(angle) * radius * 0.92, centre.y + std::sin(angle) * radius * 0.92});
            spoke.setLineWidth(std::max<CGFloat>(1.5, radius * 0.16));
            spoke.setLineCapStyle(LineCapStyle::round);
            context->setStrokeColor(Color::black().withAlphaComponent(0.7 * alpha));
            context->strokePath(spoke);
        }
        return;
    }
    Rect track{b.minX(), b.midY() - kBarHeight / 2, b.width(), kBarHeight};
    context->setFillColor(Color::black().withAlphaComponent(0.1));
    context->fillPath(BezierPath::roundedRect(track, kBarHeight / 2, kBarHeight / 2));
    context->setFillColor(_color);
    if (_indeterminate) {
        if (!isAnimating())
            return;
        // A third of the track sweeping across once a second.
        CGFloat width = track.width() / 3;
        CGFloat x = track.minX() - width + (track.width() + width) * _phase;
        context->saveGraphicsState();
        context->clipToPath(BezierPath::roundedRect(track, kBarHeight / 2, kBarHeight / 2));
        context->fillRect({x, track.minY(), width, track.height()});
        context->restoreGraphicsState();
        return;
    }
    double span = _maxValue - _minValue;
    double fraction = span != 0 ? std::clamp((_value - _minValue) / span, 0.0, 1.0) : 0;
    if (fraction <= 0)
        return;
    Rect filled{track.minX(), track.minY(), track.width() * fraction, track.height()};
    context->fillPath(BezierPath::roundedRect(filled, kBarHeight / 2, kBarHeight / 2));
}

} // namespace kit
