#pragma once

#include "platform/kit/View.h"

#include <fmt/format.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace foundation {
class Timer;
}

namespace kit {

class Binding;

// A view that sends an action when the user works it: buttons, fields, pop-ups, segmented controls.
//
// The action is a closure, a method of a target held weakly (nothing is sent once the target is
// gone), or the name of an action message sent along the responder chain from the key window's first
// responder (the platform's nil target). Setting one replaces the others.
//
// A press runs the tracking loop: the control highlights while the pointer is inside, and a release
// inside clicks it (`didClick`, which sends the action unless a subclass changes that). The release is
// consumed. Clicks on the control's own subviews reach the control. A disabled control takes no clicks
// and sends nothing.
//
// A continuous control also sends its action while it is held: first `periodicDelay` after the press,
// then every `periodicInterval`, on the main run loop's clock (in the tracking mode), whenever the
// pointer is inside it at that moment; the release inside still clicks it.
//
// Main thread only.
class Control : public View {
public:
    using Action = std::function<void(Control& sender)>;

    explicit Control(const Rect& frame = Rect::zero());
    ~Control() override;

    // ---- Target and action ----
    // `identity` tells closures apart where that matters (radio groups); empty by default.
    void setAction(Action action, std::string identity = {});
    template <class Target>
    void setTarget(const std::shared_ptr<Target>& target, void (Target::*method)(Control&))
    {
        std::weak_ptr<Target> weak = target;
        setBoundAction(
            [weak, method](Control& sender) {
                if (auto held = weak.lock())
                    ((*held).*method)(sender);
            },
            target != nullptr,
            fmt::format("{}:{}", static_cast<const void*>(target.get()),
                        methodKey(reinterpret_cast<const unsigned char*>(&method), sizeof method)));
    }
    // The action message sent along the responder chain ("performClose:").
    void setActionName(std::string name);
    const std::string& actionName() const { return _actionName; }
    // What identifies the action: the action name, the target and method, or a closure's identity.
    const std::string& actionIdentity() const { return _identity; }
    bool hasAction() const { return static_cast<bool>(_action) || !_actionName.empty(); }
    // The closure set with `setAction` or `setTarget` (empty for an action name or none), so that one
    // control's action can be handed to another.
    const Action& action() const { return _action; }
    // Sends the action now; false when the control is disabled, has none, or nobody performed it.
    virtual bool sendAction();

    // ---- Continuous tracking ----
    bool isContinuous() const { return _continuous; }
    void setContinuous(bool continuous) { _continuous = continuous; }
    double periodicDelay() const { return _periodicDelay; }
    double periodicInterval() const { return _periodicInterval; }
    void setPeriodicDelay(double delay, double interval);

    // ---- State ----
    bool isEnabled() const { return _enabled; }
    virtual void setEnabled(bool enabled);
    bool isHighlighted() const { return _highlighted; }
    virtual void setHighlighted(bool highlighted);

    // Clicks the control from code: highlights it for the moment and does what a click does.
    // Nothing happens when it is disabled.
    virtual void performClick();

    // ---- Bindings ----
    // The two-way binding that receives the control's value (set by `Binding::bind`; held weakly).
    void setValueBinding(const std::shared_ptr<Binding>& binding) { _valueBinding = binding; }
    // Writes the control's value to its value binding, if it has one. Controls call it when the user
    // changed their value, before they send their action.
    void pushValueToBinding();

    // ---- Events ----
    void mouseDown(const Event& event) override;
    // Hits on subviews are the control's own.
    View* hitTest(Point point) override;
    std::string description() const override;

    // ---- Accessibility ----
    // Enabled as the control is; focused while first responder. A press clicks it (`performClick`).
    AccessibilityRole defaultAccessibilityRole() const override { return AccessibilityRole::group; }
    unsigned accessibilityStates() const override;
    bool accessibilityExposesSubviews() const override { return false; }
    bool hasAccessibilityPress() const override { return true; }
    bool accessibilityPerformPress() override;

protected:
    // A release inside the control after a press on it, or `performClick`. Sends the action.
    virtual void didClick();
    // The value a two-way binding receives; empty for controls without one.
    virtual std::any bindingValue() const { return {}; }

private:
    void setBoundAction(Action action, bool present, std::string identity);
    static std::string methodKey(const unsigned char* bytes, std::size_t size);

    Action _action;
    std::weak_ptr<Binding> _valueBinding;
    std::string _actionName;
    std::string _identity;
    bool _enabled = true;
    bool _highlighted = false;
    bool _continuous = false;
    bool _tracking = false;
    std::shared_ptr<foundation::Timer> _repeat; // the continuous action's timer while a press is tracked
    double _periodicDelay = 0.4;
    double _periodicInterval = 0.075;
};

} // namespace kit
