#pragma once

#include "platform/kit/Geometry.h"
#include "platform/kit/events/Event.h"

#include <functional>
#include <memory>

namespace kit {

class View;

// Recognises clicks on a view: a press and release of one of the masked buttons with the required
// click count, the press landing on the view (or a view inside it) and the release inside its bounds.
// The action runs at the release. The events themselves go on to the views as usual: the recogniser
// watches the application's events (through a local monitor) rather than taking them.
//
// It holds its view weakly; make it with `create`, which keeps it watching while it lives.
// Main thread only.
class ClickGestureRecognizer : public std::enable_shared_from_this<ClickGestureRecognizer> {
public:
    using Action = std::function<void(ClickGestureRecognizer&)>;

    static std::shared_ptr<ClickGestureRecognizer> create(Action action);
    ~ClickGestureRecognizer();
    ClickGestureRecognizer(const ClickGestureRecognizer&) = delete;
    ClickGestureRecognizer& operator=(const ClickGestureRecognizer&) = delete;

    // The platform's `view.addGestureRecognizer(recognizer)`.
    void setView(const std::shared_ptr<View>& view);
    View* view() const;

    int numberOfClicksRequired() const { return _clicks; }
    void setNumberOfClicksRequired(int clicks) { _clicks = clicks < 1 ? 1 : clicks; }
    // Bit n for button n (1: the primary button).
    unsigned buttonMask() const { return _buttonMask; }
    void setButtonMask(unsigned mask) { _buttonMask = mask; }
    bool isEnabled() const { return _enabled; }
    void setEnabled(bool enabled);
    void setAction(Action action) { _action = std::move(action); }

    // Where the recognised click was released, in `view`'s coordinates (the window's when null).
    Point location(const View* view) const;

private:
    explicit ClickGestureRecognizer(Action action);
    void observe(const Event& event);

    Action _action;
    std::weak_ptr<View> _view;
    Event::Monitor _monitor;
    Point _locationInWindow;
    int _clicks = 1;
    unsigned _buttonMask = 1;
    int _armedButton = -1;
    bool _enabled = true;
};

} // namespace kit
