#pragma once

#include <memory>
#include <string>

namespace basecore {
class Container;
}
namespace clientcore {
class ContentShareManagerProtocol;
}
namespace kit {
class Screen;
}
namespace talvo {
template <typename T> class Property;
}

namespace app {

class ContentShareUIManagerProtocol;

// The state of the border round the shared display: which display it frames, whether the share flow is
// still confirming the choice, and the message shown meanwhile. Built from the meeting container, whose
// share flow manager and content-share manager must be registered (a miss stops the program). Main
// thread only.
class ScreenShareBorderViewModel final {
public:
    explicit ScreenShareBorderViewModel(basecore::Container& container);

    // True exactly while the flow manager confirms the choice just made.
    std::shared_ptr<const talvo::Property<bool>> confirmingScreen() const { return _confirmingScreen; }
    // The display holding the shared content; none while a shared window's display is not known.
    std::shared_ptr<const talvo::Property<std::shared_ptr<kit::Screen>>> screen() const { return _screen; }
    // "You are sharing your app now", "... your window now" or "... your screen now".
    std::shared_ptr<const talvo::Property<std::string>> messageText() const { return _messageText; }

private:
    std::shared_ptr<ContentShareUIManagerProtocol> _contentShareUIManager;
    std::shared_ptr<clientcore::ContentShareManagerProtocol> _contentShareManager;
    std::shared_ptr<const talvo::Property<bool>> _confirmingScreen;
    std::shared_ptr<const talvo::Property<std::shared_ptr<kit::Screen>>> _screen;
    std::shared_ptr<const talvo::Property<std::string>> _messageText;
};

} // namespace app
