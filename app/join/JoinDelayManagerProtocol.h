#pragma once

#include <memory>

namespace talvo {
template <typename T> class Property;
}

namespace app {

// The guaranteed delay after a meeting's join during which its media stay mostly off. One per meeting
// (meeting scope). Main thread only.
class JoinDelayManagerProtocol {
public:
    virtual ~JoinDelayManagerProtocol() = default;
    // False while the delay runs (and before it is started), true once it is over; it never turns false
    // again.
    virtual std::shared_ptr<const talvo::Property<bool>> delayDone() const = 0;
    // Ends the delay at once, cancelling a running timer.
    virtual void skipJoinDelay() = 0;
    // Starts the delay timer, replacing a running one. A delay already over stays over.
    virtual void startDelayTimer() = 0;
};

} // namespace app
