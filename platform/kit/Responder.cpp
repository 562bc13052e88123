#include "platform/kit/Responder.h"

#include "platform/foundation/ActionRegistry.h"

namespace kit {

namespace {
Responder::DispatchScope* gInnermostScope = nullptr;
} // namespace

Responder::DispatchScope::DispatchScope()
    : _outer(gInnermostScope)
{
    gInnermostScope = this;
}

Responder::DispatchScope::~DispatchScope()
{
    gInnermostScope = _outer;
}

void Responder::markDeclined()
{
    if (gInnermostScope)
        gInnermostScope->_declined = true;
}

void Responder::noResponderFor(const Event& /*event*/)
{
    markDeclined();
}

void Responder::passAction(std::string_view action, const std::any& sender)
{
    Responder* next = nextResponder();
    if (!next || !next->tryToPerform(action, sender))
        markDeclined();
}

bool Responder::respondsToAction(std::string_view action)
{
    auto self = responderPtr();
    return self && foundation::ActionRegistry::shared().respondsTo(foundation::AnyObject::of(self), action);
}

bool Responder::performAction(std::string_view action, const std::any& sender)
{
    auto self = responderPtr();
    return self &&
           foundation::ActionRegistry::shared().perform(foundation::AnyObject::of(self), action, sender);
}

bool Responder::tryToPerform(std::string_view action, const std::any& sender)
{
    void (Responder::*standard)(const std::any&) = nullptr;
    if (action == actions::cancelOperation)
        standard = &Responder::cancelOperation;
    else if (action == actions::insertNewline)
        standard = &Responder::insertNewline;
    else if (action == actions::insertTab)
        standard = &Responder::insertTab;
    else if (action == actions::insertBacktab)
        standard = &Responder::insertBacktab;

    for (Responder* responder = this; responder; responder = responder->nextResponder()) {
        if (responder->respondsToAction(action))
            return responder->performAction(action, sender);
        if (standard) {
            // The virtual passes the action on by itself when nobody overrode it.
            DispatchScope scope;
            (responder->*standard)(sender);
            return !scope.declined();
        }
    }
    return false;
}

} // namespace kit
