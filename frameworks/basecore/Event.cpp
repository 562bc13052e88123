#include "frameworks/basecore/Event.h"

#include <utility>

namespace basecore {

Event::Event()
    : Event(History::forgotten)
{
}

Event::Event(History history)
    : _history(history)
{
}

Event::~Event() = default;

void Event::subscribe(talvo::Lifetime& lifetime, Subscriber subscriber) const
{
    if (_history == History::kept && _hasTriggered)
        subscriber();
    _subscribers.add(std::move(subscriber), lifetime);
}

void Event::subscribeOnce(talvo::Lifetime& lifetime, Subscriber subscriber) const
{
    if (_history == History::kept && _hasTriggered) {
        subscriber();
        return;
    }
    _subscribers.add(std::move(subscriber), lifetime, true);
}

void Event::trigger()
{
    _hasTriggered = true;
    _subscribers.notify();
}

EventWithHistory::EventWithHistory()
    : Event(History::kept)
{
}

} // namespace basecore
