#pragma once

#include "platform/kit/Forward.h"

namespace kit {

// Something that can take events. The event methods pass what a responder does not handle to its next
// responder (a view's is its superview); the event types and the first-responder machinery belong to
// the window layer, which fills these in.
class Responder {
public:
    virtual ~Responder() = default;

    virtual Responder* nextResponder() const { return nullptr; }
    virtual bool acceptsFirstResponder() const { return false; }
    virtual bool becomeFirstResponder() { return true; }
    virtual bool resignFirstResponder() { return true; }

    virtual void mouseDown(const Event& event) { forward(&Responder::mouseDown, event); }
    virtual void mouseUp(const Event& event) { forward(&Responder::mouseUp, event); }
    virtual void mouseDragged(const Event& event) { forward(&Responder::mouseDragged, event); }
    virtual void mouseMoved(const Event& event) { forward(&Responder::mouseMoved, event); }
    virtual void mouseEntered(const Event& event) { forward(&Responder::mouseEntered, event); }
    virtual void mouseExited(const Event& event) { forward(&Responder::mouseExited, event); }
    virtual void rightMouseDown(const Event& event) { forward(&Responder::rightMouseDown, event); }
    virtual void rightMouseUp(const Event& event) { forward(&Responder::rightMouseUp, event); }
    virtual void scrollWheel(const Event& event) { forward(&Responder::scrollWheel, event); }
    virtual void keyDown(const Event& event) { forward(&Responder::keyDown, event); }
    virtual void keyUp(const Event& event) { forward(&Responder::keyUp, event); }
    virtual void flagsChanged(const Event& event) { forward(&Responder::flagsChanged, event); }

private:
    void forward(void (Responder::*method)(const Event&), const Event& event)
    {
        if (Responder* next = nextResponder())
            (next->*method)(event);
    }
};

} // namespace kit
