#pragma once

#include "platform/kit/View.h"
#include "platform/kit/drawing/Color.h"

#include <cstdint>
#include <optional>

namespace kit {

// A progress bar or a spinner. Determinate bars fill in proportion to `doubleValue` between the minimum
// and maximum; indeterminate ones (and spinners) animate while started, on the kit's frame clock, so
// that a test clock steps them like every other animation. The phase is a function of the time since
// `startAnimation`, one turn a second.
//
// Raw values of the style are the platform's. Main thread only.
class ProgressIndicator : public View {
public:
    enum class Style { bar = 0, spinning = 1 };

    explicit ProgressIndicator(const Rect& frame = Rect::zero());
    ~ProgressIndicator() override;

    Style style() const { return _style; }
    void setStyle(Style style);
    bool isIndeterminate() const { return _indeterminate; }
    void setIndeterminate(bool indeterminate);
    double doubleValue() const { return _value; }
    // Clamped to the minimum and maximum.
    void setDoubleValue(double value);
    void incrementBy(double delta) { setDoubleValue(_value + delta); }
    double minValue() const { return _minValue; }
    void setMinValue(double value);
    double maxValue() const { return _maxValue; }
    void setMaxValue(double value);
    // Whether the platform would animate on a thread of its own; kept, but every animation here runs on
    // the main run loop's frame clock.
    bool usesThreadedAnimation() const { return _threaded; }
    void setUsesThreadedAnimation(bool threaded) { _threaded = threaded; }
    // When false, a stopped indicator draws nothing.
    bool isDisplayedWhenStopped() const { return _displayedWhenStopped; }
    void setDisplayedWhenStopped(bool displayed);
    Color color() const { return _color; }
    void setColor(Color color);

    void startAnimation();
    void stopAnimation();
    bool isAnimating() const { return _ticker.has_value(); }
    // The animation's phase, 0 up to 1 (0 while stopped).
    double animationPhase() const { return _phase; }

    bool isFlipped() const override { return true; }
    Size intrinsicContentSize() const override;
    AccessibilityRole defaultAccessibilityRole() const override
    {
        return AccessibilityRole::progressIndicator;
    }
    void draw(const Rect& dirtyRect) override;

private:
    Style _style = Style::bar;
    bool _indeterminate = true;
    double _value = 0;
    double _minValue = 0;
    double _maxValue = 100;
    bool _threaded = true;
    bool _displayedWhenStopped = true;
    Color _color = Color::systemBlue();
    std::optional<std::uint64_t> _ticker;
    double _startTime = 0;
    double _phase = 0;
};

} // namespace kit
