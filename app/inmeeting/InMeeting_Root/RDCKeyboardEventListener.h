#pragma once

#include "frameworks/talvo/Lifetime.h"
#include "platform/kit/events/Event.h"

#include <memory>

namespace basecore {
class Container;
}
namespace clientcore {
class RDCControllerManagerProtocol;
}
namespace kit {
class View;
}

namespace app {

// While this user controls another participant's desktop, the keys pressed in the meeting window go
// to that desktop instead of the app: key downs, key ups and modifier changes are sent and taken out
// of the window's event stream. Keys typed while a text field or text view of the app has keyboard
// focus (the chat, a dialog's field) stay in the app. Without the controller in the meeting there is
// nothing to forward. Main thread only.
class RDCKeyboardEventListener final {
public:
    RDCKeyboardEventListener(const std::shared_ptr<kit::View>& view,
                             const std::shared_ptr<basecore::Container>& container);
    RDCKeyboardEventListener(const std::shared_ptr<kit::View>& view,
                             std::shared_ptr<clientcore::RDCControllerManagerProtocol> controller);
    ~RDCKeyboardEventListener();
    RDCKeyboardEventListener(const RDCKeyboardEventListener&) = delete;
    RDCKeyboardEventListener& operator=(const RDCKeyboardEventListener&) = delete;

    // The event to pass on; nothing when it went to the controlled desktop.
    std::optional<kit::Event> handle(const kit::Event& event);

private:
    bool typingIntoTextOfTheApp() const;

    std::weak_ptr<kit::View> _view;
    std::shared_ptr<clientcore::RDCControllerManagerProtocol> _controller;
    kit::Event::Monitor _monitor;
};

} // namespace app
