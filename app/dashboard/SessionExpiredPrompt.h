#pragma once

#include <functional>
#include <memory>

namespace kit {
class Alert;
class Window;
} // namespace kit
namespace talvo {
template <typename T> class Property;
}

namespace app {

// The sheet that tells a signed-in user that the service no longer accepts the session ("Your session
// has expired. Please log in again."). While `owed` is true, `showIfOwed` puts it on the window given,
// one sheet at a time; owed while the dashboard is in no window, it waits for a call with one. Closing
// the sheet, whatever the button, drops it and runs `acknowledge` (which signs the user out). Main
// thread only.
class SessionExpiredPrompt final : public std::enable_shared_from_this<SessionExpiredPrompt> {
public:
    SessionExpiredPrompt(std::shared_ptr<const talvo::Property<bool>> owed,
                         std::function<void()> acknowledge);

    void showIfOwed(kit::Window* window);
    // The sheet while it shows.
    const std::shared_ptr<kit::Alert>& alert() const { return _alert; }

private:
    std::shared_ptr<const talvo::Property<bool>> _owed;
    std::function<void()> _acknowledge;
    std::shared_ptr<kit::Alert> _alert;
};

} // namespace app
