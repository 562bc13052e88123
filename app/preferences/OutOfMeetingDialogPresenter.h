#pragma once

#include "frameworks/talvo/TalvoUpdater.h"

#include <memory>

namespace basecore {
class Container;
}
namespace clientcore {
class PermissionManagerProtocol;
}
namespace kit {
class ViewController;
}

namespace app {

class ConfettiView;
class OutOfMeetingDialogUIManagerProtocol;

// Presents, over a screen that offers the first-run dialogs (the dashboards, the sign-in screen), the
// dialogs the out-of-meeting chain asks for: the welcome dialog with its confetti, the waiting spinner,
// the audio-connection prompt and the notice that the organisation applied an audio preference (before
// or after a meeting; made from its storyboard, which the program registers), each through its own
// dialog host while its flag is true; and makes
// the system's microphone and then camera access request when the chain's permission step comes. Only
// while the screen is on display (`setActive`): a screen out of sight shows nothing and asks nothing.
// Main thread only.
class OutOfMeetingDialogPresenter final {
public:
    // `host` is held weakly; the services (also the dialogs') come from `container`, where they must be
    // registered.
    OutOfMeetingDialogPresenter(const std::shared_ptr<kit::ViewController>& host,
                                std::shared_ptr<basecore::Container> container);
    ~OutOfMeetingDialogPresenter();
    OutOfMeetingDialogPresenter(const OutOfMeetingDialogPresenter&) = delete;
    OutOfMeetingDialogPresenter& operator=(const OutOfMeetingDialogPresenter&) = delete;

    void setActive(bool active);

    const std::shared_ptr<kit::ViewController>& welcomeDialog() const { return _welcome; }
    const std::shared_ptr<kit::ViewController>& audioSelectionPreferenceDialog() const { return _prompt; }
    const std::shared_ptr<kit::ViewController>& loadingSpinnerDialog() const { return _spinner; }
    const std::shared_ptr<kit::ViewController>& enterpriseAudioPreferenceNotice() const { return _notice; }

    // The storyboard of the organisation's audio-preference notice.
    static constexpr const char* kEnterpriseNoticeStoryboard =
        "EnterpriseAudioPreferenceAppliedViewController";

private:
    void update();
    void showWelcome(kit::ViewController& host);
    void showEnterpriseNotice(kit::ViewController& host);
    bool enterpriseNoticeDue() const;
    void dismiss(std::shared_ptr<kit::ViewController>& dialog);

    std::weak_ptr<kit::ViewController> _host;
    std::shared_ptr<basecore::Container> _container;
    std::shared_ptr<OutOfMeetingDialogUIManagerProtocol> _chain;
    std::shared_ptr<clientcore::PermissionManagerProtocol> _permissions;
    bool _active = false;
    std::shared_ptr<kit::ViewController> _welcome;
    std::shared_ptr<kit::ViewController> _prompt;
    std::shared_ptr<kit::ViewController> _spinner;
    std::shared_ptr<kit::ViewController> _notice;
    talvo::TalvoUpdater _updater;
};

} // namespace app
