#pragma once

#include "platform/kit/Window.h"

#include <functional>
#include <vector>

namespace app {

// A window that runs its click handlers, in registration order, on every mouse up that reaches it
// (one that no view in it took). The mouse up goes no further; every other event keeps the window's
// standard handling. Main thread only.
class PopupWindow : public kit::Window {
public:
    using Handler = std::function<void()>;

    using kit::Window::Window;

    // Appends a handler; handlers are never removed. One registered while the handlers run waits for
    // the next mouse up.
    void registerOnClickHandler(Handler handler) { _onClickHandlers.push_back(std::move(handler)); }
    const std::vector<Handler>& onClickHandlers() const { return _onClickHandlers; }

    void mouseUp(const kit::Event& event) override;

private:
    std::vector<Handler> _onClickHandlers;
};

} // namespace app
