#pragma once

#include "platform/kit/Forward.h"

#include <any>
#include <memory>
#include <string_view>

namespace kit {

// Names of the standard action messages, as the platform spells its selectors.
namespace actions {
inline constexpr std::string_view cancelOperation = "cancelOperation:";
inline constexpr std::string_view insertNewline = "insertNewline:";
inline constexpr std::string_view insertTab = "insertTab:";
inline constexpr std::string_view insertBacktab = "insertBacktab:";
} // namespace actions

// Something that takes events and action messages: views, windows, the application, and the view and
// window controllers, which implement this interface too.
//
// The chain: a view's next responder is its view controller when it is a controller's root view (the
// controller sets itself with `View::setNextResponder`, and answers the view's superview as its own
// next), else its superview; the content view's is its window; the window's is its window controller.
//
// Every event method passes the event on to the next responder by default; overriding one without
// calling the base swallows the event. An event that reaches the end of the chain unhandled goes to
// `noResponderFor`, which tells the dispatcher that nobody took it, so the window can offer a key as
// a key equivalent, and the application can beep.
//
// Actions go by name. A responder performs the actions registered for its class in
// `foundation::ActionRegistry` (for responders owned by a `shared_ptr`, see `responderPtr`), and
// whatever it answers in `respondsToAction`/`performAction`. The standard key-binding actions are also
// virtual methods here, passed on by default like events.
//
// Main thread only.
class Responder {
public:
    Responder() = default;
    Responder(const Responder&) = delete;
    Responder& operator=(const Responder&) = delete;
    virtual ~Responder() = default;

    virtual Responder* nextResponder() const { return nullptr; }
    // This responder as a shared pointer, for the weak references others keep to it (the window's
    // first responder, tracking-area owners). Null for a responder no shared pointer owns.
    virtual std::shared_ptr<Responder> responderPtr() { return nullptr; }

    virtual bool acceptsFirstResponder() const { return false; }
    // Asked when the responder is about to become (or stop being) first responder; false refuses.
    virtual bool becomeFirstResponder() { return true; }
    virtual bool resignFirstResponder() { return true; }

    // ---- Events ----
    virtual void mouseDown(const Event& event) { pass(&Responder::mouseDown, event); }
    virtual void mouseUp(const Event& event) { pass(&Responder::mouseUp, event); }
    virtual void mouseDragged(const Event& event) { pass(&Responder::mouseDragged, event); }
    virtual void mouseMoved(const Event& event) { pass(&Responder::mouseMoved, event); }
    virtual void mouseEntered(const Event& event) { pass(&Responder::mouseEntered, event); }
    virtual void mouseExited(const Event& event) { pass(&Responder::mouseExited, event); }
    virtual void rightMouseDown(const Event& event) { pass(&Responder::rightMouseDown, event); }
    virtual void rightMouseUp(const Event& event) { pass(&Responder::rightMouseUp, event); }
    virtual void rightMouseDragged(const Event& event) { pass(&Responder::rightMouseDragged, event); }
    virtual void otherMouseDown(const Event& event) { pass(&Responder::otherMouseDown, event); }
    virtual void otherMouseUp(const Event& event) { pass(&Responder::otherMouseUp, event); }
    virtual void otherMouseDragged(const Event& event) { pass(&Responder::otherMouseDragged, event); }
    virtual void scrollWheel(const Event& event) { pass(&Responder::scrollWheel, event); }
    virtual void cursorUpdate(const Event& event) { pass(&Responder::cursorUpdate, event); }
    virtual void keyDown(const Event& event) { pass(&Responder::keyDown, event); }
    virtual void keyUp(const Event& event) { pass(&Responder::keyUp, event); }
    virtual void flagsChanged(const Event& event) { pass(&Responder::flagsChanged, event); }

    // Offered a key after the first responder declined it: true when something (a button with that
    // key equivalent) acted on it. Views offer it to their subtree.
    virtual bool performKeyEquivalent(const Event& /*event*/) { return false; }

    // An event that reached the end of the chain unhandled. The default records that nobody took it.
    virtual void noResponderFor(const Event& event);

    // ---- Actions ----
    virtual void cancelOperation(const std::any& sender) { passAction(actions::cancelOperation, sender); }
    virtual void insertNewline(const std::any& sender) { passAction(actions::insertNewline, sender); }
    virtual void insertTab(const std::any& sender) { passAction(actions::insertTab, sender); }
    virtual void insertBacktab(const std::any& sender) { passAction(actions::insertBacktab, sender); }

    // Whether this responder itself performs the named action (not counting the standard virtuals
    // above): by default, whether its class registered one of that name.
    virtual bool respondsToAction(std::string_view action);
    // Performs the named action on this responder alone; false when it has none.
    virtual bool performAction(std::string_view action, const std::any& sender);
    // Performs the action on this responder or the first next responder that has it. The standard
    // actions go through their virtual methods, so an override anywhere on the chain takes them. False
    // when nobody performed it.
    bool tryToPerform(std::string_view action, const std::any& sender = {});

    // ---- Touch Bar ----
    // The Touch Bar this responder offers while it is on the chain; null (the default) offers none.
    virtual std::shared_ptr<TouchBar> makeTouchBar() { return nullptr; }

    // ---- Dispatch bookkeeping ----
    // Tracks whether an event or action sent while it exists reached the end of the chain unhandled.
    // Scopes nest: a handler that dispatches something else does not disturb the outer answer.
    class DispatchScope final {
    public:
        DispatchScope();
        ~DispatchScope();
        DispatchScope(const DispatchScope&) = delete;
        DispatchScope& operator=(const DispatchScope&) = delete;
        bool declined() const { return _declined; }

    private:
        friend class Responder;
        DispatchScope* _outer;
        bool _declined = false;
    };

protected:
    // Passes an action on to the next responder; at the end of the chain, records that nobody took it.
    void passAction(std::string_view action, const std::any& sender);

private:
    void pass(void (Responder::*method)(const Event&), const Event& event)
    {
        if (Responder* next = nextResponder())
            (next->*method)(event);
        else
            noResponderFor(event);
    }
    static void markDeclined();
};

} // namespace kit
