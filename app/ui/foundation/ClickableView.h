#pragma once

#include "frameworks/basecore/Event.h"
#include "platform/kit/View.h"

namespace app {

// The events of a `ClickableView`.
class ClickableViewEvents final {
public:
    // A mouse up on the view (which also took the mouse down).
    basecore::Event clicked;
};

// A view that reports clicks as an event and keeps them from travelling further: it accepts first
// responder, swallows mouse down, and turns mouse up into `events().clicked`; neither goes up the
// responder chain. A mouse down without its mouse up triggers nothing. Main thread only.
class ClickableView : public kit::View {
public:
    explicit ClickableView(const kit::Rect& frame = kit::Rect::zero());
    explicit ClickableView(const kit::Coder& coder);

    // Subscribe to learn of clicks; only the view triggers.
    const ClickableViewEvents& events() const { return _events; }

    bool acceptsFirstResponder() const override { return true; }
    void mouseDown(const kit::Event& event) override;
    void mouseUp(const kit::Event& event) override;

private:
    ClickableViewEvents _events;
};

// A dimming view for screens built in interface files: layer-backed with a layer of black at half
// opacity; it swallows mouse down and leaves every other event to the standard handling. Main thread
// only.
class MouseBlockingUnderlay : public kit::View {
public:
    explicit MouseBlockingUnderlay(const kit::Rect& frame = kit::Rect::zero());
    explicit MouseBlockingUnderlay(const kit::Coder& coder);

    void mouseDown(const kit::Event& event) override;

private:
    void setUp();
};

} // namespace app
